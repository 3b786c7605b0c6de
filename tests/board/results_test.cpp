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

constexpr int A = 1, B = 2, C = 3, D = 4, Z = 26;
// Named here: clang 14 crashes on such a text in the declaration of a local.
constexpr std::string_view kCsvHeader = u8"Pořadí;Hráč;Peníze;Po období 0;Po období 1\r\n"_cp1250;

PeriodMoney Row(int period, int32_t a, int32_t b = 0) {
    PeriodMoney row;
    row.period = period;
    row.money[A] = a;
    row.money[B] = b;
    return row;
}

TEST(ResultsTest, RanksEveryPlayerRichestFirstAndTiesShareTheirPlaceInLetterOrder) {
    GameState state;
    state.Money[A] = 500;
    state.Money[B] = 900;
    state.Money[C] = 1200;
    state.Money[D] = 900;
    state.Money[Z] = -50;  // in debt: last, below those with nothing
    const Results results = GameResults(state, {});
    ASSERT_EQ(results.ranking.size(), static_cast<size_t>(kPlayers));
    const std::vector<Results::Place> top = {results.ranking.begin(), results.ranking.begin() + 4};
    EXPECT_EQ(top,
              (std::vector<Results::Place>{{1, C, 1200}, {2, B, 900}, {2, D, 900}, {4, A, 500}}));
    // The 21 players with nothing share the fifth place, by letter.
    EXPECT_EQ(results.ranking[4], (Results::Place{5, 5, 0}));
    EXPECT_EQ(results.ranking[24], (Results::Place{5, 25, 0}));
    EXPECT_EQ(results.ranking[25], (Results::Place{26, Z, -50}));
}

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
