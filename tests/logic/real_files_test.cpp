// The two finishing actions on real files, one table for every platform:
// the settings file's bytes, every copy plan with its code page 932 names,
// and each way a file can stand in the way, with the text the error box
// shows and the old file kept. Linux and Windows build the same cases; only
// how a file is made read-only or held differs (temp_folder.h).
#include "logic/error_messages.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"

#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

namespace harimo::logic {

void PrintTo(TKeyboardSetChoice choice, std::ostream* out) {
    if (choice == TKeyboardSetChoice::ksNone)
        *out << "ksNone";
    else
        *out << "ksType" << static_cast<int>(choice) + 1;
}

namespace {

using enum TKeyboardSetChoice;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

const char* const kLayouts[] = {"ひらがな", "半角小文字", "半角大文字", "全角小文字", "全角大文字"};
const char* const kLetters[] = {"半角小文字", "半角大文字", "全角小文字", "全角大文字"};
const char* const kDigits[] = {"１", "２", "３", "４"};

// A Mivo folder: every layout in use holds "old", every variant in keys
// holds its own name (testing::MakeMivoFolder).
class MivoFolder : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        setenv("LC_ALL", "ja_JP.UTF-8", 1);  // on Windows the user's settings are ja-JP
#endif
        testing::MakeMivoFolder(folder);
    }
#ifndef _WIN32
    void TearDown() override { unsetenv("LC_ALL"); }
#endif

    std::string Content(const std::string& name) const { return ReadBytes(folder / name); }

    void ExpectNoTemporaryFile() const {
        for (const std::string& name : folder.Entries()) {
            EXPECT_FALSE(name.starts_with(platform::kTemporaryPrefix)) << "left behind: " << name;
        }
    }

    static TWizardAnswers Choose(TKeyboardSetChoice hiragana, TKeyboardSetChoice letter) {
        TWizardAnswers answers;
        answers.HiraganaSet = hiragana;
        answers.LetterSet = letter;
        return answers;
    }

    testing::TTempFolder folder;
};

// The written file is the defaults' text with the current time stamp.
TEST_F(MivoFolder, SettingsFileHasTheExpectedBytesAndATimeStampInTheUsersFormat) {
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder.Utf8());
    ASSERT_TRUE(result.Ok()) << result.Message();
    const std::string written = Content(kSettingsFileName);
    const std::string expected = ReadBytes(testing::FixturePath("settings-defaults.txt"));
    const auto secondLine = [](const std::string& text) {
        const auto start = text.find("\r\n") + 2;
        return std::pair{start, text.find("\r\n", start)};
    };
    const auto [ws, we] = secondLine(written);
    const auto [es, ee] = secondLine(expected);
    EXPECT_EQ(written.substr(0, ws) + written.substr(we), expected.substr(0, es) + expected.substr(ee));
    const std::string stamp = platform::Cp932ToUtf8(written.substr(ws, we - ws));
    EXPECT_TRUE(std::regex_match(stamp, std::regex("#       更新日   \\d{4}/\\d{2}/\\d{2}   \\d{1,2}:\\d{2}:\\d{2}")))
        << stamp;
    ExpectNoTemporaryFile();
}

TEST_F(MivoFolder, SettingsFileReplacesALongerOne) {
    WriteBytes(folder / kSettingsFileName, std::string(10000, '@'));
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.Utf8()).Ok());
    EXPECT_EQ(testing::SettingsTextProblem(Content(kSettingsFileName)), "");
    ExpectNoTemporaryFile();
}

TFileCopy Copy(const std::string& source, const std::string& destination) {
    return {platform::Cp932(source), platform::Cp932(destination)};
}

// The plan, written out independently of how PlanKeyboardCopies builds it:
// the hiragana variant, the four letter variants in their order, the window
// keyboard always; code page 932 names with a backslash.
std::vector<TFileCopy> ExpectedPlan(TKeyboardSetChoice hiragana, TKeyboardSetChoice letter) {
    std::vector<TFileCopy> plan;
    if (hiragana != ksNone)
        plan.push_back(
            Copy("keys\\ひらがな" + std::string(kDigits[static_cast<int>(hiragana)]) + ".cfg", "ひらがな.cfg"));
    if (letter != ksNone) {
        for (const char* base : kLetters)
            plan.push_back(Copy("keys\\" + std::string(base) + kDigits[static_cast<int>(letter)] + ".cfg",
                                std::string(base) + ".cfg"));
    }
    plan.push_back(Copy("keys\\Win操作.cfg", "Win操作.cfg"));
    return plan;
}

// Every one of the 25 answers, planned and then on real files: the hiragana
// file of the first, the letter files of the second, the window keyboard
// always.
class EveryCopyPlan : public MivoFolder,
                      public ::testing::WithParamInterface<std::tuple<TKeyboardSetChoice, TKeyboardSetChoice>> {};

TEST_P(EveryCopyPlan, InstallsTheChosenVariantsAndLeavesTheRest) {
    const auto [hiragana, letter] = GetParam();
    EXPECT_EQ(PlanKeyboardCopies(hiragana, letter), ExpectedPlan(hiragana, letter));
    const TInstallResult result = InstallKeyboardSets(Choose(hiragana, letter), folder.Utf8());
    EXPECT_TRUE(result.Ok()) << result.Message();
    const auto variant = [](const char* base, TKeyboardSetChoice c) {
        return std::string(base) + kDigits[static_cast<int>(c)] + ".cfg";
    };
    EXPECT_EQ(Content("ひらがな.cfg"), hiragana == ksNone ? "old" : variant("ひらがな", hiragana));
    for (const char* base : kLetters) {
        EXPECT_EQ(Content(std::string(base) + ".cfg"), letter == ksNone ? "old" : variant(base, letter)) << base;
    }
    EXPECT_EQ(Content("Win操作.cfg"), "Win操作.cfg");
    ExpectNoTemporaryFile();
}

const TKeyboardSetChoice kChoices[] = {ksType1, ksType2, ksType3, ksType4, ksNone};

INSTANTIATE_TEST_SUITE_P(RealFiles, EveryCopyPlan,
                         ::testing::Combine(::testing::ValuesIn(kChoices), ::testing::ValuesIn(kChoices)),
                         [](const auto& row) {
                             const auto n = [](TKeyboardSetChoice c) {
                                 return c == ksNone ? std::string("None")
                                                    : "Type" + std::to_string(static_cast<int>(c) + 1);
                             };
                             return "Hiragana" + n(std::get<0>(row.param)) + "_Letter" + n(std::get<1>(row.param));
                         });

// What stands in the way, and what the user is told.
struct TBlocked {
    const char* name;
    enum { ReadOnly, Held, Removed, None } block;
    const char* file;  // the file blocked or removed, in the Mivo folder
    bool settings;     // the settings file is written; else the default keyboards installed
    platform::TErrorCode code;
    const char* message;
};
void PrintTo(const TBlocked& row, std::ostream* out) { *out << row.name; }

const TBlocked kBlocked[] = {
    {"SettingsReadOnly", TBlocked::ReadOnly, "settings.txt", true, 5, "ファイルへのアクセスが拒否されました."},
    {"SettingsHeldByAnotherProgram", TBlocked::Held, "settings.txt", true, 32, "I/O エラー (32)"},
    {"LayoutReadOnly", TBlocked::ReadOnly, "半角大文字.cfg", false, 5, "ファイルへのアクセスが拒否されました."},
    {"LayoutHeldByAnotherProgram", TBlocked::Held, "全角小文字.cfg", false, 32, "I/O エラー (32)"},
    {"VariantMissing", TBlocked::Removed, "keys/半角大文字１.cfg", false, 2, "ファイルが見つかりません."},
};

class BlockedFile : public MivoFolder, public ::testing::WithParamInterface<TBlocked> {};

TEST_P(BlockedFile, IsReportedWithItsTextAndLeftAsItWas) {
    const TBlocked& c = GetParam();
    const std::string old = "TimerInterval = 9\r\n";
    WriteBytes(folder / kSettingsFileName, old);
    const std::string path = folder / c.file;
    std::optional<testing::THeldLock> held;
    if (c.block == TBlocked::ReadOnly) testing::MakeReadOnly(path);
    if (c.block == TBlocked::Held) held.emplace(path, testing::THeldLock::TKind::Flock);
    if (c.block == TBlocked::Removed) fs::remove(testing::PathOf(path));

    if (c.settings) {
        const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder.Utf8());
        EXPECT_EQ(result.status, TSettingsWriteResult::TStatus::Failed);
        EXPECT_EQ(result.error, c.code);
        EXPECT_EQ(result.Message(), c.message);
        EXPECT_EQ(Content(kSettingsFileName), old);
    } else {
        // One file in the way stops them all: none is replaced.
        const TInstallResult result = InstallKeyboardSets(Choose(ksType1, ksType1), folder.Utf8());
        EXPECT_EQ(result.status, TInstallResult::TStatus::Refused);
        ASSERT_EQ(result.failures.size(), 1u);
        const TCopyOutcome& outcome = result.failures.front();
        std::string file = c.file;  // as the plan writes it: a backslash between folders
        std::replace(file.begin(), file.end(), '/', '\\');
        EXPECT_TRUE(file == platform::Cp932ToUtf8(outcome.copy.destination) ||
                    file == platform::Cp932ToUtf8(outcome.copy.source));
        EXPECT_EQ(outcome.error, c.code);
        EXPECT_NE(result.Message().find(c.message), std::string::npos) << result.Message();
        for (const char* base : kLayouts) EXPECT_EQ(Content(std::string(base) + ".cfg"), "old") << base;
        EXPECT_EQ(Content("Win操作.cfg"), "old");
    }
    held.reset();
    ExpectNoTemporaryFile();
}

INSTANTIATE_TEST_SUITE_P(RealFiles, BlockedFile, ::testing::ValuesIn(kBlocked),
                         [](const auto& row) { return std::string(row.param.name); });

// Missing folders are code 3: the settings file's own folder, or keys.
TEST_F(MivoFolder, MissingFoldersAreReportedAsInvalidNames) {
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder / "gone");
    EXPECT_EQ(result.error, platform::kErrorPathNotFound);
    EXPECT_EQ(result.Message(), "不正なファイル名です.");

    fs::remove_all(folder.path() / "keys");
    const TInstallResult installed = InstallKeyboardSets(Choose(ksType1, ksType1), folder.Utf8());
    EXPECT_EQ(installed.failures.size(), 6u);
    for (const TCopyOutcome& outcome : installed.failures) EXPECT_EQ(outcome.error, platform::kErrorPathNotFound);
    for (const char* base : kLayouts) EXPECT_EQ(Content(std::string(base) + ".cfg"), "old");
    EXPECT_EQ(Content("Win操作.cfg"), "old");
}

}  // namespace
}  // namespace harimo::logic
