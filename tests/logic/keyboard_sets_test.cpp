#include "logic/keyboard_sets.h"

#include "logic/backup.h"

#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace harimo::logic {

namespace {

using enum TKeyboardSetChoice;
using platform::Cp932;
using testing::PathOf;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The exact bytes of one plan entry: full-width digits, backslash separator.
TEST(KeyboardSets, PlannedPathsAreCodePage932Bytes) {
    const auto plan = PlanKeyboardCopies(ksType3, ksNone);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].source, "keys\\\x82\xd0\x82\xe7\x82\xaa\x82\xc8\x82\x52.cfg");
    EXPECT_EQ(plan[0].destination, "\x82\xd0\x82\xe7\x82\xaa\x82\xc8.cfg");
    EXPECT_EQ(plan[1].source, "keys\\Win\x91\x80\x8d\xec.cfg");
}

class KeyboardInstall : public ::testing::Test {
protected:
    void MakeMivoFolder() { testing::MakeMivoFolder(folder); }

    std::string Content(const std::string& name) const { return ReadBytes(folder / name); }

    static TWizardAnswers Choose(TKeyboardSetChoice hiragana, TKeyboardSetChoice letter) {
        TWizardAnswers answers;
        answers.HiraganaSet = hiragana;
        answers.LetterSet = letter;
        return answers;
    }

    // Each failed copy's file in use and error.
    static std::vector<std::pair<std::string, platform::TErrorCode>> Failures(const TInstallResult& result) {
        std::vector<std::pair<std::string, platform::TErrorCode>> failures;
        for (const auto& o : result.failures) failures.emplace_back(platform::Cp932ToUtf8(o.copy.destination), o.error);
        return failures;
    }

    // Every file in use still holds "old".
    void ExpectNothingReplaced() const {
        for (const TLayoutFile& file : kLayoutFiles) EXPECT_EQ(Content(InUseName(file)), "old") << file.name;
        EXPECT_FALSE(fs::exists(folder.path() / PathOf(kBackupFolderName))) << "a backup for nothing replaced";
    }

    testing::TTempFolder folder;
};

// The variant's modification time goes along, as Windows' CopyFile takes
// it; its mode does not (replaced_file_test.cpp has what a file keeps).
TEST_F(KeyboardInstall, TakesAlongTheModificationTimeButNotTheMode) {
    MakeMivoFolder();
    const std::string source = folder / "keys/Win操作.cfg", destination = folder / "Win操作.cfg";
    ASSERT_EQ(chmod(source.c_str(), 0400), 0);
    ASSERT_EQ(chmod(destination.c_str(), 0640), 0);
    const timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
    utimensat(AT_FDCWD, source.c_str(), times, 0);
    InstallKeyboardSets(Choose(ksNone, ksNone), folder.path());
    struct stat st {};
    ASSERT_EQ(stat(destination.c_str(), &st), 0);
    EXPECT_EQ(Content("Win操作.cfg"), "Win操作.cfg");
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
}

// What is not a regular file in keys is refused before anything is
// replaced: a named pipe would otherwise hold the copy until some writer
// came along, and half a new set of keyboards is no set.
TEST_F(KeyboardInstall, RefusesANamedPipeOrAFolderInKeysAndReplacesNothing) {
    MakeMivoFolder();
    const std::string pipe = folder / "keys/ひらがな１.cfg";
    fs::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    fs::remove(folder.path() / "keys/半角小文字１.cfg");
    fs::create_directory(folder.path() / "keys/半角小文字１.cfg");
    const TInstallResult result = InstallKeyboardSets(Choose(ksType1, ksType1), folder.path());
    EXPECT_EQ(result.status, TInstallResult::TStatus::Refused);
    EXPECT_EQ(Failures(result), (decltype(Failures(result)){{"ひらがな.cfg", 5}, {"半角小文字.cfg", 5}}));
    ExpectNothingReplaced();
}

// A variant missing (or a file in use that may not be replaced) stops the
// whole set before the first file is replaced, and the box says so, naming
// the sources as the system writes paths.
TEST_F(KeyboardInstall, AMissingVariantOrAReadOnlyFileInUseReplacesNothing) {
    MakeMivoFolder();
    fs::remove(folder.path() / "keys/全角大文字２.cfg");
    testing::MakeReadOnly(folder / "Win操作.cfg");
    const TInstallResult result = InstallKeyboardSets(Choose(ksType2, ksType2), folder.path());
    EXPECT_EQ(result.status, TInstallResult::TStatus::Refused);
    const std::string keys = std::string("keys") + platform::kFolderSeparator;
    EXPECT_EQ(result.Message(),
              "次のキーボードファイルをインストールできませんでした。\n"
              "・全角大文字.cfg（" +
                  keys +
                  "全角大文字２.cfg から）：ファイルが見つかりません.\n"
                  "・Win操作.cfg（" +
                  keys +
                  "Win操作.cfg から）：ファイルへのアクセスが拒否されました.\n\n"
                  "キーボードファイルは元のままで、何も変更していません。\n\n"
                  "原因を取り除いてから、もう一度「決定」を押してください。");
    ExpectNothingReplaced();
}

}  // namespace
}  // namespace harimo::logic
