#include "console/run_file.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zuzhra {
namespace {

constexpr char kHeader[] = "ZUZhra run 3";
// Records of earlier versions: no journal rows, no minute fields, no room,
// and maybe no overview.
constexpr char kVersion2Header[] = "ZUZhra run 2";

// A field's text as one line of the record.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// Seventeen significant digits are enough to bring a double back to the same value.
std::string Moment(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Padded to 16 digits, because ParseRunFile finds the seal by its fixed length.
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ReadMoment(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadCount(std::string_view text, uint64_t& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The journal's lines may hold any byte, a line end too: kept as hex digits.
std::string HexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        uint64_t byte = 0;
        if (!ReadCount(hex.substr(i, 2), byte, 16)) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Only CR LF ends a line of the record: a log line may hold a lone line feed
// or any other byte a name was typed with.
std::vector<std::string> RecordLines(std::string_view text) {
    // A final CR LF starts no further line, but an empty line before it is kept, so an empty
    // window place still counts as a line.
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The struck lines' indexes, separated by spaces; no line struck is an empty line.
std::string IndexLine(const std::vector<size_t>& indexes) {
    std::string line;
    for (const size_t index : indexes) line += (line.empty() ? "" : " ") + std::to_string(index);
    return line;
}

// Indexes in increasing order, each of a line the log holds.
std::optional<std::vector<size_t>> ReadIndexes(std::string_view line, size_t lines) {
    std::vector<size_t> indexes;
    for (size_t start = 0; start < line.size();) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        uint64_t index = 0;
        if (!ReadCount(line.substr(start, end - start), index) || index >= lines ||
            (!indexes.empty() && index <= indexes.back()))
            return std::nullopt;
        indexes.push_back(static_cast<size_t>(index));
        // A space at the end would leave an empty index after it.
        if (end + 1 == line.size()) return std::nullopt;
        start = end + 1;
    }
    return indexes;
}

}  // namespace

uint64_t Fingerprint(std::string_view stateFileText) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Each byte is taken as unsigned; a sign-extended char above 7F would alter the upper bits of
    // the hash.
    for (const char c : stateFileText) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string RunFileText(const RunRecord& r) {
    std::string text = std::string(kHeader) + "\r\n" + Hex(r.game) + "\r\n" + Moment(r.periodEnd) +
                       "\r\n" + Moment(r.hackTime) + "\r\n" + (r.playersWindowShown ? "1" : "0") +
                       "\r\n" + r.playersWindowPlace + "\r\n" + std::to_string(r.log.size()) +
                       "\r\n";
    for (const std::string& line : r.log) text += line + "\r\n";
    text += r.overviewPlace + "\r\n" + HexBytes(r.journalRows) + "\r\n" +
            OneLine(r.countdownMinutes) + "\r\n" + OneLine(r.hackMinutes) + "\r\n" +
            Moment(r.periodMinutes) + "\r\n" + HexBytes(r.message) + "\r\n" +
            (r.blank ? "1" : "0") + "\r\n" + (r.sound ? "1" : "0") + "\r\n" +
            IndexLine(r.struckLog) + "\r\n";
    // The last line seals the record: a cut or damaged one is not read at all.
    return text + Hex(Fingerprint(text)) + "\r\n";
}

namespace {

// A record of an earlier version, the whole text.
std::optional<RunRecord> ParseVersion2(std::string_view text) {
    const size_t sealAt = text.size() < 18 ? std::string_view::npos : text.size() - 18;
    if (sealAt == std::string_view::npos || text.substr(text.size() - 2) != "\r\n" ||
        text.substr(sealAt, 16) != Hex(Fingerprint(text.substr(0, sealAt))))
        return std::nullopt;
    const std::vector<std::string> lines = RecordLines(text.substr(0, sealAt));
    RunRecord r;
    uint64_t shown = 0, count = 0;
    if (lines.size() < 7 || lines[0] != kVersion2Header || !ReadCount(lines[1], r.game, 16) ||
        !ReadMoment(lines[2], r.periodEnd) || !ReadMoment(lines[3], r.hackTime) ||
        !ReadCount(lines[4], shown) || shown > 1 || !ReadCount(lines[6], count))
        return std::nullopt;
    // After the log, the overview's place, which records of earlier runs lack.
    const bool overview = count == lines.size() - 8;
    if (!overview && count != lines.size() - 7) return std::nullopt;
    r.playersWindowShown = shown == 1;
    r.playersWindowPlace = lines[5];
    r.log.assign(lines.begin() + 7, lines.begin() + 7 + static_cast<std::ptrdiff_t>(count));
    if (overview) r.overviewPlace = lines.back();
    return r;
}

// The record that begins at `at`, which then stands after it.
std::optional<RunRecord> ParseRecord(std::string_view text, size_t& at) {
    const size_t start = at;
    bool whole = true;
    const auto line = [&]() -> std::string_view {
        const size_t end = whole ? text.find("\r\n", at) : std::string_view::npos;
        if (end == std::string_view::npos) {
            whole = false;
            return {};
        }
        const std::string_view found = text.substr(at, end - at);
        at = end + 2;
        return found;
    };
    RunRecord r;
    uint64_t shown = 0, count = 0;
    if (line() != kHeader || !ReadCount(line(), r.game, 16) || !ReadMoment(line(), r.periodEnd) ||
        !ReadMoment(line(), r.hackTime) || !ReadCount(line(), shown) || shown > 1)
        return std::nullopt;
    r.playersWindowShown = shown == 1;
    r.playersWindowPlace = line();
    if (!ReadCount(line(), count)) return std::nullopt;
    for (uint64_t i = 0; i < count && whole; ++i) r.log.emplace_back(line());
    r.overviewPlace = line();
    const std::optional<std::string> rows = BytesOfHex(line());
    r.countdownMinutes = line();
    r.hackMinutes = line();
    const bool minutes = ReadMoment(line(), r.periodMinutes);
    const std::optional<std::string> message = BytesOfHex(line());
    uint64_t blank = 0, sound = 0;
    const bool room =
        ReadCount(line(), blank) && blank <= 1 && ReadCount(line(), sound) && sound <= 1;
    // The struck lines came later in this version: a record without their
    // line has its seal here.
    size_t sealAt = at;
    std::string_view seal = line();
    std::optional<std::vector<size_t>> struck = std::vector<size_t>();
    if (whole && seal != Hex(Fingerprint(text.substr(start, sealAt - start)))) {
        struck = ReadIndexes(seal, r.log.size());
        sealAt = at;
        seal = line();
    }
    if (!whole || !rows || !minutes || !message || !room || !struck ||
        seal != Hex(Fingerprint(text.substr(start, sealAt - start))))
        return std::nullopt;
    r.struckLog = std::move(*struck);
    r.journalRows = *rows;
    r.message = *message;
    r.blank = blank == 1;
    r.sound = sound == 1;
    return r;
}

}  // namespace

std::vector<RunRecord> ParseRunRecords(std::string_view text) {
    if (text.starts_with(std::string(kVersion2Header) + "\r\n")) {
        const std::optional<RunRecord> record = ParseVersion2(text);
        return record ? std::vector<RunRecord>{*record} : std::vector<RunRecord>{};
    }
    std::vector<RunRecord> records;
    for (size_t at = 0; at < text.size() || records.empty();) {
        std::optional<RunRecord> record = ParseRecord(text, at);
        if (!record) return {};
        records.push_back(std::move(*record));
    }
    return records;
}

std::optional<RunRecord> ParseRunFile(std::string_view text) {
    std::vector<RunRecord> records = ParseRunRecords(text);
    if (records.empty()) return std::nullopt;
    return std::move(records.front());
}

}  // namespace zuzhra
