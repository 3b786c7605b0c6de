/*
 * Pins the exact text that AppendJsonString, JsonWriter and BoardJson produce, from single strings
 * up to the whole message. Strings go in as code page 1250 bytes and must come out as UTF-8 JSON.
 * The board tests fill a GameState after ResetGame, run Evaluate on it at kNow and give the
 * resulting board to BoardJson with a time of sending, which may be later than the pass.
 */
#include "board/board_json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/json_text.h"

namespace zuzhra {
namespace {

// Moments are counted in days, so a test adds seconds as a multiple of kSecond. A double of this
// size still resolves less than a microsecond, far finer than the milliseconds expected below.
constexpr double kNow = 45000.5;
constexpr double kSecond = 1.0 / 86400.0;

std::string Quoted(const std::string& cp1250) {
    std::string json;
    AppendJsonString(json, cp1250);
    return json;
}

// Whatever bytes a name holds, the string is valid JSON and safe inside a
// page's <script> element.
TEST(JsonString, EscapesWhatJsonAndAScriptElementCannotHoldAndConvertsTheRest) {
    // In the expected column a doubled backslash is an escape written out in the JSON, while
    // \xC5\xA0 stands for raw UTF-8 bytes.
    const struct {
        std::string cp1250, json;
    } cases[] = {
        {"", "\"\""},
        {"Posta", "\"Posta\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"1\n2\r3\t4", "\"1\\n2\\r3\\t4\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"\x01\x1F\x7F", "\"\\u0001\\u001f\\u007f\""},
        // The bytes the code page leaves to the C1 controls.
        {"\x81\x83\x88\x90\x98", "\"\\u0081\\u0083\\u0088\\u0090\\u0098\""},
        {"</script><!--", "\"\\u003c/script\\u003e\\u003c!--\""},
        {"a&b", "\"a\\u0026b\""},
        {"/", "\"/\""},
        // Š, € and the last byte (˙): two and three bytes of UTF-8.
        {"\x8A", "\"\xC5\xA0\""},
        {"\x80", "\"\xE2\x82\xAC\""},
        {"\xFF", "\"\xCB\x99\""},
        {"\xA0", "\"\xC2\xA0\""},  // the no-break space stays one
        {"P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2",
         "\"P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.cp1250), c.json) << c.json;
}

TEST(JsonWriter, CommasBetweenValuesAndKeysAtEveryDepth) {
    JsonWriter json;
    json.BeginObject();
    json.Key("a").Number(-1);
    json.Key("b")
        .BeginArray()
        .Number(1)
        .String("x")
        .BeginObject()
        .EndObject()
        .BeginArray()
        .EndArray();
    // Goes on inside the array that "b" opened: the writer itself keeps the nesting, so a chain
    // may be broken between statements.
    json.Null().Bool(true).Bool(false).EndArray();
    // INT64_MAX has more digits than a double can hold, so a detour through one would change the
    // last of them.
    json.Key("c").BeginObject().Key("d").Number(INT64_MAX).EndObject();
    json.EndObject();
    EXPECT_EQ(json.Text(),
              "{\"a\":-1,\"b\":[1,\"x\",{},[],null,true,false],\"c\":{\"d\":9223372036854775807}}");
}

// A small game as one pass shows it, whole: what the page and the stations'
// hub read member by member.
TEST(BoardJson, APassTheLogAndTheRoomInTheirPlaces) {
    GameState state;
    ResetGame(state);
    // The line's index is the period: period 2 reads the third line, 900 for category 1. One tree,
    // multiplier 1 and a share of 100 give founder A all 900.
    state.YieldTable = {"1\t0\t0\t0\t0", "2\t0\t0\t0\t0", "900\t0\t0\t0\t0"};
    state.ServiceName[1] = "Po<b>sta";
    state.ServiceType[1] = 1;
    state.ServiceMultiplier[1] = 1;
    state.ServiceState[1] = kStateProtected;
    state.ServiceFounder[1][1] = 1;
    state.ServiceShare[1][1] = 100;
    state.TreeOwner[1] = 1;
    // Tree 1 works for the service and tree 2 for none, so A has one free tree and only the first
    // tree line ends in M.
    state.TreeService[1] = 1;
    state.TreeOwner[2] = 1;
    state.Money[2] = 1500;
    state.Period = 2;
    // The half second shows that zbyvaMs keeps fractions, 90500, while the status text speaks of 2
    // minutes.
    state.PeriodEnd = kNow + 90.5 * kSecond;
    const Board board = Evaluate(state, kNow, false);
    // The literal is split after \x9E because the b and a that follow are hex digits and would be
    // read into the escape.
    const BoardRoom room{{"Nov\xE1 slu\x9E"
                          "ba",
                          "Prodej"},
                         {false, true},
                         "Pauza \"5\"",
                         true};

    // The whole text is compared, so the order of members counts too, and a category without
    // services must still appear with total 0 and an empty list.
    EXPECT_EQ(
        BoardJson(&board, room, kNow),
        "{\"typ\":\"tabule\",\"verze\":1,\"pripraveno\":true,\"obdobi\":2,"
        "\"stav\":{\"text\":\"ZA 2 MINUTY BUDE UKON\xC4\x8C"
        "ENO OBDOB\xC3\x8D\","
        "\"barva\":\"zluta\",\"posledniMinuta\":false,\"odpocet\":\"obdobi\","
        "\"zbyvaMs\":90500},"
        "\"hraci\":[{\"pismeno\":\"A\",\"volne\":\"1\",\"penize\":\"1000\"},"
        "{\"pismeno\":\"B\",\"volne\":\"0\",\"penize\":\"1500\"}],"
        "\"seznamy\":[{\"kategorie\":\"E-mail\",\"hlavicka\":\"E-MAIL : 900\","
        "\"sluzby\":[{\"radek\":\"*Po\\u003cb\\u003esta (1x1)\",\"zakladatele\":\" 1A=900\","
        "\"hacknuta\":false}]},"
        "{\"kategorie\":\"Vyhled\xC3\xA1va\xC4\x8D\",\"hlavicka\":\"VYHLED\xC3\x81VA\xC4\x8C : 0\","
        "\"sluzby\":[]},"
        "{\"kategorie\":\"Chat\",\"hlavicka\":\"CHAT : 0\",\"sluzby\":[]},"
        "{\"kategorie\":\"E-shop\",\"hlavicka\":\"E-SHOP : 0\",\"sluzby\":[]},"
        "{\"kategorie\":\"Soci\xC3\xA1ln\xC3\xAD s\xC3\xAD\xC5\xA5\","
        "\"hlavicka\":\"SOC.S\xC3\x8D\xC5\xA4 : 0\",\"sluzby\":[]}],"
        "\"zaznam\":[{\"text\":\"Nov\xC3\xA1 slu\xC5\xBE"
        "ba\",\"skrtnuto\":false},"
        "{\"text\":\"Prodej\",\"skrtnuto\":true}],"
        "\"zprava\":\"Pauza \\\"5\\\"\",\"zatemneno\":true,"
        "\"stromy\":[\"A   1 M\",\"A   2 \"]}");
}

TEST(BoardJson, BeforeTheFirstPassOnlyTheLogAndTheRoom) {
    const BoardRoom room{{"Hra za\xE8"
                          "ala"},
                         {false},
                         {},
                         false};
    // Without a board its members are left out, not sent as null; the empty message still goes as
    // an empty string.
    EXPECT_EQ(BoardJson(nullptr, room, kNow),
              "{\"typ\":\"tabule\",\"verze\":1,\"pripraveno\":false,"
              "\"zaznam\":[{\"text\":\"Hra za\xC4\x8D"
              "ala\",\"skrtnuto\":false}],"
              "\"zprava\":\"\",\"zatemneno\":false}");
}

// The page counts the seconds on from what it is sent, so only a line that
// counts down sends them, and never fewer than none.
TEST(BoardJson, CountdownSendsTheClockItCountsAndTheMillisecondsLeft) {
    const struct {
        const char* name;
        // Empty leaves the countdown as ResetGame set it; 0 puts its moment exactly at the pass,
        // which counts as over and gives null.
        std::optional<double> hackIn, periodIn;  // seconds from the pass
        double sentAfter;                        // seconds after the pass
        std::string clock;
    } cases[] = {
        {"Idle", {}, {}, 0, "\"odpocet\":null,\"zbyvaMs\":null"},
        {"Period", {}, 300, 0, "\"odpocet\":\"obdobi\",\"zbyvaMs\":300000"},
        {"PeriodSentLater", {}, 300, 2.25, "\"odpocet\":\"obdobi\",\"zbyvaMs\":297750"},
        {"PeriodOverBeforeItWasSent", {}, 1, 5, "\"odpocet\":\"obdobi\",\"zbyvaMs\":0"},
        {"PeriodEnded", {}, 0, 0, "\"odpocet\":null,\"zbyvaMs\":null"},
        {"HackHidesThePeriod", 30, 300, 0, "\"odpocet\":\"hack\",\"zbyvaMs\":30000"},
        {"HackDue", 0, 300, 0, "\"odpocet\":null,\"zbyvaMs\":null"},
    };
    // The board is evaluated once at kNow and only the sending moves: 300 s sent 2.25 s later
    // leaves 297750 ms. A period of 1 s sent after 5 s keeps its clock, since it was running at
    // the pass, but stops at 0.
    for (const auto& c : cases) {
        GameState state;
        ResetGame(state);
        if (c.hackIn) state.HackTime = kNow + *c.hackIn * kSecond;
        if (c.periodIn) state.PeriodEnd = kNow + *c.periodIn * kSecond;
        const Board board = Evaluate(state, kNow, false);
        const std::string json = BoardJson(&board, {}, kNow + c.sentAfter * kSecond);
        EXPECT_NE(json.find(c.clock), std::string::npos) << c.name << ": " << json;
    }
}

}  // namespace
}  // namespace zuzhra
