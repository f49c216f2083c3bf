// The Windows layer's own behaviour, on real files in the Wine prefix the
// test run made: paths, attributes and times of copies, temporary files of
// killed writers, a full disk, and the user's regional settings.
#include "logic/backup.h"
#include "logic/keyboard_in_use.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"
#include "logic/settings_reader.h"

#include "logic/mivo_search.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "platform/search_environment.h"
#include "platform/user_locale.h"
#include "platform/win32/known_folders.h"
#include "platform/win32/long_path.h"
#include "platform/win32/virtual_store.h"
#include "platform/win32/wide.h"
#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>

namespace harimo::logic {
namespace {

using platform::Cp932;
using testing::PathOf;
using testing::ReadBytes;
using testing::Utf8Of;
using testing::WriteBytes;
namespace fs = std::filesystem;

TEST(Win32Paths, KeepTheBackslashAndBecomeUtf8) {
    EXPECT_EQ(platform::NativePath(Cp932("keys\\ひらがな１.cfg")), "keys\\ひらがな１.cfg");
    // "表" is 0x95 0x5C: its second byte is no separator.
    EXPECT_EQ(platform::NativePath("keys\\\x95\x5c.cfg"), "keys\\表.cfg");
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(PathOf(path).wstring().c_str()); }

void SetAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(PathOf(path).wstring().c_str(), attributes)) << path;
}

// As CopyFile does, a copy carries the variant's last write time; a folder
// is no file to copy.
TEST(Win32Copies, TakeAlongTheLastWriteTime) {
    testing::TTempFolder folder;
    const std::string source = folder / "変種.cfg", destination = folder / "使用中.cfg";
    WriteBytes(source, "variant");
    WriteBytes(destination, "old");
    {
        const HANDLE file =
            CreateFileW(PathOf(source).wstring().c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const FILETIME written{0x12345678, 0x01D00000};
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
        CloseHandle(file);
    }
    ASSERT_EQ(platform::CopyFileReplacing(source, destination), platform::kErrorSuccess);
    EXPECT_EQ(ReadBytes(destination), "variant");
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(PathOf(destination).wstring().c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, 0x01D00000u);
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, 0x12345678u);
    EXPECT_EQ(platform::CopyFileReplacing(folder.Utf8(), destination), platform::kErrorAccessDenied)
        << "a folder is no file to copy";
}

// The attributes a replaced file ends with: its own (hidden, system), never
// the variant's - a read-only variant made the file in use read-only, and
// every later installation of it failed -, and the archive mark that any
// file whose content changed gets. A new file gets normal attributes (and
// the archive mark). Wine shows every file with the archive mark, so each
// case has it.
struct TAttributesCase {
    const char* name;
    bool copy;                    // else written
    DWORD variant;                // the source's attributes (copies)
    std::optional<DWORD> before;  // the destination's; nothing: there is none yet
    DWORD after;
};
void PrintTo(const TAttributesCase& c, std::ostream* out) { *out << c.name; }

constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY, kHidden = FILE_ATTRIBUTE_HIDDEN, kSystem = FILE_ATTRIBUTE_SYSTEM,
                kArchive = FILE_ATTRIBUTE_ARCHIVE;

const TAttributesCase kAttributesCases[] = {
    {"CopyOfAReadOnlyVariant", true, kReadOnly | kArchive, kArchive, kArchive},
    {"NewCopyOfAReadOnlyVariant", true, kReadOnly | kArchive, std::nullopt, kArchive},
    {"CopyOfAHiddenVariant", true, kHidden | kArchive, kArchive, kArchive},
    {"CopyKeepsHiddenAndSystem", true, kReadOnly | kArchive, kHidden | kSystem | kArchive,
     kHidden | kSystem | kArchive},
    {"WriteKeepsHidden", false, kArchive, kHidden | kArchive, kHidden | kArchive},
    {"WriteKeepsSystem", false, kArchive, kSystem | kArchive, kSystem | kArchive},
    {"NewWrite", false, kArchive, std::nullopt, kArchive},
};

class Win32Attributes : public ::testing::TestWithParam<TAttributesCase> {};

TEST_P(Win32Attributes, AreTheDestinationsOwn) {
    const TAttributesCase& c = GetParam();
    constexpr DWORD kShown = kReadOnly | kHidden | kSystem | kArchive;
    testing::TTempFolder folder;
    const std::string source = folder / "keys/ひらがな１.cfg", destination = folder / "ひらがな.cfg";
    fs::create_directory(folder.path() / "keys");
    WriteBytes(source, "variant");
    if (c.before) {
        WriteBytes(destination, "old");
        SetAttributes(destination, *c.before);
    }
    SetAttributes(source, c.variant);
    // Wine keeps attributes other than read-only only where the file
    // system takes extended attributes: elsewhere a case cannot be made.
    if ((AttributesOf(source) & kShown) != c.variant ||
        (c.before && (AttributesOf(destination) & kShown) != *c.before)) {
        GTEST_SKIP() << "the file system here keeps no hidden or system attribute (variant " << AttributesOf(source)
                     << ", destination " << AttributesOf(destination) << ")";
    }
    const auto replace = [&] {
        return c.copy ? platform::CopyFileReplacing(source, destination)
                      : platform::WriteFileReplacing(destination, "new");
    };
    ASSERT_EQ(replace(), platform::kErrorSuccess);
    EXPECT_EQ(ReadBytes(destination), c.copy ? "variant" : "new");
    EXPECT_EQ(AttributesOf(destination) & kShown, c.after);
    EXPECT_EQ(replace(), platform::kErrorSuccess) << "replaced again";
    EXPECT_EQ(AttributesOf(destination) & kShown, c.after);
    EXPECT_EQ(testing::TemporaryFiles(folder.Utf8()), 0);
    SetAttributes(source, FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32Attributes, ::testing::ValuesIn(kAttributesCases),
                         [](const auto& row) { return std::string(row.param.name); });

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
// putting a Mivo folder on it (an old settings file and one variant). The
// backup that comes first cannot be made, so nothing is replaced.
// A program that holds settings.txt open without sharing it for reading:
// the pages start from the standard values and TabSheet5 says why, at once.
TEST(Win32HeldFile, IsReadAsIfAbsentWithTheReason) {
    testing::TTempFolder folder;
    WriteBytes(folder / "settings.txt", "TimerInterval = 9\r\n");
    const HANDLE held = CreateFileW(PathOf(folder / "settings.txt").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TSettingsRead read = ReadSettingsFile(folder.Utf8());
    CloseHandle(held);
    EXPECT_EQ(read.SourceText(), "settings.txt を読み取れませんでした（ほかのプログラムが使用中です）");
    EXPECT_EQ(read.answers.TimerInterval, "6");
}

TEST(Win32FullDisk, IsCode112AndKeepsTheOldFiles) {
    const char* drive = std::getenv("HARIMO_FULL_DRIVE");
    if (!drive || !*drive) GTEST_SKIP() << "no full drive: mounting one needs root (wine-run does it then)";
    const std::string mivo = std::string(drive) + "mivo";
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, mivo);
    EXPECT_EQ(result.status, TSettingsWriteResult::TStatus::NotBackedUp);
    EXPECT_EQ(result.kept.error, platform::kErrorDiskFull);
    EXPECT_TRUE(result.Message().ends_with("I/O エラー (112)")) << result.Message();
    EXPECT_EQ(ReadBytes(mivo + "\\settings.txt"), "old");

    TWizardAnswers none;
    none.HiraganaSet = none.LetterSet = TKeyboardSetChoice::ksNone;
    const TInstallResult installed = InstallKeyboardSets(none, mivo);
    EXPECT_EQ(installed.status, TInstallResult::TStatus::NotBackedUp);
    EXPECT_EQ(installed.kept.error, platform::kErrorDiskFull);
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
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, it->first, it->second.c_str());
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
    EXPECT_TRUE(
        std::regex_match(stamp, std::regex("#       更新日   \\d{4}\\.\\d{2}\\.\\d{2}   \\d{2}\\.\\d{2}\\.\\d{2}")))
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

// Paths of any length: the extended form, made whole since Windows passes it
// on unparsed.
struct TPathCase {
    const char* name;
    const wchar_t* path;
    const wchar_t* extended;
};

const TPathCase kPathCases[] = {
    {"Absolute", L"C:\\Mivo\\settings.txt", L"\\\\?\\C:\\Mivo\\settings.txt"},
    {"SlashesAsHarimoJoinsThem", L"C:\\Mivo/keys\\ひらがな１.cfg", L"\\\\?\\C:\\Mivo\\keys\\ひらがな１.cfg"},
    {"DotsResolved", L"C:\\a\\.\\b\\..\\Mivo\\\\settings.txt", L"\\\\?\\C:\\a\\Mivo\\settings.txt"},
    {"DotDotStopsAtTheRoot", L"C:\\..\\..\\Mivo", L"\\\\?\\C:\\Mivo"},
    {"TheRootAlone", L"D:\\", L"\\\\?\\D:\\"},
    {"Relative", L"keys\\Win操作.cfg", L"\\\\?\\Z:\\work\\keys\\Win操作.cfg"},
    {"RootedOnTheCurrentDrive", L"\\Mivo", L"\\\\?\\Z:\\Mivo"},
    {"AShare", L"\\\\server\\share\\Mivo\\..\\x", L"\\\\?\\UNC\\server\\share\\x"},
    {"ExtendedAlready", L"\\\\?\\C:\\a\\..\\b", L"\\\\?\\C:\\a\\..\\b"},
    {"ADevice", L"\\\\.\\COM1", L"\\\\.\\COM1"},
};

void PrintTo(const TPathCase& c, std::ostream* out) { *out << c.name; }

class Win32LongPaths : public ::testing::TestWithParam<TPathCase> {};

TEST_P(Win32LongPaths, AreMadeWhole) {
    EXPECT_EQ(platform::win32::ExtendedPath(GetParam().path, L"Z:\\work"), GetParam().extended);
    EXPECT_EQ(platform::win32::ExtendedPath(GetParam().path, L"\\\\?\\Z:\\work"), GetParam().extended)
        << "a current folder in the extended form";
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32LongPaths, ::testing::ValuesIn(kPathCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Where Windows keeps a virtualized program's copy of a file.
TEST(Win32VirtualStore, KeepsCopiesOfTheVirtualizedFoldersOnly) {
    const std::wstring store = L"C:\\Users\\先生\\AppData\\Local\\VirtualStore";
    const std::vector<std::wstring> virtualized = {L"C:\\Program Files", L"C:\\Program Files (x86)", L"C:\\Windows",
                                                   L"C:\\ProgramData"};
    const auto copy = [&](const wchar_t* path) {
        return platform::win32::VirtualStorePathOf(path, store, virtualized).value_or(L"none");
    };
    EXPECT_EQ(copy(L"C:\\Program Files (x86)\\Mivo\\settings.txt"),
              store + L"\\Program Files (x86)\\Mivo\\settings.txt");
    EXPECT_EQ(copy(L"\\\\?\\c:\\program files\\Mivo\\ひらがな.cfg"), store + L"\\program files\\Mivo\\ひらがな.cfg")
        << "extended, and another case";
    EXPECT_EQ(copy(L"C:\\ProgramData\\Mivo\\settings.txt"), store + L"\\ProgramData\\Mivo\\settings.txt");
    EXPECT_EQ(copy(L"C:\\Program Files Mivo\\settings.txt"), L"none") << "a folder that only begins alike";
    EXPECT_EQ(copy(L"C:\\Users\\先生\\Desktop\\Mivo\\settings.txt"), L"none");
    EXPECT_EQ(copy(L"\\\\server\\share\\Program Files\\Mivo\\settings.txt"), L"none");
    EXPECT_EQ(platform::win32::VirtualStorePathOf(L"C:\\Windows\\x", L"", virtualized), std::nullopt) << "no store";
}

// A Mivo folder in the prefix's Program Files (x86), with copies of some of
// its files in a VirtualStore: both finishing actions replace those copies
// with the same bytes, and make none that was not there.
class Win32VirtualStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path programs =
            fs::path(platform::win32::KnownFolder(platform::win32::TKnownFolder::ProgramFilesX86));
        ASSERT_FALSE(programs.empty());
        owner_ = programs / ("harimo-test-" + std::to_string(std::random_device{}()));
        mivo_ = owner_ / "Mivo";
        fs::create_directories(mivo_ / "keys");
        for (const char* name :
             {"ひらがな.cfg", "半角小文字.cfg", "半角大文字.cfg", "全角小文字.cfg", "全角大文字.cfg", "Win操作.cfg"}) {
            WriteBytes(Utf8Of(mivo_ / PathOf(name)), "old");
        }
        for (const char* name : {"ひらがな１.cfg", "半角小文字１.cfg", "半角大文字１.cfg", "全角小文字１.cfg",
                                 "全角大文字１.cfg", "Win操作.cfg"}) {
            WriteBytes(Utf8Of(mivo_ / "keys" / PathOf(name)), name);
        }
        store_ = store.path() / "VirtualStore";
        copies_ = store_ / fs::path(mivo_).relative_path();
        fs::create_directories(copies_);
        platform::win32::UseVirtualStore(store_.wstring());
    }
    void TearDown() override {
        platform::win32::UseVirtualStore(L"");  // the user's own again
        std::error_code ignored;
        fs::remove_all(owner_, ignored);
    }
    std::string Mivo() const { return Utf8Of(mivo_); }
    std::string Copy(const char* name) const { return Utf8Of(copies_ / PathOf(name)); }
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(copies_)) names.push_back(Utf8Of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TTempFolder store;
    fs::path owner_, mivo_, store_, copies_;
};

TEST_F(Win32VirtualStoreFiles, AreReplacedWithTheirFiles) {
    WriteBytes(Copy("settings.txt"), "old copy");
    WriteBytes(Copy("ひらがな.cfg"), "old copy");
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, Mivo()).Ok());
    EXPECT_EQ(ReadBytes(Copy("settings.txt")), ReadBytes(Utf8Of(mivo_ / "settings.txt")));
    const TInstallResult installed = InstallKeyboardSets(TWizardAnswers{}, Mivo());
    EXPECT_TRUE(installed.Ok()) << installed.Message();
    EXPECT_EQ(ReadBytes(Copy("ひらがな.cfg")), "ひらがな１.cfg");
    const std::vector<std::string> expected = {"settings.txt", "ひらがな.cfg"};
    EXPECT_EQ(Copies(), expected) << "no copy was made of a file that had none";
    EXPECT_EQ(testing::TemporaryFiles(Utf8Of(copies_)), 0);
}

// The VirtualStore's copy is what the keyboard program reads: it is kept
// in the backup beside its file, and put back where it was.
TEST_F(Win32VirtualStoreFiles, AreKeptInTheBackupAndPutBackThere) {
    WriteBytes(Utf8Of(mivo_ / "settings.txt"), "file");
    WriteBytes(Copy("settings.txt"), "old copy");
    const TSettingsWriteResult written = WriteSettingsFile(TWizardAnswers{}, Mivo());
    ASSERT_TRUE(written.Ok()) << written.Message();
    const TBackup& backup = *written.kept.backup;
    EXPECT_EQ(backup.files, (std::vector<TKeptFile>{{"settings.txt", false}, {"settings.txt", true}}));
    EXPECT_EQ(ReadBytes(backup.folder + "\\settings.txt"), "file");
    EXPECT_EQ(ReadBytes(backup.folder + "\\VirtualStore\\settings.txt"), "old copy");
    EXPECT_EQ(Copies(), std::vector<std::string>{"settings.txt"}) << "the backup made a copy of its own";

    ASSERT_TRUE(Restore(Mivo(), backup).Ok());
    EXPECT_EQ(ReadBytes(Utf8Of(mivo_ / "settings.txt")), "file");
    EXPECT_EQ(ReadBytes(Copy("settings.txt")), "old copy");
}

// Windows keeps the copy by the long names: a folder reached by its 8.3
// name (C:\PROGRA~2\...) has its copies replaced all the same.
TEST_F(Win32VirtualStoreFiles, AreFoundByTheLongNamesOfTheirFolder) {
    wchar_t shortName[MAX_PATH];
    const DWORD n = GetShortPathNameW(mivo_.wstring().c_str(), shortName, MAX_PATH);
    ASSERT_GT(n, 0u);
    ASSERT_NE(std::wstring(shortName, n), mivo_.wstring()) << "the file system gives no 8.3 names";
    WriteBytes(Copy("settings.txt"), "old copy");
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, Utf8Of(fs::path(std::wstring(shortName, n)))).Ok());
    EXPECT_EQ(ReadBytes(Copy("settings.txt")), ReadBytes(Utf8Of(mivo_ / "settings.txt")));
}

// A copy that cannot be replaced (read-only here) stops both before
// anything is written: the file and its copy stay as they were, in step,
// and no keyboard file is replaced either.
TEST_F(Win32VirtualStoreFiles, ACopyThatCannotBeReplacedKeepsBothAsTheyWere) {
    WriteBytes(Utf8Of(mivo_ / "settings.txt"), "old");
    WriteBytes(Copy("settings.txt"), "old copy");
    WriteBytes(Copy("ひらがな.cfg"), "old copy");
    testing::MakeReadOnly(Copy("settings.txt"));
    testing::MakeReadOnly(Copy("ひらがな.cfg"));
    EXPECT_EQ(WriteSettingsFile(TWizardAnswers{}, Mivo()).error, platform::kErrorAccessDenied);
    EXPECT_EQ(ReadBytes(Utf8Of(mivo_ / "settings.txt")), "old");
    EXPECT_EQ(ReadBytes(Copy("settings.txt")), "old copy");
    TWizardAnswers hiraganaOnly;
    hiraganaOnly.LetterSet = TKeyboardSetChoice::ksNone;
    WriteBytes(Utf8Of(mivo_ / PathOf("Win操作.cfg")), "old");
    const TInstallResult installed = InstallKeyboardSets(hiraganaOnly, Mivo());
    EXPECT_EQ(installed.status, TInstallResult::TStatus::Refused);
    ASSERT_EQ(installed.failures.size(), 1u);
    EXPECT_EQ(installed.failures[0].error, platform::kErrorAccessDenied);
    EXPECT_EQ(ReadBytes(Utf8Of(mivo_ / PathOf("ひらがな.cfg"))), "old");
    EXPECT_EQ(ReadBytes(Utf8Of(mivo_ / PathOf("Win操作.cfg"))), "old") << "half a set was installed";
    for (const char* name : {"settings.txt", "ひらがな.cfg"})
        SetFileAttributesW(PathOf(Copy(name)).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What a virtualized Mivo wrote last in the VirtualStore is what it reads:
// the pages start from the copy where it is the newer, from the file where
// that is, and from the copy alone where the file is missing.
TEST_F(Win32VirtualStoreFiles, TheNewerOfTheFileAndItsCopyIsReadBack) {
    const std::string file = Utf8Of(mivo_ / "settings.txt");
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    WriteBytes(file, "TimerInterval = 7\r\n");
    WriteBytes(Copy("settings.txt"), "TimerInterval = 11\r\n");
    fs::last_write_time(PathOf(file), anHourAgo);
    EXPECT_EQ(ReadSettingsFile(Mivo()).answers.TimerInterval, "11") << "the copy newer";
    fs::last_write_time(PathOf(file), fs::file_time_type::clock::now());
    fs::last_write_time(PathOf(Copy("settings.txt")), anHourAgo);
    EXPECT_EQ(ReadSettingsFile(Mivo()).answers.TimerInterval, "7") << "the file newer";
    fs::remove(PathOf(file));
    EXPECT_EQ(ReadSettingsFile(Mivo()).answers.TimerInterval, "11") << "the copy alone";
}

TEST_F(Win32VirtualStoreFiles, TheVariantInUseIsTheOneOfTheNewerCopy) {
    WriteBytes(Utf8Of(mivo_ / "keys" / PathOf("ひらがな２.cfg")), "ひらがな２.cfg");
    WriteBytes(Copy("ひらがな.cfg"), "ひらがな２.cfg");
    EXPECT_EQ(VariantInUse(Mivo(), TLayoutKeyboard::Hiragana), TKeyboardSetChoice::ksType2);
    fs::last_write_time(PathOf(Copy("ひらがな.cfg")), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(VariantInUse(Mivo(), TLayoutKeyboard::Hiragana), std::nullopt) << "the file in use holds \"old\"";
}

// A read-only variant makes neither the file in use nor the VirtualStore's
// copy read-only; the copy keeps its own attributes, as its file does.
TEST_F(Win32VirtualStoreFiles, KeepTheirOwnAttributesNotTheVariants) {
    WriteBytes(Copy("ひらがな.cfg"), "old copy");
    const std::string variant = Utf8Of(mivo_ / "keys" / PathOf("ひらがな１.cfg"));
    testing::MakeReadOnly(variant);
    SetAttributes(Copy("ひらがな.cfg"), kHidden | kArchive);
    const bool keepsHidden = (AttributesOf(Copy("ひらがな.cfg")) & kHidden) != 0;
    TWizardAnswers hiraganaOnly;
    hiraganaOnly.LetterSet = TKeyboardSetChoice::ksNone;
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("installation " + std::to_string(time));
        const TInstallResult installed = InstallKeyboardSets(hiraganaOnly, Mivo());
        EXPECT_TRUE(installed.Ok()) << installed.Message();
        EXPECT_EQ(AttributesOf(Utf8Of(mivo_ / PathOf("ひらがな.cfg"))) & kReadOnly, 0u);
        EXPECT_EQ(AttributesOf(Copy("ひらがな.cfg")) & kReadOnly, 0u);
        if (keepsHidden) {
            EXPECT_NE(AttributesOf(Copy("ひらがな.cfg")) & kHidden, 0u);
        }
    }
    EXPECT_EQ(ReadBytes(Copy("ひらがな.cfg")), "ひらがな１.cfg");
    SetAttributes(variant, FILE_ATTRIBUTE_NORMAL);
}

// The places of this (Wine's) Windows, and a Mivo put into one of them.
TEST(Win32Search, FindsMivoInTheProgramFolders) {
    const platform::TSearchEnvironment environment = platform::SearchEnvironment();
    const std::vector<std::string> programs = {
        platform::win32::Utf8(platform::win32::KnownFolder(platform::win32::TKnownFolder::ProgramFiles)),
        platform::win32::Utf8(platform::win32::KnownFolder(platform::win32::TKnownFolder::ProgramFilesX86))};
    EXPECT_EQ(environment.programFolders, programs);
    EXPECT_EQ(environment.userFolders.size(), 2u);
    const fs::path maker = fs::path(programs[1]) / ("harimo-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(maker / "Mivo" / "keys");
    const auto found = FindMivoFolders(environment);
    std::error_code ignored;
    fs::remove_all(maker, ignored);
    EXPECT_NE(std::find(found.begin(), found.end(), Utf8Of(maker / "Mivo")), found.end());
}

}  // namespace
}  // namespace harimo::logic
