// StrToFloat accepts exactly a plain decimal number, blanks around it, and
// gives the value the C library reads from it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "fuzz_check.h"
#include "game/conversions.h"

namespace {

// libstdc++'s regex recurses per character; longer texts skip this check.
constexpr size_t kRegexLimit = 200;

bool PlainNumber(const std::string& text) {
    static const std::regex number(" *[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)? *");
    return std::regex_match(text, number);
}

// The text trimmed of blanks, with a decimal comma made a point.
std::string CForm(const std::string& text) {
    const size_t begin = text.find_first_not_of(' ');
    const size_t end = text.find_last_not_of(' ');
    std::string form = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
    for (char& c : form)
        if (c == ',') c = '.';
    return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool accepted = false;
    double value = 0.0;
    try {
        value = zuzhra::StrToFloat(text);
        accepted = true;
    } catch (const zuzhra::ConversionError& error) {
        // what() is a C string, so a zero byte in the text ends the message there.
        const std::string message = "'" + text + "' is not a valid floating point value";
        FUZZ_CHECK(std::string(error.what()) == message.c_str());
    }

    // Neither "inf", "nan", hexadecimal floats nor a stray zero byte get in.
    const std::string form = CForm(text);
    const bool plain = form.find_first_not_of("+-.0123456789eE") == std::string::npos;
    if (accepted) {
        FUZZ_CHECK(plain && !form.empty());
        FUZZ_CHECK(std::isfinite(value));
        char* end = nullptr;
        const double c = std::strtod(form.c_str(), &end);
        FUZZ_CHECK(end == form.c_str() + form.size());
        FUZZ_CHECK(c == value);
    }
    if (text.size() <= kRegexLimit && PlainNumber(text)) {
        // Every plain number within the range of a double is taken.
        const double c = std::strtod(form.c_str(), nullptr);
        FUZZ_CHECK(accepted == std::isfinite(c));
    } else if (text.size() <= kRegexLimit) {
        FUZZ_CHECK(!accepted);
    }
    return 0;
}
