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
#include "journal_files.h"

namespace zuzhra {
namespace {

using testing::Bytes;
using testing::kJournalUtf8;
using Encoding = DecodedText::Encoding;

// The moment a journal row with `time` in its time field stands for; -1 when
// the row does not read.
double JournalRowMoment(const std::string& time) {
    const JournalReading read = ReadJournal(JournalHeader() + "1;" + time + ";0;akce;x;;;;;\r\n");
    return read.rows.size() == 1 ? read.rows[0].time : -1;
}

TEST(JournalFile, IsASpreadsheetTextThatReadsBackAsItWasWritten) {
    std::mt19937 random(20);
    std::vector<JournalRow> rows;
    std::string text = JournalHeader();
    // Line ends too: a name may hold one, and a quoted field keeps it.
    const std::string pieces[] = {"a", ";",    "\"", "=1+1", "-5", "'",    "@x",
                                  " ", "\xE8", "C",  "7",    "\n", "\r\n", "''"};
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
    EXPECT_TRUE(read.Whole());
    EXPECT_TRUE(read.OwnForm());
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
    row.services = "Po\nsta";
    row.station = "Stanice 2";
    row.command = "5f0c:17";
    EXPECT_EQ(JournalLine(row),
              "12;9.12.2025 12:01:01;3;akce;\"'=A;\"\"B\"\"\";\"line\r\nend\";CF;;\"Po\nsta\";;"
              "Stanice 2;5f0c:17\r\n");
    EXPECT_EQ(JournalHeader(),
              Cz(u8"Číslo;Čas;Období;Druh;Akce;Účinek;Hráči;Stromy;Služby;Vrací;Stanice;Příkaz\r\n"));
    // The line ends in a name are the name's, and read back as they were.
    const JournalReading read = ReadJournal(JournalHeader() + JournalLine(row));
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].effect, "line\r\nend");
    EXPECT_EQ(read.rows[0].services, "Po\nsta");
    EXPECT_EQ(read.rows[0].station, "Stanice 2");
    EXPECT_EQ(read.rows[0].command, "5f0c:17");
    EXPECT_TRUE(read.Whole());
    EXPECT_TRUE(read.OwnForm());
    EXPECT_FALSE(read.withoutStations);
}

// Each character a spreadsheet starts a formula with gets an apostrophe
// ahead, and so does an apostrophe ahead of one of them or of another
// apostrophe, so that the reading takes off only the one put there. A field
// that begins with an apostrophe otherwise (a refusal quoting what was typed)
// keeps its one apostrophe; inside a field they are all plain text.
TEST(JournalFile, AFieldStartingAsAFormulaGetsAnApostropheAhead) {
    struct Case {
        const char* field;
        const char* written;
    };
    const Case cases[] = {
        {"=1", "'=1"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@1", "'@1"},
        {"'1", "'1"},
        {"'12a' is not a valid integer value", "'12a' is not a valid integer value"},
        {"'=1", "''=1"},
        {"''1", "'''1"},
        {"'", "'"},
        {"1-1=2", "1-1=2"},
    };
    JournalRow row;
    row.number = 1;
    row.time = 46000.5;  // 9.12.2025 12:00:00
    for (const Case& c : cases) {
        row.effect = c.field;
        EXPECT_EQ(JournalLine(row),
                  "1;9.12.2025 12:00:00;0;akce;;" + std::string(c.written) + ";;;;;;\r\n")
            << c.field;
        EXPECT_EQ(ReadJournal(JournalHeader() + JournalLine(row)).rows.at(0).effect, c.field)
            << c.field;
    }
    // A journal of an earlier version put one ahead of every apostrophe.
    const std::string earlier =
        JournalHeader() +
        Cz(u8"1;9.12.2025 12:00:00;0;odmítnuto;x;''12a' is not a valid integer value;;;;\r\n");
    EXPECT_EQ(ReadJournal(earlier).rows.at(0).effect, "'12a' is not a valid integer value");
}

// ---------------------------------------------------------------- saved again by a spreadsheet

struct ResavedCase {
    const char* name;
    std::string bytes;
    Encoding encoding;
    char separator;
    bool otherForm;
};
void PrintTo(const ResavedCase& c, std::ostream* out) {
    *out << c.name;
}

class ResavedJournal : public ::testing::TestWithParam<ResavedCase> {};

// Whatever program saved it, every row reads as the game wrote it.
TEST_P(ResavedJournal, ReadsEveryRowAsTheGameWroteIt) {
    const ResavedCase& c = GetParam();
    const JournalReading own = ReadJournal(testing::OwnJournal());
    ASSERT_EQ(own.rows.size(), 4u);
    ASSERT_TRUE(own.Whole() && own.OwnForm());
    const JournalReading read = ReadJournal(c.bytes);
    EXPECT_TRUE(read.Whole()) << read.badLines << " bad, cut " << read.cutLast;
    EXPECT_EQ(read.encoding, c.encoding);
    EXPECT_EQ(read.separator, c.separator);
    EXPECT_EQ(read.otherForm, c.otherForm);
    EXPECT_FALSE(read.OwnForm());
    EXPECT_EQ(read.highestNumber, 4);
    ASSERT_EQ(read.rows.size(), own.rows.size());
    for (size_t i = 0; i < own.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(JournalLine(read.rows[i]), JournalLine(own.rows[i]));
        EXPECT_EQ(read.rows[i].undone, own.rows[i].undone);
    }
    EXPECT_EQ(JournalText(read.rows), testing::OwnJournal());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ResavedJournal,
    ::testing::Values(
        ResavedCase{"Utf8WithMark", "\xEF\xBB\xBF" + Bytes(kJournalUtf8), Encoding::Utf8, ';',
                    false},
        ResavedCase{"Utf8", Bytes(kJournalUtf8), Encoding::Utf8, ';', false},
        ResavedCase{"Utf16", testing::Utf16(kJournalUtf8), Encoding::Utf16, ';', false},
        ResavedCase{"LibreOfficeCzech", Bytes(testing::kLibreOfficeCzech), Encoding::Utf8, ',',
                    true},
        ResavedCase{"LibreOfficeAmerican", Bytes(testing::kLibreOfficeAmerican), Encoding::Utf8,
                    ';', true},
        ResavedCase{"ExcelCzech", Cz(testing::kExcelCzech), Encoding::Cp1250, ';', true},
        ResavedCase{"ExcelUnicodeText", testing::Utf16(testing::kExcelUnicodeText), Encoding::Utf16,
                    '\t', true},
        // Saved without its last line end.
        ResavedCase{"Utf8NoLastLineEnd", Bytes(kJournalUtf8.substr(0, kJournalUtf8.size() - 2)),
                    Encoding::Utf8, ';', true}),
    [](const ::testing::TestParamInfo<ResavedCase>& info) { return std::string(info.param.name); });

// A moment in each form a spreadsheet may give it, and forms that are none.
TEST(JournalFile, MomentsReadInTheFormsSpreadsheetsWrite) {
    const double moment = JournalRowMoment("4.1.2027 08:08:00");
    ASSERT_GT(moment, 0);
    for (const char* form : {"4.1.2027 8:08", "04.01.2027 08:08:00", "04.01.27 08:08",
                             "4. 1. 2027 8:08:00", "01/04/27 08:08 AM", "1/4/2027 8:08:00 am",
                             "2027-01-04 08:08:00", "2027-01-04T08:08", " 4.1.2027  08:08 "})
        EXPECT_EQ(JournalRowMoment(form), moment) << form;
    EXPECT_EQ(JournalRowMoment("01/04/27 12:08 AM"), JournalRowMoment("4.1.2027 00:08:00"));
    EXPECT_EQ(JournalRowMoment("01/04/27 12:08 PM"), JournalRowMoment("4.1.2027 12:08:00"));
    EXPECT_EQ(JournalRowMoment("01/04/27 06:13 PM"), JournalRowMoment("4.1.2027 18:13:00"));
    for (const char* none :
         {"4.1.2027", "4.1.2027 8", "4.1.2027 8:8", "4.1.202 08:08", "13/04/27 08:08 AM",
          "01/04/27 13:08 PM", "4.1.2027 08:08 x", "4-1-2027 08:08", "32.1.2027 08:08",
          "4.1.2027 24:00", "4.1.2027 08:60", "4/1.2027 08:08"})
        EXPECT_LT(JournalRowMoment(none), 0) << none;
}

// A file with lines in two code pages (a re-saved journal that an earlier
// version appended to) reads each line in its own, and says so.
TEST(JournalFile, LinesInTwoCodePagesReadEachInItsOwn) {
    const std::string own = testing::OwnJournal();
    const std::string utf8 = Bytes(kJournalUtf8);
    const std::string mixed = "\xEF\xBB\xBF" + utf8.substr(0, utf8.find("\r\n3;") + 2) +
                              own.substr(own.find("\r\n3;") + 2);
    const JournalReading read = ReadJournal(mixed);
    EXPECT_TRUE(read.Whole());
    EXPECT_TRUE(read.mixedEncodings);
    EXPECT_FALSE(read.OwnForm());
    ASSERT_EQ(read.rows.size(), 4u);
    EXPECT_EQ(read.rows[1].kind, JournalRow::Kind::Refused);
    EXPECT_EQ(read.rows[2].action, Cz(u8"Pošta založen"));
    EXPECT_EQ(JournalText(read.rows), own);

    // A Windows-1250 line that is UTF-8 by chance ("ÚŽ" is two bytes of one
    // character there, which has no Windows-1250 byte) stays what it is.
    const std::string chance = own + Cz(u8"5;14.1.2027 18:14:00;1;akce;Hack: ÚŽ;;;;ÚŽ;\r\n");
    ASSERT_TRUE(DecodeUtf8(chance.substr(own.size())));
    const JournalReading same = ReadJournal(chance);
    EXPECT_TRUE(same.Whole() && same.OwnForm());
    ASSERT_EQ(same.rows.size(), 5u);
    EXPECT_EQ(same.rows[4].services, Cz(u8"ÚŽ"));
}

// What does not read: a line of no journal, a row cut by a crash, an open
// quote, a character the code page lacks. The numbers those lines begin
// with count, so that no number is given twice.
TEST(JournalFile, WhatDoesNotReadIsCountedAndItsNumberKept) {
    const std::string own = testing::OwnJournal();
    const size_t third = own.find("\r\n3;") + 2;
    struct Case {
        const char* name;
        std::string text;
        size_t rows;
        int bad;
        bool cut;
        int lost;
        int highest;
    };
    const Case cases[] = {
        {"cut", own + "5;14.1.2027 18:14:00;1;akce;C pos", 4, 0, true, 0, 5},
        {"cut before its line end", own + "5;14.1.2027 18:14:00;1;akce;x;;;;;", 4, 0, true, 0, 5},
        {"junk lines", own + "garbage;;\r\n1000000;x\r\n", 4, 2, false, 0, 1000000},
        {"open quote", own.substr(0, third) + "\"5;open\r\n" + own.substr(third), 4, 1, false, 0,
         4},
        // The line with the open quote does not read, and what follows it is cut.
        {"cut after a line end in a name", own + "5;14.1.2027 18:14:00;1;akce;\"Po\r\nsta", 4, 1,
         true, 0, 5},
        {"no Windows-1250 code",
         "\xEF\xBB\xBF" + Bytes(kJournalUtf8) + Bytes(u8"5;14.1.2027 18:14:00;1;akce;Ω;;;;;\r\n"),
         5, 0, false, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalReading read = ReadJournal(c.text);
        EXPECT_EQ(read.rows.size(), c.rows);
        EXPECT_EQ(read.badLines, c.bad);
        EXPECT_EQ(read.cutLast, c.cut);
        EXPECT_EQ(read.lostCharacters, c.lost);
        EXPECT_EQ(read.highestNumber, c.highest);
        EXPECT_FALSE(read.Whole());
        for (size_t i = 0; i < std::min<size_t>(read.rows.size(), 4); ++i)
            EXPECT_EQ(read.rows[i].number, static_cast<int>(i) + 1);
    }
}

}  // namespace
}  // namespace zuzhra
