#include "game/state_file.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "game/conversions.h"
#include "game/wrap_around.h"

namespace zuzhra {
namespace {

// Walks the state file in its fixed order. The same walk serves the writer and
// the reader, so the two can never disagree about which line holds what.
template <typename State, typename Number, typename Name>
void ForEachLine(State& state, Number number, Name name) {
    number(state.Period);
    for (int t = 1; t <= kTrees; ++t) number(state.TreeOwner[t]);
    for (int t = 1; t <= kTrees; ++t) number(state.TreeService[t]);
    for (int p = 1; p <= kPlayers; ++p) number(state.Money[p]);
    for (int s = 1; s <= kSlots; ++s) name(state.ServiceName[s]);
    for (int s = 1; s <= kSlots; ++s) number(state.ServiceType[s]);
    // The state section comes before the multiplier section, the other way
    // round than in the record; files already written rely on this order.
    for (int s = 1; s <= kSlots; ++s) number(state.ServiceState[s]);
    for (int s = 1; s <= kSlots; ++s) number(state.ServiceMultiplier[s]);
    for (int s = 1; s <= kSlots; ++s)
        for (int j = 1; j <= kFounderColumns; ++j) number(state.ServiceFounder[s][j]);
    for (int s = 1; s <= kSlots; ++s)
        for (int j = 1; j <= kFounderColumns; ++j) number(state.ServiceShare[s][j]);
}

class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {
        const size_t eof = bytes_.find('\x1A');
        if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
    }

    std::string Next() {
        if (pos_ >= bytes_.size()) return {};
        const size_t cr = bytes_.find('\r', pos_);
        std::string line;
        if (cr == std::string_view::npos) {
            line.assign(bytes_.substr(pos_));
            pos_ = bytes_.size();
        } else {
            line.assign(bytes_.substr(pos_, cr - pos_));
            pos_ = cr + 1;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        }
        return line;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

uint8_t& ClearIfAbove(uint8_t& value, int limit, int& cleared) {
    if (value > limit) {
        value = 0;
        ++cleared;
    }
    return value;
}

}  // namespace

std::string StateFileText(const GameState& state) {
    // Written into a buffer sized for the longest possible file and cut to
    // length once: the autosave writes this text after every change.
    size_t longest = static_cast<size_t>(kStateFileLines) * 13;  // "-2147483648\r\n"
    for (const std::string& name : state.ServiceName) longest += name.size();
    std::string text(longest, '\0');
    char* out = text.data();
    ForEachLine(
        state,
        [&out](const auto& value) {
            out = std::to_chars(out, out + 11, value).ptr;
            *out++ = '\r';
            *out++ = '\n';
        },
        [&out](const std::string& name) {
            out = std::copy(name.begin(), name.end(), out);
            *out++ = '\r';
            *out++ = '\n';
        });
    text.resize(static_cast<size_t>(out - text.data()));
    return text;
}

void LoadStateFile(GameState& state, std::string_view bytes) {
    LineReader reader(bytes);
    ForEachLine(
        state,
        [&reader](auto& value) {
            const int32_t number = StrToInt(reader.Next());
            using Member = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<Member, uint8_t>)
                value = ToByte(number);
            else
                value = number;
        },
        [&reader](std::string& name) { name = reader.Next(); });
}

bool SameFileMembers(const GameState& a, const GameState& b) {
    return a.TreeOwner == b.TreeOwner && a.TreeService == b.TreeService && a.Money == b.Money &&
           a.ServiceName == b.ServiceName && a.ServiceType == b.ServiceType &&
           a.ServiceMultiplier == b.ServiceMultiplier && a.ServiceState == b.ServiceState &&
           a.ServiceFounder == b.ServiceFounder && a.ServiceShare == b.ServiceShare &&
           a.Period == b.Period;
}

int ClearOutOfRange(GameState& state) {
    int cleared = 0;
    for (int t = 1; t <= kTrees; ++t) {
        ClearIfAbove(state.TreeOwner[t], kPlayers, cleared);
        ClearIfAbove(state.TreeService[t], kSlots, cleared);
    }
    for (int s = 1; s <= kSlots; ++s) {
        ClearIfAbove(state.ServiceType[s], kCategories, cleared);
        ClearIfAbove(state.ServiceState[s], kStateHacked, cleared);
        for (int j = 1; j <= kFounderRows; ++j)
            ClearIfAbove(state.ServiceFounder[s][j], kPlayers, cleared);
    }
    return cleared;
}

}  // namespace zuzhra
