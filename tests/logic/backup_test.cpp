// The backups of what Harimo replaces, on real files in a temporary folder:
// what a backup holds, its names and its order, how many are kept, which
// are complete and which Harimo may remove, and putting one back.
#include "logic/backup.h"

#include "logic/keyboard_sets.h"
#include "logic/mivo_folder.h"
#include "logic/settings_file.h"
#include "platform/file_ops.h"
#include "platform/folder_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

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

std::vector<std::string> LayoutNames() {
    std::vector<std::string> names;
    for (const TLayoutFile& file : kLayoutFiles) names.push_back(InUseName(file));
    return names;
}

class Backups : public ::testing::Test {
protected:
    std::string Mivo() const { return folder.Utf8(); }
    std::string AllBackups() const { return BackupsFolderOf(Mivo()); }
    std::string Run(const std::string& name) const { return AllBackups() + "/" + name; }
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
    // A run folder made by hand, with its files and, if given, its list.
    void MakeRun(const std::string& name, std::optional<std::string> list,
                 const std::vector<std::string>& files = {"settings.txt"}) {
        fs::create_directories(PathOf(Run(name)));
        for (const std::string& file : files) WriteBytes(Run(name) + "/" + file, name + " " + file);
        if (list) WriteBytes(Run(name) + "/" + kBackupListName, *list);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const TBackup& backup : ListBackups(Mivo())) names.push_back(FolderNameOf(backup.name));
        return names;
    }

    TTempFolder folder;
};

// The settings file's time stamp in the user's conventions, pinned for the
// test and given back after it, whatever the test's outcome.
class BackupsInJapanese : public Backups {
protected:
    void SetUp() override {
#ifndef _WIN32
        if (const char* before = std::getenv("LC_ALL")) before_ = before;
        setenv("LC_ALL", "ja_JP.UTF-8", 1);
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        if (before_) {
            setenv("LC_ALL", before_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
#endif
    }

private:
    std::optional<std::string> before_;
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

// Two writes of the settings file: the first one made the file, which its
// backup says (putting it back removes it); the first one's file is in the
// second one's backup, byte for byte.
TEST_F(BackupsInJapanese, TheSettingsFileReplacedIsInTheNextWritesBackup) {
    TWizardAnswers first, second;
    first.TimerInterval = "7";
    second.TimerInterval = "12";
    ASSERT_TRUE(WriteSettingsFile(first, Mivo()).Ok());
    auto backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups.front().files.empty()) << "a file that was not there is not invented";
    EXPECT_EQ(backups.front().madeNew, std::vector<std::string>{"settings.txt"});
    const std::string written = ReadBytes(folder / kSettingsFileName);
    const TSettingsWriteResult result = WriteSettingsFile(second, Mivo());
    ASSERT_TRUE(result.Ok()) << result.Message();
    backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(Held(backups.front()), (std::map<std::string, std::string>{{"settings.txt", written}}));
    EXPECT_EQ(backups.front().folder, result.kept.backup->folder);
}

// The keyboard path keeps exactly the files its plan overwrites, and lists
// the one it makes new: not the letter files when no letter keyboard is
// chosen.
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
    EXPECT_EQ(backups.front().madeNew, std::vector<std::string>{"ひらがな.cfg"});
    EXPECT_EQ(Entries(backups.front().folder), (std::vector<std::string>{"Win操作.cfg", kBackupListName}));
}

// Twenty are kept; the oldest of Harimo's own goes, with only what its list
// names: nothing else in the folder of backups is touched, not even a file
// a user put in one of Harimo's folders under a name Harimo uses itself
// (a copy of settings.txt, made as the last page advises, in a backup of
// the keyboard files).
TEST_F(Backups, TheNewestTwentyAreKeptAndNothingForeignIsRemoved) {
    testing::MakeMivoFolder(folder, false);
    WriteBytes(folder / kSettingsFileName, "settings");
    fs::create_directories(PathOf(Run("メモ")));
    WriteBytes(Run("メモ") + "/memo.txt", "mine");
    WriteBytes(AllBackups() + "/readme.txt", "mine");
    const std::string oldest = Keep(LayoutNames(), {2026, 12, 1, 8, 0, 0}).backup->folder;
    WriteBytes(oldest + "/note.txt", "the user's");
    WriteBytes(oldest + "/settings.txt", "the user's copy");
    for (int i = 1; i <= 20; ++i) ASSERT_TRUE(Keep({kSettingsFileName}, {2026, 12, 1 + i, 8, 0, 0}).Ok());
    const auto backups = ListBackups(Mivo());
    ASSERT_EQ(backups.size(), kBackupsKept);
    EXPECT_EQ(FolderNameOf(backups.front().name), "2026-12-21_080000");
    EXPECT_EQ(FolderNameOf(backups.back().name), "2026-12-02_080000");
    EXPECT_EQ(Entries(oldest), (std::vector<std::string>{"note.txt", "settings.txt"}));
    EXPECT_EQ(ReadBytes(oldest + "/settings.txt"), "the user's copy");
    EXPECT_EQ(ReadBytes(Run("メモ") + "/memo.txt"), "mine");
    EXPECT_EQ(ReadBytes(AllBackups() + "/readme.txt"), "mine");
}

// The order is the order of making, whatever the clock said: with a clock
// behind the backups there (a flat clock battery, a clock set back, the
// autumn hour), the run just made is the newest, kept and offered first,
// and the oldest made goes. Backups of the first list format, which had no
// order, rank below every newer one and by their names among themselves.
TEST_F(Backups, TheOrderIsTheOrderOfMakingWhateverTheClockSays) {
    struct TRow {
        const char* name;
        bool firstFormat;  // the history written by hand in the first format
    };
    for (const TRow row : {TRow{"ThisFormat", false}, TRow{"FirstFormat", true}}) {
        SCOPED_TRACE(row.name);
        fs::remove_all(PathOf(AllBackups()));
        WriteBytes(folder / kSettingsFileName, "before");
        for (int day = 1; day <= 20; ++day) {
            const TLocalTime future{2030, 1, day, 12, 0, 0};
            if (row.firstFormat) {
                MakeRun(FolderNameOf({future, 1}), "Harimo backup 1\r\nfile\tsettings.txt\r\n");
            } else {
                ASSERT_TRUE(Keep({kSettingsFileName}, future).Ok());
            }
        }
        WriteBytes(folder / kSettingsFileName, "the file replaced now");
        const TBackupResult made = Keep({kSettingsFileName}, kMorning);
        ASSERT_TRUE(made.Ok());
        const auto backups = ListBackups(Mivo());
        ASSERT_EQ(backups.size(), kBackupsKept);
        EXPECT_EQ(backups.front().folder, made.backup->folder);
        EXPECT_EQ(Held(backups.front()),
                  (std::map<std::string, std::string>{{"settings.txt", "the file replaced now"}}));
        EXPECT_EQ(FolderNameOf(backups[1].name), "2030-01-20_120000");
        EXPECT_EQ(FolderNameOf(backups.back().name), "2030-01-02_120000");
        EXPECT_FALSE(fs::exists(PathOf(Run("2030-01-01_120000"))));
    }
}

// A second run in the same second gets a name of its own, after the highest
// taken, also when another program made a file of the next name or a lower
// number is free.
TEST_F(Backups, RunsInTheSameSecondGetNamesOfTheirOwn) {
    WriteBytes(folder / kSettingsFileName, "settings");
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005");
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005_02");
    WriteBytes(Run("2026-12-17_093005_03"), "a file, not a folder");
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005_04");
    fs::remove_all(PathOf(Run("2026-12-17_093005_02")));
    EXPECT_EQ(FolderNameOf(Keep({kSettingsFileName}).backup->name), "2026-12-17_093005_05");
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"2026-12-17_093005_05", "2026-12-17_093005_04", "2026-12-17_093005"}));
}

// A list is read as a user may have saved it with an editor; one that
// cannot be read, or that a later Harimo wrote, is never shown, put back or
// removed.
TEST_F(Backups, ListsAreReadAsAnEditorSavesThemAndOthersAreLeftAlone) {
    struct TRow {
        const char* name;
        const char* list;
        bool complete;
    };
    const TRow rows[] = {
        {"2026-12-01_080000", "Harimo backup 2\r\norder\t1\r\nfile\tsettings.txt\r\n", true},              // as written
        {"2026-12-02_080000", "Harimo backup 2\norder\t2\nfile\tsettings.txt\n", true},                    // LF
        {"2026-12-03_080000", "\xEF\xBB\xBFHarimo backup 2\r\norder\t3\r\nfile\tsettings.txt\r\n", true},  // BOM
        {"2026-12-04_080000", "Harimo backup 2\r\norder\t4\r\nfile\tsettings.txt", true},  // no last line end
        {"2026-12-05_080000", "Harimo backup 2  \r\norder\t5 \r\nfile\tsettings.txt\t \r\n\r\n", true},  // blanks
        {"2026-12-06_080000", "Harimo backup 1\nfile\tsettings.txt\n", true},                      // the first format
        {"2026-12-07_080000", "Harimo backup 3\r\norder\t9\r\nkept\tsettings.txt\r\n", false},     // a later format
        {"2026-12-08_080000", "Harimo backup 2\r\nfile\tsettings.txt\r\n", false},                 // no order
        {"2026-12-09_080000", "Harimo backup 2\r\norder\t7\r\nfile\t../settings.txt\r\n", false},  // not Harimo's name
        {"2026-12-10_080000", "メモ\r\n", false},
        {"2026-12-11_080000", "", false},
    };
    for (const TRow& row : rows) MakeRun(row.name, row.list);
    std::vector<std::string> complete;
    for (const TRow& row : rows) {
        if (row.complete) complete.push_back(row.name);
    }
    // The first format's below the others: made before there was an order.
    std::vector<std::string> expected = {"2026-12-05_080000", "2026-12-04_080000", "2026-12-03_080000",
                                         "2026-12-02_080000", "2026-12-01_080000", "2026-12-06_080000"};
    EXPECT_EQ(Listed(), expected);
    // Two writes later: every run is whole.
    WriteBytes(folder / kSettingsFileName, "settings");
    ASSERT_TRUE(Keep({kSettingsFileName}).Ok());
    ASSERT_TRUE(Keep({kSettingsFileName}).Ok());
    for (const TRow& row : rows) {
        EXPECT_EQ(ReadBytes(Run(row.name) + "/settings.txt"), std::string(row.name) + " settings.txt") << row.name;
        EXPECT_EQ(ReadBytes(Run(row.name) + "/" + kBackupListName), row.list) << row.name;
    }
    // A run made after the later format's comes after it.
    EXPECT_EQ(ListBackups(Mivo()).front().order, 11u);
}

// A run without a list: another Harimo's in progress (its mark held) is left
// whole; a killed one (its mark let go) loses what its mark names, and its
// temporary files, but never a file by its name alone; a folder without
// mark or list goes only when empty.
TEST_F(Backups, ARunWithoutAListIsRemovedOnlyWhenItsWriterIsGone) {
    const std::string pending = "Harimo backup 2\r\norder\t1\r\nfile\tsettings.txt\r\n";
    MakeRun("2026-12-01_080000", std::nullopt, {"settings.txt", ".harimo-tmp-settings.txt-1-1"});
    WriteBytes(Run("2026-12-01_080000") + "/" + kBackupMarkName, pending);  // killed
    MakeRun("2026-12-02_080000", std::nullopt, {"settings.txt", "ひらがな.cfg"});
    WriteBytes(Run("2026-12-02_080000") + "/" + kBackupMarkName, pending);  // killed; ひらがな.cfg not named
    MakeRun("2026-12-03_080000", std::nullopt);
    platform::THeldFile held;  // another Harimo writing it now
    ASSERT_EQ(held.Make(Run("2026-12-03_080000") + "/" + kBackupMarkName, pending), platform::kErrorSuccess);
    MakeRun("2026-12-04_080000", std::nullopt);      // no mark, a file in it
    MakeRun("2026-12-05_080000", std::nullopt, {});  // no mark, empty

    RemoveOldBackups(Mivo());
    EXPECT_EQ(Entries(AllBackups()),
              (std::vector<std::string>{"2026-12-02_080000", "2026-12-03_080000", "2026-12-04_080000"}));
    EXPECT_EQ(Entries(Run("2026-12-02_080000")), std::vector<std::string>{"ひらがな.cfg"});
    EXPECT_EQ(Entries(Run("2026-12-03_080000")), (std::vector<std::string>{kBackupMarkName, "settings.txt"}));
    EXPECT_EQ(Entries(Run("2026-12-04_080000")), std::vector<std::string>{"settings.txt"});
    EXPECT_TRUE(ListBackups(Mivo()).empty());

    // The run in progress counts in the order: a run made now comes after it.
    WriteBytes(folder / kSettingsFileName, "settings");
    EXPECT_EQ(Keep({kSettingsFileName}).backup->order, 2u);
    held.LetGo();
    RemoveOldBackups(Mivo());
    EXPECT_FALSE(fs::exists(PathOf(Run("2026-12-03_080000"))));
}

// A backup that cannot be made says so and leaves nothing of itself: a file
// where the folder of backups would be (told as such, not as the system's
// "invalid folder name"), or a file that cannot be read.
TEST_F(Backups, ABackupThatCannotBeMadeLeavesNothingAndIsTold) {
    WriteBytes(folder / kSettingsFileName, "settings");
    WriteBytes(AllBackups(), "a file of that name");
    TBackupResult result = Keep({kSettingsFileName});
    EXPECT_EQ(result.error, platform::kErrorDirectory);
    EXPECT_EQ(BackupFailureMessage(Mivo(), result),
              "置き換える前のファイルを「Harimoのバックアップ」に残せなかったため、何も変更していません。\n" +
                  AllBackups() +
                  "\n「Harimoのバックアップ」という名前のファイルがあるため、フォルダーを作れません。"
                  "このファイルを別の名前にするか、別の場所に移してください。");
    fs::remove(PathOf(AllBackups()));

    fs::create_directory(PathOf(folder / "ひらがな.cfg"));  // a folder cannot be copied
    result = Keep({kSettingsFileName, "ひらがな.cfg"});
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.failedName, "ひらがな.cfg");
    EXPECT_FALSE(fs::exists(PathOf(AllBackups()))) << "half a backup was left";
}

// Putting back is a replacement too: the files as they are now go into a
// new backup first, so that putting back can itself be undone; a file the
// run made is removed, and made again by undoing it.
TEST_F(Backups, PuttingBackKeepsTheFilesItReplacesAndCanBeUndone) {
    WriteBytes(folder / kSettingsFileName, "first");
    const TBackup first = *Keep({kSettingsFileName, "Win操作.cfg"}).backup;
    EXPECT_EQ(first.madeNew, std::vector<std::string>{"Win操作.cfg"});
    EXPECT_TRUE(IsInPlace(Mivo(), first));
    WriteBytes(folder / kSettingsFileName, "second");
    WriteBytes(folder / "Win操作.cfg", "window second");
    EXPECT_FALSE(IsInPlace(Mivo(), first));

    const TRestoreResult restored = Restore(Mivo(), first, {2026, 12, 17, 10, 0, 0});
    ASSERT_TRUE(restored.Ok());
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "first");
    EXPECT_FALSE(fs::exists(PathOf(folder / "Win操作.cfg")));
    EXPECT_EQ(Held(*restored.kept.backup),
              (std::map<std::string, std::string>{{"settings.txt", "second"}, {"Win操作.cfg", "window second"}}));
    EXPECT_TRUE(IsInPlace(Mivo(), first));

    ASSERT_TRUE(Restore(Mivo(), ListBackups(Mivo()).front(), {2026, 12, 17, 10, 0, 1}).Ok());
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "second");
    EXPECT_EQ(ReadBytes(folder / "Win操作.cfg"), "window second");
    EXPECT_EQ(ListBackups(Mivo()).front().madeNew, std::vector<std::string>{"Win操作.cfg"});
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
    EXPECT_FALSE(restored.putBackBegun);
    EXPECT_EQ(restored.failures.front().file.name, "Win操作.cfg");
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "second");
    EXPECT_EQ(ListBackups(Mivo()).size(), 1u);
    EXPECT_EQ(PutBackFailureLines(restored.failures), "\n・Win操作.cfg：ファイルへのアクセスが拒否されました.");
}

// So does a backup that lacks a file it lists (removed by hand).
TEST_F(Backups, PuttingBackABackupThatLacksAFileChangesNothing) {
    WriteBytes(folder / kSettingsFileName, "first");
    WriteBytes(folder / "Win操作.cfg", "window first");
    const TBackup first = *Keep({kSettingsFileName, "Win操作.cfg"}).backup;
    WriteBytes(folder / kSettingsFileName, "second");
    fs::remove(PathOf(KeptPathOf(first, {"settings.txt", false})));
    EXPECT_EQ(MissingFiles(first), (std::vector<TKeptFile>{{"settings.txt", false}}));
    const TRestoreResult restored = Restore(Mivo(), first, {2026, 12, 17, 10, 0, 1});
    EXPECT_FALSE(restored.putBackBegun);
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName), "second");
    EXPECT_EQ(ListBackups(Mivo()).size(), 1u);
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
    backup.madeNew = {"全角小文字.cfg", "全角大文字.cfg"};
    EXPECT_EQ(FileList(backup), "ひらがな.cfg, Win操作.cfg");
    EXPECT_EQ(MadeNewList(backup), "全角小文字.cfg, 全角大文字.cfg");
}

}  // namespace
}  // namespace harimo::logic
