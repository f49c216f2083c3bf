// Code page 932 forms of the characters whose mapping is not the same
// everywhere. Both platforms agree on the full-width tilde and hyphen-minus;
// for their look-alikes they differ, each rightly for its own system:
// glibc's CP932 table maps the WAVE DASH, MINUS SIGN, ... onto the bytes
// of their full-width look-alikes (as JIS X 0208 would), which read back as
// those look-alikes; Windows has no
// code page 932 form for them once best fit is off and refuses them - which
// is what a Windows program reading the file would see.
#include "platform/cp932.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace harimo::platform {
namespace {

struct TForm {
    const char* name;
    const char* utf8;
    std::optional<std::string> linux_, windows;  // the bytes, or nothing when refused
    const char* readBack;                        // what the bytes read back as
};
void PrintTo(const TForm& row, std::ostream* out) { *out << row.name; }

const TForm kForms[] = {
    {"FullWidthTilde_FF5E", "～", "\x81\x60", "\x81\x60", "～"},
    {"FullWidthHyphenMinus_FF0D", "－", "\x81\x7c", "\x81\x7c", "－"},
    {"TrailByteIsABackslash", "表", "\x95\x5c", "\x95\x5c", "表"},
    {"NecExtension_2460", "①", "\x87\x40", "\x87\x40", "①"},
    {"WaveDash_301C", "〜", "\x81\x60", std::nullopt, "～"},
    {"MinusSign_2212", "−", "\x81\x7c", std::nullopt, "－"},
    {"DoubleVerticalLine_2016", "‖", "\x81\x61", std::nullopt, "∥"},
    {"EmDash_2014", "—", "\x81\x5c", std::nullopt, "―"},
    {"CentSign_00A2", "¢", "\x81\x91", std::nullopt, "￠"},
    {"Emoji_1F600", "😀", std::nullopt, std::nullopt, nullptr},
};

char32_t Decoded(const char* utf8) {
    std::size_t length = 0;
    return DecodeUtf8(utf8, length).value_or(0);
}

class Cp932Forms : public ::testing::TestWithParam<TForm> {};

TEST_P(Cp932Forms, AreThoseOfThePlatform) {
#ifdef _WIN32
    const std::optional<std::string>& expected = GetParam().windows;
#else
    const std::optional<std::string>& expected = GetParam().linux_;
#endif
    const TCp932Conversion converted = Utf8ToCp932(std::string("a") + GetParam().utf8 + "b");
    if (expected) {
        EXPECT_TRUE(converted.ok());
        EXPECT_EQ(converted.bytes, "a" + *expected + "b");
        EXPECT_EQ(Cp932ToUtf8(converted.bytes), std::string("a") + GetParam().readBack + "b");
    } else {
        ASSERT_TRUE(converted.unconvertible);
        EXPECT_EQ(*converted.unconvertible, Decoded(GetParam().utf8)) << "the refusal names the character itself";
        EXPECT_TRUE(converted.bytes.empty());
        EXPECT_EQ(Utf8ToCp932Lossy(std::string("a") + GetParam().utf8 + "b"), "a?b");
    }
}

INSTANTIATE_TEST_SUITE_P(Cp932, Cp932Forms, ::testing::ValuesIn(kForms),
                         [](const auto& row) { return std::string(row.param.name); });

// Invalid input on both sides: malformed UTF-8 is reported as such, an
// invalid code page 932 sequence reads as U+FFFD with its valid trail byte
// read again.
TEST(Cp932, InvalidInputIsReportedTheSameWayOnEveryPlatform) {
    EXPECT_TRUE(Utf8ToCp932("6\xff").invalidInput);
    EXPECT_TRUE(Utf8ToCp932("\xed\xa0\x80").invalidInput);
    EXPECT_EQ(Cp932ToUtf8("\x82"
                          "A"),
              "\xEF\xBF\xBD"
              "A");
    EXPECT_EQ(Cp932ToUtf8("\x82"), "\xEF\xBF\xBD");
    EXPECT_EQ(Cp932ToUtf8("\x82\xa0"), "あ");
}

}  // namespace
}  // namespace harimo::platform
