/*
 * Checks the text form of a game: StateFileText writes a GameState as 2137 lines ended by CR LF,
 * and LoadStateFile reads them back in the same order into a state that already exists. The
 * helpers split, join and alter that text, and build states whose members differ enough to expose
 * a swapped or forgotten one. Loading writes as it goes, so a line that does not convert raises an
 * error and leaves the earlier members loaded and the later ones as they were. The last tests
 * cover the description of each line and ClearOutOfRange, which repairs values that fit a byte but
 * not the game.
 */
#include "game/state_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "error_text.h"
#include "game/cp1250.h"
#include "game/file_members.h"
#include "game/game_state.h"

namespace zuzhra {
namespace {

using testing_support::ConversionErrorText;
using Lines = std::vector<std::string>;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Line n of the file is element n - 1. Every line must end in CR LF, so a
// missing or stray line end shows as a wrong count or a CR left in a line.
Lines FileLines(const std::string& text) {
    Lines lines;
    size_t start = 0;
    // The search resumes two bytes on, behind the CR LF just found, so two line ends in a row give
    // an empty line between them.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size()) lines.push_back("(no CR LF after) " + text.substr(start));
    return lines;
}

// The inverse of FileLines for text whose lines all end in CR LF. An empty list gives empty text.
std::string FileText(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, or the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// ResetGame leaves founders and shares as they are, so the zeros that the layout test expects
// there come from a freshly constructed GameState.
GameState NewGame() {
    GameState state;
    ResetGame(state);
    return state;
}

// A fixed mixing function, not a random source: the same arguments give the same byte in each run,
// so a test can rebuild RichState(1) and get an equal state. `a` tells the members apart and `b`
// the index within one. The arithmetic is unsigned and wraps by definition.
uint8_t Scrambled(uint32_t seed, uint32_t a, uint32_t b = 0) {
    uint32_t x = seed * 2654435761u ^ (a + 1) * 40503u ^ (b + 7) * 2246822519u;
    x ^= x >> 15;
    x *= 2654435761u;
    x ^= x >> 13;
    return static_cast<uint8_t>(x >> 24);
}

// Every member of the file holds something unusual, the 8-bit members any byte
// at all, so that a member left out or misplaced by the writer or the reader
// shows in a round trip. The members outside the file depend on the seed too.
GameState RichState(uint32_t seed) {
    // Names that a careless reader or writer would change: blanks at the ends, an empty name, one
    // made of blanks, a TAB, bytes above 7F and text that looks like a number.
    static const char* const kNames[] = {
        "  Mail  ",
        "\x8A\xED\xF8ka \xC8R",  // Šířka ČR
        "",
        "<b>x</b>",
        "Tab\there",
        "\xA0nbsp\xA0",
        "-1",
        "   ",
        "Vyhled\xE1va\xE8 \x8Eu\x9Dka",  // Vyhledávač Žuťka
    };
    GameState g;
    g.Period = Scrambled(seed, 0);
    for (int t = 1; t <= kTrees; ++t) {
        g.TreeOwner[t] = Scrambled(seed, 1, t);
        g.TreeService[t] = Scrambled(seed, 2, t);
    }
    // The product is at most 255 * 1234567 = 314814585, so the cast is exact and the amounts run
    // from -150000000 to 164814585. The lines after the loop then put both 32-bit limits and -1 in
    // place.
    for (int p = 1; p <= kPlayers; ++p)
        g.Money[p] = static_cast<int32_t>(Scrambled(seed, 3, p) * 1234567u) - 150000000;
    g.Money[1] = kMin;
    g.Money[2] = -1;
    g.Money[26] = kMax;
    for (int s = 1; s <= kSlots; ++s) {
        // Another seed shifts the choice, so neighbouring seeds give a slot different names. With
        // seed 1, slot 4 takes element 5 and, being a multiple of 4, gets "1004" added.
        g.ServiceName[s] = kNames[(s + seed) % std::size(kNames)];
        if (s % 4 == 0) g.ServiceName[s] += std::to_string(seed * 1000 + s);
        g.ServiceType[s] = Scrambled(seed, 4, s);
        g.ServiceMultiplier[s] = Scrambled(seed, 5, s);
        g.ServiceState[s] = Scrambled(seed, 6, s);
        for (int j = 1; j <= kFounderColumns; ++j) {
            // Founders use the numbers 8 to 13 and shares 18 to 23, clear of 0 to 6 used above, so
            // no two members draw on the same arguments.
            g.ServiceFounder[s][j] = Scrambled(seed, 7 + j, s);
            g.ServiceShare[s][j] = Scrambled(seed, 17 + j, s);
        }
    }
    // Set after the loop, which would overwrite it. A name of 300 bytes shows that length is not
    // cut at 255.
    g.ServiceName[100] = std::string(300, 'x');
    g.IpList = {"10.0.0." + std::to_string(seed)};
    g.YieldTable = {std::to_string(seed) + "\t1"};
    g.PeriodEnd = 45000.0 + seed;
    g.HackTime = 45000.5 + seed;
    return g;
}

// The members that the file does not carry, taken over from `from`.
void CopyMembersOutsideTheFile(GameState& to, const GameState& from) {
    to.IpList = from.IpList;
    to.YieldTable = from.YieldTable;
    to.PeriodEnd = from.PeriodEnd;
    to.HackTime = from.HackTime;
}

TEST(StateFileText, NewGameLayout) {
    const std::string text = StateFileText(NewGame());
    const Lines lines = FileLines(text);
    // One period, 255 owners, 255 services of trees, 26 amounts of money, 100 names, 3 * 100
    // single values of services, and 2 * 600 founders and shares: 2137 lines.
    ASSERT_EQ(lines.size(), 2137u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (int n = 1; n <= 2137; ++n) {
        const char* expected = n <= 511 ? "0" : n <= 537 ? "1000" : n <= 637 ? "" : "0";
        EXPECT_EQ(lines[n - 1], expected) << "line " << n;
    }
}

TEST(StateFileText, EachMemberOnItsOwnLine) {
    const struct {
        void (*change)(GameState&);
        int line;
        const char* text;
    } cases[] = {
        {[](GameState& g) { g.Period = 255; }, 1, "255"},
        {[](GameState& g) { g.TreeOwner[1] = 26; }, 2, "26"},
        {[](GameState& g) { g.TreeOwner[255] = 3; }, 256, "3"},
        {[](GameState& g) { g.TreeService[1] = 100; }, 257, "100"},
        {[](GameState& g) { g.TreeService[255] = 7; }, 511, "7"},
        {[](GameState& g) { g.Money[1] = -5; }, 512, "-5"},
        {[](GameState& g) { g.Money[26] = kMin; }, 537, "-2147483648"},
        {[](GameState& g) { g.ServiceName[1] = " Mail "; }, 538, " Mail "},
        {[](GameState& g) { g.ServiceName[100] = "\x8A\xED\xF8ka"; }, 637, "\x8A\xED\xF8ka"},
        {[](GameState& g) { g.ServiceType[1] = 5; }, 638, "5"},
        {[](GameState& g) { g.ServiceType[100] = 4; }, 737, "4"},
        // The state section comes before the multiplier section.
        {[](GameState& g) { g.ServiceState[1] = 1; }, 738, "1"},
        {[](GameState& g) { g.ServiceState[100] = 2; }, 837, "2"},
        {[](GameState& g) { g.ServiceMultiplier[1] = 3; }, 838, "3"},
        {[](GameState& g) { g.ServiceMultiplier[100] = 255; }, 937, "255"},
        {[](GameState& g) { g.ServiceFounder[1][1] = 1; }, 938, "1"},
        {[](GameState& g) { g.ServiceFounder[1][6] = 6; }, 943, "6"},
        {[](GameState& g) { g.ServiceFounder[2][1] = 9; }, 944, "9"},
        {[](GameState& g) { g.ServiceFounder[37][4] = 40; }, 938 + 6 * 36 + 3, "40"},
        {[](GameState& g) { g.ServiceFounder[100][6] = 200; }, 1537, "200"},
        {[](GameState& g) { g.ServiceShare[1][1] = 60; }, 1538, "60"},
        {[](GameState& g) { g.ServiceShare[1][5] = 11; }, 1542, "11"},
        {[](GameState& g) { g.ServiceShare[37][4] = 41; }, 1538 + 6 * 36 + 3, "41"},
        {[](GameState& g) { g.ServiceShare[100][6] = 99; }, 2137, "99"},
    };
    const Lines newGame = FileLines(StateFileText(NewGame()));
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        GameState state = NewGame();
        c.change(state);
        Lines expected = newGame;
        expected[c.line - 1] = c.text;
        // Every other line must stay as in a new game.
        EXPECT_EQ(FileLines(StateFileText(state)), expected);
    }
}

TEST(LoadStateFile, RichStateRoundTripsExactly) {
    const GameState saved = RichState(1);
    const std::string text = StateFileText(saved);
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"as written", text},
        {"CR alone ends a line too", Replaced(text, "\r\n", "\r")},
        {"no line end after the last line", text.substr(0, text.size() - 2)},
        {"lines after the last one are ignored", text + "garbage\r\n17\r\n\r\n"},
        {"Ctrl-Z ends the file", text + "\x1A" + "garbage"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        // Loaded over another rich state, so that no member keeps a value by luck.
        GameState loaded = RichState(2);
        // These members are made equal before the load, so the comparison of whole states also
        // proves that loading leaves them alone.
        CopyMembersOutsideTheFile(loaded, saved);
        LoadStateFile(loaded, f.bytes);
        EXPECT_EQ(loaded, saved);
        EXPECT_EQ(StateFileText(loaded), text);
    }
}

// An 8-bit member keeps the value modulo 256: 300 becomes 44, -1 becomes 255 and $1FF, which is
// 511, becomes 255. Money keeps 32 bits, so $FFFFFFFF reads as -1. Numbers outside the byte range
// are therefore no load error.
TEST(LoadStateFile, EightBitMembersTakeTheLowByteMoneyTheWholeNumber) {
    const struct {
        int line;
        const char* text;
        int64_t (*member)(const GameState&);
        int64_t value;
        // What saving writes for the loaded value: plain decimal, so "+0012" comes back as "12".
        const char* rewritten;
    } cases[] = {
        {1, "256", [](const GameState& g) -> int64_t { return g.Period; }, 0, "0"},
        {1, "300", [](const GameState& g) -> int64_t { return g.Period; }, 44, "44"},
        {2, "-1", [](const GameState& g) -> int64_t { return g.TreeOwner[1]; }, 255, "255"},
        {300, "-256", [](const GameState& g) -> int64_t { return g.TreeService[44]; }, 0, "0"},
        {700, "65535", [](const GameState& g) -> int64_t { return g.ServiceType[63]; }, 255, "255"},
        {838, "$1FF", [](const GameState& g) -> int64_t { return g.ServiceMultiplier[1]; }, 255,
         "255"},
        {940, "  7", [](const GameState& g) -> int64_t { return g.ServiceFounder[1][3]; }, 7, "7"},
        {2137, "0x80000001", [](const GameState& g) -> int64_t { return g.ServiceShare[100][6]; },
         1, "1"},
        {512, "-2147483648", [](const GameState& g) -> int64_t { return g.Money[1]; }, kMin,
         "-2147483648"},
        {537, "$FFFFFFFF", [](const GameState& g) -> int64_t { return g.Money[26]; }, -1, "-1"},
        {520, "   -5", [](const GameState& g) -> int64_t { return g.Money[9]; }, -5, "-5"},
        {520, "+0012", [](const GameState& g) -> int64_t { return g.Money[9]; }, 12, "12"},
    };
    const Lines newGame = FileLines(StateFileText(NewGame()));
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " \"" + c.text + "\"");
        Lines file = newGame;
        file[c.line - 1] = c.text;
        GameState state = NewGame();
        LoadStateFile(state, FileText(file));
        EXPECT_EQ(c.member(state), c.value);
        Lines expected = newGame;
        expected[c.line - 1] = c.rewritten;
        EXPECT_EQ(FileLines(StateFileText(state)), expected);
    }
}

TEST(LoadStateFile, StopsAtTheFirstLineThatDoesNotConvert) {
    const GameState source = RichState(1);
    const Lines sourceLines = FileLines(StateFileText(source));
    const struct {
        int line;
        std::string text;
    } cases[] = {
        {1, "abc"},
        {2, ""},
        {40, "\n7"},  // an LF after the CR LF of line 39 starts line 40
        {300, "5 "},
        {512, "2147483648"},
        {537, "1 000"},
        {638, "1.5"},
        {1000, "\x8Apatn\xFD"},
        {2137, "-99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        Lines file = sourceLines;
        file[c.line - 1] = c.text;
        GameState state = RichState(2);
        const Lines before = FileLines(StateFileText(state));
        // The message quotes the line as it stands, so the blank in "5 " and the line feed in
        // "\n7" appear in it.
        EXPECT_EQ(ConversionErrorText([&] { LoadStateFile(state, FileText(file)); }),
                  "'" + c.text + "' is not a valid integer value");
        // Loaded up to the line before, as it was from that line on.
        Lines expected(sourceLines.begin(), sourceLines.begin() + (c.line - 1));
        expected.insert(expected.end(), before.begin() + (c.line - 1), before.end());
        EXPECT_EQ(FileLines(StateFileText(state)), expected);
    }
}

TEST(LoadStateFile, LfAloneIsNoLineEnd) {
    const std::string lfOnly = Replaced(StateFileText(RichState(1)), "\r\n", "\n");
    const GameState before = RichState(2);
    GameState state = before;
    // The whole file is one line, and that is no number.
    EXPECT_EQ(ConversionErrorText([&] { LoadStateFile(state, lfOnly); }),
              "'" + lfOnly + "' is not a valid integer value");
    EXPECT_EQ(state, before);
}

TEST(LoadStateFile, FileOfFourHundredLines) {
    GameState source = RichState(1);
    // Trees 144 and 145 lie on either side of the cut. Values other than 0 make a load that goes
    // one tree too short or too far show against the new game's zeros.
    source.TreeService[144] = 9;
    source.TreeService[145] = 77;
    const Lines all = FileLines(StateFileText(source));
    const Lines first400(all.begin(), all.begin() + 400);

    GameState state = NewGame();
    GameState expected = state;
    EXPECT_EQ(ConversionErrorText([&] { LoadStateFile(state, FileText(first400)); }),
              "'' is not a valid integer value");
    expected.Period = source.Period;
    expected.TreeOwner = source.TreeOwner;
    for (int t = 1; t <= 144; ++t) expected.TreeService[t] = source.TreeService[t];
    EXPECT_EQ(state.TreeService[144], 9);
    EXPECT_EQ(state.TreeService[145], 0);
    EXPECT_EQ(state, expected);
}

TEST(LoadStateFile, FileEndingInTheNameSection) {
    GameState source = RichState(1);
    source.ServiceName[63] = "  last read  ";
    const std::string text = StateFileText(source);
    const Lines all = FileLines(text);
    const std::string first600 = FileText(Lines(all.begin(), all.begin() + 600));
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"600 lines", first600},
        {"no line end after line 600", first600.substr(0, first600.size() - 2)},
        {"Ctrl-Z after line 600", first600 + "\x1A" + text.substr(first600.size())},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        GameState state = RichState(2);
        // RichState has empty names of its own, so a common old name is needed to show that names
        // 64 to 100 were really emptied.
        for (int s = 1; s <= kSlots; ++s) state.ServiceName[s] = "old name";
        GameState expected = state;
        EXPECT_EQ(ConversionErrorText([&] { LoadStateFile(state, f.bytes); }),
                  "'' is not a valid integer value");
        expected.Period = source.Period;
        expected.TreeOwner = source.TreeOwner;
        expected.TreeService = source.TreeService;
        expected.Money = source.Money;
        // Names past the end of the file read as empty lines.
        for (int s = 1; s <= kSlots; ++s)
            expected.ServiceName[s] = s <= 63 ? source.ServiceName[s] : "";
        EXPECT_EQ(state.ServiceName[63], "  last read  ");
        EXPECT_EQ(state, expected);
    }
}

// A new game's file: its first `lines` lines (each with its line end), the
// given lines (from 1) replaced, then `rest`.
std::string NewGameFile(int lines, const std::map<int, std::string>& replaced = {},
                        const std::string& rest = "") {
    Lines file = FileLines(StateFileText(NewGame()));
    // Line numbers must lie in 1 to 2137. Replacing comes before the cut, so a replaced line
    // beyond `lines` is dropped.
    for (const auto& [line, text] : replaced) file[line - 1] = text;
    file.resize(lines);
    // `rest` is added as it is, without a line end, so a case can end the file in the middle of a
    // line.
    return FileText(file) + rest;
}

struct StopCase {
    const char* name;
    std::string bytes;
    int line;
    std::string_view holds;
    // True when the file has no such line left, false when the line is there but does not convert.
    // An empty line inside the file counts as there.
    bool fileEnded;
};

// GoogleTest finds this by the type's namespace and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(LoadStopTest, NamesTheLineAndWhatItHolds) {
    const StopCase& c = GetParam();
    GameState state = NewGame();
    // Other tests catch the same failures as ConversionError. Here the type must be
    // StateFileError, since Stop() carries the place.
    try {
        LoadStateFile(state, c.bytes);
        FAIL() << "the file loaded";
    } catch (const StateFileError& error) {
        EXPECT_EQ(error.Stop().line, c.line);
        EXPECT_EQ(error.Stop().holds, c.holds);
        EXPECT_EQ(error.Stop().fileEnded, c.fileEnded);
    }
}

// A short file stops at the first line it lacks that must be a number. 399 full lines and a bare
// "0" are 400 lines that convert, so the stop is 401, while 600 lines lead to 638 because missing
// names are accepted. The case names become part of the test names, so they must be unique and
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadStopTest,
    ::testing::Values(
        StopCase{"PeriodLine", "abc\r\n", 1, u8"číslo období"_cp1250, false},
        StopCase{"LineFeedsOnly", "0\n0\n0\n", 1, u8"číslo období"_cp1250, false},
        StopCase{"MoneyOfC", NewGameFile(513, {}, "1000x\r\n"), 514, u8"peníze hráče C"_cp1250,
                 false},
        StopCase{"FounderColumn", NewGameFile(945, {}, "-\r\n"), 946,
                 u8"zakladatel 3 služby 2"_cp1250, false},
        StopCase{"LastLine", NewGameFile(2136, {}, "1 \r\n"), 2137,
                 u8"podíl zakladatele 6 služby 100"_cp1250, false},
        StopCase{"FourHundredLines", NewGameFile(400), 401, u8"služba na stromu 145"_cp1250, true},
        StopCase{"EndsInTheNames", NewGameFile(600), 638, u8"kategorie služby 1"_cp1250, true},
        StopCase{"LastLineWithoutItsEnd", NewGameFile(399, {}, "0"), 401,
                 u8"služba na stromu 145"_cp1250, true},
        StopCase{"EndsAfterATenDigitNumber", NewGameFile(511, {}, "2147483647"), 513,
                 u8"peníze hráče B"_cp1250, true},
        StopCase{"EmptyLineInside", NewGameFile(2137, {{700, ""}}), 700,
                 u8"kategorie služby 63"_cp1250, false},
        // Byte 1A ends a file on purpose: the place is told by line only.
        StopCase{"CtrlZInTheTrees",
                 NewGameFile(20, {},
                             "\x1A"
                             "0\r\n"),
                 21, u8"vlastník stromu 20"_cp1250, false},
        // A lone line feed ends no line.
        StopCase{"AfterANameWithALineFeed", NewGameFile(2137, {{538, "a\nb"}, {638, "x"}}), 638,
                 u8"kategorie služby 1"_cp1250, false},
        StopCase{"EndsAfterANameWithALineFeed", NewGameFile(2136, {{538, "a\nb"}}), 2137,
                 u8"podíl zakladatele 6 služby 100"_cp1250, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Each line is told apart from every other, so the game master finds the one
// a load stopped on.
TEST(FileMembers, EveryLineHoldsSomethingOfItsOwn) {
    GameState state;
    std::set<std::string> told;
    int lines = 0;
    ForEachFileEntry(state, [&](const auto&, const auto& member, int index, int column) {
        ++lines;
        // insert reports false in `second` when the text is already in the set, so two lines with
        // one description fail here.
        EXPECT_TRUE(told.insert(member.holds(index, column)).second)
            << "line " << lines << ": " << member.holds(index, column);
    });
    EXPECT_EQ(lines, kStateFileLines);
}

TEST(ClearOutOfRange, ClearsAndCountsOnlyWhatLiesOutside) {
    GameState state = RichState(3);
    // In range at the limits: must stay.
    for (int t = 1; t <= kTrees; ++t) {
        // The remainders reach both ends of what is allowed: owners 0 to 26, slots 0 to 100,
        // categories 0 to 5 and states 0 to 2. Money, multipliers and shares keep their scrambled
        // values, which must also survive.
        state.TreeOwner[t] = static_cast<uint8_t>(t % 27);
        state.TreeService[t] = static_cast<uint8_t>(t % 101);
    }
    for (int s = 1; s <= kSlots; ++s) {
        state.ServiceType[s] = static_cast<uint8_t>(s % 6);
        state.ServiceState[s] = static_cast<uint8_t>(s % 3);
        for (int j = 1; j <= 3; ++j)
            state.ServiceFounder[s][j] = static_cast<uint8_t>((s + j) % 27);
        // No command writes columns 4..6, so nothing there is checked.
        for (int j = 4; j <= 6; ++j) state.ServiceFounder[s][j] = 200;
    }
    // Copied once the state is in range, so the two differ later only by what ClearOutOfRange
    // fails to clear or clears wrongly.
    GameState expected = state;

    using Entry = uint8_t& (*)(GameState&);
    const struct {
        // Returns a reference, so one function both damages the entry in `state` and sets the
        // expected 0 in `expected`.
        Entry entry;
        uint8_t value;
    } outside[] = {
        {[](GameState& g) -> uint8_t& { return g.TreeOwner[3]; }, 27},
        {[](GameState& g) -> uint8_t& { return g.TreeOwner[255]; }, 255},
        {[](GameState& g) -> uint8_t& { return g.TreeService[4]; }, 101},
        {[](GameState& g) -> uint8_t& { return g.TreeService[255]; }, 200},
        {[](GameState& g) -> uint8_t& { return g.ServiceType[2]; }, 6},
        {[](GameState& g) -> uint8_t& { return g.ServiceType[100]; }, 255},
        {[](GameState& g) -> uint8_t& { return g.ServiceState[3]; }, 3},
        {[](GameState& g) -> uint8_t& { return g.ServiceState[100]; }, 255},
        {[](GameState& g) -> uint8_t& { return g.ServiceFounder[2][1]; }, 27},
        {[](GameState& g) -> uint8_t& { return g.ServiceFounder[2][3]; }, 255},
        {[](GameState& g) -> uint8_t& { return g.ServiceFounder[100][2]; }, 30},
    };
    for (const auto& o : outside) {
        o.entry(state) = o.value;
        o.entry(expected) = 0;
    }

    EXPECT_EQ(ClearOutOfRange(state), static_cast<int>(std::size(outside)));
    EXPECT_EQ(state, expected);
    // The cleared value 0 is itself in range, so a second pass finds nothing to count.
    EXPECT_EQ(ClearOutOfRange(state), 0);
}

}  // namespace
}  // namespace zuzhra
