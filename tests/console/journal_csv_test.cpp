// The journal's file: every row reads back as it was written, its time, its
// quotes and the fields a spreadsheet would take for a formula.

#include "console/journal_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "czech_text.h"

namespace zuzhra {
namespace {

TEST(JournalFile, IsASpreadsheetTextThatReadsBackAsItWasWritten) {
    std::mt19937 random(20);
    std::vector<JournalRow> rows;
    std::string text = JournalHeader();
    const std::string pieces[] = {"a", ";", "\"", "=1+1", "-5", "'", "@x", " ", "\xE8", "C", "7"};
    for (int i = 1; i <= 200; ++i) {
        JournalRow row;
        row.number = i;
        row.time = 46000 + static_cast<int>(random() % 1000) + (random() % 86400) / 86400.0;
        row.period = static_cast<int>(random() % 256);
        row.kind = static_cast<JournalRow::Kind>(random() % 3);
        std::string* fields[] = {&row.action, &row.effect, &row.players, &row.trees, &row.services};
        for (std::string* field : fields)
            for (int k = static_cast<int>(random() % 5); k > 0; --k)
                *field += pieces[random() % std::size(pieces)];
        if (row.kind == JournalRow::Kind::Undo) row.undoes = 1 + static_cast<int>(random() % i);
        rows.push_back(row);
        text += JournalLine(row);
    }
    const JournalReading read = ReadJournal(text);
    EXPECT_EQ(read.badLines, 0);
    ASSERT_EQ(read.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& a = rows[i];
        const JournalRow& b = read.rows[i];
        EXPECT_EQ(b.number, a.number);
        EXPECT_EQ(b.time, a.time);  // a whole second reads back as the very moment
        EXPECT_EQ(b.period, a.period);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.action, a.action);
        EXPECT_EQ(b.effect, a.effect);
        EXPECT_EQ(b.players, a.players);
        EXPECT_EQ(b.trees, a.trees);
        EXPECT_EQ(b.services, a.services);
        EXPECT_EQ(b.undoes, a.undoes);
    }
}

// The whole second the moment falls in, never one past it; a moment no date
// can show (a clock gone wrong) is day 0, not a year that the reading would
// refuse. Day 46000 is 9 December 2025.
TEST(JournalFile, TimeIsTheSecondOfAShowableDayThatTheMomentFallsIn) {
    EXPECT_EQ(JournalTimeText(46000 + 86399.6 / 86400), "9.12.2025 23:59:59");
    EXPECT_EQ(JournalTimeText(46000 + 86399.4 / 86400), "9.12.2025 23:59:59");
    EXPECT_EQ(JournalTimeText(46000 + 50709.6 / 86400), "9.12.2025 14:05:09");
    EXPECT_EQ(JournalTimeText(25569.0 + 1.0 / 86400), "1.1.1970 00:00:01");
    for (const double time : {-1.0, 2958466.0, 1e300, std::nan("")})
        EXPECT_EQ(JournalTimeText(time), "30.12.1899 00:00:00") << time;
}

TEST(JournalFile, LineHasCrLfSemicolonsQuotesAndNoFormula) {
    JournalRow row;
    row.number = 12;
    row.time = 46000.5 + 61.0 / 86400;  // 9.12.2025 12:01:01
    row.period = 3;
    row.action = "=A;\"B\"";
    row.effect = "line\r\nend";
    row.players = "CF";
    EXPECT_EQ(JournalLine(row),
              "12;9.12.2025 12:01:01;3;akce;\"'=A;\"\"B\"\"\";line  end;CF;;;\r\n");
    EXPECT_EQ(JournalHeader(),
              Cz(u8"Číslo;Čas;Období;Druh;Akce;Účinek;Hráči;Stromy;Služby;Vrací\r\n"));
}

// Each character a spreadsheet starts a formula with, the apostrophe itself
// too so that the reading takes off only the one put there; inside a field
// they are plain text.
TEST(JournalFile, AFieldStartingAsAFormulaGetsAnApostropheAhead) {
    JournalRow row;
    row.number = 1;
    row.time = 46000.5;  // 9.12.2025 12:00:00
    for (const char lead : std::string_view("=+-@'")) {
        row.effect = std::string(1, lead) + "1";
        EXPECT_EQ(JournalLine(row), "1;9.12.2025 12:00:00;0;akce;;'" + row.effect + ";;;;\r\n")
            << lead;
        EXPECT_EQ(ReadJournal(JournalHeader() + JournalLine(row)).rows.at(0).effect, row.effect)
            << lead;
    }
    row.effect = "1-1=2";
    EXPECT_EQ(JournalLine(row), "1;9.12.2025 12:00:00;0;akce;;1-1=2;;;;\r\n");
}

}  // namespace
}  // namespace zuzhra
