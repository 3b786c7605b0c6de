/*
 * Turns a game into the text of its state file and back, and compares, copies and range-checks the
 * members that file holds. A line carries no label, so its meaning rests on its position alone,
 * and writer and reader both take that from ForEachFileEntry. Loading checks only that a number
 * converts; ClearOutOfRange is a separate step for after it. A load that throws leaves the state
 * partly overwritten, so a caller that wants the old game back needs a copy made beforehand.
 */
#include "game/state_file.h"

#include <charconv>
#include <iterator>
#include <type_traits>

#include "game/cp1250.h"
#include "game/file_members.h"
#include "game/wrap_around.h"

namespace zuzhra {
namespace {

// The lines of the state file as the reader takes them, counted from 1.
class StateFileLines {
  public:
    // The bytes are viewed, not copied, so they must outlive this object.
    explicit StateFileLines(std::string_view bytes) : bytes_(bytes) {
        const size_t eof = bytes_.find('\x1A');
        if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
        endMarked_ = eof != std::string_view::npos;
    }

    std::string_view Next() {
        // Counts on past the end, so an error can name the line that should have been there.
        ++line_;
        // A line end at the very end of the file does not set this yet; only the next call, which
        // finds nothing left, does.
        pastEnd_ = pos_ >= bytes_.size();
        if (pastEnd_) return {};
        const size_t cr = bytes_.find('\r', pos_);
        std::string_view line;
        if (cr == std::string_view::npos) {
            line = bytes_.substr(pos_);
            pos_ = bytes_.size();
        } else {
            line = bytes_.substr(pos_, cr - pos_);
            pos_ = cr + 1;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        }
        return line;
    }

    // The number of the line Next gave last.
    int Line() const { return line_; }
    // Whether that line lay past the end of the bytes themselves: a file cut short. A file that
    // byte 1A ends was ended on purpose, so its place is told by line only.
    bool RanOut() const { return pastEnd_ && !endMarked_; }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
    int line_ = 0;
    bool pastEnd_ = false;
    bool endMarked_ = false;
};

}  // namespace

namespace file_member_texts {
std::string Period(int, int) {
    return std::string(u8"číslo období"_cp1250);
}
std::string Owner(int tree, int) {
    return std::string(u8"vlastník stromu "_cp1250) + std::to_string(tree);
}
std::string TreeService(int tree, int) {
    return std::string(u8"služba na stromu "_cp1250) + std::to_string(tree);
}
std::string Money(int player, int) {
    return std::string(u8"peníze hráče "_cp1250) + PlayerLetter(player);
}
std::string Name(int slot, int) {
    return std::string(u8"název služby "_cp1250) + std::to_string(slot);
}
std::string Type(int slot, int) {
    return std::string(u8"kategorie služby "_cp1250) + std::to_string(slot);
}
std::string State(int slot, int) {
    return std::string(u8"stav služby "_cp1250) + std::to_string(slot);
}
std::string Multiplier(int slot, int) {
    return std::string(u8"multiplikátor služby "_cp1250) + std::to_string(slot);
}
std::string Founder(int slot, int column) {
    // Plain ASCII reads the same in Windows-1250, so this part needs no conversion.
    return "zakladatel " + std::to_string(column) + std::string(u8" služby "_cp1250) +
           std::to_string(slot);
}
std::string Share(int slot, int column) {
    return std::string(u8"podíl zakladatele "_cp1250) + std::to_string(column) +
           std::string(u8" služby "_cp1250) + std::to_string(slot);
}
}  // namespace file_member_texts

// The lines add up to 1 period + 2 x 255 for the trees + 26 for money + 4 x 100 for the slots + 2
// x 600 for founders and shares = 2137. kStateFileLines is not derived from the table, so a new
// member means changing it too.
std::string StateFileText(const GameState& state) {
    std::string text;
    text.reserve(static_cast<size_t>(kStateFileLines) * 4);
    ForEachFileEntry(state, [&text](const auto& entry, const auto&, int, int) {
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::string>) {
            text += entry;
        } else {
            // Room for the longest int32_t, 11 characters. to_chars writes no terminating zero,
            // hence the append up to the returned pointer.
            char digits[12];  // "-2147483648"
            text.append(digits, std::to_chars(digits, std::end(digits), entry).ptr);
        }
        text += "\r\n";
    });
    return text;
}

void LoadStateFile(GameState& state, std::string_view bytes) {
    StateFileLines lines(bytes);
    ForEachFileEntry(state, [&lines](auto& entry, const auto& member, int index, int column) {
        const std::string line(lines.Next());
        using Entry = std::remove_reference_t<decltype(entry)>;
        // A name takes whatever its line holds, even nothing, so only number lines can stop a
        // load.
        if constexpr (std::is_same_v<Entry, std::string>) {
            entry = line;
        } else {
            int32_t number = 0;
            try {
                number = StrToInt(line);
            } catch (const ConversionError& error) {
                // The description is built only here, from the entry's own index and column.
                throw StateFileError(error,
                                     {lines.Line(), member.holds(index, column), lines.RanOut()});
            }
            // A number too wide for a byte wraps and does not stop the load: 300 becomes 44.
            // ClearOutOfRange later sees only the wrapped value.
            if constexpr (std::is_same_v<Entry, uint8_t>)
                entry = ToByte(number);
            else
                entry = number;
        }
    });
}

bool SameFileMembers(const GameState& a, const GameState& b) {
    bool same = true;
    // Whole arrays are compared, unused element 0 included, though the file has no line for it.
    ForEachFileMember([&](const auto& m) { same = same && a.*m.member == b.*m.member; });
    return same;
}

void CopyFileMembers(GameState& to, const GameState& from) {
    ForEachFileMember([&](const auto& m) { to.*m.member = from.*m.member; });
}

int ClearOutOfRange(GameState& state) {
    int cleared = 0;
    ForEachFileEntry(state, [&cleared](auto& entry, const auto& member, int, int column) {
        if constexpr (std::is_integral_v<std::remove_reference_t<decltype(entry)>>) {
            // rangedColumns 0 means that every column is held to the range; for founders it is 3,
            // so columns 4 to 6 keep what the file brought.
            const bool ranged = member.highest >= 0 &&
                                (member.rangedColumns == 0 || column <= member.rangedColumns);
            // The ranged members are all unsigned bytes, so an upper bound is enough. A tree
            // naming slot 180 becomes a spare tree, as 180 exceeds 100; money has no bound and may
            // stay negative.
            if (ranged && entry > member.highest) {
                entry = 0;
                ++cleared;
            }
        }
    });
    return cleared;
}

}  // namespace zuzhra
