#include "console/journal.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "game/cp1250.h"

namespace zuzhra {
namespace {

// Letters without their accents and in lower case, for a search where
// "hledac" finds "Hledač": the fold of the service names, one byte for one so
// that the rows are searched in place; the one letter that folds to two ("ß")
// stays itself.
std::array<unsigned char, 256> MakeSearchFold() {
    std::array<unsigned char, 256> fold{};
    for (int b = 0; b < 256; ++b) {
        const std::string folded = FoldForSearch(std::string(1, static_cast<char>(b)));
        fold[b] = static_cast<unsigned char>(folded.size() == 1 ? folded[0] : b);
    }
    return fold;
}

const std::array<unsigned char, 256>& SearchFold() {
    static const std::array<unsigned char, 256> fold = MakeSearchFold();
    return fold;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(SearchFold()[static_cast<unsigned char>(c)]);
    return folded;
}

// `needle` (already folded) inside `text`, folding as it goes.
bool ContainsFolded(std::string_view text, std::string_view needle) {
    const auto& fold = SearchFold();
    if (needle.size() > text.size()) return false;
    for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && fold[static_cast<unsigned char>(text[i + k])] ==
                                        static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

// `word` standing alone in `text`: not a part of a longer word or number.
bool HasWord(std::string_view text, std::string_view word) {
    const auto isWordByte = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
               b >= 0x80;
    };
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startsAlone = at == 0 || !isWordByte(text[at - 1]);
        const size_t end = at + word.size();
        if (startsAlone && (end == text.size() || !isWordByte(text[end]))) return true;
    }
    return false;
}

}  // namespace

std::vector<size_t> FilterJournal(const std::vector<JournalRow>& rows, const std::string& query) {
    size_t from = query.find_first_not_of(' ');
    size_t to = query.find_last_not_of(' ');
    const std::string word = from == std::string::npos ? "" : query.substr(from, to - from + 1);
    std::vector<size_t> found;
    found.reserve(rows.size());
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool letter = word.size() == 1 && isLetter(word[0]);
    const bool number = !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
    const std::string upper = letter ? std::string(1, static_cast<char>(word[0] & ~0x20)) : "";
    const std::string folded = Folded(word);
    for (size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        bool match;
        if (word.empty())
            match = true;
        else if (letter)
            match = row.players.find(upper[0]) != std::string::npos || HasWord(row.action, upper);
        else if (number)
            match = HasWord(row.trees, word) || HasWord(row.action, word);
        else
            match = ContainsFolded(row.services, folded) || ContainsFolded(row.action, folded) ||
                    ContainsFolded(row.effect, folded);
        if (match) found.push_back(i);
    }
    return found;
}

// ---------------------------------------------------------------- the journal of a folder

Journal::Journal(Platform& platform, std::string fileName)
    : platform_(platform), fileName_(std::move(fileName)) {}

std::string Journal::ReadBack() {
    // A name that is missing or a folder leaves nothing to read; a folder is
    // told when the first row cannot be appended.
    if (!platform_.FileExists(fileName_) && !platform_.IsSpecial(fileName_)) return {};
    std::string told;
    try {
        told = KeepRows(platform_.ReadFile(fileName_));
    } catch (const FileError& error) {
        // Whatever it holds stays there; this run's rows go after it, on a
        // line of their own.
        headerNeeded_ = false;
        lineEndNeeded_ = true;
        told = std::string(u8"Deník "_cp1250) + fileName_ +
               std::string(u8" nelze přečíst ("_cp1250) + error.what() +
               std::string(
                   u8"); řádky dřívějších běhů v přehledu chybí, nové se do něj připisují."_cp1250);
    }
    if (!told.empty()) {
        JournalRow note;
        note.kind = JournalRow::Kind::Note;
        note.time = platform_.Now();
        note.action = std::string(u8"Deník"_cp1250);
        note.effect = told;
        rows_.push_back(std::move(note));
    }
    ++version_;
    return told;
}

std::string Journal::KeepRows(const std::string& bytes) {
    JournalReading reading = ReadJournal(bytes);
    headerNeeded_ = bytes.empty();
    lineEndNeeded_ = !bytes.empty() && bytes.back() != '\n';
    // A journal in another code page is written anew in its own, every row of
    // it, unless lines it could not read would be lost by that.
    if (reading.recoded && reading.badLines == 0 && !reading.cutLast) {
        std::string text = JournalHeader();
        for (const JournalRow& row : reading.rows) text += JournalLine(row);
        try {
            platform_.WriteFile(fileName_, text);
            lineEndNeeded_ = false;
        } catch (const FileError&) {
            // Appended to as it is; its old rows read the same next time.
        }
    }
    if (reading.rows.size() > kMaxRows)
        reading.rows.erase(reading.rows.begin(),
                           reading.rows.end() - static_cast<std::ptrdiff_t>(kMaxRows));
    rows_ = std::move(reading.rows);
    for (const JournalRow& row : rows_) nextNumber_ = std::max(nextNumber_, row.number + 1);
    std::string problems;
    const auto add = [&problems](std::string_view problem) {
        problems += (problems.empty() ? "" : "; ") + std::string(problem);
    };
    if (reading.badLines > 0)
        add(std::to_string(reading.badLines) +
            std::string(u8" řádků nelze přečíst, jsou přeskočeny"_cp1250));
    if (reading.cutLast)
        add(u8"poslední řádek je useknutý (zápis přerušený pádem), je přeskočen"_cp1250);
    if (reading.recoded) add(u8"soubor nebyl ve Windows-1250 a byl převeden"_cp1250);
    if (problems.empty()) return {};
    return std::string(u8"Deník "_cp1250) + fileName_ + ": " + problems + ". " +
           std::to_string(rows_.size()) + std::string(u8" řádků je načteno."_cp1250);
}

void Journal::Add(JournalRow row, bool changed) {
    row.number = nextNumber_++;
    const std::string line = JournalLine(row);
    if (changed) changes_.push_back(rows_.size());
    rows_.push_back(std::move(row));
    ++version_;
    Append(line);
}

void Journal::AddUndo(JournalRow row) {
    row.kind = JournalRow::Kind::Undo;
    if (!changes_.empty()) {
        JournalRow& taken = rows_[changes_.back()];
        changes_.pop_back();
        taken.undone = true;
        row.undoes = taken.number;
    }
    Add(std::move(row), false);
}

void Journal::Append(const std::string& line) {
    pending_ += line;
    if (!held_) Flush();
}

void Journal::Flush() {
    if (pending_.empty()) return;
    // A journal removed during the game starts again with its header.
    if (!headerNeeded_ && !platform_.FileExists(fileName_) && !platform_.IsSpecial(fileName_)) {
        headerNeeded_ = true;
        lineEndNeeded_ = false;
    }
    std::string bytes = (headerNeeded_ ? JournalHeader() : std::string()) +
                        (lineEndNeeded_ ? "\r\n" : "") + pending_;
    try {
        platform_.AppendFile(fileName_, bytes);
    } catch (const FileError&) {
        failing_ = true;
        return;
    }
    pending_.clear();
    headerNeeded_ = false;
    lineEndNeeded_ = false;
    failing_ = false;
}

}  // namespace zuzhra
