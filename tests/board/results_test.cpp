// The results: the ranking with its ties, the record of the periods' money
// as the folder keeps it, and the spreadsheet "Uložit výsledky" writes.

#include "board/results.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/cp1250.h"

namespace zuzhra {

// A failed comparison tells the figures, not the bytes.
void PrintTo(const PeriodMoney& row, std::ostream* out) {
    *out << "period " << row.period << ":";
    for (int p = 1; p <= kPlayers; ++p) *out << ' ' << row.money[p];
}
void PrintTo(const Results::Place& place, std::ostream* out) {
    *out << place.rank << ". " << PlayerLetter(place.player) << ' ' << place.money;
}

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4;
// Named here: clang 14 crashes on such a text in the declaration of a local.
constexpr std::string_view kCsvHeader = u8"Pořadí;Hráč;Peníze;Po období 0;Po období 1\r\n"_cp1250;

PeriodMoney Row(int period, int32_t a, int32_t b = 0) {
    PeriodMoney row;
    row.period = period;
    row.money[A] = a;
    row.money[B] = b;
    return row;
}

// The ranking as one line: "1 B 1200, 2 A 800".
std::string RankingText(const std::vector<Results::Place>& ranking) {
    std::string text;
    for (const Results::Place& place : ranking)
        text += (text.empty() ? "" : ", ") + std::to_string(place.rank) + ' ' +
                PlayerLetter(place.player) + ' ' + std::to_string(place.money);
    return text;
}

struct RankingCase {
    const char* name;
    GameState state;
    const char* ranking;
};

void PrintTo(const RankingCase& c, std::ostream* out) {
    *out << c.name;
}

// Every player in the game with a tree of his own (tree = his number) and
// the money `moneyOf` gives him.
GameState EveryPlayerWithATree(int32_t (*moneyOf)(int player)) {
    GameState state;
    ResetGame(state);
    for (int p = 1; p <= kPlayers; ++p) {
        state.TreeOwner[p] = static_cast<uint8_t>(p);
        state.Money[p] = moneyOf(p);
    }
    return state;
}

// Thirteen players A to M, each in the game by his money, a tree or a
// service, with ties at 1200, 1000 and 900; N to Z are no one.
GameState ThirteenPlayers() {
    GameState state;
    ResetGame(state);
    const int32_t money[] = {500, 900, 1200, 900, 0, 3000, 1200, -50, 900, 1000, 2000, 1000, 10};
    for (int p = A; p <= 13; ++p) state.Money[p] = money[p - 1];
    state.TreeOwner[200] = 10;  // J keeps the start money and owns a tree
    state.ServiceName[5] = "Posta";
    state.ServiceFounder[5][2] = 12;  // L founded a service and gave it no tree
    return state;
}

GameState Reset() {
    GameState state;
    ResetGame(state);
    return state;
}

GameState With(GameState state, int player, int32_t money) {
    state.Money[player] = money;
    return state;
}

class RankingTest : public ::testing::TestWithParam<RankingCase> {};

TEST_P(RankingTest, RanksThePlayersInTheGameRichestFirstAndTiesShareThePlace) {
    EXPECT_EQ(RankingText(GameResults(GetParam().state, {}).ranking), GetParam().ranking);
}

// Worked out by hand: a tie takes the best place it can, the next player the
// place after all of them (1, 1, 3); equal money stands in the order of letters.
INSTANTIATE_TEST_SUITE_P(
    Players, RankingTest,
    ::testing::Values(
        RankingCase{"nobodyPlays", Reset(), ""},
        // With only A and B playing, A is second of two.
        RankingCase{"twoPlayers", With(With(Reset(), A, 800), B, 1200), "1 B 1200, 2 A 800"},
        RankingCase{"twoTied", With(With(Reset(), B, 1200), A, 1200), "1 A 1200, 1 B 1200"},
        RankingCase{"thirteenPlayers", ThirteenPlayers(),
                    "1 F 3000, 2 K 2000, 3 C 1200, 3 G 1200, 5 J 1000, 5 L 1000, 7 B 900, "
                    "7 D 900, 7 I 900, 10 A 500, 11 M 10, 12 E 0, 13 H -50"},
        // 1200 for B, E, H, ... (every third from B), 1100 from A, 1000 from C.
        RankingCase{"allTwentySix", EveryPlayerWithATree([](int p) {
                        return p % 3 == 2 ? 1200 : p % 3 == 1 ? 1100 : 1000;
                    }),
                    "1 B 1200, 1 E 1200, 1 H 1200, 1 K 1200, 1 N 1200, 1 Q 1200, 1 T 1200, "
                    "1 W 1200, 1 Z 1200, 10 A 1100, 10 D 1100, 10 G 1100, 10 J 1100, 10 M 1100, "
                    "10 P 1100, 10 S 1100, 10 V 1100, 10 Y 1100, 19 C 1000, 19 F 1000, 19 I 1000, "
                    "19 L 1000, 19 O 1000, 19 R 1000, 19 U 1000, 19 X 1000"},
        RankingCase{"allTwentySixTied", EveryPlayerWithATree([](int) { return 1000; }),
                    "1 A 1000, 1 B 1000, 1 C 1000, 1 D 1000, 1 E 1000, 1 F 1000, 1 G 1000, "
                    "1 H 1000, 1 I 1000, 1 J 1000, 1 K 1000, 1 L 1000, 1 M 1000, 1 N 1000, "
                    "1 O 1000, 1 P 1000, 1 Q 1000, 1 R 1000, 1 S 1000, 1 T 1000, 1 U 1000, "
                    "1 V 1000, 1 W 1000, 1 X 1000, 1 Y 1000, 1 Z 1000"}),
    [](const ::testing::TestParamInfo<RankingCase>& info) { return std::string(info.param.name); });

struct InGameCase {
    const char* name;
    GameState state;
    bool inGame;
};

void PrintTo(const InGameCase& c, std::ostream* out) {
    *out << c.name;
}

GameState FounderOf(const char* name, int row) {
    GameState state = Reset();
    state.ServiceName[7] = name;
    state.ServiceFounder[7][row] = C;
    return state;
}

GameState OwnerOfTree(int tree) {
    GameState state = Reset();
    state.TreeOwner[tree] = C;
    return state;
}

class InGameTest : public ::testing::TestWithParam<InGameCase> {};

TEST_P(InGameTest, ByATreeAServiceOrMoney) {
    EXPECT_EQ(InGame(GetParam().state, C), GetParam().inGame);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerC, InGameTest,
    ::testing::Values(InGameCase{"nothing", Reset(), false},
                      InGameCase{"otherPlayersMoney", With(Reset(), D, 5), false},
                      InGameCase{"aUnitMore", With(Reset(), C, 1001), true},
                      InGameCase{"aUnitLess", With(Reset(), C, 999), true},
                      InGameCase{"noMoneyAtAll", With(Reset(), C, 0), true},
                      InGameCase{"firstTree", OwnerOfTree(1), true},
                      InGameCase{"lastTree", OwnerOfTree(kTrees), true},
                      InGameCase{"firstFounder", FounderOf("Posta", 1), true},
                      InGameCase{"thirdFounder", FounderOf("Posta", kFounderRows), true},
                      // Only a damaged file fills the rows beyond the third.
                      InGameCase{"fourthFounderRow", FounderOf("Posta", kFounderRows + 1), false},
                      // A cancelled service keeps its founders, but names no one.
                      InGameCase{"cancelledService", FounderOf("", 1), false}),
    [](const ::testing::TestParamInfo<InGameCase>& info) { return std::string(info.param.name); });

TEST(ResultsTest, ShowsOnlyThePeriodsThatHaveEnded) {
    GameState state;
    state.Period = 2;
    const Results results = GameResults(state, {Row(0, 10), Row(1, 20), Row(2, 30)});
    EXPECT_EQ(results.periods, (std::vector<PeriodMoney>{Row(0, 10), Row(1, 20)}));
}

TEST(ResultsTest, ARecordedPeriodReplacesItselfAndEveryLaterOne) {
    std::vector<PeriodMoney> rows = {Row(0, 10), Row(1, 20), Row(2, 30)};
    RecordPeriodMoney(rows, Row(1, 25));
    EXPECT_EQ(rows, (std::vector<PeriodMoney>{Row(0, 10), Row(1, 25)}));
    EXPECT_FALSE(DropUnendedPeriods(rows, 2));
    EXPECT_TRUE(DropUnendedPeriods(rows, 1));
    EXPECT_EQ(rows, (std::vector<PeriodMoney>{Row(0, 10)}));
}

TEST(ResultsTest, TheRecordReadsBackAndSkipsRowsThatDoNotRead) {
    const std::vector<PeriodMoney> rows = {Row(0, 1000, -5), Row(1, 2147483647, 7)};
    const std::string text = PeriodMoneyText(rows);
    EXPECT_EQ(
        text.substr(0, text.find("\r\n")),
        std::string(u8"Období"_cp1250) + ";A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R;S;T;U;V;W;X;Y;Z");
    EXPECT_EQ(ParsePeriodMoney(text), rows);
    // A row short of fields, a letter for a number, a period out of range
    // either way, a row cut short at the end: each such row is left out, the
    // rest read. (A period below zero taken in would replace every row; one
    // above 255 stands after the rows it would be kept with.)
    const size_t header = text.find("\r\n") + 2, second = text.find("\r\n", header) + 2;
    std::string zeros;
    for (int p = 1; p <= kPlayers; ++p) zeros += ";0";
    const std::string damaged = text.substr(0, second) + "2;1;2\r\n" + "x" + zeros + "\r\n" + "-1" +
                                zeros + "\r\n" + text.substr(second) + "300" + zeros + "\n" +
                                "3;1;2;3";
    EXPECT_EQ(ParsePeriodMoney(damaged), rows);
    EXPECT_TRUE(ParsePeriodMoney("").empty());
    // A record that goes back to an earlier period keeps the line of the
    // game that went on from there, as the game kept it.
    EXPECT_EQ(ParsePeriodMoney(PeriodMoneyText({Row(0, 10), Row(1, 20), Row(2, 30), Row(1, 25)})),
              (std::vector<PeriodMoney>{Row(0, 10), Row(1, 25)}));
}

TEST(ResultsTest, TheSpreadsheetHasOneRowPerPlayerInTheGame) {
    GameState state;
    ResetGame(state);
    state.Period = 2;
    state.Money[A] = 800;
    state.Money[B] = 1200;
    EXPECT_EQ(ResultsCsvText(GameResults(state, {Row(0, 1500, 2000), Row(1, 99, 1000)})),
              std::string(kCsvHeader) + "1;B;1200;2000;1000\r\n2;A;800;1500;99\r\n");
}

TEST(ResultsTest, TheSpreadsheetHasAHeaderAndOneRowPerPlayerInRankingOrder) {
    GameState state;
    state.Period = 2;
    for (int p = 1; p <= kPlayers; ++p) state.Money[p] = 100 - p;
    state.Money[B] = 3000;
    const std::string csv =
        ResultsCsvText(GameResults(state, {Row(0, 1500, 2000), Row(1, 99, 3000)}));
    const std::string expectedStart =
        std::string(kCsvHeader) + "1;B;3000;2000;3000\r\n2;A;99;1500;99\r\n3;C;97;0;0\r\n";
    EXPECT_EQ(csv.substr(0, expectedStart.size()), expectedStart);
    EXPECT_TRUE(csv.ends_with("26;Z;74;0;0\r\n"));
    size_t lines = 0;
    for (size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 1u + kPlayers);
    EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);  // no LF without its CR
}

}  // namespace
}  // namespace zuzhra
