// Whether Harimo may write in Mivo's folder, tried as it writes, before the
// first page: a folder that takes new files passes and keeps nothing of the
// try; one that refuses them - no right, a read-only medium, a path longer
// than the system takes - is told, with the reason's code. And a folder
// deeper than Windows' old limit of 260 characters works as any other.
#include "logic/keyboard_sets.h"
#include "logic/mivo_folder.h"
#include "logic/settings_file.h"

#include "platform/file_ops.h"
#include "platform/folder_ops.h"
#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace harimo::logic {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

TEST(RealFilesWriteCheck, AWritableFolderPassesAndKeepsNothing) {
    TTempFolder folder;
    EXPECT_EQ(CheckCanWriteMivoFolder(folder.Utf8()), platform::kErrorSuccess);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
    EXPECT_EQ(CheckCanWriteMivoFolder(folder / "missing"), platform::kErrorPathNotFound);
}

// Deeper than MAX_PATH, in folders of ordinary length: every file operation
// of both finishing actions, the check and the recognition work there.
TEST(RealFilesWriteCheck, AFolderDeeperThanMaxPathWorksAsAny) {
#ifndef _WIN32
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
#endif
    TTempFolder root;
    fs::path deep = root.path();
    while (testing::Utf8Of(deep).size() < 300)
        deep /= testing::PathOf("深いフォルダー" + std::to_string(testing::Utf8Of(deep).size()));
    fs::create_directories(deep / "keys");
    const std::string folder = testing::Utf8Of(deep);
    for (const TLayoutFile& file : kLayoutFiles) testing::WriteBytes(folder + "/" + InUseName(file), "old");
    testing::WriteBytes(folder + "/keys/ひらがな１.cfg", "hiragana 1");
    for (const char* base : {"半角小文字", "半角大文字", "全角小文字", "全角大文字"}) {
        testing::WriteBytes(folder + "/keys/" + base + "１.cfg", base);
    }
    testing::WriteBytes(folder + "/keys/Win操作.cfg", "window");

    EXPECT_TRUE(IsMivoFolder(folder));
    EXPECT_EQ(platform::CheckFolder(folder), platform::kErrorSuccess);
    EXPECT_EQ(platform::SubFolders(folder), std::vector<std::string>{"keys"});
    EXPECT_EQ(CheckCanWriteMivoFolder(folder), platform::kErrorSuccess);
    EXPECT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder).Ok());
    EXPECT_EQ(testing::SettingsTextProblem(testing::ReadBytes(folder + "/settings.txt")), "");
    const TInstallResult installed = InstallKeyboardSets(TWizardAnswers{}, folder);
    EXPECT_TRUE(installed.Ok()) << installed.Message();
    EXPECT_EQ(testing::ReadBytes(folder + "/ひらがな.cfg"), "hiragana 1");
    EXPECT_EQ(testing::ReadBytes(folder + "/Win操作.cfg"), "window");
#ifndef _WIN32
    unsetenv("LC_ALL");
#endif
}

// A medium mounted read-only - tests/fs/foreign_filesystems.sh mounts an
// exFAT stick so, whose permission bits still show it open to all.
TEST(RealFilesWriteCheck, AMediumMountedReadOnlyIsRefused) {
    const char* folder = std::getenv("HARIMO_READ_ONLY_FOLDER");
    if (!folder || !*folder) GTEST_SKIP() << "no read-only medium given";
    EXPECT_EQ(CheckCanWriteMivoFolder(folder), platform::kErrorAccessDenied);
}

#ifndef _WIN32

// In a child process, so that what it changes (its user, its mounts) ends
// with it; the child's answer is the check's error code.
platform::TErrorCode InChild(const std::function<platform::TErrorCode()>& body) {
    int report[2];
    if (pipe(report) != 0) return 9999;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const platform::TErrorCode code = body();
        (void)!write(report[1], &code, sizeof code);
        _exit(0);
    }
    close(report[1]);
    platform::TErrorCode code = 9999;
    if (read(report[0], &code, sizeof code) != sizeof code) code = 9998;
    close(report[0]);
    waitpid(child, nullptr, 0);
    return code;
}

constexpr platform::TErrorCode kSkipped = 7777;

// A folder of another user's, to an ordinary user (root is refused by no
// permission bit: the check then runs as the user nobody).
TEST(RealFilesWriteCheck, AFolderWithoutTheRightIsRefused) {
    TTempFolder parent;
    const std::string folder = parent / "theirs";
    fs::create_directory(testing::PathOf(folder));
    // Where the file system keeps no permission bits (NTFS through ntfs-3g
    // shows every folder open to all), nobody is refused, and rightly so.
    chmod(folder.c_str(), geteuid() == 0 ? 0755 : 0555);
    if ((fs::status(testing::PathOf(folder)).permissions() & fs::perms::others_write) != fs::perms::none) {
        GTEST_SKIP() << "this file system keeps no permission bits";
    }
    const platform::TErrorCode code = InChild([&folder] {
        if (geteuid() == 0) {
            chmod(folder.c_str(), 0755);  // root's, readable to all
            fs::permissions(fs::path(folder).parent_path(), fs::perms::others_exec | fs::perms::others_read,
                            fs::perm_options::add);
            if (setgid(65534) != 0 || setuid(65534) != 0) return kSkipped;
        } else {
            chmod(folder.c_str(), 0555);
        }
        return CheckCanWriteMivoFolder(folder);
    });
    chmod(folder.c_str(), 0755);
    if (code == kSkipped) GTEST_SKIP() << "cannot become the user nobody here";
    EXPECT_EQ(code, platform::kErrorAccessDenied);
    EXPECT_TRUE(fs::is_empty(testing::PathOf(folder)));
}

// A write-protected medium refuses root as well. The mount is made in a
// mount namespace of the child's own.
TEST(RealFilesWriteCheck, AReadOnlyMediumIsRefused) {
    TTempFolder folder;
    const platform::TErrorCode code = InChild([&folder] {
        const std::string path = folder.Utf8();
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return kSkipped;
        }
        return CheckCanWriteMivoFolder(path);
    });
    if (code == kSkipped) GTEST_SKIP() << "no mount namespace here (it needs root)";
    EXPECT_EQ(code, platform::kErrorAccessDenied);
}

// Linux takes paths up to 4096 bytes; a folder below that is real but can
// only be reached step by step, and Harimo says so rather than fail later.
TEST(LongPaths, BeyondWhatTheSystemTakesAreTold) {
    TTempFolder root;
    std::string path = root.Utf8();
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const std::string name(200, 'd');
    std::vector<int> levels;
    while (path.size() <= 4200) {
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(next, 0);
        levels.push_back(fd);
        fd = next;
        path += "/" + name;
    }
    EXPECT_EQ(platform::CheckFolder(path), platform::kErrorFilenameTooLong);
    EXPECT_EQ(CheckCanWriteMivoFolder(path), platform::kErrorFilenameTooLong);
    // Removed from the bottom up, each level by its parent's descriptor:
    // no full path of these is short enough to remove it by.
    close(fd);
    while (!levels.empty()) {
        EXPECT_EQ(unlinkat(levels.back(), name.c_str(), AT_REMOVEDIR), 0);
        close(levels.back());
        levels.pop_back();
    }
}

#endif

}  // namespace
}  // namespace harimo::logic
