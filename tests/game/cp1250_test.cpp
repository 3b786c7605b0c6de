#include "game/cp1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <locale.h>
#include <wctype.h>
#endif

namespace zuzhra {
namespace {

const std::set<int> kUnassigned = {0x81, 0x83, 0x88, 0x90, 0x98};
#ifdef _WIN32
// Windows keeps each unassigned byte as the C1 control of the same value, as
// our table does, instead of rejecting it.
const std::set<int> kRejectedByReference = {};
#else
const std::set<int> kRejectedByReference = kUnassigned;
#endif

#ifdef _WIN32
// Windows' own code page 1250 is the independent copy to check our table
// against.
class Iconv {
  public:
    bool ok() const { return IsValidCodePage(1250) != 0; }

    // The UTF-16 unit of one byte, or -1 when the code page rejects the byte.
    int Convert(unsigned char byte) {
        const char in[1] = {static_cast<char>(byte)};
        wchar_t out[2] = {};
        const int units = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, in, 1, out, 2);
        if (units == 0) return -1;
        if (units != 1) return -2;
        return static_cast<int>(out[0]);
    }
};

// Windows' invariant lower-case mapping.
class LowerCase {
  public:
    bool ok() const { return true; }
    char16_t operator()(char16_t ch) const {
        wchar_t in = static_cast<wchar_t>(ch);
        wchar_t out = in;
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, &in, 1, &out, 1, nullptr, nullptr,
                          0) != 1)
            return ch;
        return static_cast<char16_t>(out);
    }
};
#else
// glibc's converter is an independent copy of the code page to check our
// table against; the first name it knows is used.
class Iconv {
  public:
    Iconv() {
        for (const char* target : {"UTF-16LE", "UCS-2LE"}) {
            handle_ = iconv_open(target, "CP1250");
            if (handle_ != reinterpret_cast<iconv_t>(-1)) return;
        }
    }
    ~Iconv() {
        if (ok()) iconv_close(handle_);
    }
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // The UTF-16 unit of one byte, or -1 when the converter rejects the byte.
    int Convert(unsigned char byte) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {static_cast<char>(byte)};
        unsigned char out[8] = {};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return -1;
        if (sizeof out - outLeft != 2) return -2;
        return out[0] | (out[1] << 8);
    }

  private:
    iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
};

// The C library's Unicode case mapping.
class LowerCase {
  public:
    LowerCase() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {}
    ~LowerCase() {
        if (ok()) freelocale(utf8_);
    }
    LowerCase(const LowerCase&) = delete;
    LowerCase& operator=(const LowerCase&) = delete;
    bool ok() const { return utf8_ != locale_t{}; }
    char16_t operator()(char16_t ch) const { return static_cast<char16_t>(towlower_l(ch, utf8_)); }

  private:
    locale_t utf8_;
};
#endif

TEST(Cp1250, EveryByteAgreesWithIconv) {
    Iconv iconv;
    ASSERT_TRUE(iconv.ok()) << "glibc has no CP1250 converter";
    std::set<int> rejected;
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const int expected = iconv.Convert(static_cast<unsigned char>(byte));
        if (expected == -1) {
            rejected.insert(byte);
            // The code page has no character here: keep the byte as the C1
            // control of the same value so that it survives a round trip.
            EXPECT_EQ(Cp1250ToUnicode(static_cast<unsigned char>(byte)), byte);
        } else {
            EXPECT_EQ(Cp1250ToUnicode(static_cast<unsigned char>(byte)), expected);
        }
    }
    EXPECT_EQ(rejected, kRejectedByReference);
}

TEST(Cp1250, AllBytesSurviveDecodeAndEncode) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
    std::u16string text;
    for (const char c : bytes) text.push_back(Cp1250ToUnicode(static_cast<unsigned char>(c)));
    EXPECT_EQ(EncodeCp1250(text), bytes);
}

TEST(Cp1250, EncodesCharactersOutsideTheCodePageAsQuestionMarks) {
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"\u0160patn\u00FD vstup!", "\x8Apatn\xFD vstup!"},
        {u"\u20AC\u00A0\u02D9", "\x80\xA0\xFF"},
        {u"\u0081\u0098", "\x81\x98"},
        // Latin-1 characters that this code page does not have.
        {u"\u00E5\u00F1\u00C0", "???"},
        // 80 is the euro sign here, so U+0080 itself has no byte.
        {u"\u0080", "?"},
        {u"a\u4E2Db\uFFFF", "a?b?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(EncodeCp1250(c.text), c.bytes);
    }
}

// Texts converted while compiling: a wrong byte here fails the build.
static_assert(u8"Špatný vstup!"_cp1250 == "\x8Apatn\xFD vstup!");
static_assert(u8"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_cp1250 ==
              "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E");
static_assert(u8"€‰ˇ˙"_cp1250 == "\x80\x89\xA1\xFF");  // three-byte sequences
static_assert(u8"\r"_cp1250 == "\r" && u8""_cp1250.empty());

// Run time and compile time share one table: every byte's character leads
// back to the byte, and nothing else does.
TEST(Cp1250Byte, InverseOfTheTableAndMinusOneOutside) {
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(Cp1250Byte(Cp1250ToUnicode(static_cast<unsigned char>(byte))), byte) << byte;
    for (const char32_t ch : {U'\u0080', U'\u00F1', U'\u4E2D', U'\U0001F600'})
        EXPECT_EQ(Cp1250Byte(ch), -1) << static_cast<uint32_t>(ch);
}

TEST(FoldCaseCp1250, NamedLetters) {
    const struct {
        unsigned char byte, folded;
    } cases[] = {
        {'A', 'a'},   {'Z', 'z'}, {'a', 'a'},   {'@', '@'},
        {'[', '['},   {'5', '5'}, {0x8A, 0x9A},  // Š
        {0x9A, 0x9A},                            // š
        {0xC8, 0xE8},                            // Č
        {0xD8, 0xF8},                            // Ř
        {0xDD, 0xFD},                            // Ý
        {0xD7, 0xD7},                            // ×, between the capitals but no letter
        {0xDF, 0xDF},                            // ß has no capital here
        {0x8B, 0x8B},                            // ‹
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCaseCp1250(c.byte), c.folded) << int{c.byte};
}

// Every capital of the code page folds to its own small letter and nothing
// else changes, checked against the C library's Unicode case mapping.
TEST(FoldCaseCp1250, AgreesWithUnicodeLowerCaseForEveryByte) {
    const LowerCase toLower;
    if (!toLower.ok()) GTEST_SKIP() << "no C.UTF-8 locale to compare with";
    int folded = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t ch = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        const char16_t lower = toLower(ch);
        const std::string encoded = EncodeCp1250(std::u16string(1, lower));
        ASSERT_EQ(encoded.size(), 1u);
        const unsigned char expected =
            lower == ch ? static_cast<unsigned char>(byte) : static_cast<unsigned char>(encoded[0]);
        EXPECT_EQ(FoldCaseCp1250(static_cast<unsigned char>(byte)), expected) << byte;
        if (expected != byte) ++folded;
    }
    // 26 ASCII capitals and 40 with diacritics.
    EXPECT_EQ(folded, 66);
}

struct SearchCase {
    std::string_view text;  // Windows-1250
    std::string_view folded;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.text));
}

class FoldForSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(FoldForSearchTest, GivesTheSmallBaseLetters) {
    EXPECT_EQ(FoldForSearch(GetParam().text), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FoldForSearchTest,
    testing::Values(SearchCase{u8"Hledač"_cp1250, "hledac"},
                    SearchCase{u8"HLEDAČ"_cp1250, "hledac"}, SearchCase{"hledac", "hledac"},
                    SearchCase{u8"Příliš žluťoučký kůň úpěl ďábelské ódy"_cp1250,
                               "prilis zlutoucky kun upel dabelske ody"},
                    SearchCase{u8"PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"_cp1250,
                               "prilis zlutoucky kun upel dabelske ody"},
                    SearchCase{u8"Łódź, Śląsk, Żywiec, Kraków"_cp1250,
                               "lodz, slask, zywiec, krakow"},
                    SearchCase{u8"Ľudovít Štúr, Ĺ, Ŕ"_cp1250, "ludovit stur, l, r"},
                    SearchCase{u8"Straße"_cp1250, "strasse"},
                    SearchCase{u8"Sociální síť #2 <B>@</B>"_cp1250, "socialni sit #2 <b>@</b>"},
                    // Signs among the letters stay as they are.
                    SearchCase{u8"2×3÷1˙"_cp1250,
                               "2\xD7"
                               "3\xF7"
                               "1\xFF"},
                    SearchCase{"", ""}));

// Each capital folds to what its small letter folds to, and every letter with
// a diacritic to plain small letters; nothing else changes.
TEST(FoldForSearch, EveryByte) {
    int letters = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string folded = FoldForSearch(one);
        EXPECT_EQ(folded,
                  FoldForSearch(std::string(
                      1, static_cast<char>(FoldCaseCp1250(static_cast<unsigned char>(byte))))))
            << byte;
        const bool plain = !folded.empty() && std::all_of(folded.begin(), folded.end(), [](char c) {
            return c >= 'a' && c <= 'z';
        });
        if (folded != one) {
            EXPECT_TRUE(plain) << byte;
            ++letters;
        }
    }
    // 26 ASCII capitals, 40 capitals and 41 small letters with diacritics.
    EXPECT_EQ(letters, 26 + 40 + 41);
}

// ---------------------------------------------------------------- decoding a file's text

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::optional<std::u16string> text;
};

void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.name;
}

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, GivesTheCharactersOrNothing) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeUtf8Test,
    ::testing::Values(Utf8Case{"czech", "P\xC5\x99\xC3\xADklad \xE2\x82\xAC",
                               u"P\u0159\u00EDklad \u20AC"},
                      // Beyond the basic plane: no byte of the code page has it.
                      Utf8Case{"emoji", "a\xF0\x9F\x98\x80", u"a?"},
                      Utf8Case{"largestCodePoint", "\xF4\x8F\xBF\xBF", u"?"},
                      // ASCII reads the same either way: nothing to convert.
                      Utf8Case{"asciiOnly", "abc;1\r\n", std::nullopt},
                      Utf8Case{"empty", "", std::nullopt},
                      // Windows-1250 text is not UTF-8.
                      Utf8Case{"windows1250", "P\xF8\xEDklad", std::nullopt},
                      Utf8Case{"overlong", "\xC0\x80", std::nullopt},
                      Utf8Case{"overlongBelow80", "\xC1\xBF", std::nullopt},
                      Utf8Case{"leadAboveF4", "\xF5\x80\x80\x80", std::nullopt},
                      Utf8Case{"cutAtTheEnd", "ok \xC5", std::nullopt},
                      Utf8Case{"continuationMissing",
                               "\xC5"
                               "A",
                               std::nullopt},
                      Utf8Case{"loneContinuation", "\x99", std::nullopt}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(DecodeUtf16, EitherByteOrderAndAnOddLastByteLeftOut) {
    EXPECT_EQ(DecodeUtf16(std::string("\x59\x01"
                                      "A\0"
                                      "x",
                                      5),
                          false),
              u"\u0159A");
    EXPECT_EQ(DecodeUtf16(std::string("\x01\x59\0"
                                      "A",
                                      4),
                          true),
              u"\u0159A");
    EXPECT_EQ(DecodeUtf16("", true), u"");
}

}  // namespace
}  // namespace zuzhra
