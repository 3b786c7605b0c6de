// What we encode, read back by a reader written apart from ours (zbarimg):
// the board's addresses, texts that take the versions where the layout
// changes (alignment patterns from 2, two blocks from 4, version
// information from 7, a 16-bit count from 10), every version at its
// capacity, every mask, and letters beyond ASCII.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "board/qr_code.h"
#include "zbar_reader.h"

namespace zuzhra {
namespace {

std::string Text(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
    return text;
}

// The code as a grey picture, `scale` pixels a module, with the quiet zone
// of four modules a reader needs around it.
std::string WritePicture(const QrCode& code, const std::string& name, int scale = 4) {
    constexpr int kQuiet = 4;
    const int side = (code.size + 2 * kQuiet) * scale;
    const std::string path = name + ".pgm";
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << side << ' ' << side << "\n255\n";
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            const int x = px / scale - kQuiet, y = py / scale - kQuiet;
            const bool inside = x >= 0 && y >= 0 && x < code.size && y < code.size;
            out.put(inside && code.Dark(x, y) ? '\0' : '\xff');
        }
    return path;
}

std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return "qr_" + name;
}

// The code of `text`, drawn and read back.
void ExpectReadBack(const QrCode& code, const std::string& text) {
    ASSERT_TRUE(zbar_reader::Installed()) << zbar_reader::kMissing;
    const std::string picture = WritePicture(code, TestName());
    const std::optional<std::string> read = zbar_reader::Read(picture);
    ASSERT_TRUE(read) << "zbarimg found no code in " << picture << " (version " << code.version
                      << ", mask " << code.mask << ")";
    EXPECT_EQ(*read, text);
    // The picture stays for a person to look at only where it failed.
    if (*read == text) std::remove(picture.c_str());
}

struct Case {
    const char* name;
    std::string text;
    int version;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class QrReadBack : public ::testing::TestWithParam<Case> {};

TEST_P(QrReadBack, ReadsWhatWasEncoded) {
    const std::optional<QrCode> code = MakeQrCode(GetParam().text);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->version, GetParam().version);
    ExpectReadBack(*code, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QrReadBack,
    ::testing::Values(Case{"BoardAddress", "http://192.168.1.20:8765/", 2},
                      Case{"PlayerPage", "http://192.168.1.20:8765/hrac/Z", 3},
                      Case{"TwentySixLetters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2},
                      Case{"Version1", "http://a.cz/", 1},
                      Case{"Version5", "http://192.168.100.200:65535/" + Text(50), 5},
                      Case{"Version7", "http://[fe80::1234:5678:9abc:def0]:8765/" + Text(70), 7},
                      Case{"Version10", Text(200), 10},
                      Case{"BeyondAscii", "Hr\xc3\xa1\xc4\x8d \xc4\x8c", 1},
                      Case{"LargestVersion", Text(2331), 40}),
    [](const auto& info) { return std::string(info.param.name); });

class QrEveryVersion : public ::testing::TestWithParam<int> {};

TEST_P(QrEveryVersion, ReadsAtItsCapacity) {
    const std::string text = Text(static_cast<size_t>(QrByteCapacity(GetParam())));
    const std::optional<QrCode> code = MakeQrCode(text);
    ASSERT_TRUE(code);
    ASSERT_EQ(code->version, GetParam());
    ExpectReadBack(*code, text);
}

INSTANTIATE_TEST_SUITE_P(Versions, QrEveryVersion, ::testing::Range(1, kQrMaxVersion + 1));

class QrEveryMask : public ::testing::TestWithParam<int> {};

TEST_P(QrEveryMask, ReadsWithIt) {
    // Version 7, so that the mask is read over alignment patterns and next
    // to the version information.
    const std::string text = "http://192.168.1.20:8765/hrac/" + Text(80);
    const std::optional<QrCode> code = MakeQrCodeWithMask(text, GetParam());
    ASSERT_TRUE(code);
    ASSERT_EQ(code->version, 7);
    ExpectReadBack(*code, text);
}

INSTANTIATE_TEST_SUITE_P(Masks, QrEveryMask, ::testing::Range(0, 8));

}  // namespace
}  // namespace zuzhra
