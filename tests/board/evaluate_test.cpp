/*
 * Checks with Google Test how Evaluate turns a game state, a moment and a payout flag into a Board
 * of category lists, scoreboard rows, tree lines, hack log and status line, and what it changes in
 * the state on the way. A typical test holds a freshly reset state in the Game helper, fills in
 * services and trees with Add, adjusts other fields directly, runs Evaluate and compares the board
 * or the whole state. Parameterized suites keep inputs and expected texts in case tables. Tests
 * that follow money or a hack over time call Evaluate again on the same state, so their order of
 * calls matters.
 */
#include "board/evaluate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/conversions.h"

namespace zuzhra {
namespace {

constexpr double kNow = 45000.5;  // a moment exactly representable as a double
// Moments are counted in days, so a second is 1/86400. Cases give their offsets in seconds and
// multiply them by this.
constexpr double kSecond = 1.0 / 86400.0;

// Player numbers start at 1, which leaves 0 free to mean an empty founder column.
constexpr int A = 1, B = 2, C = 3;

// Adds no separator, so the text has to carry its own. Zero times gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

struct Service {
    // Index into the state's service arrays. It also breaks ties in the ranking, the lower slot
    // going first.
    int slot;
    int category;
    // Times the number of trees this gives the weight: multiplier 2 with 2 trees weighs 4. A
    // multiplier of 0 keeps the service out of the list however many trees it has.
    int multiplier;
    int state;
    std::string name;
    // Owners need not be founders. Their trees still add to the weight, but the money follows the
    // founder columns.
    std::vector<std::pair<int, int>> trees;     // owner, number of trees
    std::vector<std::pair<int, int>> founders;  // founder columns 1..3: player, share
};

// A reset game with services whose trees are numbered from 1 in the order
// they are added.
class Game {
  public:
    // The reset state gives players 1000 each and yields that read as 0. Expected amounts further
    // down build on both.
    Game() { ResetGame(state); }

    Game& Add(const Service& service) {
        const int s = service.slot;
        state.ServiceName[s] = service.name;
        state.ServiceType[s] = static_cast<uint8_t>(service.category);
        state.ServiceMultiplier[s] = static_cast<uint8_t>(service.multiplier);
        state.ServiceState[s] = static_cast<uint8_t>(service.state);
        // Tree numbers run on from the previous Add, so the order of the calls decides them.
        // Adding kPata and then kTreti gives slot 5 trees 1 and 2, and slot 3 trees 3 to 6.
        for (auto [owner, count] : service.trees)
            for (int i = 0; i < count; ++i) {
                state.TreeOwner[nextTree] = static_cast<uint8_t>(owner);
                state.TreeService[nextTree] = static_cast<uint8_t>(s);
                ++nextTree;
            }
        // Founder columns are counted from 1, hence j + 1. There are three of them, so a case may
        // name at most three founders.
        for (size_t j = 0; j < service.founders.size(); ++j) {
            state.ServiceFounder[s][j + 1] = static_cast<uint8_t>(service.founders[j].first);
            state.ServiceShare[s][j + 1] = static_cast<uint8_t>(service.founders[j].second);
        }
        return *this;
    }

    GameState state;
    // Next tree number Add will hand out. A test that also writes TreeOwner itself has to use
    // numbers past the ones taken here, or it overwrites them.
    int nextTree = 1;
};

// The two lines that open a category's list even when no service is in it. Services follow from
// index 2 as pairs of lines.
std::vector<std::string> Header(const std::string& header) {
    return {header, " "};
}

// ---------------------------------------------------------------------------
// Category lists, ranking, hack and the amounts shown

struct CategoryCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    std::vector<Service> services;
    int32_t yield;  // of category 1
    // Sets HackTime to the very moment of the pass, which already counts as due.
    bool hack;
    // Pairs of lines: the name with multiplier x trees, a leading * marking a protected service,
    // then the founders' amounts or the hack mark.
    std::vector<std::string> list;  // the rest of list 1 after the header and " "
    std::vector<std::string> log;
};

// Google Test finds this overload through the argument's namespace and prints the case by name.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const CategoryCase& c, std::ostream* os) {
    *os << c.name;
}

class CategoryList : public testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryList, ListsRanksHacksAndPays) {
    const CategoryCase& c = GetParam();
    Game game;
    for (const Service& s : c.services) game.Add(s);
    // Replaces the whole table with one row. Columns are split by tabs, one for each category, and
    // periods count rows from 0, so this row serves the reset period.
    game.state.YieldTable = {std::to_string(c.yield) + "\t0\t0\t0\t0"};
    if (c.hack) game.state.HackTime = kNow;

    // The payout flag is off, yet the payouts are still listed on the board and a due hack still
    // strikes. The flag governs whether Money is credited.
    const Board board = Evaluate(game.state, kNow, false);

    std::vector<std::string> expected = Header("E-MAIL : " + std::to_string(c.yield));
    expected.insert(expected.end(), c.list.begin(), c.list.end());
    EXPECT_EQ(board.lists[1], expected);
    EXPECT_EQ(board.hackLog, c.log);
    // The amounts a player's page reads are the founders' lines, service by
    // service: each line that pays anyone, written again from them.
    std::vector<std::string> paying;
    // With the header, the blank line and the first name at 0 to 2, founders' lines sit at the odd
    // indexes from 3. An empty line or a hack mark pays nobody and so has no payout to match.
    for (size_t i = 3; i < board.lists[1].size(); i += 2)
        if (!board.lists[1][i].empty() && board.lists[1][i] != " !!HACKNUTA!!")
            paying.push_back(board.lists[1][i]);
    std::vector<std::string> fromPayouts;
    for (size_t i = 0; i < board.payouts.size(); ++i) {
        const FounderPayout& p = board.payouts[i];
        // Payouts of one service stand next to each other, so a change of slot starts a new line.
        // For kPosta, 3 trees of A with 333 and 2 of B with 222 join into " 3A=333 2B=222".
        // Testing i == 0 first keeps the look back inside the vector.
        if (i == 0 || board.payouts[i - 1].slot != p.slot) fromPayouts.emplace_back();
        fromPayouts.back() += ' ' + std::to_string(p.trees) + PlayerLetter(p.founder) + '=' +
                              std::to_string(p.amount);
    }
    EXPECT_EQ(fromPayouts, paying);
}

// Weighs 1 x 5 = 5. Beside kChatC, which weighs 2 x 2 = 4, the category weighs 9, so a yield of
// 1000 gives Posta 5/9, split 60 to 40 into 333 and 222, and Chat 444.
const Service kPosta{1, 1, 1, kStateNormal, "Posta", {{A, 3}, {B, 2}}, {{A, 60}, {B, 40}}};
const Service kChatC{2, 1, 2, kStateProtected, "Chat", {{C, 2}}, {{C, 100}}};
// Weighs 4, the same as kPata, though one has 1 x 4 and the other 2 x 2, so weight alone cannot
// rank them. A yield of 800 gives 400 to each. Once Treti is hacked, Pata holds the only weight
// left and gets all 800.
const Service kTreti{3, 1, 1, kStateNormal, "Treti", {{A, 4}}, {{A, 100}}};
const Service kPata{5, 1, 2, kStateNormal, "Pata", {{A, 2}}, {{A, 100}}};
// Heaviest of its group but protected, so a hack has to pass over it and strike kMid. The three
// weigh 6, 4 and 2, together 12.
const Service kBig{1, 1, 1, kStateProtected, "Big", {{A, 6}}, {{A, 100}}};
const Service kMid{2, 1, 1, kStateNormal, "Mid", {{B, 4}}, {{B, 100}}};
const Service kLow{3, 1, 1, kStateNormal, "Low", {{C, 2}}, {{C, 100}}};

// Services are listed from the heaviest down, and an amount is yield x weight / category weight x
// share / 100, cut toward zero. In ExactPartialShare 1000 x 3 / 7 x 70 / 100 is exactly 300, while
// 1000 x 4 / 7 is cut to 571. A service hacked in an earlier pass keeps its rank but adds no
// weight: Old with 5 leaves New, with 3, the whole 300. When no weight is left at the start, the
// list stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryList,
    testing::Values(
        // Extended floating point would show 5999 and 299 here.
        CategoryCase{"ExactFullShare",
                     {{1, 1, 7, kStateNormal, "Posta", {{A, 1}}, {{A, 100}}}},
                     6000,
                     false,
                     {"Posta (7x1)", " 1A=6000"},
                     {}},
        CategoryCase{"ExactPartialShare",
                     {{1, 1, 3, kStateNormal, "Mala", {{A, 1}}, {{A, 70}}},
                      {2, 1, 4, kStateNormal, "Velka", {{B, 1}}, {{B, 100}}}},
                     1000,
                     false,
                     {"Velka (4x1)", " 1B=571", "Mala (3x1)", " 1A=300"},
                     {}},
        CategoryCase{"WeightNineWithProtected",
                     {kPosta, kChatC},
                     1000,
                     false,
                     {"Posta (1x5)", " 3A=333 2B=222", "*Chat (2x2)", " 2C=444"},
                     {}},
        CategoryCase{"NegativeYieldTruncatesTowardZero",
                     {{1, 1, 1, kStateNormal, "Jeden", {{A, 1}}, {{A, 100}}},
                      {2, 1, 1, kStateNormal, "Dva", {{B, 2}}, {}}},
                     -1000,
                     false,
                     {"Dva (1x2)", "", "Jeden (1x1)", " 1A=-333"},
                     {}},
        // The higher slot owns the lower tree numbers, so only the slot
        // number can put Treti first.
        CategoryCase{"EqualWeightsLowerSlotFirst",
                     {kPata, kTreti},
                     800,
                     false,
                     {"Treti (1x4)", " 4A=400", "Pata (2x2)", " 2A=400"},
                     {}},
        CategoryCase{"HackBetweenEqualWeightsHitsLowerSlot",
                     {kPata, kTreti},
                     800,
                     true,
                     {"Treti (1x4)", " !!HACKNUTA!!", "Pata (2x2)", " 2A=800"},
                     {"Treti hacknuta!"}},
        CategoryCase{
            "ProtectedBiggestPaidWithWeightBeforeHack",
            {kBig, kMid, kLow},
            1200,
            true,
            {"*Big (1x6)", " 6A=600", "Mid (1x4)", " !!HACKNUTA!!", "Low (1x2)", " 2C=300"},
            {"Mid hacknuta!"}},
        CategoryCase{"EveryServiceProtectedNothingHacked",
                     {{1, 1, 1, kStateProtected, "P1", {{A, 1}}, {{A, 100}}},
                      {2, 1, 1, kStateProtected, "P2", {{B, 3}}, {{B, 100}}}},
                     400,
                     true,
                     {"*P2 (1x3)", " 3B=300", "*P1 (1x1)", " 1A=100"},
                     {}},
        CategoryCase{"HackedBeforeListedWhileCategoryHasWeight",
                     {{1, 1, 1, kStateHacked, "Old", {{A, 5}}, {{A, 100}}},
                      {2, 1, 1, kStateNormal, "New", {{B, 3}}, {{B, 100}}}},
                     300,
                     false,
                     {"Old (1x5)", " !!HACKNUTA!!", "New (1x3)", " 3B=300"},
                     {}},
        CategoryCase{"HackPassesOverServiceHackedBefore",
                     {{1, 1, 1, kStateHacked, "Old", {{A, 5}}, {{A, 100}}},
                      {2, 1, 1, kStateNormal, "New", {{B, 3}}, {{B, 100}}}},
                     300,
                     true,
                     {"Old (1x5)", " !!HACKNUTA!!", "New (1x3)", " !!HACKNUTA!!"},
                     {"New hacknuta!"}},
        CategoryCase{"OnlyHackedServicesShowNothing",
                     {{1, 1, 1, kStateHacked, "Old", {{A, 5}}, {{A, 100}}}},
                     300,
                     false,
                     {},
                     {}},
        // The weight is taken before the hack, so the only service is still
        // listed in the pass that hacks it.
        CategoryCase{"HackOfOnlyService",
                     {{4, 1, 2, kStateNormal, "Solo", {{A, 3}}, {{A, 100}}}},
                     300,
                     true,
                     {"Solo (2x3)", " !!HACKNUTA!!"},
                     {"Solo hacknuta!"}},
        CategoryCase{"FounderWithoutTreesShowsZeroAndIsPaid",
                     {{1, 1, 1, kStateNormal, "Spolek", {{A, 2}}, {{A, 50}, {B, 50}}}},
                     1000,
                     false,
                     {"Spolek (1x2)", " 2A=500 0B=500"},
                     {}},
        CategoryCase{"EmptyFounderColumnSkipped",
                     {{1, 1, 1, kStateNormal, "Dira", {{A, 2}}, {{A, 60}, {0, 77}, {C, 40}}}},
                     1000,
                     false,
                     {"Dira (1x2)", " 2A=600 0C=400"},
                     {}},
        CategoryCase{"NoFounderGivesEmptyLine",
                     {{1, 1, 1, kStateNormal, "Nikdo", {{A, 2}}, {}}},
                     1000,
                     false,
                     {"Nikdo (1x2)", ""},
                     {}},
        CategoryCase{"TreesOfOtherOwnersCountInWeight",
                     {{1, 1, 3, kStateNormal, "Prodana", {{A, 1}, {C, 2}}, {{A, 100}}}},
                     1000,
                     false,
                     {"Prodana (3x3)", " 1A=1000"},
                     {}},
        CategoryCase{"ZeroWeightAndOtherCategoryNotListed",
                     {{1, 1, 0, kStateNormal, "Nula", {{A, 3}}, {{A, 100}}},
                      {2, 2, 1, kStateNormal, "Jina", {{A, 9}}, {{A, 100}}},
                      {3, 1, 1, kStateNormal, "Bez", {}, {{A, 100}}},
                      {4, 1, 1, kStateNormal, "Ta", {{B, 2}}, {{B, 100}}}},
                     200,
                     true,
                     {"Ta (1x2)", " !!HACKNUTA!!"},
                     {"Ta hacknuta!", "Jina hacknuta!"}},
        CategoryCase{"ZeroWeightCategoryListsNothing",
                     {{1, 1, 0, kStateNormal, "Nula", {{A, 3}}, {{A, 100}}}},
                     200,
                     true,
                     {},
                     {}}),
    [](const testing::TestParamInfo<CategoryCase>& info) { return info.param.name; });

// Period 2 picks the third row. The first two hold other numbers, so reading the wrong row would
// show. An empty cell and the cell "x" both read as 0, and a minus sign is kept.
TEST(CategoryHeaders, EveryCategoryHasItsHeaderAndYield) {
    Game game;
    game.state.Period = 2;
    game.state.YieldTable = {"9\t9\t9\t9\t9", "8\t8\t8\t8\t8", "10\t-20\t30\t\tx"};
    const Board board = Evaluate(game.state, kNow, false);
    EXPECT_EQ(board.lists[1], Header("E-MAIL : 10"));
    // Expected texts hold one byte for each accented letter, written as a hex escape. The same
    // letters typed as UTF-8 would take two bytes and not compare equal.
    EXPECT_EQ(board.lists[2], Header("VYHLED\xC1VA\xC8 : -20"));  // VYHLEDÁVAČ
    EXPECT_EQ(board.lists[3], Header("CHAT : 30"));
    EXPECT_EQ(board.lists[4], Header("E-SHOP : 0"));
    EXPECT_EQ(board.lists[5], Header("SOC.S\xCD\x8D : 0"));  // SOC.SÍŤ
}

// ---------------------------------------------------------------------------
// Payouts and the hack's changes to the state

class PayoutPass : public testing::Test {
  protected:
    void SetUp() override {
        game.Add(kBig).Add(kMid).Add(kLow);
        // With a category weight of 12, one unit of weight is worth 100. Without a hack the
        // founders get 600, 400 and 200, with no fraction to cut.
        game.state.YieldTable = {"1200\t0\t0\t0\t0"};
    }
    Game game;
};

TEST_F(PayoutPass, ScoreboardShowsMoneyFromBeforeItsOwnPayouts) {
    const Board paying = Evaluate(game.state, kNow, true);
    // Eighteen characters are three entries of six, for A, B and C.
    EXPECT_EQ(paying.scoreboard[1].substr(0, 18), " 1000  1000  1000 ");
    EXPECT_EQ(game.state.Money[A], 1000 + 600);
    EXPECT_EQ(game.state.Money[B], 1000 + 400);
    EXPECT_EQ(game.state.Money[C], 1000 + 200);

    // The second pass has the flag off. It shows what the first one credited and adds nothing, so
    // A stays at 1600.
    const Board next = Evaluate(game.state, kNow, false);
    EXPECT_EQ(next.scoreboard[1].substr(0, 18), " 1600  1400  1200 ");
    EXPECT_EQ(game.state.Money[A], 1600);
}

TEST_F(PayoutPass, PassWithoutPayoutChangesNothing) {
    // Comparing a full copy catches a write to any field, not just Money. It holds here because no
    // hack is due; a due hack changes the state even with the flag off.
    const GameState before = game.state;
    const Board board = Evaluate(game.state, kNow, false);
    EXPECT_EQ(board.lists[1][3], " 6A=600");
    EXPECT_EQ(game.state, before);
}

TEST_F(PayoutPass, HackInPayingPassSplitsTheWeightAtTheHackedService) {
    // A moment one second gone still triggers the hack, so a pass need not fall exactly on it.
    game.state.HackTime = kNow - kSecond;
    // Copied after HackTime is set, so each change the pass makes has to be written out below. B's
    // money is not among them: Mid is the hacked service and pays nothing.
    GameState expected = game.state;
    expected.Money[A] += 600;  // 1200 * 6 / 12, ranked above the hack
    expected.Money[C] += 300;  // 1200 * 2 / 8, with the hacked weight gone
    expected.ServiceState[2] = kStateHacked;
    expected.HackTime = 0.0;

    Evaluate(game.state, kNow, true);
    EXPECT_EQ(game.state, expected);
}

// Founders at zero or below are missing from the scoreboard but are still paid.
TEST_F(PayoutPass, CreditWrapsAndReachesFoundersWithoutMoney) {
    game.state.Money[A] = std::numeric_limits<int32_t>::max() - 99;
    game.state.Money[B] = 0;
    game.state.Money[C] = -50;
    Evaluate(game.state, kNow, true);
    // Worked out in 64 bits because the sum, 2147484148, does not fit an int32_t. Taking off 2^32
    // gives -2147483148, the value a 32-bit sum wraps to.
    const int64_t wrapped =
        int64_t{std::numeric_limits<int32_t>::max()} - 99 + 600 - (int64_t{1} << 32);
    EXPECT_EQ(game.state.Money[A], wrapped);
    EXPECT_EQ(game.state.Money[B], 400);
    EXPECT_EQ(game.state.Money[C], 150);
}

// The category 1 service sits in the highest slot, so a log written in slot order would put Kecy
// first. Kecy2 is lighter than Kecy and stays normal, as one service falls in each category. None
// of them has a founder, which does not spare them.
TEST(HackLog, OneHackPerCategoryInCategoryOrder) {
    Game game;
    game.Add({7, 3, 1, kStateNormal, "Kecy", {{A, 5}}, {}})
        .Add({8, 3, 1, kStateNormal, "Kecy2", {{A, 4}}, {}})
        .Add({9, 1, 1, kStateNormal, "Posta", {{B, 1}}, {}});
    game.state.HackTime = kNow;
    const Board board = Evaluate(game.state, kNow, false);
    EXPECT_EQ(board.hackLog, (std::vector<std::string>{"Posta hacknuta!", "Kecy hacknuta!"}));
    EXPECT_EQ(game.state.ServiceState[7], kStateHacked);
    EXPECT_EQ(game.state.ServiceState[8], kStateNormal);
    EXPECT_EQ(game.state.ServiceState[9], kStateHacked);
}

struct HackTimeCase {
    const char* name;
    std::vector<Service> services;
};

void PrintTo(const HackTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class HackTimeCleared : public testing::TestWithParam<HackTimeCase> {};

TEST_P(HackTimeCleared, ByTheFirstPassAtOrAfterTheMoment) {
    Game game;
    for (const Service& s : GetParam().services) game.Add(s);
    game.state.HackTime = kNow + 2 * kSecond;
    // Taken with the clock already set, so the comparison below also proves that an early pass
    // leaves HackTime alone.
    const GameState armed = game.state;

    // This pass may pay, but the reset yields are 0, so even with the flag on the state has to
    // stay as it was.
    Evaluate(game.state, kNow, true);
    EXPECT_EQ(game.state, armed) << "a pass before the moment must not hack";

    // The same expression that set HackTime, so both doubles agree to the last bit and the pass
    // falls exactly on the moment. The clock must go back to 0 even when nothing could be hacked;
    // left set, it would strike a service added later.
    Evaluate(game.state, kNow + 2 * kSecond, false);
    EXPECT_EQ(game.state.HackTime, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HackTimeCleared,
                         testing::Values(HackTimeCase{"NoServices", {}},
                                         HackTimeCase{"AllProtected", {kBig}},
                                         HackTimeCase{"OneNormal", {kMid}}),
                         [](const testing::TestParamInfo<HackTimeCase>& info) {
                             return info.param.name;
                         });

// ---------------------------------------------------------------------------
// Scoreboard

const std::string kLettersAtoL =
    "A   0 B   0 C   0 D   0 E   0 F   0 G   0 H   0 I   0 J   0 K   0 L   0";
// Twelve entries of six characters without the last separator make 12 x 6 - 1 = 71 characters.
const std::string kLettersMtoX =
    "M   0 N   0 O   0 P   0 Q   0 R   0 S   0 T   0 U   0 V   0 W   0 X   0";
const std::string kTwelveThousands =
    " 1000  1000  1000  1000  1000  1000  1000  1000  1000  1000  1000  1000";

struct ScoreboardCase {
    const char* name;
    // Applied to a freshly reset state before the pass.
    std::function<void(GameState&)> change;
    // Index 0 is unused, so that the indexes match those of board.scoreboard. That is why each
    // case starts with an empty string.
    std::array<std::string, 5> expected;  // [1] money 1-71, [2] letters 1-71, [3] letters 73-143,
                                          // [4] money 73-143
};

void PrintTo(const ScoreboardCase& c, std::ostream* os) {
    *os << c.name;
}

class Scoreboard : public testing::TestWithParam<ScoreboardCase> {};

TEST_P(Scoreboard, SlicesOfTheTwoRows) {
    Game game;
    GetParam().change(game.state);
    const Board board = Evaluate(game.state, kNow, false);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(board.scoreboard[i], GetParam().expected[i]) << "ArtLabel" << i;
}

// Only players with money get an entry, and the slices have room for the first 24 of them. Column
// 72, the separator between the halves, is in neither slice. When B and C vanish the others move
// up and Y and Z come into view. With thirteen players the row ends at column 78, inside the
// second slice, so "M   0 " keeps its trailing separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scoreboard,
    testing::Values(
        ScoreboardCase{"ResetGame",
                       [](GameState&) {},
                       {"", kTwelveThousands, kLettersAtoL, kLettersMtoX, kTwelveThousands}},
        ScoreboardCase{"PlayersWithoutMoneyVanish",
                       [](GameState& s) {
                           // Zero and a negative amount both count as having no money.
                           s.Money[B] = 0;
                           s.Money[C] = -7;
                       },
                       {"", kTwelveThousands,
                        "A   0 D   0 E   0 F   0 G   0 H   0 I   0 J   0 K   0 L   0 M   0 N   0",
                        "O   0 P   0 Q   0 R   0 S   0 T   0 U   0 V   0 W   0 X   0 Y   0 Z   0",
                        kTwelveThousands}},
        ScoreboardCase{"TwelvePlayersLeaveTheSecondRowsEmpty",
                       [](GameState& s) {
                           for (int p = 13; p <= kPlayers; ++p) s.Money[p] = 0;
                       },
                       {"", kTwelveThousands, kLettersAtoL, "", ""}},
        ScoreboardCase{"ThirteenthPlayerStartsTheSecondRows",
                       [](GameState& s) {
                           for (int p = 14; p <= kPlayers; ++p) s.Money[p] = 0;
                           s.Money[13] = 7;
                       },
                       {"", kTwelveThousands, kLettersAtoL, "M   0 ", "    7 "}},
        ScoreboardCase{"SixDigitMoneyKeepsTheSlices",
                       [](GameState& s) {
                           s.Money[A] = 100000;
                           s.Money[13] = 257036;
                       },
                       {"", " 100k " + Repeat(" 1000 ", 10) + " 1000", kLettersAtoL, kLettersMtoX,
                        " 257k " + Repeat(" 1000 ", 10) + " 1000"}},
        ScoreboardCase{
            "SpareTreesCounted",
            [](GameState& s) {
                // Tree 9 gets a service below, as does tree 4, so only 3 and 250 stay spare and B
                // shows 2.
                for (int t : {3, 9, 250}) s.TreeOwner[t] = B;
                s.TreeOwner[4] = B;
                s.TreeService[4] = 1;
                s.TreeService[9] = 1;
                s.Money[A] = 55;
            },
            {"", "   55  1000  1000  1000  1000  1000  1000  1000  1000  1000  1000  1000",
             "A   0 B   2 C   0 D   0 E   0 F   0 G   0 H   0 I   0 J   0 K   0 L   0",
             kLettersMtoX, kTwelveThousands}}),
    [](const testing::TestParamInfo<ScoreboardCase>& info) { return info.param.name; });

// Every shown player's entry is six characters in both rows, whatever his
// money: the money ends in the column before the separator that ends his
// letter and spare trees, and nothing but the padding in front is blank.
TEST(Scoreboard, EntriesStayOnTheirSeparatorsWithMoneyAboveFiveDigits) {
    Game game;
    // The players cycle through these twelve amounts. All are above zero, so nobody vanishes and
    // both halves fill their 71 characters.
    const int32_t amounts[] = {100000,   100001,    170999,     999999, 1000000, 9999999,
                               10000000, 123456789, 2147483647, 99999,  5,       654321};
    for (int p = 1; p <= kPlayers; ++p) {
        game.state.Money[p] = amounts[static_cast<size_t>(p) % std::size(amounts)];
        game.state.TreeOwner[p] = static_cast<uint8_t>(p);  // a spare tree each
    }
    const Board board = Evaluate(game.state, kNow, false);
    // Slices 1 and 4 hold money, 2 and 3 letters, so the second pair takes them in reverse.
    for (const auto& [money, letters] : {std::pair{board.scoreboard[1], board.scoreboard[2]},
                                         std::pair{board.scoreboard[4], board.scoreboard[3]}}) {
        ASSERT_EQ(money.size(), 71u);
        ASSERT_EQ(letters.size(), 71u);
        for (size_t entry = 0; entry < 12; ++entry) {
            SCOPED_TRACE(testing::Message() << "entry " << entry << " of \"" << money << '"');
            const size_t start = entry * 6;
            // The twelfth entry ends with the slice at index 70 and has no separator to look at.
            if (entry < 11) {
                EXPECT_EQ(money[start + 5], ' ');
                EXPECT_EQ(letters[start + 5], ' ');
            }
            const std::string field = money.substr(start, 5);
            const size_t first = field.find_first_not_of(' ');
            ASSERT_NE(first, std::string::npos);
            // No blank may follow the first character of the amount. Together with the separator
            // check this pins the amount to the right edge of its five columns.
            EXPECT_EQ(field.find(' ', first), std::string::npos);
        }
    }
}

// The short form at each edge: the widest amount still shown whole, the
// first one shortened, and each change of unit, on both sides of zero.
struct MoneyCase {
    int32_t money;
    const char* field;
};

void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.money;
}

class ShortMoney : public testing::TestWithParam<MoneyCase> {};

TEST_P(ShortMoney, FitsFiveColumnsTruncatedTowardZero) {
    // The field is copied through its iterators, so the comparison covers its padding as well as
    // the digits.
    const MoneyField field = ScoreboardMoney(GetParam().money);
    EXPECT_EQ(std::string(field.begin(), field.end()), GetParam().field);
}

// An amount that fits five columns is shown whole; a longer one is divided by a thousand until it
// fits, with k, M or G behind it. So 99999 stays and 100000 becomes " 100k", while 9999999 is
// still "9999k" and 10000000 turns into "  10M". The minus sign takes a column, so negative
// amounts shorten sooner: -9999 is whole, -10000 is " -10k", and -1000000000 needs "  -1G" because
// "-1000M" is six characters.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ShortMoney,
    testing::Values(
        MoneyCase{0, "    0"}, MoneyCase{7, "    7"}, MoneyCase{1000, " 1000"},
        MoneyCase{99999, "99999"}, MoneyCase{100000, " 100k"}, MoneyCase{100999, " 100k"},
        MoneyCase{170999, " 170k"}, MoneyCase{999999, " 999k"}, MoneyCase{1000000, "1000k"},
        MoneyCase{9999999, "9999k"}, MoneyCase{10000000, "  10M"}, MoneyCase{99999999, "  99M"},
        MoneyCase{999999999, " 999M"}, MoneyCase{1000000000, "1000M"},
        MoneyCase{2147483647, "2147M"}, MoneyCase{-1, "   -1"}, MoneyCase{-9999, "-9999"},
        MoneyCase{-10000, " -10k"}, MoneyCase{-10999, " -10k"}, MoneyCase{-999999, "-999k"},
        MoneyCase{-1000000, "  -1M"}, MoneyCase{-1999999, "  -1M"}, MoneyCase{-999999999, "-999M"},
        MoneyCase{-1000000000, "  -1G"}, MoneyCase{std::numeric_limits<int32_t>::min(), "  -2G"}),
    [](const testing::TestParamInfo<MoneyCase>& info) {
        const int32_t m = info.param.money;
        // Test names allow no minus sign, so it is spelled out. Widening to int64_t comes before
        // the negation because the lowest int32_t has no positive counterpart in 32 bits.
        return (m < 0 ? "Minus" : "") + std::to_string(m < 0 ? -int64_t{m} : int64_t{m});
    });

// Runs with the payout flag on, to show that an empty board has nothing to pay and leaves the
// state untouched.
TEST(ResetBoard, ListsHoldOnlyHeadersAndNoTrees) {
    Game game;
    const GameState before = game.state;
    const Board board = Evaluate(game.state, kNow, true);
    EXPECT_EQ(board.lists[1], Header("E-MAIL : 0"));
    for (int c = 2; c <= kCategories; ++c) EXPECT_EQ(board.lists[c].size(), 2u) << c;
    EXPECT_TRUE(board.treeLines.empty());
    // With no trees the text is empty, without even a line break.
    EXPECT_EQ(TreeListFileText(board), "");
    EXPECT_TRUE(board.hackLog.empty());
    EXPECT_EQ(game.state, before);
}

// ---------------------------------------------------------------------------
// Tree list

TEST(TreeList, LinesByOwnerThenTreeWithCategoryLetter) {
    Game game;
    game.Add({1, 1, 1, kStateNormal, "M", {}, {}})
        .Add({2, 2, 1, kStateNormal, "V", {}, {}})
        .Add({3, 3, 1, kStateNormal, "C", {}, {}})
        .Add({4, 4, 1, kStateNormal, "E", {}, {}})
        .Add({5, 5, 1, kStateNormal, "S", {}, {}});
    GameState& s = game.state;
    // Given out of order on purpose, so the sorted result has to come from the pass. Slot 0 means
    // the tree serves nothing.
    const std::vector<std::tuple<int, int, int>> trees = {
        // tree, owner, slot
        {200, A, 5}, {5, A, 1}, {17, A, 0}, {3, B, 3}, {44, C, 2}, {45, C, 4}, {9, 4, 1}};
    for (auto [t, owner, slot] : trees) {
        s.TreeOwner[t] = static_cast<uint8_t>(owner);
        s.TreeService[t] = static_cast<uint8_t>(slot);
    }
    s.Money[4] = 0;  // D's tree is not listed
    // An owner number past the last player has no letter, so this tree must not be listed either.
    s.TreeOwner[100] = 27;

    const Board board = Evaluate(s, kNow, false);
    // The tree number is padded to three columns and followed by the letter of its service's
    // category. Tree 17 has no service, so its line ends in a blank that must be kept.
    const std::vector<std::string> expected = {"A   5 M", "A  17 ",  "A 200 S",
                                               "B   3 C", "C  44 V", "C  45 E"};
    EXPECT_EQ(board.treeLines, expected);
    // Each line ends in a carriage return and line feed, the last one included.
    EXPECT_EQ(TreeListFileText(board),
              "A   5 M\r\nA  17 \r\nA 200 S\r\nB   3 C\r\nC  44 V\r\nC  45 E\r\n");
}

// ---------------------------------------------------------------------------
// A damaged state file

TEST(DamagedState, OutOfRangeValuesShowQuestionMarksAndWriteNowhere) {
    Game game;
    GameState& s = game.state;
    // The row ends after its first column, so the other categories have no cell to read.
    s.YieldTable = {"1000"};
    // Slot 1 is paid to founder 40, who owns both its trees, and to A.
    game.Add({1, 1, 1, kStateNormal, "Divna", {{40, 2}}, {{40, 50}, {A, 50}}});
    s.TreeOwner[10] = A;
    s.TreeService[10] = 200;  // no such slot
    s.TreeOwner[11] = A;
    s.TreeService[11] = 7;  // a slot of category 9
    s.ServiceType[7] = 9;
    s.ServiceMultiplier[7] = 1;
    s.ServiceName[7] = "Devet";
    s.TreeOwner[12] = A;
    s.TreeService[12] = 8;  // a free slot
    // Gives the service of category 9 a founder with a full share. If it were paid after all, A's
    // money would exceed what is expected below.
    s.ServiceFounder[7][1] = A;
    s.ServiceShare[7][1] = 100;

    GameState expected = s;
    // The yield of 1000 is split in halves. Founder 40's half is shown as "2?=500" but credited to
    // nobody, since no player has that number.
    expected.Money[A] += 500;

    const Board board = Evaluate(s, kNow, true);
    EXPECT_EQ(board.treeLines, (std::vector<std::string>{"A  10 ?", "A  11 ?", "A  12 ?"}));
    EXPECT_EQ(board.lists[1],
              (std::vector<std::string>{"E-MAIL : 1000", " ", "Divna (1x2)", " 2?=500 0A=500"}));
    for (int c = 2; c <= kCategories; ++c) EXPECT_EQ(board.lists[c].size(), 2u) << c;
    // Trees pointing to a bad or free slot still count as assigned, so A shows no spare ones.
    EXPECT_EQ(board.scoreboard[2].substr(0, 6), "A   0 ");
    EXPECT_EQ(s, expected);
}

// ---------------------------------------------------------------------------
// Status line

struct StatusCase {
    const char* name;
    // Left empty, the clock keeps its reset value, which counts as not running. Zero or a negative
    // number of seconds means the moment has come or gone.
    std::optional<double> hackIn;    // seconds from now
    std::optional<double> periodIn;  // seconds from now
    std::string status;
    StatusColour colour;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusLine : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, TextAndColour) {
    const StatusCase& c = GetParam();
    Game game;
    if (c.hackIn) game.state.HackTime = kNow + *c.hackIn * kSecond;
    if (c.periodIn) game.state.PeriodEnd = kNow + *c.periodIn * kSecond;
    const Board board = Evaluate(game.state, kNow, false);
    EXPECT_EQ(board.status, c.status);
    EXPECT_EQ(board.statusColour, c.colour);
    // Only the period's own countdown, under a minute and not yet run out.
    const bool lastMinute = !c.hackIn && c.periodIn && *c.periodIn > 0 && *c.periodIn < 60;
    EXPECT_EQ(board.lastMinute, lastMinute);
    // A line that counts down names the moment it counts to: the clock its colour tells.
    const bool counting = c.status.rfind("ZA ", 0) == 0;
    // Read after the pass, which may have cleared HackTime. That does no harm, because a due hack
    // has an empty text and the clock is then not compared.
    const double clock = c.colour == StatusColour::Red ? game.state.HackTime : game.state.PeriodEnd;
    EXPECT_EQ(board.countdownEnd, counting ? clock : 0.0);
}

// The literal is split after some escapes because a hex escape takes in each hex digit that
// follows. Unsplit, "\x8E" before "BA" would be read as one oversized character. The next constant
// is split for the same reason.
const std::string kHackTail =  // ...NEJVĚTŠÍ SLUŽBA KAŽDÉ KATEGORIE HACKNUTA. CHRAŇTE SE!
    " BUDE NEJV\xCCT\x8A\xCD SLU\x8E"
    "BA KA\x8E"
    "D\xC9 KATEGORIE HACKNUTA. CHRA\xD2TE SE!";
const std::string kPeriodTail =  // ...UKONČENO OBDOBÍ
    " BUDE UKON\xC8"
    "ENO OBDOB\xCD";

// Under a minute the seconds are cut down, so 59.9 reads 59; from 60 on the minutes are rounded
// up, so 60.5 reads 2 and 241 reads 5. The noun has one form for 1, another for 2 to 4 and a third
// for the rest, 0 and 22 included. A hack that is set hides the period's text even when it is
// already due. A huge distance stops at the largest 64-bit count.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLine,
    testing::Values(
        StatusCase{"Idle", {}, {}, "", StatusColour::White},
        StatusCase{"PeriodSeconds", {}, 59.9, "ZA 59 SEKUND" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"NoughtSeconds", {}, 0.5, "ZA 0 SEKUND" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"OneSecond", {}, 1.5, "ZA 1 SEKUNDU" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"TwoSeconds", {}, 2.5, "ZA 2 SEKUNDY" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"FourSeconds", {}, 4.99, "ZA 4 SEKUNDY" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"FiveSeconds", {}, 5.5, "ZA 5 SEKUND" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"TwelveSeconds", {}, 12, "ZA 12 SEKUND" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"TwentyTwoSeconds", {}, 22, "ZA 22 SEKUND" + kPeriodTail, StatusColour::Yellow},
        // Whole minutes left, rounded up.
        StatusCase{"OneMinute", {}, 60, "ZA 1 MINUTU" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"JustOverAMinute", {}, 60.5, "ZA 2 MINUTY" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"PeriodMinutes", {}, 90, "ZA 2 MINUTY" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"FourMinutes", {}, 240, "ZA 4 MINUTY" + kPeriodTail, StatusColour::Yellow},
        StatusCase{
            "JustOverFourMinutes", {}, 241, "ZA 5 MINUT" + kPeriodTail, StatusColour::Yellow},
        StatusCase{"PeriodLongMinutes",
                   {},
                   150.5 * 60,
                   "ZA 151 MINUT" + kPeriodTail,
                   StatusColour::Yellow},
        StatusCase{"PeriodReached", {}, 0, "OBDOB\xCD SKON\xC8ILO!", StatusColour::Yellow},
        StatusCase{"PeriodPassed", {}, -600, "OBDOB\xCD SKON\xC8ILO!", StatusColour::Yellow},
        StatusCase{"HackSeconds", 59.9, {}, "ZA 59 SEKUND" + kHackTail, StatusColour::Red},
        StatusCase{"HackOneSecond", 1, {}, "ZA 1 SEKUNDU" + kHackTail, StatusColour::Red},
        StatusCase{"HackThreeMinutes", 179, {}, "ZA 3 MINUTY" + kHackTail, StatusColour::Red},
        StatusCase{"HackHidesPeriod", 90, 30, "ZA 2 MINUTY" + kHackTail, StatusColour::Red},
        StatusCase{"HackDueHidesPeriod", 0, 30, "", StatusColour::Red},
        StatusCase{"HackPassed", -5, {}, "", StatusColour::Red},
        StatusCase{"HackBeyondAnyCount",
                   1e300,
                   {},
                   "ZA 9223372036854775807 MINUT" + kHackTail,
                   StatusColour::Red}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// A countdown just started reads the minutes typed, whatever the moment: the
// deadline's rounding in its last bits adds no minute.
TEST(StatusLine, FreshCountdownReadsItsMinutes) {
    Game game;
    // The step is about twenty minutes and no round fraction of a day, so the 73 moments differ in
    // their low bits and the deadline rounds differently from one to the next.
    for (double now = 46000.0; now < 46001.0; now += 0.0137) {
        for (int minutes = 1; minutes <= 90; ++minutes) {
            game.state.PeriodEnd = now + minutes * (1.0 / 1440.0);
            const std::string status = Evaluate(game.state, now, false).status;
            // The search starts at 3, past "ZA ", and finds the blank behind the number. The noun
            // after it changes with the count and is left out of the comparison.
            ASSERT_EQ(status.substr(0, status.find(' ', 3)), "ZA " + std::to_string(minutes))
                << status << " at " << now;
        }
    }
}

}  // namespace
// The widescreen scoreboard keeps every player in his own column by letter:
// Y and Z are shown, and one without money leaves his column blank instead
// of passing it to the next.
TEST(ScoreboardByLetter, EveryPlayerInTheColumnOfHisLetter) {
    Game game;
    for (int p = 1; p <= kPlayers; ++p) {
        game.state.Money[p] = 100 * p;
        game.state.TreeOwner[p] = static_cast<uint8_t>(p);  // a spare tree each
    }
    // C's column must stay blank and D must not move into it, unlike in the narrower scoreboard,
    // where players close up.
    game.state.Money[3] = 0;  // C has nothing
    game.state.Money[26] = 123456;
    const Board board = Evaluate(game.state, kNow, false);
    // Thirteen entries of six characters without the last separator: 13 x 6 - 1 = 77. The rows
    // have this length whoever is missing.
    for (int row = 1; row <= 4; ++row) ASSERT_EQ(board.scoreboardByLetter[row].size(), 77u) << row;
    // Players 1 to 13 are in rows 1 and 2, the others in rows 3 and 4, so the caller picks the row
    // and the remainder gives the place. Player 25 has (25 - 1) % 13 = 11 and starts at 66. Five
    // characters leave out the separator.
    const auto column = [&](int row, int player) {
        return board.scoreboardByLetter[row].substr(static_cast<size_t>((player - 1) % 13) * 6, 5);
    };
    EXPECT_EQ(column(2, 1), "A   1");
    EXPECT_EQ(column(1, 1), "  100");
    EXPECT_EQ(column(2, 3), "     ");
    EXPECT_EQ(column(1, 3), "     ");
    EXPECT_EQ(column(2, 4), "D   1");
    EXPECT_EQ(column(3, 14), "N   1");
    EXPECT_EQ(column(3, 25), "Y   1");
    EXPECT_EQ(column(4, 25), " 2500");
    EXPECT_EQ(column(3, 26), "Z   1");
    EXPECT_EQ(column(4, 26), " 123k");
}

// What a page shows of each player is his own column, read back whole.
TEST(ScoreboardByLetter, ColumnOfAPlayerReadsBackHisLetterSpareTreesAndMoney) {
    Game game;
    for (int p = 1; p <= kPlayers; ++p) game.state.Money[p] = 100 * p;
    for (int t = 1; t <= 12; ++t) game.state.TreeOwner[t] = 13;  // M: twelve spare trees
    game.state.TreeOwner[20] = 14;
    game.state.Money[3] = 0;
    // A negative amount blanks the whole column, so M's twelve spare trees must not show either.
    game.state.Money[13] = -5;
    game.state.Money[14] = 99999;
    game.state.Money[26] = 2147483647;
    const Board board = Evaluate(game.state, kNow, false);
    // Values are expected without their padding. Players 0 and 27 lie outside the alphabet and
    // must give an empty column, just like a player without money.
    const struct {
        int player;
        ScoreboardColumn column;
    } cases[] = {
        {1, {"A", "0", "100"}},
        {2, {"B", "0", "200"}},
        {3, {}},
        {12, {"L", "0", "1200"}},
        {13, {}},
        {14, {"N", "1", "99999"}},
        {25, {"Y", "0", "2500"}},
        {26, {"Z", "0", "2147M"}},
        {0, {}},
        {27, {}},
    };
    for (const auto& c : cases) {
        const ScoreboardColumn column = ScoreboardColumnOf(board, c.player);
        EXPECT_EQ(column.letter, c.column.letter) << c.player;
        EXPECT_EQ(column.spare, c.column.spare) << c.player;
        EXPECT_EQ(column.money, c.column.money) << c.player;
    }
    // With money again, M gets the column back. The twelve spare trees were in the state all
    // along, and a two-digit count reads back whole.
    game.state.Money[13] = 7;
    EXPECT_EQ(ScoreboardColumnOf(Evaluate(game.state, kNow, false), 13),
              (ScoreboardColumn{"M", "12", "7"}));
}

}  // namespace zuzhra
