// The backups of what Harimo replaces, on real files in a temporary folder:
// what a backup holds, its names, how many are kept and which are
// complete, and putting one back.
#include "logic/backup.h"

#include "logic/keyboard_sets.h"
#include "logic/mivo_folder.h"
#include "logic/settings_file.h"
#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace harimo::logic {
namespace {

using platform::TLocalTime;
using testing::PathOf;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

constexpr TLocalTime kMorning{2026, 12, 17, 9, 30, 5};

// The files of a backup, by name, with their content.
std::map<std::string, std::string> Held(const TBackup& backup) {
    std::map<std::string, std::string> files;
    for (const TKeptFile& file : backup.files)
        files[(file.virtualStore ? "VirtualStore/" : "") + file.name] = ReadBytes(KeptPathOf(backup, file));
    return files;
}

class Backups : public ::testing::Test {
protected:
    std::string Mivo() const { return folder.Utf8(); }
    std::string AllBackups() const { return BackupsFolderOf(Mivo()); }
    std::vector<std::string> Entries(const std::string& path) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(PathOf(path)))
            names.push_back(testing::Utf8Of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    TBackupResult Keep(std::vector<std::string> names, const TLocalTime& at = kMorning) {
        return BackUp(Mivo(), names, at);
    }

    TTempFolder folder;
};

TEST(BackupNames, SortByTimeAndAreReadBackAsWritten) {
    struct TRow {
        TBackupName name;
        const char* folder;
    };
    const TRow rows[] = {
        {{kMorning, 1}, "2026-12-17_093005"},
        {{kMorning, 2}, "2026-12-17_093005_02"},
        {{kMorning, 100}, "2026-12-17_093005_100"},
        {{{2027, 1, 2, 23, 4, 59}, 1}, "2027-01-02_230459"},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(FolderNameOf(row.name), row.folder);
        EXPECT_EQ(ParseFolderName(row.folder), row.name) << row.folder;
    }
    // Only Harimo's own naming: anything else in the folder is not a backup.
    for (const char* other :
         {"2026-12-17_093005_01", "2026-12-17_093005_", "2026-12-17_093005_002", "2026-13-17_093005",
          "2026-12-17 093005", "2026-12-17_0930", "メモ", "2026-12-17_093005x"}) {
        EXPECT_EQ(ParseFolderName(other), std::nullopt) << other;
    }
}

// Two writes of the settings file: the first one's file is in the second
// one's backup, byte for byte; the first write had nothing to keep.
TEST_F(Backups, TheSettingsFileReplacedIsInTheNextWritesBackup) {
#ifndef _WIN32
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
#endif
    TWizardAnswers first, second;
    first.TimerInterval = "7";
    second.TimerInterval = "12";
    ASSERT_TRUE(WriteSettingsFile(first, Mivo()).Ok());
    EXPECT_TRUE(ListBackups(Mivo()).empty()) << "a file that was not there is not invented";
    const std::string written = ReadBytes(folder / kSettingsFileName);
    const TSettingsWriteResult result = WriteSettingsFile(second, Mivo());
    ASSERT_TRUE(result.Ok()) << result.Message();
    const auto backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Held(backups.front()), (std::map<std::string, std::string>{{"settings.txt", written}}));
    EXPECT_EQ(backups.front().folder, result.Backup.backup->folder);
#ifndef _WIN32
    unsetenv("LC_ALL");
#endif
}

// The keyboard path keeps exactly the files its plan overwrites: not the
// letter files when no letter keyboard is chosen, not a file that was absent.
TEST_F(Backups, AnInstallKeepsExactlyTheFilesItOverwrites) {
    testing::MakeMivoFolder(folder);
    fs::remove(PathOf(folder / "ひらがな.cfg"));
    WriteBytes(folder / "Win操作.cfg", "window as it was");
    TWizardAnswers answers;
    answers.LetterSet = TKeyboardSetChoice::ksNone;
    const TInstallResult result = InstallKeyboardSets(answers, Mivo());
    ASSERT_TRUE(result.Ok()) << result.Message();
    const auto backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Held(backups.front()), (std::map<std::string, std::string>{{"Win操作.cfg", "window as it was"}}));
    EXPECT_EQ(Entries(backups.front().folder), (std::vector<std::string>{"Win操作.cfg", kBackupListName}));
}

// Twenty are kept; the oldest of Harimo's own goes, and nothing else in the
// folder of backups is touched, not even a file in one of Harimo's folders.
TEST_F(Backups, TheNewestTwentyAreKeptAndNothingForeignIsRemoved) {
    WriteBytes(folder / kSettingsFileName, "settings");
    fs::create_directories(PathOf(AllBackups() + "/メモ"));
    WriteBytes(AllBackups() + "/メモ/memo.txt", "mine");
    WriteBytes(AllBackups() + "/readme.txt", "mine");
    std::string oldest;
    for (int i = 0; i < 21; ++i) {
        const TBackupResult result = Keep({kSettingsFileName}, {2026, 12, 1 + i, 8, 0, 0});
        ASSERT_TRUE(result.Ok());
        if (i == 0) {
            oldest = result.backup->folder;
            WriteBytes(oldest + "/note.txt", "the user's");
        }
    }
    const auto backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), kBackupsKept);
    EXPECT_EQ(FolderNameOf(backups.front().name), "2026-12-21_080000");
    EXPECT_EQ(FolderNameOf(backups.back().name), "2026-12-02_080000");
    // The oldest lost what Harimo put there; the user's note stays with its folder.
    EXPECT_EQ(Entries(oldest), std::vector<std::string>{"note.txt"});
    EXPECT_EQ(ReadBytes(AllBackups() + "/メモ/memo.txt"), "mine");
    EXPECT_EQ(ReadBytes(AllBackups() + "/readme.txt"), "mine");
}

// A second run in the same second gets a name of its own, after the highest
// taken, also when another program made a file of the next name.
TEST_F(Backups, RunsInTheSameSecondGetNamesOfTheirOwn) {
    WriteBytes(folder / kSettingsFileName, "settings");
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005");
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005_02");
    WriteBytes(AllBackups() + "/2026-12-17_093005_03", "a file, not a folder");
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005_04");
    EXPECT_EQ(ListBackups(Mivo()).size(), 3u);
}

// A backup is complete only with its list, written last: a folder without
// one, or with a list that is damaged or names other files, is never shown
// or put back, and goes once a complete backup is newer than it.
TEST_F(Backups, OnlyABackupWithItsWholeListIsComplete) {
    WriteBytes(folder / kSettingsFileName, "settings");
    const auto make = [&](const char* name, const char* list) {
        fs::create_directories(PathOf(AllBackups() + "/" + name));
        WriteBytes(AllBackups() + "/" + name + "/settings.txt", "half");
        if (list) WriteBytes(AllBackups() + "/" + name + "/" + kBackupListName, list);
    };
    make("2026-12-10_080000", nullptr);                                         // killed while copying
    make("2026-12-11_080000", "Harimo backup 1\r\nfile\tsettings.txt");         // list cut short
    make("2026-12-12_080000", "Harimo backup 1\r\nfile\t../settings.txt\r\n");  // a name not Harimo's
    make("2026-12-13_080000", "Harimo backup 1\r\nfile\tsettings.txt\r\n");     // complete
    make("2026-12-20_080000", nullptr);                                         // newer: maybe still being made
    const auto backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(FolderNameOf(backups.front().name), "2026-12-13_080000");

    RemoveOldBackups(Mivo());
    EXPECT_EQ(Entries(AllBackups()), (std::vector<std::string>{"2026-12-13_080000", "2026-12-20_080000"}));
}

// A backup that cannot be made says so and leaves nothing of itself: a file
// where the folder of backups would be, or a file that cannot be read.
TEST_F(Backups, ABackupThatCannotBeMadeLeavesNothingAndIsTold) {
    WriteBytes(folder / kSettingsFileName, "settings");
    WriteBytes(AllBackups(), "a file of that name");
    TBackupResult result = Keep({kSettingsFileName});
    EXPECT_EQ(result.error, platform::kErrorDirectory);
    EXPECT_EQ(BackupFailureMessage(Mivo(), result),
              "置き換える前のファイルを「Harimoのバックアップ」に残せなかったため、何も変更していません。\n" +
                  AllBackups() + "\nI/O エラー (267)");
    fs::remove(PathOf(AllBackups()));

    fs::create_directory(PathOf(folder / "ひらがな.cfg"));  // a folder cannot be copied
    result = Keep({kSettingsFileName, "ひらがな.cfg"});
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.failedName, "ひらがな.cfg");
    EXPECT_FALSE(fs::exists(PathOf(AllBackups()))) << "half a backup was left";
}

// Putting back is a replacement too: the files as they are now go into a
// new backup first, so that putting back can itself be undone.
TEST_F(Backups, PuttingBackKeepsTheFilesItReplacesAndCanBeUndone) {
    WriteBytes(folder / kSettingsFileName, "first");
    WriteBytes(folder / "Win操作.cfg", "window first");
    const TBackup first = *Keep({kSettingsFileName, "Win操作.cfg"}).backup;
    WriteBytes(folder / kSettingsFileName, "second");
    WriteBytes(folder / "Win操作.cfg", "window second");

    const TRestoreResult restored = Restore(Mivo(), first, {2026, 12, 17, 10, 0, 0});
    ASSERT_TRUE(restored.Ok());
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "first");
    EXPECT_EQ(ReadBytes(folder / "Win操作.cfg"), "window first");
    EXPECT_EQ(Held(*restored.kept.backup),
              (std::map<std::string, std::string>{{"settings.txt", "second"}, {"Win操作.cfg", "window second"}}));

    ASSERT_TRUE(Restore(Mivo(), ListBackups(Mivo()).front(), {2026, 12, 17, 10, 0, 1}).Ok());
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "second");
    EXPECT_EQ(ListBackups(Mivo()).size(), 3u);
}

// A file that may not be replaced stops putting back before anything is
// replaced or kept.
TEST_F(Backups, PuttingBackOverAReadOnlyFileChangesNothing) {
    WriteBytes(folder / kSettingsFileName, "first");
    WriteBytes(folder / "Win操作.cfg", "window first");
    const TBackup first = *Keep({kSettingsFileName, "Win操作.cfg"}).backup;
    WriteBytes(folder / kSettingsFileName, "second");
    testing::MakeReadOnly(folder / "Win操作.cfg");
    const TRestoreResult restored = Restore(Mivo(), first, {2026, 12, 17, 10, 0, 0});
    ASSERT_EQ(restored.failures.size(), 1u);
    EXPECT_EQ(restored.failures.front().file.name, "Win操作.cfg");
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "second");
    EXPECT_EQ(ListBackups(Mivo()).size(), 1u);
    EXPECT_EQ(PutBackFailureLines(restored.failures), "\n・Win操作.cfg：ファイルへのアクセスが拒否されました.");
}

// The folder of backups holds Mivo's own files, yet neither it nor a backup
// in it is taken for Mivo's folder.
TEST_F(Backups, ABackupIsNeverTakenForMivosFolder) {
    WriteBytes(folder / kSettingsFileName, "settings");
    const TBackup backup = *Keep({kSettingsFileName}).backup;
    EXPECT_TRUE(IsMivoFolder(Mivo()));
    EXPECT_FALSE(IsMivoFolder(backup.folder));
    EXPECT_FALSE(IsMivoFolder(AllBackups()));
    EXPECT_TRUE(IsInBackup(backup.folder + "/settings.txt"));
    EXPECT_FALSE(IsInBackup(Mivo() + "/Harimoのバックアップ2"));
}

TEST(BackupTexts, TimeAndFilesAreShownAsTheUserReadsThem) {
    EXPECT_EQ(ShownTime(kMorning), "2026年12月17日 9:30:05");
    TBackup backup;
    backup.files = {{"ひらがな.cfg", false}, {"Win操作.cfg", false}, {"Win操作.cfg", true}};
    EXPECT_EQ(FileList(backup), "ひらがな.cfg, Win操作.cfg");
}

}  // namespace
}  // namespace harimo::logic
