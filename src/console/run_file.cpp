#include "console/run_file.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace zuzhra {
namespace {

constexpr char kHeader[] = "ZUZhra run 3";
// A record of an earlier version: no minute fields, and maybe no overview.
constexpr char kHeaderBefore[] = "ZUZhra run 2";

// A field's text as one line of the record.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string Moment(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ReadMoment(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadCount(const std::string& text, uint64_t& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A message may hold line ends and any byte: kept as hex, one line.
std::string HexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
bool ReadHexBytes(const std::string& text, std::string& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2) return false;
        bytes += static_cast<char>(value);
    }
    return true;
}

// Only CR LF ends a line of the record: a log line may hold a lone line feed
// or any other byte a name was typed with.
std::vector<std::string> RecordLines(std::string_view text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

uint64_t Fingerprint(std::string_view stateFileText) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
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
    text += r.overviewPlace + "\r\n" + OneLine(r.countdownMinutes) + "\r\n" +
            OneLine(r.hackMinutes) + "\r\n" + Moment(r.periodMinutes) + "\r\n" +
            HexBytes(r.message) + "\r\n" + (r.blank ? "1" : "0") + "\r\n" + (r.sound ? "1" : "0") +
            "\r\n";
    // The last line seals the record: a cut or damaged one is not read at all.
    return text + Hex(Fingerprint(text)) + "\r\n";
}

std::optional<RunRecord> ParseRunFile(std::string_view text) {
    const size_t sealAt = text.size() < 18 ? std::string_view::npos : text.size() - 18;
    if (sealAt == std::string_view::npos || text.substr(text.size() - 2) != "\r\n" ||
        text.substr(sealAt, 16) != Hex(Fingerprint(text.substr(0, sealAt))))
        return std::nullopt;
    const std::vector<std::string> lines = RecordLines(text.substr(0, sealAt));
    RunRecord r;
    uint64_t shown = 0, count = 0;
    const bool before = !lines.empty() && lines[0] == kHeaderBefore;
    if (lines.size() < 7 || (lines[0] != kHeader && !before) || !ReadCount(lines[1], r.game, 16) ||
        !ReadMoment(lines[2], r.periodEnd) || !ReadMoment(lines[3], r.hackTime) ||
        !ReadCount(lines[4], shown) || shown > 1 || !ReadCount(lines[6], count) ||
        count > lines.size())
        return std::nullopt;
    r.playersWindowShown = shown == 1;
    r.playersWindowPlace = lines[5];
    const size_t afterLog = 7 + static_cast<size_t>(count);
    if (afterLog > lines.size()) return std::nullopt;
    r.log.assign(lines.begin() + 7, lines.begin() + static_cast<std::ptrdiff_t>(afterLog));
    const size_t tail = lines.size() - afterLog;
    if (before) {
        // After the log, the overview's place, which records of earlier runs lack.
        if (tail > 1) return std::nullopt;
        if (tail == 1) r.overviewPlace = lines.back();
        return r;
    }
    uint64_t blank = 0, sound = 0;
    if (tail != 7 || !ReadMoment(lines[afterLog + 3], r.periodMinutes) ||
        !ReadHexBytes(lines[afterLog + 4], r.message) || !ReadCount(lines[afterLog + 5], blank) ||
        blank > 1 || !ReadCount(lines[afterLog + 6], sound) || sound > 1)
        return std::nullopt;
    r.blank = blank == 1;
    r.sound = sound == 1;
    r.overviewPlace = lines[afterLog];
    r.countdownMinutes = lines[afterLog + 1];
    r.hackMinutes = lines[afterLog + 2];
    return r;
}

}  // namespace zuzhra
