// The Windows layer's own behaviour, on real files in the Wine prefix the
// test run made: paths, attributes and times of copies, temporary files of
// killed writers, a full disk, and the user's regional settings.
#include "keyboard_sets.h"
#include "settings_file.h"

#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "platform/user_locale.h"
#include "settings_checks.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace harimo {
namespace {

using platform::Cp932;
using testing::PathOf;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

TEST(Win32Paths, KeepTheBackslashAndBecomeUtf8) {
    EXPECT_EQ(platform::NativePath(Cp932("keys\\ひらがな１.cfg")), "keys\\ひらがな１.cfg");
    // "表" is 0x95 0x5C: its second byte is no separator.
    EXPECT_EQ(platform::NativePath("keys\\\x95\x5c.cfg"), "keys\\表.cfg");
}

// As CopyFile does, a copy carries the source's attributes and last write
// time; a destination that is now read-only is then refused next time.
TEST(Win32Copies, TakeAlongAttributesAndLastWriteTime) {
    testing::TTempFolder folder;
    const std::string source = folder / "変種.cfg", destination = folder / "使用中.cfg";
    WriteBytes(source, "variant");
    WriteBytes(destination, "old");
    const std::wstring wideSource = PathOf(source).wstring();
    {
        const HANDLE file = CreateFileW(wideSource.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const FILETIME written{0x12345678, 0x01D00000};
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
        CloseHandle(file);
    }
    // Only the read-only attribute: Wine keeps the others only where the file
    // system takes extended attributes.
    ASSERT_TRUE(SetFileAttributesW(wideSource.c_str(), FILE_ATTRIBUTE_READONLY));

    ASSERT_EQ(platform::CopyFileReplacing(source, destination), platform::kErrorSuccess);
    EXPECT_EQ(ReadBytes(destination), "variant");
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(PathOf(destination).wstring().c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, 0x01D00000u);
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, 0x12345678u);

    EXPECT_EQ(platform::CopyFileReplacing(source, destination), platform::kErrorAccessDenied);
    EXPECT_EQ(platform::CopyFileReplacing(folder.Utf8(), destination), platform::kErrorAccessDenied)
        << "a folder is no file to copy";
}

// A writer killed between creating its temporary file and moving it leaves
// it behind; the next write removes it. A temporary file that a running
// writer holds open stays.
TEST(Win32TemporaryFiles, OfAKilledWriterAreRemovedByTheNextWrite) {
    testing::TTempFolder folder;
    const std::string stale = folder / (std::string(platform::kTemporaryPrefix) + "settings.txt-4242-1-1");
    const std::string running = folder / (std::string(platform::kTemporaryPrefix) + "settings.txt-4343-1-1");
    WriteBytes(stale, "half");
    WriteBytes(running, "half");
    {
        const testing::THeldLock writer(running, testing::THeldLock::TKind::Flock);
        ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.Utf8()).Ok());
        EXPECT_FALSE(fs::exists(PathOf(stale)));
        EXPECT_TRUE(fs::exists(PathOf(running)));
    }
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.Utf8()).Ok());
    EXPECT_EQ(testing::TemporaryFiles(folder.Utf8()), 0);
    EXPECT_EQ(testing::SettingsTextProblem(ReadBytes(folder / kSettingsFileName)), "");
}

// A real full disk: drive T: is a small tmpfs that wine-run filled, after
// putting a Mivo folder on it (an old settings file and one variant).
TEST(Win32FullDisk, IsCode112AndKeepsTheOldFiles) {
    const char* drive = std::getenv("HARIMO_FULL_DRIVE");
    if (!drive || !*drive) GTEST_SKIP() << "no full drive: mounting one needs root (wine-run does it then)";
    const std::string mivo = std::string(drive) + "mivo";
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, mivo);
    EXPECT_EQ(result.Error, platform::kErrorDiskFull);
    EXPECT_EQ(result.Message(), "I/O エラー (112)");
    EXPECT_EQ(ReadBytes(mivo + "\\settings.txt"), "old");

    TWizardAnswers none;
    none.HiraganaSet = none.LetterSet = TKeyboardSetChoice::ksNone;
    const auto outcomes = InstallKeyboardSets(none, mivo);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Error, platform::kErrorDiskFull);
    EXPECT_EQ(ReadBytes(mivo + "\\Win操作.cfg"), "old");
    EXPECT_EQ(testing::TemporaryFiles(mivo), 0);
}

// The user's regional settings, changed the way the control panel changes
// them, and put back afterwards.
class UserSettings : public ::testing::Test {
protected:
    void Set(LCTYPE type, const wchar_t* value) {
        wchar_t old[128];
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old, 128), 0);
        saved_.push_back({type, old});
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value));
    }
    void TearDown() override {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) SetLocaleInfoW(LOCALE_USER_DEFAULT, it->first, it->second.c_str());
    }

private:
    std::vector<std::pair<LCTYPE, std::wstring>> saved_;
};

platform::TTimeConventions Conventions(const char* separator, bool zero, bool twelve, bool first, const char* am = "",
                                       const char* pm = "") {
    platform::TTimeConventions c;
    c.separator = separator;
    c.hourLeadingZero = zero;
    c.twelveHour = twelve;
    c.amDesignator = am;
    c.pmDesignator = pm;
    c.designatorFirst = first;
    return c;
}

TEST_F(UserSettings, TimeConventionsOfTheLocalesAndOfTheUsersOwnFormat) {
    EXPECT_EQ(platform::UserTimeLocale(), "");
    EXPECT_EQ(platform::TimeConventionsOf("ja-JP"), Conventions(":", false, false, false));
    EXPECT_EQ(platform::TimeConventionsOf("en-US"), Conventions(":", false, true, false, "AM", "PM"));
    EXPECT_EQ(platform::TimeConventionsOf(""), Conventions(":", false, false, false)) << "the user's locale is ja-JP";
    Set(LOCALE_STIMEFORMAT, L"tt hh:mm:ss");
    Set(LOCALE_S1159, L"午前");
    Set(LOCALE_S2359, L"午後");
    EXPECT_EQ(platform::TimeConventionsOf(""), Conventions(":", true, true, true, "午前", "午後"));
    Set(LOCALE_STIMEFORMAT, L"HH'h'mm'm'ss");
    EXPECT_EQ(platform::TimeConventionsOf(""), Conventions("h", true, false, false));
}

TEST_F(UserSettings, SettingsFileIsStampedInTheUsersOwnFormats) {
    Set(LOCALE_SSHORTDATE, L"yyyy.MM.dd");
    Set(LOCALE_STIMEFORMAT, L"HH.mm.ss");
    testing::TTempFolder folder;
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.Utf8()).Ok());
    const std::string text = ReadBytes(folder / kSettingsFileName);
    const auto start = text.find("\r\n") + 2;
    const std::string stamp = platform::Cp932ToUtf8(text.substr(start, text.find("\r\n", start) - start));
    EXPECT_TRUE(std::regex_match(stamp, std::regex("#       更新日   \\d{4}\\.\\d{2}\\.\\d{2}   \\d{2}\\.\\d{2}\\.\\d{2}")))
        << stamp;
}

TEST(UserLocale, ShortDatesOfNamedLocales) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string year = std::to_string(now.wYear);
    EXPECT_TRUE(std::regex_match(platform::ReadClock("ja-JP").shortDate, std::regex(year + "/\\d{2}/\\d{2}")))
        << platform::ReadClock("ja-JP").shortDate;
    EXPECT_TRUE(std::regex_match(platform::ReadClock("en-US").shortDate, std::regex("\\d{1,2}/\\d{1,2}/" + year)))
        << platform::ReadClock("en-US").shortDate;
}

}  // namespace
}  // namespace harimo
