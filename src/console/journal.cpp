/*
 * Compares the game before and after an action, words the difference in Czech as Windows-1250
 * text, and keeps the resulting rows both in memory and in a semicolon-separated file. EffectOf
 * collects the changes; EffectText, EffectSummary and FillTouched turn them into a row's text and
 * its searchable columns. Journal::Add numbers the row, JournalLine formats it and Append writes
 * it. ReadJournal is the way back, so the order of columns, the kind names, the time format and
 * the escaping must agree on both sides. ReadBack has to run before the first Add: it replaces the
 * rows, picks the next number and decides what the first append must begin with.
 */
#include "console/journal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "console/roster.h"
#include "game/cp1250.h"
#include "game/texts.h"

namespace zuzhra {
namespace {

constexpr std::string_view kArrow = " -> ";
// Field quotes what contains a semicolon, so an effect of two or more parts stands in quotation
// marks in the file.
constexpr std::string_view kSeparator = "; ";
constexpr std::string_view kServiceSeparator = " | ";

// Owner 0 is a tree or founder row that belongs to nobody; it needs a word, since a change reads
// like "strom 7: nikdo -> A".
std::string PlayerText(int player) {
    return player == 0 ? std::string(u8"nikdo"_cp1250) : std::string(1, PlayerLetter(player));
}

// A change of state names the normal one too, which the overview leaves blank.
std::string StateName(int state) {
    return state == kStateNormal ? std::string(u8"běžná"_cp1250) : ServiceStateText(state);
}

// "strom 7", "stromy 3, 5".
std::string TreesText(const std::vector<int>& trees) {
    // An empty list would give the plural word with nothing after it, so both callers that could
    // have one check first.
    return (trees.size() == 1 ? "strom " : "stromy ") + TreeList(trees);
}

// Owner 0 here matches the trees of every owner, not those of nobody. FoundingText skips founder 0
// before it calls this, so it never asks by mistake for all trees of the slot.
std::vector<int> TreesOf(const GameState& state, int slot, int owner) {
    std::vector<int> trees;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeService[t] == slot && (owner == 0 || state.TreeOwner[t] == owner))
            trees.push_back(t);
    return trees;
}

// Type 0 marks an empty slot. A slot that goes from one nonzero type to another is neither founded
// nor cancelled and is told as an ordinary change.
bool Founded(const Effect::Service& s) {
    return s.typeBefore == 0 && s.type != 0;
}
bool Cancelled(const Effect::Service& s) {
    return s.typeBefore != 0 && s.type == 0;
}

// "Pošta: E-mail ×2, A 60 % (stromy 3, 5), B 40 % (strom 7)"; without the
// name where the line names the service already.
std::string FoundingText(const GameState& after, int slot, bool named = true) {
    // The multiplier, founders and shares are not part of an Effect, so they are read from the
    // game after the action; `after` must be the same state that EffectOf was given.
    std::string text = (named ? after.ServiceName[slot] + ": " : std::string()) +
                       CategoryText(after.ServiceType[slot]) + std::string(u8" ×"_cp1250) +
                       std::to_string(after.ServiceMultiplier[slot]);
    // An unused row is skipped rather than ending the list, so founders may stand in any of the
    // rows.
    for (int row = 1; row <= kFounderRows; ++row) {
        const int founder = after.ServiceFounder[slot][row];
        if (founder == 0) continue;
        text +=
            ", " + PlayerText(founder) + ' ' + std::to_string(after.ServiceShare[slot][row]) + " %";
        // Only trees that are both on this slot and owned by this founder are listed.
        const std::vector<int> trees = TreesOf(after, slot, founder);
        if (!trees.empty()) text += " (" + TreesText(trees) + ")";
    }
    return text;
}

// The trees whose change a founding or a cancellation already tells.
bool ToldByService(const Effect& effect, const Effect::Tree& tree) {
    // A change of owner always gets its own part of the text. Slots are counted from 1, so a
    // tree's service 0 (none) never matches a service here.
    if (tree.ownerBefore != tree.ownerAfter) return false;
    for (const Effect::Service& s : effect.services)
        if (s.slot == tree.serviceAfter || s.slot == tree.serviceBefore) return true;
    return false;
}

// Leaving out empty parts lets callers pass a text that may have stayed empty, such as the money
// when nobody's changed, without a stray separator.
void Append(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += kSeparator;
    text += part;
}

// Falls back to the old name, so that a service whose slot has lost its name is still listed under
// the one it had.
std::string ServiceName(const Effect::Service& s) {
    return s.name.empty() ? s.nameBefore : s.name;
}

}  // namespace

// A space goes in wherever the count of digits still to come is a multiple of three: of the seven
// digits of 1234567, six remain at index 1 and three at index 4, which gives "1 234 567". Index 0
// is left out, or 123456 would begin with a space.
std::string GroupedNumber(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

// Slots, players and trees are walked from 1 upwards, so the texts list them in that order. Only a
// service's name, type and state, the money, and a tree's owner and service are compared; a change
// of anything else alone, such as a multiplier, gives an empty effect and empty texts.
Effect EffectOf(const GameState& before, const GameState& after) {
    Effect effect;
    for (int s = 1; s <= kSlots; ++s)
        if (before.ServiceName[s] != after.ServiceName[s] ||
            before.ServiceType[s] != after.ServiceType[s] ||
            before.ServiceState[s] != after.ServiceState[s])
            effect.services.push_back({s, before.ServiceName[s], after.ServiceName[s],
                                       before.ServiceType[s], after.ServiceType[s],
                                       before.ServiceState[s], after.ServiceState[s]});
    for (int p = 1; p <= kPlayers; ++p)
        if (before.Money[p] != after.Money[p])
            effect.money.push_back({p, before.Money[p], after.Money[p]});
    for (int t = 1; t <= kTrees; ++t)
        if (before.TreeOwner[t] != after.TreeOwner[t] ||
            before.TreeService[t] != after.TreeService[t])
            effect.trees.push_back({t, before.TreeOwner[t], after.TreeOwner[t],
                                    before.TreeService[t], after.TreeService[t]});
    return effect;
}

// The full wording, with old and new values: money going from 5000 to 4200 reads "A 5 000 -> 4
// 200". `after` is needed only for foundings, whose details the effect does not carry.
std::string EffectText(const Effect& effect, const GameState& after) {
    std::string text;
    for (const Effect::Service& s : effect.services) {
        if (Founded(s))
            Append(text, FoundingText(after, s.slot));
        else if (Cancelled(s))
            Append(text, s.nameBefore + std::string(u8" zrušena"_cp1250));
        else {
            // One part can hold up to three changes of the same service, each added only when its
            // value differs.
            std::string part = ServiceName(s) + ":";
            if (s.nameBefore != s.name)
                part +=
                    std::string(u8" název "_cp1250) + s.nameBefore + std::string(kArrow) + s.name;
            if (s.typeBefore != s.type)
                part +=
                    " " + CategoryText(s.typeBefore) + std::string(kArrow) + CategoryText(s.type);
            if (s.stateBefore != s.state)
                part += " " + StateName(s.stateBefore) + std::string(kArrow) + StateName(s.state);
            Append(text, part);
        }
    }
    // All players share one part, joined by commas, while services and trees get a part each.
    std::string money;
    for (const Effect::Money& m : effect.money)
        money += (money.empty() ? "" : ", ") + PlayerText(m.player) + ' ' +
                 GroupedNumber(m.before) + std::string(kArrow) + GroupedNumber(m.after);
    Append(text, money);
    for (const Effect::Tree& t : effect.trees) {
        // A newly founded service already lists its founders' trees, so repeating them here would
        // only lengthen the row.
        if (ToldByService(effect, t)) continue;
        std::string part = "strom " + std::to_string(t.tree) + ":";
        if (t.ownerBefore != t.ownerAfter)
            part +=
                ' ' + PlayerText(t.ownerBefore) + std::string(kArrow) + PlayerText(t.ownerAfter);
        if (t.serviceBefore != t.serviceAfter)
            part += std::string(u8" služba "_cp1250) + std::to_string(t.serviceBefore) +
                    std::string(kArrow) + std::to_string(t.serviceAfter);
        Append(text, part);
    }
    return text;
}

// The short wording tells how things stand now instead of old and new values. Unlike in
// EffectText, a rename or a change between two nonzero types adds nothing by itself.
std::string EffectSummary(const Effect& effect, const GameState& after) {
    std::string text;
    bool founding = false;
    for (const Effect::Service& s : effect.services) {
        if (Founded(s)) {
            founding = true;
            Append(text, FoundingText(after, s.slot, false));
        } else if (Cancelled(s)) {
            // A tree that went straight from this service to another one is not free, hence the
            // test for service 0 afterwards.
            std::vector<int> freed;
            for (const Effect::Tree& t : effect.trees)
                if (t.serviceBefore == s.slot && t.serviceAfter == 0) freed.push_back(t.tree);
            std::string part = s.nameBefore + std::string(u8" je zrušena"_cp1250);
            if (!freed.empty())
                part += ", " + TreesText(freed) +
                        (freed.size() == 1 ? std::string(u8" je volný"_cp1250)
                                           : std::string(u8" jsou volné"_cp1250));
            Append(text, part);
        } else if (s.stateBefore != s.state) {
            Append(text, ServiceName(s) + " je " + StateName(s.state));
        }
    }
    // Losses are called fees only when the same action founded something. The fee is the drop
    // itself, so 5000 to 4200 gives 800, and the new balance still follows in the next part.
    if (founding) {
        std::string fees;
        for (const Effect::Money& m : effect.money)
            if (m.after < m.before)
                fees += (fees.empty() ? std::string(u8"poplatky: "_cp1250) : std::string(", ")) +
                        PlayerText(m.player) + ' ' +
                        GroupedNumber(static_cast<long long>(m.before) - m.after);
        Append(text, fees);
    }
    // Only the first player gets the verb: "A má 4 200, B 3 100".
    std::string money;
    for (const Effect::Money& m : effect.money)
        money += (money.empty() ? PlayerText(m.player) + std::string(u8" má "_cp1250)
                                : ", " + PlayerText(m.player) + ' ') +
                 GroupedNumber(m.after);
    Append(text, money);
    for (const Effect::Tree& t : effect.trees)
        if (t.ownerBefore != t.ownerAfter)
            Append(text, "strom " + std::to_string(t.tree) +
                             (t.ownerAfter == 0
                                  ? std::string(u8" nemá nikdo"_cp1250)
                                  : std::string(u8" má "_cp1250) + PlayerText(t.ownerAfter)));
    return text;
}

// Adds to what the row already holds. Players the caller has entered stay and are not doubled: "C"
// with A and C touched becomes "AC".
void FillTouched(JournalRow& row, const Effect& effect, const GameState& after) {
    std::array<bool, kPlayers + 1> player{};
    std::array<bool, kTrees + 1> tree{};
    // Owner 0 and empty founder rows arrive here too; the range check drops them before they are
    // used as an index into the player flags.
    auto touch = [&player](int p) {
        if (p >= 1 && p <= kPlayers) player[p] = true;
    };
    for (const Effect::Money& m : effect.money) touch(m.player);
    for (const Effect::Tree& t : effect.trees) {
        touch(t.ownerBefore);
        touch(t.ownerAfter);
        tree[t.tree] = true;
    }
    std::vector<std::string> names;
    for (const Effect::Service& s : effect.services) {
        names.push_back(ServiceName(s));
        // Founders count as touched even if their money and trees did not change, but only for a
        // founding. For other changes a player appears through money or trees.
        if (!Founded(s)) continue;
        for (int r = 1; r <= kFounderRows; ++r) touch(after.ServiceFounder[s.slot][r]);
    }
    for (int p = 1; p <= kPlayers; ++p)
        if (player[p] && row.players.find(PlayerLetter(p)) == std::string::npos)
            row.players += PlayerLetter(p);
    // Letters the caller entered come first in the string until this sort puts the whole column in
    // order.
    std::sort(row.players.begin(), row.players.end());
    // The flags give ascending numbers without duplicates. The spaces between them let HasWord
    // tell tree 7 from tree 17 when the journal is searched.
    for (int t = 1; t <= kTrees; ++t)
        if (tree[t]) row.trees += (row.trees.empty() ? "" : " ") + std::to_string(t);
    for (const std::string& name : names)
        row.services += (row.services.empty() ? "" : std::string(kServiceSeparator)) + name;
}

// ---------------------------------------------------------------- the file

namespace {

// The order must follow JournalRow::Kind: JournalLine uses the kind as an index here, and ParseRow
// turns the position found back into the kind. Rewording an entry makes rows already written with
// the old word unreadable.
constexpr std::string_view kKindNames[] = {u8"akce"_cp1250, u8"odmítnuto"_cp1250,
                                           u8"vrácení"_cp1250, u8"poznámka"_cp1250};
// The order must match the list in JournalLine and the indexes in ParseRow. The number of columns
// comes from this array, and ParseRow refuses any other number, so one more column would turn all
// older rows into bad lines.
constexpr std::string_view kHeaderFields[] = {
    u8"Číslo"_cp1250,  u8"Čas"_cp1250,   u8"Období"_cp1250, u8"Druh"_cp1250,   u8"Akce"_cp1250,
    u8"Účinek"_cp1250, u8"Hráči"_cp1250, u8"Stromy"_cp1250, u8"Služby"_cp1250, u8"Vrací"_cp1250};
constexpr size_t kFields = std::size(kHeaderFields);

// A spreadsheet takes a cell that begins with one of these for a formula,
// and a service may be named "=HYPERTEXTOVÝ.ODKAZ(…)": such a field gets an
// apostrophe ahead, which the reading takes off again.
bool LooksLikeFormula(std::string_view field) {
    // The apostrophe is in the set so that reading can be exact: a field that itself begins with
    // one is written with two, and taking one off gives the original back.
    return !field.empty() && std::string_view("=+-@'").find(field[0]) != std::string_view::npos;
}

// The formula mark must go in before the quoting, so that it ends up inside the quotation marks:
// =a;b is written as "'=a;b". Line ends become spaces for good; reading does not restore them.
std::string Field(std::string field) {
    // A line of the file is one row: a line end inside a field would split it.
    std::replace(field.begin(), field.end(), '\r', ' ');
    std::replace(field.begin(), field.end(), '\n', ' ');
    if (LooksLikeFormula(field)) field.insert(field.begin(), '\'');
    // A quotation mark inside the field is doubled, so a"b is written as "a""b" and SplitFields
    // can tell it from the closing one.
    if (field.find_first_of(";\"") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Day 0 is 30 December 1899, 25569 days before 1 January 1970.
constexpr long long kDaysBeforeUnixEpoch = 25569;

}  // namespace

// Takes days since day 0 with the time of day as the fraction. A value that is not finite,
// negative or too large is written as day 0, "30.12.1899 00:00:00", so the row can still be read
// back.
std::string JournalTimeText(double time) {
    if (!std::isfinite(time) || time < 0 || time > 2958465) time = 0;  // up to 31.12.9999
    const double wholeDays = std::floor(time);
    long long seconds = std::llround((time - wholeDays) * 86400.0);
    long long days = static_cast<long long>(wholeDays);
    // Rounding can reach a full day: 0.999999 of a day is 86399.9 seconds, which rounds to 86400.
    // Without the carry the text would say 24:00:00, which ParseTime refuses.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{days - kDaysBeforeUnixEpoch}}};
    char text[128];
    std::snprintf(text, sizeof text, "%u.%u.%04d %02lld:%02lld:%02lld",
                  static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()), seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

namespace {

// Digits only, with no sign or space; leading zeros are fine, as in the minutes "07". The limit of
// nine digits keeps the value from overflowing and lets callers narrow it to int.
std::optional<long long> Number(std::string_view text, long long low, long long high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Reads what JournalTimeText writes, and nothing shorter: a time without seconds has no second
// colon, so its row counts as a bad line.
std::optional<double> ParseTime(std::string_view text) {
    // "d.m.yyyy hh:mm:ss"
    long long parts[6];
    const char separators[] = {'.', '.', ' ', ':', ':'};
    const long long limits[6][2] = {{1, 31}, {1, 12}, {1, 9999}, {0, 23}, {0, 59}, {0, 59}};
    size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        // The last part runs to the end of the text, so anything after the seconds lands in Number
        // and is refused.
        const size_t end = i < 5 ? text.find(separators[i], at) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::optional<long long> value =
            Number(text.substr(at, end - at), limits[i][0], limits[i][1]);
        if (!value) return std::nullopt;
        parts[i] = *value;
        at = end + 1;
    }
    // A day past the end of its month (31.4.) is the next month's first.
    const std::chrono::sys_days date{std::chrono::year{static_cast<int>(parts[2])} /
                                     static_cast<int>(parts[1]) / static_cast<int>(parts[0])};
    // For "5.3.2026 07:15:30" the fraction is (7 * 3600 + 15 * 60 + 30) / 86400 = 26130 / 86400,
    // about 0.3024.
    return static_cast<double>(date.time_since_epoch().count() + kDaysBeforeUnixEpoch) +
           static_cast<double>(parts[3] * 3600 + parts[4] * 60 + parts[5]) / 86400.0;
}

// Undoes Field: the text "b;""c""" with its outer quotation marks becomes b;"c". Quotation marks
// are special only at the start of a field and within a quoted one; elsewhere they are plain
// characters. An unclosed quotation or too many fields refuses the whole line.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ';') {
            if (fields.size() == kFields) return std::nullopt;
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    // Only an apostrophe that Field could have put there is removed: '=x becomes =x, while 'abc
    // stays as it is.
    for (std::string& field : fields)
        if (field.size() > 1 && field[0] == '\'' &&
            LooksLikeFormula(std::string_view(field).substr(1)))
            field.erase(0, 1);
    return fields;
}

// A row is taken whole or not at all; one bad number, time or kind gives nothing, and ReadJournal
// counts the line as bad.
std::optional<JournalRow> ParseRow(std::string_view line) {
    const std::optional<std::vector<std::string>> fields = SplitFields(line);
    if (!fields || fields->size() != kFields) return std::nullopt;
    const std::vector<std::string>& f = *fields;
    JournalRow row;
    const std::optional<long long> number = Number(f[0], 1, 999999999);
    const std::optional<double> time = ParseTime(f[1]);
    const std::optional<long long> period = Number(f[2], 0, 255);
    if (!number || !time || !period) return std::nullopt;
    // The kind is matched byte for byte, so the line must already be in Windows-1250.
    const auto kind = std::find(std::begin(kKindNames), std::end(kKindNames), f[3]);
    if (kind == std::end(kKindNames)) return std::nullopt;
    row.number = static_cast<int>(*number);
    row.time = *time;
    row.period = static_cast<int>(*period);
    row.kind = static_cast<JournalRow::Kind>(kind - std::begin(kKindNames));
    row.action = f[4];
    row.effect = f[5];
    row.players = f[6];
    row.trees = f[7];
    row.services = f[8];
    // An empty last field means the row takes nothing back, and `undoes` keeps its default.
    if (!f[9].empty()) {
        const std::optional<long long> undoes = Number(f[9], 1, 999999999);
        if (!undoes) return std::nullopt;
        row.undoes = static_cast<int>(*undoes);
    }
    return row;
}

// The code points of a UTF-8 text; nothing when it is not UTF-8 or holds
// nothing beyond ASCII (then it reads the same either way).
std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    bool wide = false;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // 0 marks a byte that cannot begin a character: a continuation byte, or 0xC0 and 0xC1,
        // which could only start needlessly long forms.
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > bytes.size()) return std::nullopt;
        // The shift leaves the lead byte's own bits: 5 for a length of 2, 4 for 3, 3 for 4. For
        // "č", the bytes C4 8D, that is 4, and (4 << 6) | 0x0D gives 0x10D.
        char32_t code = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Beyond the basic plane no character has a Windows-1250 byte anyway.
        text += code > 0xFFFF ? u'?' : static_cast<char16_t>(code);
        wide = true;
        i += length;
    }
    if (!wide) return std::nullopt;
    return text;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    // An odd byte at the end is half a character and is dropped. In little-endian order the bytes
    // 0D 01 give 0x010D, "č".
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return text;
}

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

std::string JournalHeader() {
    std::string line;
    for (size_t i = 0; i < kFields; ++i) line += (i > 0 ? ";" : "") + std::string(kHeaderFields[i]);
    return line + "\r\n";
}

// The fields stand in the order of kHeaderFields. Each goes through Field, so the line holds no
// line end but its own, on which ReadJournal relies to split the file.
std::string JournalLine(const JournalRow& row) {
    const std::string fields[kFields] = {std::to_string(row.number),
                                         JournalTimeText(row.time),
                                         std::to_string(row.period),
                                         std::string(kKindNames[static_cast<int>(row.kind)]),
                                         row.action,
                                         row.effect,
                                         row.players,
                                         row.trees,
                                         row.services,
                                         row.undoes > 0 ? std::to_string(row.undoes) : ""};
    std::string line;
    for (size_t i = 0; i < kFields; ++i) line += (i > 0 ? ";" : "") + Field(fields[i]);
    return line + "\r\n";
}

// Brings the bytes to Windows-1250 first, then reads them line by line. Nothing makes the reading
// fail as a whole: unreadable lines are counted and skipped, and the result says what was wrong.
JournalReading ReadJournal(const std::string& bytes) {
    JournalReading reading;
    std::string text;
    const auto starts = [&bytes](std::string_view mark) {
        return bytes.compare(0, mark.size(), mark) == 0;
    };
    if (starts("\xEF\xBB\xBF")) {
        reading.recoded = true;
        const std::optional<std::u16string> wide = DecodeUtf8(std::string_view(bytes).substr(3));
        // Without a decoded text, either because all of it is ASCII or because it is not valid
        // UTF-8, the bytes after the mark are used as they stand.
        text = wide ? EncodeCp1250(*wide) : bytes.substr(3);
    } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        reading.recoded = true;
        text = EncodeCp1250(DecodeUtf16(std::string_view(bytes).substr(2), bytes[0] == '\xFE'));
    } else if (const std::optional<std::u16string> wide = DecodeUtf8(bytes)) {
        // There is no mark, but the bytes are valid UTF-8 beyond ASCII. A journal in its own code
        // page that starts with its header does not get here: "Čí" is C8 ED, and ED cannot follow
        // C8 in UTF-8.
        reading.recoded = true;
        text = EncodeCp1250(*wide);
    } else {
        text = bytes;
    }

    // Where in `rows` each number was last seen. If a number occurs twice, an undo marks the
    // nearest row before it.
    std::map<int, size_t> lastWithNumber;
    const std::string header = JournalHeader();
    const std::string_view headerLine = std::string_view(header).substr(0, header.size() - 2);
    bool first = true;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        // Even a last line that would parse is left out: its final number could have been cut from
        // 123 to 12 and still look whole.
        if (end == std::string::npos) {
            // What a crash cut off while it was being written.
            reading.cutLast = true;
            break;
        }
        std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The header is accepted only as the very first line; anywhere else it fails as a row and
        // counts as a bad line. A file without one simply starts with its rows.
        const bool isFirst = std::exchange(first, false);
        if (line.empty() || (isFirst && line == headerLine)) continue;
        std::optional<JournalRow> row = ParseRow(line);
        if (!row) {
            ++reading.badLines;
            continue;
        }
        // The undone mark is not stored in the file; it follows from the number in the undo's own
        // row. An undo of a number not seen before is kept and marks nothing.
        if (row->kind == JournalRow::Kind::Undo) {
            const auto taken = lastWithNumber.find(row->undoes);
            if (taken != lastWithNumber.end()) reading.rows[taken->second].undone = true;
        }
        lastWithNumber[row->number] = reading.rows.size();
        reading.rows.push_back(std::move(*row));
    }
    return reading;
}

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

Journal::Journal(Platform& platform, std::string fileName)
    : platform_(platform), fileName_(std::move(fileName)) {}

// Returns what the game master should be told, or an empty text. It replaces `rows_` as a whole,
// while `changes_` holds positions in it, so it must not run after rows have been added.
std::string Journal::ReadBack() {
    // A name that is missing or a folder leaves nothing to read; a folder is
    // told when the first row cannot be appended.
    if (!platform_.FileExists(fileName_) && !platform_.IsSpecial(fileName_)) return {};
    std::string bytes;
    std::string told;
    try {
        bytes = platform_.ReadFile(fileName_);
    } catch (const FileError& error) {
        // Whatever it holds stays there; this run's rows go after it, on a
        // line of their own.
        headerNeeded_ = false;
        // Whether the unread file ends with a line end is unknown, so one is added. At worst this
        // leaves an empty line, which ReadJournal skips.
        lineEndNeeded_ = true;
        told = std::string(u8"Deník "_cp1250) + fileName_ +
               std::string(u8" nelze přečíst ("_cp1250) + error.what() +
               std::string(
                   u8"); řádky dřívějších běhů v přehledu chybí, nové se do něj připisují."_cp1250);
    }
    if (told.empty()) {
        JournalReading reading = ReadJournal(bytes);
        headerNeeded_ = bytes.empty();
        // After a cut last line the next row starts on a line of its own instead of being glued to
        // the remains.
        lineEndNeeded_ = !bytes.empty() && bytes.back() != '\n';
        // A journal in another code page is written anew in its own, every
        // row of it, unless lines it could not read would be lost by that.
        if (reading.recoded && reading.badLines == 0 && !reading.cutLast) {
            // This must come before the trimming to kMaxRows below; done after it, the rewrite
            // would drop the older rows from the file.
            std::string text = JournalHeader();
            for (const JournalRow& row : reading.rows) text += JournalLine(row);
            try {
                platform_.WriteFile(fileName_, text);
                lineEndNeeded_ = false;
            } catch (const FileError&) {
                // Appended to as it is; its old rows read the same next time.
            }
        }
        // Only the newest rows stay in memory; the file is not shortened.
        if (reading.rows.size() > kMaxRows)
            reading.rows.erase(reading.rows.begin(),
                               reading.rows.end() - static_cast<std::ptrdiff_t>(kMaxRows));
        rows_ = std::move(reading.rows);
        // The highest number is looked for, not the last one: rows 4, 9 and 7 continue with 10.
        for (const JournalRow& row : rows_) nextNumber_ = std::max(nextNumber_, row.number + 1);
        std::string problems;
        if (reading.badLines > 0)
            problems += std::to_string(reading.badLines) +
                        std::string(u8" řádků nelze přečíst, jsou přeskočeny"_cp1250);
        if (reading.cutLast)
            problems +=
                std::string(problems.empty() ? "" : "; ") +
                std::string(
                    u8"poslední řádek je useknutý (zápis přerušený pádem), je přeskočen"_cp1250);
        if (reading.recoded)
            problems += std::string(problems.empty() ? "" : "; ") +
                        std::string(u8"soubor nebyl ve Windows-1250 a byl převeden"_cp1250);
        if (!problems.empty())
            told = std::string(u8"Deník "_cp1250) + fileName_ + ": " + problems + ". " +
                   std::to_string(rows_.size()) + std::string(u8" řádků je načteno."_cp1250);
    }
    if (!told.empty()) {
        // The note goes only into `rows_`, without a number and without Append, so the file does
        // not gain a line about itself at each start.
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

void Journal::Append(const std::string& line) {
    // Lines wait here until a write succeeds. If row 5 fails, it goes out together with row 6 at
    // the next call, in order.
    pending_ += line;
    // A journal removed during the game starts again with its header.
    if (!headerNeeded_ && !platform_.FileExists(fileName_) && !platform_.IsSpecial(fileName_)) {
        headerNeeded_ = true;
        // The new file begins with the header, so there is no unfinished line to end.
        lineEndNeeded_ = false;
    }
    std::string bytes = (headerNeeded_ ? JournalHeader() : std::string()) +
                        (lineEndNeeded_ ? "\r\n" : "") + pending_;
    try {
        platform_.AppendFile(fileName_, bytes);
    } catch (const FileError&) {
        // The waiting lines and both flags stay as they are, so the next call builds the same
        // beginning again and adds its own row.
        failing_ = true;
        return;
    }
    pending_.clear();
    headerNeeded_ = false;
    lineEndNeeded_ = false;
    failing_ = false;
}

}  // namespace zuzhra
