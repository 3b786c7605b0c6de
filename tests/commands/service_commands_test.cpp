/*
 * Founds, protects and cancels services on one game state and compares the whole state before and
 * after, so that a change nobody listed fails as well. Founding alters the state at once, while
 * protecting and cancelling return a deferred change that does its work when it is handed to
 * ApplyAfterBox. Refusals come in two forms: a reply with message, facts and field, checked
 * through ExpectRejected, and a thrown ConversionError whose field is read with FieldOf. Loops
 * whose cases alter the state rebuild it for each case, because slots and spare trees decide the
 * result.
 */
#include "commands/service_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/tree_commands.h"
#include "czech_text.h"
#include "game/conversions.h"
#include "game/game_state.h"
#include "refusal_facts.h"
#include "weights.h"
#include "wrong_field.h"

namespace zuzhra {
namespace {

using testing::SpareTreeCount;

using Row = FoundingForm::Row;
using Founders = std::array<uint8_t, 3>;

// Many different checks answer with this same message, so the facts and the field have to show
// which of them spoke.
const std::string kBadInput = Cz(u8"Špatný vstup!");
// Ends with the blank after the colon, so a test appends the expected tree list directly. A
// founding that binds no tree replies with exactly this text.
const std::string kFounded =
    Cz(u8"V pořádku! Služba byla založena a poplatky odečteny!\rPoužité stromy: ");

// A row is written as letter, share, tree count, so {"A", "60", "2"} is player A with a share of
// 60 and two trees. Rows 2 and 3 default to empty ones, which count as absent founders.
FoundingForm Form(FieldValue name, int category, FieldValue multiplier, Row row1, Row row2 = {},
                  Row row3 = {}) {
    FoundingForm form;
    form.name = std::move(name);
    form.category = category;
    form.multiplier = std::move(multiplier);
    form.rows = {row1, row2, row3};
    return form;
}

// Founders are stored from index 1, matching the rows of the form. A 0 stands for an absent row,
// so founders in rows 1 and 3 alone read as {1, 0, 3}.
Founders FoundersOf(const GameState& state, int slot) {
    return {state.ServiceFounder[slot][1], state.ServiceFounder[slot][2],
            state.ServiceFounder[slot][3]};
}

// A owns trees 1..5, B 6..10 and C 11..13, none of them in a service yet.
class ServiceCommandsTest : public ::testing::Test {
  protected:
    ServiceCommandsTest() { Fresh(); }

    // The reset has to come first, because it clears the services, bindings and balances an
    // earlier case left; the owners are then set on the empty game. Every player starts with 1000,
    // which the expected balances below rely on.
    void Fresh() {
        ResetGame(state);
        for (int t = 1; t <= 5; ++t) state.TreeOwner[t] = 1;
        for (int t = 6; t <= 10; ++t) state.TreeOwner[t] = 2;
        for (int t = 11; t <= 13; ++t) state.TreeOwner[t] = 3;
    }

    // Founds a service that must succeed and returns its reply.
    Reply Found(const FoundingForm& form) {
        // Compares the beginning of the message and leaves the tree list to the caller. The
        // expectation is not fatal, so after a failed founding the test runs on and later checks
        // may fail as a consequence; the printed name tells which founding it was.
        const Reply reply = FoundService(state, form);
        EXPECT_EQ(reply.message.substr(0, kFounded.size()), kFounded) << form.name.bytes;
        return reply;
    }

    GameState state;
};

TEST_F(ServiceCommandsTest, FoundingFillsTheHighestFreeSlotAndChargesTheShares) {
    // The expected state is a copy edited by hand, so the final comparison also covers every field
    // that founding must leave alone.
    GameState expected = state;
    // Each row takes its player's lowest spare trees: two of A's (1, 2), one of B's (6) and three
    // of C's (11, 12, 13).
    for (int t : {1, 2, 6, 11, 12, 13}) expected.TreeService[t] = 100;
    expected.ServiceType[100] = 4;
    expected.ServiceName[100] = "Mail";
    expected.ServiceMultiplier[100] = 3;
    expected.ServiceFounder[100][1] = 1;
    expected.ServiceFounder[100][2] = 2;
    expected.ServiceFounder[100][3] = 3;
    // Shares need not add up to 100.
    expected.ServiceShare[100][1] = 60;
    expected.ServiceShare[100][2] = 60;
    expected.ServiceShare[100][3] = 60;
    // Each founder pays the share of their own row, here 1000 - 60.
    expected.Money[1] = expected.Money[2] = expected.Money[3] = 940;

    const Reply first = FoundService(
        state, Form("Mail", 4, "3", {"A", "60", "2"}, {"B", "60", "1"}, {"C", "60", "3"}));

    // The trees are listed in the order of the rows, joined by commas without blanks.
    EXPECT_EQ(first.message, kFounded + "1,2,6,11,12,13");
    EXPECT_EQ(first.logLine, Cz(u8"Mail založen"));
    EXPECT_EQ(first.afterBox.kind, DeferredChange::Kind::None);
    EXPECT_TRUE(state == expected);

    // Slot 100 is now taken, so the next founding goes to 99. B's tree 6 is bound to Mail, which
    // makes 7 the lowest one left.
    const Reply second = FoundService(state, Form("Chat", 3, "1", {"B", "10", "1"}));
    EXPECT_EQ(second.message, kFounded + "7");
    EXPECT_EQ(state.ServiceName[99], "Chat");
    EXPECT_EQ(state.ServiceType[99], 3);
    EXPECT_EQ(state.TreeService[7], 99);
}

TEST_F(ServiceCommandsTest, FoundingOverwritesLeftoversButNotTheSharesOfAbsentRows) {
    // Name and type stay unset, so slot 100 still counts as free in spite of these leftovers.
    state.ServiceState[100] = kStateHacked;
    state.ServiceMultiplier[100] = 9;
    state.ServiceFounder[100] = {0, 4, 5, 6, 0, 0, 0};
    state.ServiceShare[100] = {0, 11, 77, 88, 0, 0, 0};

    // The at sign marks row 2 as absent, so "x" and "y" are never converted; reading them would
    // end in a conversion error.
    Found(Form("Mail", 1, "2", {"A", "10", "1"}, {"@", "x", "y"}));

    EXPECT_EQ(state.ServiceState[100], kStateNormal);
    EXPECT_EQ(state.ServiceMultiplier[100], 2);
    // The old founders 5 and 6 are overwritten with 0, while the shares 77 and 88 beside them
    // stay. A share next to founder 0 may therefore be a leftover from an earlier service.
    EXPECT_EQ(FoundersOf(state, 100), (Founders{1, 0, 0}));
    EXPECT_EQ(state.ServiceShare[100][1], 10);
    EXPECT_EQ(state.ServiceShare[100][2], 77);
    EXPECT_EQ(state.ServiceShare[100][3], 88);
}

// Every rejection, in the order the checks run: a case that fails two checks
// must be answered by the earlier one, and name the field that check reads,
// whatever the order of the fields on the panel; nothing may have changed.
TEST_F(ServiceCommandsTest, RejectionsChangeNothing) {
    using enum FoundingField;
    // Valid rows for A and B, so that a case using them fails only for the reason it sets up.
    const Row a{"A", "10", "1"};
    const Row b{"B", "10", "1"};
    const std::string shortOfA = Cz(u8"Hráč A nemá dostatek volných stromů!");
    const std::string nameTaken = Cz(u8"Služba už existuje!");
    const std::string foundersTaken = Cz(u8"Tato kombinace lidí již má založenou službu!");
    // Puts a service of A and B into slot 7, in that order of rows, for the cases that repeat the
    // combination.
    const auto oldAB = [](GameState& s) {
        s.ServiceName[7] = "Old";
        s.ServiceType[7] = 5;
        s.ServiceFounder[7][1] = 1;
        s.ServiceFounder[7][2] = 2;
    };
    const std::string noCategory = Cz(u8"V poli „Typ služby“ není nic vybráno.");
    const std::string notStorable =
        Cz(u8"Pole „Název služby“ obsahuje znak konce řádku nebo souboru; s ním by se hra nedala "
           u8"znovu načíst.");
    const std::string mailHeld = Cz(u8"Název „Mail“ už má služba kategorie E-mail.");
    const std::string oldHeld = Cz(u8"Je to služba „Old“ (Sociální síť).");
    const std::string fiveOfSix = Cz(u8"Má 5 volných stromů, potřebuje 6.");
    struct Case {
        const char* what;
        FoundingForm form;
        std::string message, facts;
        // Empty when the refusal concerns the founders as a combination, since no single field is
        // then at fault.
        std::optional<FoundingField> field;
        // Runs on the fresh state before the snapshot is taken, so what it plants does not count
        // as a change made by the command.
        std::function<void(GameState&)> setup = nullptr;
    };
    // Together the cases fix this order: empty name, then tree count, letter, share and multiplier
    // of the first row's check, then category, unstorable name bytes, taken name, letters of rows
    // 1 to 3, and the founder combination. After that come the empty shares of rows 2 and 3, their
    // empty tree counts, and finally the shortages row by row. Moving a check changes which
    // message a doubly wrong form gets.
    const Case cases[] = {
        {"empty name", Form("", 1, "1", a), kBadInput, Empty(u8"„Název služby“"), Name},
        {"empty tree count", Form("S", 1, "1", {"A", "10", ""}), kBadInput,
         Empty(u8"„stromů“ hráče 1"), Row1Trees},
        {"empty letter", Form("S", 1, "1", {"", "10", "1"}), kBadInput, Empty(u8"„Hráč 1“"),
         Row1Letter},
        {"empty share", Form("S", 1, "1", {"A", "", "1"}), kBadInput, Empty(u8"„Podíl“ hráče 1"),
         Row1Share},
        {"empty multiplier", Form("S", 1, "", a), kBadInput, Empty(u8"„Multiplikátor skóre“"),
         Multiplier},
        {"no category", Form("S", 0, "1", a), kBadInput, noCategory, Category},
        {"name before tree count", Form("", 1, "1", {"A", "10", ""}), kBadInput,
         Empty(u8"„Název služby“"), Name},
        {"tree count before letter", Form("S", 1, "1", {"", "10", ""}), kBadInput,
         Empty(u8"„stromů“ hráče 1"), Row1Trees},
        {"letter before share", Form("S", 1, "1", {"", "", "1"}), kBadInput, Empty(u8"„Hráč 1“"),
         Row1Letter},
        {"share before multiplier", Form("S", 1, "", {"A", "", "1"}), kBadInput,
         Empty(u8"„Podíl“ hráče 1"), Row1Share},
        {"multiplier before category", Form("S", 0, "", a), kBadInput,
         Empty(u8"„Multiplikátor skóre“"), Multiplier},
        {"name with a carriage return", Form("Po\rsta", 1, "1", a), kBadInput, notStorable, Name},
        {"name with the end-of-file byte", Form("Po\x1Asta", 1, "1", a), kBadInput, notStorable,
         Name},
        {"category before the name's bytes", Form("Po\rsta", 0, "1", a), kBadInput, noCategory,
         Category},
        {"existing name", Form("Mail", 2, "1", b), nameTaken, mailHeld, Name,
         [](GameState& s) {
             // The stored service belongs to A and the form to B, so only the name collides. The
             // facts give the category of the stored service, type 1, and not the 2 chosen in the
             // form.
             s.ServiceName[100] = "Mail";
             s.ServiceType[100] = 1;
             s.ServiceFounder[100][1] = 1;
         }},
        {"name in a free slot", Form("Ghost", 1, "1", a), nameTaken,
         Cz(u8"Název „Ghost“ už je v tabulce služeb (bez kategorie)."), Name,
         [](GameState& s) { s.ServiceName[50] = "Ghost"; }},
        {"name before founders", Form("Mail", 1, "1", {"a", "1", "1"}), nameTaken, mailHeld, Name,
         [](GameState& s) {
             // The form's small "a" would fail the letter check, so getting the taken name as the
             // answer proves that the name is compared first.
             s.ServiceName[100] = "Mail";
             s.ServiceType[100] = 1;
         }},
        {"row 1 at sign", Form("S", 1, "1", {"@", "10", "1"}), kBadInput,
         NotALetter(u8"„Hráč 1“", '@'), Row1Letter},
        {"row 1 small letter", Form("S", 1, "1", {"a", "10", "1"}), kBadInput,
         NotALetter(u8"„Hráč 1“", 'a'), Row1Letter},
        {"row 1 below the at sign", Form("S", 1, "1", {"?", "10", "1"}), kBadInput,
         NotALetter(u8"„Hráč 1“", '?'), Row1Letter},
        {"row 1 above Z", Form("S", 1, "1", {"[", "10", "1"}), kBadInput,
         NotALetter(u8"„Hráč 1“", '['), Row1Letter},
        {"row 2 small letter", Form("S", 1, "1", a, {"b", "10", "1"}), kBadInput,
         NeitherLetterNorAt(u8"„Hráč 2“", 'b'), Row2Letter},
        {"row 2 digit", Form("S", 1, "1", a, {"1", "10", "1"}), kBadInput,
         NeitherLetterNorAt(u8"„Hráč 2“", '1'), Row2Letter},
        {"row 3 accented letter", Form("S", 1, "1", a, {}, {"\x8E", "10", "1"}), kBadInput,
         NeitherLetterNorAt(u8"„Hráč 3“", '\x8E'), Row3Letter},
        {"row 1 letter before row 2's", Form("S", 1, "1", {"a", "1", "1"}, {"b", "1", "1"}),
         kBadInput, NotALetter(u8"„Hráč 1“", 'a'), Row1Letter},
        {"row 2 letter before row 3's", Form("S", 1, "1", a, {"b", "1", "1"}, {"c", "1", "1"}),
         kBadInput, NeitherLetterNorAt(u8"„Hráč 2“", 'b'), Row2Letter},
        {"row 3 letter before row 2's entries",
         Form("S", 1, "1", a, {"B", "", ""}, {"c", "1", "1"}), kBadInput,
         NeitherLetterNorAt(u8"„Hráč 3“", 'c'), Row3Letter},
        {"same founders", Form("S", 2, "1", a, b), foundersTaken, oldHeld, std::nullopt, oldAB},
        {"same founders before their empty entries", Form("S", 2, "1", a, {"B", "", ""}),
         foundersTaken, oldHeld, std::nullopt, oldAB},
        {"row 2 share empty", Form("S", 1, "1", a, {"B", "", "1"}), kBadInput,
         Empty(u8"„Podíl“ hráče 2"), Row2Share},
        {"row 2 trees empty", Form("S", 1, "1", a, {"B", "10", ""}), kBadInput,
         Empty(u8"„stromů“ hráče 2"), Row2Trees},
        {"row 3 share empty", Form("S", 1, "1", a, {}, {"C", "", "1"}), kBadInput,
         Empty(u8"„Podíl“ hráče 3"), Row3Share},
        {"row 3 trees empty", Form("S", 1, "1", a, {}, {"C", "10", ""}), kBadInput,
         Empty(u8"„stromů“ hráče 3"), Row3Trees},
        {"row 2 share before row 3's", Form("S", 1, "1", a, {"B", "", ""}, {"C", "", ""}),
         kBadInput, Empty(u8"„Podíl“ hráče 2"), Row2Share},
        {"row 3 share before row 2 trees", Form("S", 1, "1", a, {"B", "1", ""}, {"C", "", "1"}),
         kBadInput, Empty(u8"„Podíl“ hráče 3"), Row3Share},
        {"row 2 trees before row 3's", Form("S", 1, "1", a, {"B", "1", ""}, {"C", "1", ""}),
         kBadInput, Empty(u8"„stromů“ hráče 2"), Row2Trees},
        {"row 1 short", Form("S", 1, "1", {"A", "10", "6"}), shortOfA, fiveOfSix, Row1Trees},
        {"row 2 short binds none of row 1", Form("S", 1, "1", {"A", "10", "5"}, {"Bob", "5", "6"}),
         Cz(u8"Hráč Bob nemá dostatek volných stromů!"), fiveOfSix, Row2Trees},
        {"row 3 short", Form("S", 1, "1", a, {}, {"C", "10", "4"}),
         Cz(u8"Hráč C nemá dostatek volných stromů!"), Cz(u8"Má 3 volné stromy, potřebuje 4."),
         Row3Trees},
        {"trees in services are not spare", Form("S", 1, "1", {"A", "10", "5"}), shortOfA,
         Cz(u8"Má 4 volné stromy, potřebuje 5."), Row1Trees,
         [](GameState& s) { s.TreeService[3] = 40; }},
        {"row 1 short before row 2", Form("S", 1, "1", {"A", "10", "6"}, {"B", "1", "6"}), shortOfA,
         fiveOfSix, Row1Trees},
        {"empty entries before a shortage", Form("S", 1, "1", {"A", "10", "6"}, {"B", "", "1"}),
         kBadInput, Empty(u8"„Podíl“ hráče 2"), Row2Share},
        {"shortage before a bad multiplier", Form("S", 1, "x", {"A", "10", "6"}), shortOfA,
         fiveOfSix, Row1Trees},
        {"shortage before a later row's count",
         Form("S", 1, "1", {"A", "10", "6"}, {"B", "1", "x"}), shortOfA, fiveOfSix, Row1Trees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops whatever the previous case's setup planted; a leftover service or binding could
        // otherwise answer for the wrong reason.
        Fresh();
        if (c.setup) c.setup(state);
        const GameState before = state;
        ExpectRejected(before, state, FoundService(state, c.form), c.message, c.facts, c.field);
    }
}

// The conversion error names the field of the first number that does not
// convert: the tree counts row by row, then the multiplier, then the shares.
TEST_F(ServiceCommandsTest, EveryNumberIsConvertedBeforeTheFirstChange) {
    using enum FoundingField;
    const Row a{"A", "10", "1"};
    // Conversion and shortage are handled together, one row at a time. Row 1's "two" is therefore
    // reported although row 2 asks for 9 of B's 5 trees, whereas in the rejections above a
    // shortage in row 1 wins over a bad count in row 2. The multiplier is converted only after all
    // the counts, and the shares come last. The value 2147483648 is one above the largest 32-bit
    // integer.
    const struct {
        const char* what;
        FoundingForm form;
        std::string bad;
        FoundingField field;
    } cases[] = {
        {"multiplier", Form("S", 1, "x", a), "x", Multiplier},
        {"multiplier out of range", Form("S", 1, "2147483648", a), "2147483648", Multiplier},
        {"row 1 share", Form("S", 1, "1", {"A", "1.5", "1"}), "1.5", Row1Share},
        {"row 1 count before a row 2 shortage",
         Form("S", 1, "1", {"A", "10", "two"}, {"B", "1", "9"}), "two", Row1Trees},
        {"row 1 count of blanks", Form("S", 1, "1", {"A", "10", " "}), " ", Row1Trees},
        {"row 2 share", Form("S", 1, "1", a, {"B", "x", "1"}), "x", Row2Share},
        {"row 3 share", Form("S", 1, "1", a, {}, {"C", "1 ", "1"}), "1 ", Row3Share},
        {"row 3 count", Form("S", 1, "1", a, {"B", "1", "1"}, {"C", "1", "-"}), "-", Row3Trees},
        {"count before the multiplier", Form("S", 1, "x", {"A", "10", "two"}), "two", Row1Trees},
        {"row 3 count before row 1 share", Form("S", 1, "1", {"A", "y", "1"}, {}, {"C", "1", "z"}),
         "z", Row3Trees},
        {"row 2 count before row 3's", Form("S", 1, "1", a, {"B", "1", "p"}, {"C", "1", "q"}), "p",
         Row2Trees},
        {"multiplier before row 1 share", Form("S", 1, "x", {"A", "y", "1"}), "x", Multiplier},
        {"row 1 share before row 2's", Form("S", 1, "1", {"A", "y", "1"}, {"B", "w", "1"}), "y",
         Row1Share},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No fresh state is built here: the cases share one, which works because each must leave
        // it untouched, as the comparison at the end of the loop checks.
        const GameState before = state;
        try {
            FoundService(state, c.form);
            // Reached only if the founding returned instead of throwing. It records a failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            // The message quotes the text exactly as typed, blanks included, so the share "1 "
            // appears with its trailing blank.
            EXPECT_EQ(e.what(), "'" + c.bad + "' is not a valid integer value");
            EXPECT_EQ(FieldOf(e), static_cast<int>(c.field));
        }
        EXPECT_TRUE(state == before);
    }
}

TEST_F(ServiceCommandsTest, NamesAreComparedByteForByte) {
    Found(Form("Mail", 1, "1", {"A", "1", "1"}));
    const GameState before = state;
    // Category and founder differ from the stored service, which leaves the equal name as the only
    // reason to refuse.
    ExpectRejected(before, state, FoundService(state, Form("Mail", 2, "1", {"B", "1", "1"})),
                   Cz(u8"Služba už existuje!"), Cz(u8"Název „Mail“ už má služba kategorie E-mail."),
                   std::optional(FoundingField::Name));

    // Each of these uses a new set of founders (B, C, then A with B), because a repeated
    // combination would be refused however the names compare. The slots are filled downwards from
    // 99. A name of one blank is not empty and is accepted.
    Found(Form("mail", 1, "1", {"B", "1", "1"}));
    Found(Form("Mail ", 1, "1", {"C", "1", "1"}));
    Found(Form(" ", 1, "1", {"A", "1", "1"}, {"B", "1", "1"}));
    EXPECT_EQ(state.ServiceName[99], "mail");
    EXPECT_EQ(state.ServiceName[98], "Mail ");
    EXPECT_EQ(state.ServiceName[97], " ");
}

TEST_F(ServiceCommandsTest, FullTableIsReportedAfterTheNameTest) {
    for (int s = 1; s <= kSlots; ++s) {
        state.ServiceName[s] = "S" + std::to_string(s);
        state.ServiceType[s] = 1;
        // Every slot gets founder 26, the letter Z, so the forms of player A below cannot be
        // refused for a repeated combination.
        state.ServiceFounder[s][1] = 26;
    }
    const GameState before = state;
    // This form meets two obstacles, a taken name and a full table, and must be told about the
    // name.
    ExpectRejected(before, state, FoundService(state, Form("S50", 1, "1", {"A", "1", "1"})),
                   Cz(u8"Služba už existuje!"), Cz(u8"Název „S50“ už má služba kategorie E-mail."),
                   std::optional(FoundingField::Name));
    // A full table is no fault of any field, not even of a wrong letter after it.
    const std::string full = Cz(u8"Překročeno maximální množství služeb!");
    const std::string allTaken = Cz(u8"Všech 100 míst pro služby je obsazeno.");
    const std::optional<FoundingField> none;
    ExpectRejected(before, state, FoundService(state, Form("New", 1, "1", {"A", "1", "1"})), full,
                   allTaken, none);
    ExpectRejected(before, state, FoundService(state, Form("New", 1, "1", {"a", "1", "1"})), full,
                   allTaken, none);
}

TEST_F(ServiceCommandsTest, FounderRowsAndTheirIndices) {
    // Only the first byte of a letter field counts, so "Alice" is player A and "@B" is an absent
    // row. A founder keeps the index of their row, which is why C in row 3 stays at index 3 when
    // row 2 is empty. The trees follow the rows and not their numbers, as in "11,6,1".
    const struct {
        const char* what;
        Row row1, row2, row3;
        Founders founders;
        std::string trees;
    } cases[] = {
        {"word read by its first letter", {"Alice", "1", "1"}, {}, {}, {1, 0, 0}, "1"},
        {"row 2 at sign ignores garbage", {"A", "1", "1"}, {"@B", "x", "y"}, {}, {1, 0, 0}, "1"},
        {"row 2 empty, row 3 filled", {"A", "1", "1"}, {}, {"C", "1", "2"}, {1, 0, 3}, "1,11,12"},
        {"all three rows", {"C", "1", "1"}, {"B", "1", "1"}, {"A", "1", "1"}, {3, 2, 1}, "11,6,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case founds "S" in slot 100; without a fresh game the second would be refused
        // because the name exists.
        Fresh();
        const Reply reply = FoundService(state, Form("S", 1, "1", c.row1, c.row2, c.row3));
        EXPECT_EQ(reply.message, kFounded + c.trees);
        EXPECT_EQ(FoundersOf(state, 100), c.founders);
    }
}

TEST_F(ServiceCommandsTest, CombinationCountsTheOrderOfTheRows) {
    // A count of 0 binds no tree, so the repeated foundings can never fail for want of spare
    // trees.
    const Row a{"A", "1", "0"}, b{"B", "1", "0"};
    const std::string taken = Cz(u8"Tato kombinace lidí již má založenou službu!");
    Found(Form("One", 1, "1", a, b));
    Found(Form("Two", 4, "1", b, a));
    // The gap matters too: founders 1, 0, 2 are another combination than 1, 2, 0, although the
    // same two players take part.
    Found(Form("Three", 2, "1", a, {}, b));
    const GameState before = state;
    // The box names the service of these founders in this order, not another of theirs.
    const std::optional<FoundingField> none;
    ExpectRejected(before, state, FoundService(state, Form("Four", 5, "7", a, b)), taken,
                   Cz(u8"Je to služba „One“ (E-mail)."), none);
    ExpectRejected(before, state, FoundService(state, Form("Four", 5, "7", b, a)), taken,
                   Cz(u8"Je to služba „Two“ (E-shop)."), none);
    // An at sign in row 2 gives the same 0 as an empty row, so this repeats the founders of
    // "Three".
    ExpectRejected(before, state, FoundService(state, Form("Four", 5, "7", a, {"@", "", ""}, b)),
                   taken, Cz(u8"Je to služba „Three“ (Vyhledávač)."), none);

    // The combination becomes free only once the deferred change is applied. Cancelling leaves the
    // founders in the slot's record, so the comparison has to pass over freed slots.
    const Reply cancel = CancelService(state, "One");
    ApplyAfterBox(state, cancel.afterBox);
    Found(Form("Four", 5, "7", a, b));
    // "One" had slot 100, which is again the highest free one.
    EXPECT_EQ(state.ServiceName[100], "Four");
}

// The spare trees in the form their number takes, and a count typed in the
// thousands kept together in the box.
TEST_F(ServiceCommandsTest, ShortageTellsTheSpareTreesAndTheCount) {
    // Czech uses one form for 1, another for 2 to 4 and a third for 0 and from 5 up, so the counts
    // sit on those borders. The needed number is printed from its converted value: "$10" is
    // hexadecimal and appears as 16, and a million is grouped with non-breaking spaces.
    const struct {
        int spare;
        std::string count;
        std::u8string facts;
    } cases[] = {
        {0, "1", u8"Má 0 volných stromů, potřebuje 1."},
        {1, "2", u8"Má 1 volný strom, potřebuje 2."},
        {2, "3", u8"Má 2 volné stromy, potřebuje 3."},
        {4, "5", u8"Má 4 volné stromy, potřebuje 5."},
        {5, "1000000", u8"Má 5 volných stromů, potřebuje 1\u00A0000\u00A0000."},
        {1, "$10", u8"Má 1 volný strom, potřebuje 16."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ResetGame(state);
        // Gives player 4, the D of the form, exactly as many spare trees as the case names.
        for (int t = 1; t <= c.spare; ++t) state.TreeOwner[t] = 4;
        const GameState before = state;
        ExpectRejected(before, state, FoundService(state, Form("S", 1, "1", {"D", "1", c.count})),
                       Cz(u8"Hráč D nemá dostatek volných stromů!"), Cz(c.facts),
                       std::optional(FoundingField::Row1Trees));
    }
}

TEST_F(ServiceCommandsTest, CountOfZeroOrBelowPicksNoTree) {
    // Neither count is refused: the service is founded with an empty tree list, and all five of
    // A's trees remain spare.
    for (const std::string count : {"0", "-3"}) {
        SCOPED_TRACE(count);
        Fresh();
        const Reply reply = FoundService(state, Form("S", 1, "1", {"A", "1", count}));
        EXPECT_EQ(reply.message, kFounded);
        EXPECT_EQ(SpareTreeCount(state, 1), 5);
    }
}

TEST_F(ServiceCommandsTest, OnePlayerInTwoRowsPicksTheSameTreesTwice) {
    ResetGame(state);
    for (int t : {5, 9, 12}) state.TreeOwner[t] = 4;

    // Both rows choose before any tree is bound, so each finds 5 and 9 as the lowest spare. The
    // shortage check also looks at each row alone: the rows ask for four trees together, but two
    // each is within D's three.
    const Reply reply = FoundService(state, Form("S", 1, "1", {"D", "10", "2"}, {"D", "20", "2"}));

    EXPECT_EQ(reply.message, kFounded + "5,9,5,9");
    EXPECT_EQ(state.TreeService[5], 100);
    EXPECT_EQ(state.TreeService[9], 100);
    EXPECT_EQ(state.TreeService[12], 0);
    EXPECT_EQ(FoundersOf(state, 100), (Founders{4, 4, 0}));
    // The trees coincide, but both shares are charged.
    EXPECT_EQ(state.Money[4], 1000 - 10 - 20);
}

TEST_F(ServiceCommandsTest, MultiplierAndSharesAreStoredInOneByte) {
    // Only the low eight bits are kept, and the fee is the stored share rather than the typed one.
    // A share of 300 becomes 300 - 256 = 44 and leaves 956, 256 becomes 0 and costs nothing, and
    // -1 becomes 255 and leaves 745.
    const struct {
        std::string multiplier, share;
        uint8_t storedMultiplier, storedShare;
        int32_t money;
    } cases[] = {
        {"300", "150", 44, 150, 850},
        {"256", "256", 0, 0, 1000},
        {"-1", "-1", 255, 255, 745},
        {"0", "300", 0, 44, 956},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier + "/" + c.share);
        Fresh();
        Found(Form("S", 1, c.multiplier, {"A", c.share, "1"}));
        EXPECT_EQ(state.ServiceMultiplier[100], c.storedMultiplier);
        EXPECT_EQ(state.ServiceShare[100][1], c.storedShare);
        EXPECT_EQ(state.Money[1], c.money);
    }
}

TEST_F(ServiceCommandsTest, FeesWrapAround) {
    // One below the smallest 32-bit balance wraps to the largest. Signed overflow is undefined in
    // C++, so the fee has to be subtracted in a way that defines the wrap.
    state.Money[1] = std::numeric_limits<int32_t>::min();
    Found(Form("S", 1, "1", {"A", "1", "0"}));
    EXPECT_EQ(state.Money[1], std::numeric_limits<int32_t>::max());
}

class ServiceLifecycleTest : public ServiceCommandsTest {
  protected:
    // The base constructor has already dealt out the trees when this runs. The order of the
    // foundings decides the slots, and the sale must follow Mail's founding so that tree 2 is
    // bound when it changes hands.
    ServiceLifecycleTest() {
        Found(Form("Mail", 2, "4", {"A", "10", "3"}));  // slot 100, trees 1..3
        Found(Form("Chat", 3, "1", {"B", "10", "1"}));  // slot 99, tree 6
        SellTree(state, "A", "C", "2");                 // tree 2 now C's, still in Mail
    }
};

TEST_F(ServiceLifecycleTest, ProtectionWaitsForTheBoxAndProtectsInAnyState) {
    // The state is set anew in each round, so a protected service and a hacked one must both end
    // up protected. The rounds need no reset, because nothing else changes in them.
    for (uint8_t stateBefore : {kStateNormal, kStateProtected, kStateHacked}) {
        SCOPED_TRACE(int{stateBefore});
        state.ServiceState[100] = stateBefore;
        GameState expected = state;
        expected.ServiceState[100] = kStateProtected;

        const Reply reply = ProtectService(state, "Mail");
        EXPECT_EQ(reply.message, "Ochrana provedena.");
        EXPECT_EQ(reply.logLine, Cz(u8"Mail ochráněn"));
        EXPECT_EQ(reply.afterBox.kind, DeferredChange::Kind::Protect);
        // The reply carries the slot number, which is what ties the later change to this service.
        EXPECT_EQ(reply.afterBox.slot, 100);

        ApplyAfterBox(state, reply.afterBox);
        EXPECT_TRUE(state == expected);
    }
}

// The name is looked up byte for byte; the box says which name was not
// found, and the service the game master most likely meant.
TEST_F(ServiceLifecycleTest, UnknownNamesAreNotFound) {
    // An accented name lets the "HLEDAC" case show that the suggestion overlooks both case and
    // accents.
    state.ServiceName[50] = Cz(u8"Hledač");
    state.ServiceType[50] = 2;
    const GameState before = state;
    // The suggestion is looser than the lookup: it forgives case, blanks and accents, but the mere
    // beginning "Ma" yields none. An empty field gets its own text, while a single blank is
    // treated as a name that was not found.
    const struct {
        std::string name;
        std::u8string facts;
    } cases[] = {
        {"", u8"Pole s názvem služby je prázdné."},
        {"mail", u8"Žádná služba se nejmenuje „mail“; podobně se jmenuje „Mail“."},
        {"Mail ", u8"Žádná služba se nejmenuje „Mail “; podobně se jmenuje „Mail“."},
        {"M ail", u8"Žádná služba se nejmenuje „M ail“; podobně se jmenuje „Mail“."},
        {"HLEDAC", u8"Žádná služba se nejmenuje „HLEDAC“; podobně se jmenuje „Hledač“."},
        {"Ma", u8"Žádná služba se nejmenuje „Ma“."},
        {" ", u8"Žádná služba se nejmenuje „ “."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional field(ServiceNameField::Name);
        ExpectRejected(before, state, ProtectService(state, c.name), Cz(u8"Služba nenalezena."),
                       Cz(c.facts), field);
        // Cancelling must give the same answer as protecting, down to the suggested name.
        ExpectRejected(before, state, CancelService(state, c.name), Cz(u8"Služba nenalezena."),
                       Cz(c.facts), field);
    }
}

TEST_F(ServiceLifecycleTest, CancellationReleasesTheTreesAndFreesTheSlot) {
    // Protects the service first, so that the return to the normal state on cancelling becomes
    // visible.
    ApplyAfterBox(state, ProtectService(state, "Mail").afterBox);
    GameState expected = state;
    expected.ServiceName[100].clear();
    expected.ServiceType[100] = 0;
    expected.ServiceState[100] = kStateNormal;
    // Tree 2 belongs to C by now and is released all the same: what counts is the service a tree
    // is bound to, not its owner.
    for (int t : {1, 2, 3}) expected.TreeService[t] = 0;

    const Reply reply = CancelService(state, "Mail");
    EXPECT_EQ(reply.message, Cz(u8"Služba zrušena."));
    EXPECT_EQ(reply.logLine, Cz(u8"Mail zrušen"));
    EXPECT_EQ(reply.afterBox.kind, DeferredChange::Kind::Cancel);
    EXPECT_EQ(reply.afterBox.slot, 100);

    ApplyAfterBox(state, reply.afterBox);
    // Owners, multiplier, founders, shares, the other service and the money (no refund) stay.
    EXPECT_TRUE(state == expected);
    // The released trees are spare for their present owners, so tree 2 appears under C and no
    // longer under A.
    EXPECT_EQ(SpareTrees(state, 1), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(SpareTrees(state, 3), (std::vector<int>{2, 11, 12, 13}));

    // The same name and founders found again at once, on the released trees.
    const Reply again = FoundService(state, Form("Mail", 2, "4", {"A", "10", "3"}));
    // A's lowest spare trees are now 1, 3 and 4, since 2 was sold. The founders left in the
    // cancelled slot do not block the same combination.
    EXPECT_EQ(again.message, kFounded + "1,3,4");
    // The share was paid at both foundings, and the cancellation in between returned nothing.
    EXPECT_EQ(state.Money[1], 1000 - 10 - 10);
}

TEST_F(ServiceLifecycleTest, NoDeferredChangeChangesNothing) {
    const GameState before = state;
    ApplyAfterBox(state, DeferredChange{});
    // Slot 100 holds Mail, so acting on the slot without looking at the kind would show up here.
    ApplyAfterBox(state, DeferredChange{DeferredChange::Kind::None, 100});
    EXPECT_TRUE(state == before);
}

// What a command would read in a field holding a character without a code is
// not what was typed. Every other field here is wrong too, or would change the
// game: the character is refused before any of them, and names its own field.
TEST_F(ServiceCommandsTest, FieldWithoutACodeIsRefusedBeforeAnythingElse) {
    // The bytes alone look like an ordinary question mark; the second value is what records that
    // another character was typed.
    const FieldValue smiley("?", "U+1F600");
    const std::string refusal =
        Cz(u8"Zadaný znak U+1F600 nemá kód ve Windows-1250, a tak ho hra nemůže uložit ani podle "
           u8"něj hledat. Zadejte text bez něj.");
    // The address and the service "Posta" are planted so that other checks have something to find.
    // With row 1's letter at fault, for instance, the name "Posta" is already taken, yet the
    // character must be reported first.
    state.IpList = {"10.0.0.20"};
    state.ServiceName[100] = "Posta";
    state.ServiceType[100] = 1;
    // The returned function holds copies of the fields, because it runs only later, in the loop.
    // Row 2 is always valid.
    const auto found = [](FieldValue name, FieldValue multiplier, Row row1, Row row3 = {}) {
        return [=](GameState& s) {
            return FoundService(s, Form(name, 1, multiplier, row1, {"B", "10", "1"}, row3));
        };
    };
    struct Case {
        const char* what;
        std::function<Reply(GameState&)> command;
        // Each command has its own field enumeration, so the expected field is kept as the plain
        // number that FieldOf returns.
        int field;
    };
    const Case cases[] = {
        {"register: letter", [&](GameState& s) { return RegisterTree(s, smiley, "10.0.0.20"); },
         static_cast<int>(RegisterField::Letter)},
        {"register: address", [&](GameState& s) { return RegisterTree(s, "a", smiley); },
         static_cast<int>(RegisterField::Address)},
        {"buy: buyer", [&](GameState& s) { return BuyTree(s, smiley, "x"); },
         static_cast<int>(BuyField::Buyer)},
        {"buy: price", [&](GameState& s) { return BuyTree(s, "a", smiley); },
         static_cast<int>(BuyField::Price)},
        {"sell: seller", [&](GameState& s) { return SellTree(s, smiley, "", "x"); },
         static_cast<int>(SellField::Seller)},
        {"sell: buyer", [&](GameState& s) { return SellTree(s, "", smiley, "x"); },
         static_cast<int>(SellField::Buyer)},
        {"sell: tree", [&](GameState& s) { return SellTree(s, "A", "B", smiley); },
         static_cast<int>(SellField::Tree)},
        {"send: sender", [&](GameState& s) { return SendMoney(s, smiley, "B", "5"); },
         static_cast<int>(SendField::Sender)},
        {"send: receiver", [&](GameState& s) { return SendMoney(s, "", smiley, "x"); },
         static_cast<int>(SendField::Receiver)},
        {"send: amount", [&](GameState& s) { return SendMoney(s, "A", "B", smiley); },
         static_cast<int>(SendField::Amount)},
        {"found: name", found(FieldValue("??", "U+1F600"), "x", {"a", "", ""}),
         static_cast<int>(FoundingField::Name)},
        {"found: multiplier", found("Nova", smiley, {"A", "10", "1"}),
         static_cast<int>(FoundingField::Multiplier)},
        {"found: row 1 letter", found("Posta", "1", {smiley, "10", "1"}),
         static_cast<int>(FoundingField::Row1Letter)},
        {"found: row 3 trees", found("Nova", "1", {"A", "x", "1"}, {"C", "10", smiley}),
         static_cast<int>(FoundingField::Row3Trees)},
        {"protect", [&](GameState& s) { return ProtectService(s, smiley); },
         static_cast<int>(ServiceNameField::Name)},
        {"cancel", [&](GameState& s) { return CancelService(s, smiley); },
         static_cast<int>(ServiceNameField::Name)},
    };
    for (const Case& c : cases) {
        // The cases run on one shared state, so a command that changed it before refusing would
        // also disturb those after it.
        const GameState before = state;
        try {
            c.command(state);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const ConversionError& error) {
            // The text is the same for every command and field, which leaves the field number to
            // tell where the character was typed.
            EXPECT_EQ(error.what(), refusal) << c.what;
            EXPECT_EQ(FieldOf(error), c.field) << c.what;
        }
        EXPECT_TRUE(state == before) << c.what;
    }
}

}  // namespace
}  // namespace zuzhra
