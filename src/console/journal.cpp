#include "console/journal.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "console/console_texts.h"
#include "console/game_folder.h"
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
    // Built at the first search and then kept, since the search looks up every byte it compares.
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
    // The needle must have gone through Folded first: the bytes of the text are folded here, the
    // needle's are not, so a capital left in it would not match.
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
    // All bytes from 0x80 up count as part of a word, so that an accented letter next to the match
    // does not pass for a word's edge.
    const auto isWordByte = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
               b >= 0x80;
    };
    // Goes on after a match that is part of something longer: in "17, 7" the first 7 follows a
    // digit and is passed over, and the one at index 4 counts.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startsAlone = at == 0 || !isWordByte(text[at - 1]);
        const size_t end = at + word.size();
        if (startsAlone && (end == text.size() || !isWordByte(text[end]))) return true;
    }
    return false;
}

}  // namespace

// Returns positions in `rows`, in their order. The query decides where to look: one letter means a
// player, digits a tree, anything else a text, and an empty query matches every row.
std::vector<size_t> FilterJournal(const std::vector<JournalRow>& rows, const std::string& query) {
    size_t from = query.find_first_not_of(' ');
    size_t to = query.find_last_not_of(' ');
    const std::string word = from == std::string::npos ? "" : query.substr(from, to - from + 1);
    std::vector<size_t> found;
    found.reserve(rows.size());
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool letter = word.size() == 1 && isLetter(word[0]);
    const bool number = !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
    // Clearing bit 0x20 makes an ASCII letter upper case ('a' 0x61 becomes 'A' 0x41), the form in
    // which the row's players are kept.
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
        // A search for "7" finds trees "3 7" but not "17", and it does not look at amounts in the
        // effect. Only the text search covers that column.
        if (match) found.push_back(i);
    }
    return found;
}

// ---------------------------------------------------------------- the journal of a folder

namespace {

std::string BesideNameOf(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t stem = dot == std::string::npos ? file.size() : dot;
    return file.substr(0, stem) + "-neulozeno" + file.substr(stem);
}

}  // namespace

Journal::Journal(Platform& platform, std::string fileName, std::string badCopyName,
                 std::string besideName)
    : platform_(platform),
      fileName_(std::move(fileName)),
      badCopyName_(badCopyName.empty() ? fileName_ + ".bad" : std::move(badCopyName)),
      besideName_(besideName.empty() ? BesideNameOf(fileName_) : std::move(besideName)) {}

std::string Journal::ReadBack() {
    // A name that is missing or a folder leaves nothing to read; a folder is
    // told when the first row cannot be appended.
    std::string told;
    if (platform_.FileExists(fileName_) || platform_.IsSpecial(fileName_)) {
        try {
            told = KeepRows(platform_.ReadFile(fileName_));
        } catch (const FileError& error) {
            // A pipe or a device is no one's journal to move; a file that
            // cannot be read (too large, no permission) goes aside whole.
            told = platform_.IsSpecial(fileName_) ? texts::JournalNotAFile(fileName_, error.what())
                                                  : SetUnreadableAside(error.what());
        }
    }
    const std::string beside = TakeInBeside();
    if (!beside.empty()) told += (told.empty() ? "" : "\n\n") + beside;
    Flush();
    if (!told.empty()) {
        JournalRow note;
        note.kind = JournalRow::Kind::Note;
        note.time = platform_.Now();
        note.action = std::string(u8"Deník"_cp1250);
        // One line in the overview's row; the box keeps the lines.
        note.effect = told;
        std::replace(note.effect.begin(), note.effect.end(), '\n', ' ');
        for (size_t at; (at = note.effect.find("  ")) != std::string::npos;)
            note.effect.erase(at, 1);
        rows_.push_back(std::move(note));
    }
    ++version_;
    return told;
}

std::string Journal::KeepRows(const std::string& bytes) {
    JournalReading reading = ReadJournal(bytes);
    headerNeeded_ = bytes.empty();
    // A row that does not read still had its number: none is given twice.
    nextNumber_ = std::max(nextNumber_, reading.highestNumber + 1);
    std::string told;
    const size_t read = reading.rows.size();
    if (!reading.Whole()) {
        // Kept as it was, and written again with what could be read: a cut
        // last row is told once, not at every start, and no row of this run
        // is ever glued onto it.
        setAside_ = SetAside{bytes, FreeCopyName(platform_, {badCopyName_, "", ""})};
        rewrite_ = JournalText(reading.rows);
        const std::string copy = setAside_->copyName;
        told = texts::JournalDamaged(
            fileName_,
            texts::JournalUnread(reading.badLines, reading.cutLast, reading.lostCharacters), read);
        if (Settle())
            told += texts::JournalSetAside(fileName_, copy);
        else if (setAside_)
            told += texts::JournalNotSetAside(fileName_, copy, writeError_);
        else
            told += texts::JournalKeptNotRewritten(fileName_, copy, writeError_);
    } else if (!reading.OwnForm()) {
        // Rows of this run in the journal's own code page after rows in
        // another would make a file no program reads right: it is written
        // whole in its own form first, or nothing goes into it.
        rewrite_ = JournalText(reading.rows);
        told = texts::JournalResaved(fileName_,
                                     texts::JournalForm(reading.encoding, reading.mixedEncodings,
                                                        reading.separator, reading.otherForm),
                                     read);
        told +=
            Settle() ? texts::JournalConverted(fileName_) : texts::JournalNotConverted(writeError_);
    } else if (reading.withoutStations) {
        // Nothing to tell the game master: every row stays as it was, with
        // the two columns of who entered it, empty for the console's own.
        // Should the writing fail, the rows of this run still read after the
        // shorter ones.
        rewrite_ = JournalText(reading.rows);
        if (!Settle()) rewrite_.reset();
    }
    if (reading.rows.size() > kMaxRows)
        reading.rows.erase(reading.rows.begin(),
                           reading.rows.end() - static_cast<std::ptrdiff_t>(kMaxRows));
    rows_ = std::move(reading.rows);
    for (const JournalRow& row : rows_) nextNumber_ = std::max(nextNumber_, row.number + 1);
    return told;
}

std::string Journal::SetUnreadableAside(const std::string& error) {
    setAside_ = SetAside{std::nullopt, FreeCopyName(platform_, {badCopyName_, "", ""})};
    const std::string copy = setAside_->copyName;
    const std::string told = texts::JournalUnreadable(fileName_, error);
    return told + (Settle() ? texts::JournalMovedAside(fileName_, copy)
                            : texts::JournalNotMovedAside(copy, writeError_));
}

std::string Journal::TakeInBeside() {
    if (!platform_.FileExists(besideName_)) return {};
    JournalReading reading;
    try {
        reading = ReadJournal(platform_.ReadFile(besideName_));
    } catch (const FileError& error) {
        return texts::JournalBesideUnread(besideName_, texts::Reason(error.what()));
    }
    size_t taken = 0;
    for (JournalRow& row : reading.rows) {
        // Appended already by a start that stopped before the file went.
        if (row.number < nextNumber_) continue;
        nextNumber_ = row.number + 1;
        if (row.kind == JournalRow::Kind::Undo)
            for (auto earlier = rows_.rbegin(); earlier != rows_.rend(); ++earlier)
                if (earlier->number == row.undoes) {
                    earlier->undone = true;
                    break;
                }
        pending_ += JournalLine(row);
        ++waitingRows_;
        rows_.push_back(std::move(row));
        ++taken;
    }
    besideTaken_ = reading.Whole();
    std::string told;
    if (taken > 0) told = texts::JournalBesideTaken(besideName_, fileName_, taken);
    if (!reading.Whole())
        told += (told.empty() ? "" : " ") +
                texts::JournalBesideUnread(besideName_,
                                           texts::JournalUnread(reading.badLines, reading.cutLast,
                                                                reading.lostCharacters));
    return told;
}

// The row stays in memory even when the file cannot be written. `changed` marks it as one that a
// later AddUndo can take back.
void Journal::Add(JournalRow row, bool changed) {
    row.number = nextNumber_++;
    const std::string line = JournalLine(row);
    // The size before the push is the position the row is about to get. Rows are only added at the
    // end from here on, so stored positions stay valid.
    if (changed) changes_.push_back(rows_.size());
    rows_.push_back(std::move(row));
    ++version_;
    Append(line);
}

// Takes back the newest change not yet taken back: after changes 5 and 6, the first undo is row 7
// and names 6, the second is row 8 and names 5. It is added as no change itself, so an undo is
// never the target of another.
void Journal::AddUndo(JournalRow row) {
    row.kind = JournalRow::Kind::Undo;
    if (!changes_.empty()) {
        // The reference is used up before Add, whose push_back may move the rows in memory.
        JournalRow& taken = rows_[changes_.back()];
        changes_.pop_back();
        taken.undone = true;
        row.undoes = taken.number;
    }
    Add(std::move(row), false);
}

bool Journal::Settle() {
    if (setAside_ && !setAside_->bytes && !platform_.FileExists(fileName_)) setAside_.reset();
    if (setAside_) {
        // Never over a copy kept earlier, even one made meanwhile.
        if (platform_.FileExists(setAside_->copyName))
            setAside_->copyName = FreeCopyName(platform_, {badCopyName_, "", ""});
        try {
            if (setAside_->bytes)
                platform_.WriteFile(setAside_->copyName, *setAside_->bytes);
            else
                platform_.RenameFile(fileName_, setAside_->copyName);
        } catch (const FileError& error) {
            writeError_ = error.what();
            return false;
        }
        if (!setAside_->bytes) headerNeeded_ = true;
        setAside_.reset();
    }
    if (rewrite_) {
        // The rows that waited go in the same write: whole, or none of it.
        try {
            platform_.WriteFile(fileName_, *rewrite_ + pending_);
        } catch (const FileError& error) {
            writeError_ = error.what();
            return false;
        }
        rewrite_.reset();
        pending_.clear();
        waitingRows_ = 0;
        headerNeeded_ = false;
    }
    return true;
}

void Journal::Append(const std::string& line) {
    pending_ += line;
    ++waitingRows_;
    if (!held_) Flush();
}

// The platform appends whole or not at all, so what waits is whole lines
// after the file's last whole line: written in one go, in order, or kept.
void Journal::Flush() {
    if (!Settle()) {
        failing_ = true;
        return;
    }
    if (!pending_.empty()) {
        // A journal removed during the game starts again with its header.
        if (!headerNeeded_ && !platform_.FileExists(fileName_) && !platform_.IsSpecial(fileName_))
            headerNeeded_ = true;
        try {
            platform_.AppendFile(fileName_,
                                 (headerNeeded_ ? JournalHeader() : std::string()) + pending_);
        } catch (const FileError& error) {
            writeError_ = error.what();
            failing_ = true;
            return;
        }
        pending_.clear();
        waitingRows_ = 0;
        headerNeeded_ = false;
    }
    failing_ = false;
    if (std::exchange(besideTaken_, false)) {
        try {
            platform_.RemoveFile(besideName_);
        } catch (const FileError&) {
            // Its rows are in the file now: the next start skips them by their numbers.
        }
    }
}

void Journal::SaveWaitingBeside() {
    // The rows taken in from an earlier close wait among them, so the file
    // beside holds them all.
    platform_.WriteFile(besideName_, JournalHeader() + pending_);
    pending_.clear();
    waitingRows_ = 0;
    besideTaken_ = false;
}

}  // namespace zuzhra
