#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "platform/os_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace harimo::platform {
namespace {

TEST(Cp932, RoundTripsTheTextsOfTheSettingsFile) {
    // Characters whose Windows mapping differs from plain Shift_JIS: the
    // full-width tilde and minus, and the backslash, which stays a backslash.
    const std::string text = "～－＼\\ひらがな（）　ｂ１";
    const TCp932Conversion converted = Utf8ToCp932(text);
    ASSERT_TRUE(converted.ok());
    EXPECT_EQ(converted.bytes,
              "\x81\x60\x81\x7c\x81\x5f\x5c\x82\xd0\x82\xe7\x82\xaa\x82\xc8\x81\x69\x81\x6a\x81\x40\x82\x82\x82\x50");
    EXPECT_EQ(Cp932ToUtf8(converted.bytes), text);
}

TEST(Cp932, ReportsTheFirstCharacterItCannotConvert) {
    const TCp932Conversion converted = Utf8ToCp932("abc한€😀");
    EXPECT_FALSE(converted.ok());
    EXPECT_EQ(converted.unconvertible, U'한');
    EXPECT_TRUE(converted.bytes.empty());
    EXPECT_EQ(Utf8ToCp932Lossy("a한b😀"), "a?b?");
}

TEST(Cp932, LongTextConvertsAcrossTheBufferBoundary) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "あ";
    EXPECT_EQ(Utf8ToCp932(text).bytes.size(), 4000u);
}

TEST(NativePath, DecodesBeforeReplacingTheSeparator) {
    // "表" is 0x95 0x5C: its second byte must not become a slash.
    EXPECT_EQ(NativePath("keys\\\x95\x5c.cfg"), "keys/表.cfg");
    EXPECT_EQ(NativePath(Cp932("keys\\ひらがな１.cfg")), "keys/ひらがな１.cfg");
}

TEST(ErrorCodeFromErrno, FollowsTheTable) {
    const std::pair<int, TErrorCode> table[] = {
        {EACCES, 5},         {EPERM, 5},    {EROFS, 5},    {EMFILE, 4}, {ENFILE, 4},  {ENOENT, 2},  {ENOTDIR, 3},
        {ENAMETOOLONG, 206}, {ENOSPC, 112}, {EDQUOT, 112}, {EIO, 1117}, {EFBIG, 223}, {EINVAL, 31}, {EXDEV, 31},
    };
    for (const auto& [errnoValue, code] : table) EXPECT_EQ(ErrorCodeFromErrno(errnoValue), code) << errnoValue;
}

}  // namespace
}  // namespace harimo::platform
