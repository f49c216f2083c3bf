// A real full file system: a small tmpfs mounted in a private mount
// namespace, filled to the last byte.
#include "logic/backup.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"

#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace harimo::logic {
namespace {

// Runs `body` in a child process with `folder` as a tmpfs of `size`; the
// child returns what went wrong, or an empty string.
std::string OnFullTmpfs(const std::string& folder, const char* size, std::string (*body)(const std::string&)) {
    int report[2];
    if (pipe(report) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        std::string problem;
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
            problem = "SKIP";
        } else {
            problem = body(folder);
        }
        (void)!write(report[1], problem.data(), problem.size());
        _exit(0);
    }
    close(report[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    waitpid(child, nullptr, 0);
    return problem;
}

void FillUp(const std::string& folder) {
    const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {}
    const char byte = 'f';
    while (write(fd, &byte, 1) > 0) {}
    close(fd);
}

// Nothing can be kept, so nothing is replaced; once there is room, the
// next write keeps the old file in its backup.
std::string WriteOnFullDisk(const std::string& folder) {
    const std::string old = "TimerInterval = 9\r\n";
    testing::WriteBytes(folder + "/settings.txt", old);
    FillUp(folder);
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder);
    std::string problem;
    if (result.status != TSettingsWriteResult::TStatus::NotBackedUp) problem += "not stopped by the backup; ";
    if (!result.Message().ends_with("I/O エラー (112)")) problem += "message: " + result.Message() + "; ";
    if (testing::ReadBytes(folder + "/settings.txt") != old) problem += "old file changed; ";
    if (testing::TemporaryFiles(folder) != 0) problem += "temporary file left; ";
    if (std::filesystem::exists(testing::PathOf(BackupsFolderOf(folder)))) problem += "half a backup left; ";
    std::filesystem::remove(folder + "/filler");
    if (!WriteSettingsFile(TWizardAnswers{}, folder).Ok()) problem += "no write after freeing space; ";
    const auto backups = ListBackups(folder);
    if (backups.size() != 1 || testing::ReadBytes(backups.front().folder + "/settings.txt") != old)
        problem += "the old file is not in the backup; ";
    return problem;
}

std::string InstallOnFullDisk(const std::string& folder) {
    std::filesystem::create_directory(folder + "/keys");
    testing::WriteBytes(folder + "/keys/Win操作.cfg", std::string(2000, 'w'));
    testing::WriteBytes(folder + "/keys/ひらがな１.cfg", std::string(2000, 'h'));
    testing::WriteBytes(folder + "/Win操作.cfg", "old");
    FillUp(folder);
    TWizardAnswers answers;
    answers.LetterSet = TKeyboardSetChoice::ksNone;
    const TInstallResult result = InstallKeyboardSets(answers, folder);
    std::string problem;
    if (result.status != TInstallResult::TStatus::NotBackedUp) problem += "not stopped by the backup; ";
    if (!result.Message().ends_with("I/O エラー (112)")) problem += "message: " + result.Message() + "; ";
    if (testing::ReadBytes(folder + "/Win操作.cfg") != "old") problem += "destination changed; ";
    if (std::filesystem::exists(folder + "/ひらがな.cfg")) problem += "partial destination; ";
    if (testing::TemporaryFiles(folder) != 0) problem += "temporary file left; ";
    return problem;
}

// Room for the backup and the first copy, not for the second: the file
// replaced is put back and the one made new removed, so that the folder
// is as it was.
std::string InstallRunsOutOfSpace(const std::string& folder) {
    std::filesystem::create_directory(folder + "/keys");
    testing::WriteBytes(folder + "/keys/ひらがな１.cfg", std::string(2000, 'h'));
    testing::WriteBytes(folder + "/keys/Win操作.cfg", std::string(200000, 'w'));
    testing::WriteBytes(folder + "/Win操作.cfg", "old");
    FillUp(folder);
    const std::string filler = folder + "/filler";
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - 65536);
    TWizardAnswers answers;
    answers.LetterSet = TKeyboardSetChoice::ksNone;
    const TInstallResult result = InstallKeyboardSets(answers, folder);
    std::string problem;
    if (result.status != TInstallResult::TStatus::RolledBack) problem += "status " + result.Message() + "; ";
    if (result.Message().find("何も変更していません") == std::string::npos)
        problem += "message: " + result.Message() + "; ";
    if (testing::ReadBytes(folder + "/Win操作.cfg") != "old") problem += "not put back; ";
    if (std::filesystem::exists(folder + "/ひらがな.cfg")) problem += "a file made new was left; ";
    if (testing::TemporaryFiles(folder) != 0) problem += "temporary file left; ";
    return problem;
}

// Room for the backup (six files, its list and its mark while it is made, a
// page each) and no more: the first copy, of two pages, fails and replaced
// nothing, so nothing is to be put back - which would need room too, and
// tell of a failure that is none.
std::string InstallWithRoomForTheBackupAlone(const std::string& folder) {
    std::filesystem::create_directory(folder + "/keys");
    for (const TLayoutFile& file : kLayoutFiles) {
        testing::WriteBytes(folder + "/" + InUseName(file), "old");
        const std::string digit = file.keyboard == TLayoutKeyboard::Always ? "" : "１";
        testing::WriteBytes(folder + "/keys/" + file.name + digit + ".cfg",
                            std::string(file.keyboard == TLayoutKeyboard::Hiragana ? 5000 : 100, 'v'));
    }
    FillUp(folder);
    const std::string filler = folder + "/filler";
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - 8 * 4096);
    TWizardAnswers answers;
    answers.HiraganaSet = answers.LetterSet = TKeyboardSetChoice::ksType1;
    const TInstallResult result = InstallKeyboardSets(answers, folder);
    std::string problem;
    if (result.status != TInstallResult::TStatus::RolledBack) problem += "status: " + result.Message() + "; ";
    if (result.Message().find("何も変更していません") == std::string::npos)
        problem += "message: " + result.Message() + "; ";
    for (const TLayoutFile& file : kLayoutFiles) {
        if (testing::ReadBytes(folder + "/" + InUseName(file)) != "old") problem += InUseName(file) + " changed; ";
    }
    if (testing::TemporaryFiles(folder) != 0) problem += "temporary file left; ";
    return problem;
}

// Leaves `pages` pages of room on the full file system.
void LeaveRoom(const std::string& folder, std::uintmax_t pages) {
    const std::string filler = folder + "/filler";
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) / 4096 * 4096 - pages * 4096);
}

// A file made new takes the room the files put back need: undoing an
// install that made 全角大文字.cfg (sixteen pages) and then ran out of room
// removes it first, and the four letter files replaced before it go back.
std::string InstallThatMadeAFileRunsOutOfSpace(const std::string& folder) {
    std::filesystem::create_directory(folder + "/keys");
    for (const TLayoutFile& file : kLayoutFiles) {
        const std::string digit = file.keyboard == TLayoutKeyboard::Always ? "" : "１";
        if (InUseName(file) != "全角大文字.cfg") testing::WriteBytes(folder + "/" + InUseName(file), "old");
        testing::WriteBytes(folder + "/keys/" + file.name + digit + ".cfg", std::string(100, 'v'));
    }
    testing::WriteBytes(folder + "/keys/全角大文字１.cfg", std::string(16 * 4096, 'z'));
    testing::WriteBytes(folder + "/keys/Win操作.cfg", std::string(400000, 'w'));
    FillUp(folder);
    // The backup (five files and its list, a page each), then the new file,
    // and not a page more. (Its mark takes a page while the backup is made;
    // each small file's copy fits in the page the file in use gives up.)
    LeaveRoom(folder, 6 + 16);
    TWizardAnswers answers;
    answers.HiraganaSet = answers.LetterSet = TKeyboardSetChoice::ksType1;
    const TInstallResult result = InstallKeyboardSets(answers, folder);
    std::string problem;
    if (result.status != TInstallResult::TStatus::RolledBack) problem += "status: " + result.Message() + "; ";
    for (const TLayoutFile& file : kLayoutFiles) {
        const std::string name = InUseName(file);
        if (name == "全角大文字.cfg") {
            if (std::filesystem::exists(folder + "/" + name)) problem += "the file made new was left; ";
        } else if (testing::ReadBytes(folder + "/" + name) != "old") {
            problem += name + " not put back; ";
        }
    }
    if (testing::TemporaryFiles(folder) != 0) problem += "temporary file left; ";
    return problem;
}

// Putting back is all or nothing: one that runs out of room part-way is
// undone from the backup it made first, which then holds what the folder
// holds and is no way back; once there is room, the backup wanted goes back.
std::string RestoreRunsOutOfSpace(const std::string& folder) {
    testing::WriteBytes(folder + "/settings.txt", "old settings");
    testing::WriteBytes(folder + "/Win操作.cfg", std::string(200000, 'o'));
    const std::vector<std::string> names = {"settings.txt", "Win操作.cfg"};
    const TBackupResult first = BackUp(folder, names, {2026, 12, 17, 9, 0, 0});
    if (!first.Ok()) return "no first backup";
    testing::WriteBytes(folder + "/settings.txt", "new settings");
    testing::WriteBytes(folder + "/Win操作.cfg", "new window");
    FillUp(folder);
    LeaveRoom(folder, 16);
    std::string problem;
    const TRestoreResult failed = Restore(folder, *first.backup, {2026, 12, 17, 10, 0, 0});
    if (failed.failures.empty() || !failed.putBackBegun) problem += "the put-back did not fail part-way; ";
    if (!failed.notUndone.empty()) problem += "not undone: " + PutBackFailureLines(failed.notUndone) + "; ";
    if (testing::ReadBytes(folder + "/settings.txt") != "new settings") problem += "settings.txt not as it was; ";
    if (testing::ReadBytes(folder + "/Win操作.cfg") != "new window") problem += "Win操作.cfg not as it was; ";
    const auto backups = ListBackups(folder);
    if (backups.size() != 2 || !IsInPlace(folder, backups.front()) || IsInPlace(folder, backups.back()))
        problem += "the backup of the files as they are is not the one passed by; ";
    std::filesystem::remove(folder + "/filler");
    if (!Restore(folder, *first.backup, {2026, 12, 17, 11, 0, 0}).Ok()) problem += "no put-back once there is room; ";
    if (testing::ReadBytes(folder + "/Win操作.cfg") != std::string(200000, 'o')) problem += "not put back; ";
    if (testing::TemporaryFiles(folder) != 0) problem += "temporary file left; ";
    return problem;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root; the file size limit test covers short writes";
    }
    void Expect(std::string problem) {
        if (problem == "SKIP") GTEST_SKIP() << "this machine does not allow a private tmpfs mount";
        EXPECT_EQ(problem, "");
    }
    testing::TTempFolder folder;
};

TEST_F(FullDisk, SettingsWriteReportsCode112AndKeepsTheOldFile) {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    Expect(OnFullTmpfs(folder.path(), "16k", WriteOnFullDisk));
}

TEST_F(FullDisk, InstallReportsCode112AndReplacesNothing) {
    Expect(OnFullTmpfs(folder.path(), "16k", InstallOnFullDisk));
}

TEST_F(FullDisk, InstallWithRoomForTheBackupAloneChangesNothingAndSaysSo) {
    Expect(OnFullTmpfs(folder.path(), "256k", InstallWithRoomForTheBackupAlone));
}

TEST_F(FullDisk, InstallThatRunsOutOfSpaceIsUndone) {
    Expect(OnFullTmpfs(folder.path(), "512k", InstallRunsOutOfSpace));
}

TEST_F(FullDisk, InstallThatMadeAFileAndRunsOutOfSpaceRemovesItFirst) {
    Expect(OnFullTmpfs(folder.path(), "1m", InstallThatMadeAFileRunsOutOfSpace));
}

TEST_F(FullDisk, RestoreThatRunsOutOfSpaceIsUndoneAndCanBeDoneOnceThereIsRoom) {
    Expect(OnFullTmpfs(folder.path(), "1m", RestoreRunsOutOfSpace));
}

}  // namespace
}  // namespace harimo::logic
