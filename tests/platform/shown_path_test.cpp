// A path as it is shown: valid UTF-8 as it is, each byte that is no part of
// valid UTF-8 as U+FFFD, as a file manager shows a Linux name.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace harimo::platform {
namespace {

struct TShownCase {
    const char* name;
    std::string path;
    const char* shown;
};
void PrintTo(const TShownCase& c, std::ostream* out) { *out << c.name; }

const TShownCase kCases[] = {
    {"Utf8AsItIs", "/home/先生/Mivo 2/ひらがな.cfg", "/home/先生/Mivo 2/ひらがな.cfg"},
    // 「ミーボ」 in code page 932: each lead byte is no UTF-8, and each
    // second byte is ASCII ("~", "[", "{"), which stays.
    {"Cp932Name", "/tmp/\x83\x7e\x81\x5b\x83\x7b", "/tmp/\uFFFD~\uFFFD[\uFFFD{"},
    // 「表」 is 0x95 0x5C: its second byte is the backslash.
    {"Cp932SecondByteBackslash", "\x95\x5c", "\uFFFD\\"},
    {"ACharacterCutShortIsOneMarkPerByte", "a\xe3\x81", "a\uFFFD\uFFFD"},
    {"ACharacterAfterACutOneStays", "\xe3\xe3\x81\x82", "\uFFFDあ"},
    {"OverlongForm", "\xc0\xaf", "\uFFFD\uFFFD"},
    {"EncodedSurrogate", "\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"Empty", "", ""},
};

class ShownPaths : public ::testing::TestWithParam<TShownCase> {};

TEST_P(ShownPaths, AreWhatAFileManagerShows) { EXPECT_EQ(ShownPath(GetParam().path), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Utf8, ShownPaths, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::platform
