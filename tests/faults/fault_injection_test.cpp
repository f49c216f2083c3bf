// Every system call of the settings write and of a keyboard install - the
// backup before either included - fails in turn, through libfiu, with the
// errno values that matter. Each time the action must report the errno's
// message and leave the old files as they were, or be done with the old
// files in a complete backup; never a temporary file or half a backup. The
// read of settings.txt the wizard starts from, failing so, reads the whole
// file or nothing (with the reason), and never changes it.
#include "logic/backup.h"
#include "logic/error_messages.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_reader.h"

#include "platform/os_error.h"
#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

extern char** environ;

namespace harimo::logic {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

struct TProbeResult {
    int hits = -1;
    int status = -1;  // 0: done; else how it failed
    std::string message;
};

TProbeResult RunProbe(const char* mode, const std::string& folder, const char* point, int errnoValue, int n) {
    const std::string errnoText = std::to_string(errnoValue), nText = std::to_string(n);
    const char* argv[] = {"fiu-run",     "-x",   HARIMO_FAULT_PROBE, mode, folder.c_str(), point, errnoText.c_str(),
                          nText.c_str(), nullptr};
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "fiu-run", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[1024];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    if (rc != 0) return {};
    waitpid(pid, nullptr, 0);

    TProbeResult result;
    std::istringstream in(text);
    in >> result.hits >> result.status;
    std::getline(in >> std::ws, result.message, '\0');
    if (result.message.ends_with('\n')) result.message.pop_back();
    return result;
}

// The files of the newest backup of `folder` with their content; empty
// when there is none. Every backup folder there is complete: a failure
// never leaves half a backup behind.
std::map<std::string, std::string> NewestBackup(const testing::TTempFolder& folder) {
    const auto backups = ListBackups(folder.Utf8());
    const std::filesystem::path all = folder.path() / testing::PathOf(kBackupFolderName);
    std::size_t runs = 0;
    if (std::filesystem::exists(all)) {
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(all)) ++runs;
    }
    EXPECT_EQ(runs, backups.size()) << "a backup folder without its list";
    std::map<std::string, std::string> files;
    if (backups.empty()) return files;
    for (const TKeptFile& file : backups.front().files)
        files[file.name] = ReadBytes(backups.front().folder + "/" + file.name);
    return files;
}

struct TFault {
    const char* point;
    int errnoValue;
    bool bufferedCopy = false;  // copies through read and write, not copy_file_range
};

void PrintTo(const TFault& fault, std::ostream* out) { *out << fault.point << " " << std::strerror(fault.errnoValue); }

std::string FaultName(const ::testing::TestParamInfo<TFault>& row) {
    std::string name = row.param.point;
    for (char& c : name)
        if (c == '/') c = '_';
    const char* errnoName = row.param.errnoValue == ENOSPC   ? "ENOSPC"
                            : row.param.errnoValue == EIO    ? "EIO"
                            : row.param.errnoValue == EACCES ? "EACCES"
                                                             : "EMFILE";
    return name + "_" + errnoName + (row.param.bufferedCopy ? "_buffered" : "");
}

std::vector<TFault> Faults(std::initializer_list<const char*> points, bool bufferedCopy = false) {
    std::vector<TFault> faults;
    for (const char* point : points) {
        for (int e : {ENOSPC, EIO, EACCES, EMFILE}) faults.push_back({point, e, bufferedCopy});
    }
    return faults;
}

std::vector<TFault> operator+(std::vector<TFault> a, const std::vector<TFault>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FaultySettingsWrite : public ::testing::TestWithParam<TFault> {};

// Wherever the write or the backup before it fails, the old file is in
// place, or the new one is and the old one is in the backup.
TEST_P(FaultySettingsWrite, ReportsTheErrorAndKeepsTheOldFile) {
    const TFault& fault = GetParam();
    const std::string old = "TimerInterval = 9\r\n";
    const std::string expected = ErrorMessage(platform::ErrorCodeFromErrno(fault.errnoValue));
    testing::TTempFolder baseline;
    WriteBytes(baseline / "settings.txt", old);
    const int hits = RunProbe("settings", baseline.path(), fault.point, fault.errnoValue, 0).hits;
    ASSERT_GT(hits, 0) << "the point is never reached";

    int failures = 0;
    for (int n = 1; n <= hits; ++n) {
        SCOPED_TRACE("failing hit " + std::to_string(n) + " of " + std::to_string(hits));
        testing::TTempFolder folder;
        WriteBytes(folder / "settings.txt", old);
        const TProbeResult result = RunProbe("settings", folder.path(), fault.point, fault.errnoValue, n);
        ASSERT_GE(result.status, 0) << "the probe did not report";
        const std::string content = ReadBytes(folder / "settings.txt");
        const auto backup = NewestBackup(folder);
        if (result.status == 0) {
            EXPECT_EQ(testing::SettingsTextProblem(content), "");
            EXPECT_EQ(backup, (std::map<std::string, std::string>{{"settings.txt", old}}));
        } else {
            ++failures;
            EXPECT_TRUE(result.message.ends_with(expected)) << result.message;
            EXPECT_EQ(content, old);
        }
        EXPECT_EQ(testing::TemporaryFiles(folder.path()), 0);
    }
    EXPECT_GT(failures, 0) << "no hit of the point made the write fail";
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultySettingsWrite,
                         ::testing::ValuesIn(Faults({"posix/io/oc/open", "posix/io/rw/write", "posix/io/sync/fsync",
                                                     "posix/io/fchmod", "posix/io/dir/rename", "posix/io/oc/close",
                                                     "posix/io/dir/mkdir", "linux/io/copy_file_range"})),
                         FaultName);

class FaultySettingsRead : public ::testing::TestWithParam<TFault> {};

// Wherever the read fails, the file is read whole or as if absent with a
// reason: never half of it taken for the whole (a setting lost, its
// default written over it at 決定). A read that gives fewer bytes than
// asked is no failure.
TEST_P(FaultySettingsRead, ReadsTheWholeFileOrNothing) {
    const TFault& fault = GetParam();
    const std::string file = ReadBytes(testing::FixturePath("settings-switch-user.txt"));
    testing::TTempFolder folder;
    WriteBytes(folder / "settings.txt", file);
    const TProbeResult whole = RunProbe("read", folder.path(), fault.point, fault.errnoValue, 0);
    ASSERT_GT(whole.hits, 0) << "the point is never reached";
    ASSERT_EQ(whole.status, static_cast<int>(TSettingsRead::TFile::Read)) << whole.message;

    for (int n = 1; n <= whole.hits; ++n) {
        SCOPED_TRACE("failing hit " + std::to_string(n) + " of " + std::to_string(whole.hits));
        const TProbeResult result = RunProbe("read", folder.path(), fault.point, fault.errnoValue, n);
        if (result.status == static_cast<int>(TSettingsRead::TFile::Read)) {
            EXPECT_EQ(result.message, whole.message) << "a part of the file taken for the whole";
        } else {
            EXPECT_EQ(result.status, static_cast<int>(TSettingsRead::TFile::Unreadable));
            EXPECT_FALSE(result.message.empty()) << "no reason told";
        }
        EXPECT_EQ(ReadBytes(folder / "settings.txt"), file);
    }
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultySettingsRead,
                         ::testing::ValuesIn(Faults({"posix/io/oc/open", "posix/io/rw/read", "posix/io/rw/read/reduce",
                                                     "posix/io/stat", "posix/io/fstat", "posix/io/oc/close"})),
                         FaultName);

class FaultyInstall : public ::testing::TestWithParam<TFault> {
protected:
    static constexpr const char* kLayouts[] = {"ひらがな",   "半角小文字", "半角大文字",
                                               "全角小文字", "全角大文字", "Win操作"};

    static void MakeMivoFolder(const testing::TTempFolder& folder) {
        std::filesystem::create_directory(folder.path() / "keys");
        for (const char* base : kLayouts) {
            const std::string variant = std::string(base) == "Win操作" ? base : std::string(base) + "１";
            // Large enough for several reads and writes per copy.
            WriteBytes(folder / ("keys/" + variant + ".cfg"), std::string(3 << 19, base[0]));
            WriteBytes(folder / (std::string(base) + ".cfg"), "old");
        }
    }
};

// Wherever a check, the backup or a copy fails, every file in use is old,
// or every one is new and the old ones are in the backup: never half a set.
TEST_P(FaultyInstall, InstallsAllOrNothing) {
    const TFault& fault = GetParam();
    const platform::TErrorCode expected = platform::ErrorCodeFromErrno(fault.errnoValue);
    testing::TTempFolder baseline;
    MakeMivoFolder(baseline);
    const char* mode = fault.bufferedCopy ? "install-buffered" : "install";
    const int hits = RunProbe(mode, baseline.path(), fault.point, fault.errnoValue, 0).hits;
    ASSERT_GT(hits, 0) << "the point is never reached";

    int failures = 0;
    for (int n = 1; n <= hits; ++n) {
        SCOPED_TRACE("failing hit " + std::to_string(n) + " of " + std::to_string(hits));
        testing::TTempFolder folder;
        MakeMivoFolder(folder);
        const TProbeResult result = RunProbe(mode, folder.path(), fault.point, fault.errnoValue, n);
        ASSERT_GE(result.status, 0) << "the probe did not report";
        const auto backup = NewestBackup(folder);
        if (result.status != 0) {
            ++failures;
            EXPECT_NE(result.status, static_cast<int>(TInstallResult::TStatus::NotRolledBack)) << result.message;
            EXPECT_NE(result.message.find(ErrorMessage(expected)), std::string::npos) << result.message;
        }
        std::map<std::string, std::string> old;
        for (const std::string base : kLayouts) {
            const std::string installed = ReadBytes(folder / (base + ".cfg"));
            old[base + ".cfg"] = "old";
            if (result.status == 0) {
                EXPECT_EQ(installed.size(), std::size_t{3} << 19) << base;
            } else {
                EXPECT_EQ(installed, "old") << base;
            }
        }
        if (result.status == 0) {
            EXPECT_EQ(backup, old);
        }
        EXPECT_EQ(testing::TemporaryFiles(folder.path()), 0);
    }
    EXPECT_GT(failures, 0) << "no hit of the point made a copy fail";
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultyInstall,
                         ::testing::ValuesIn(Faults({"posix/io/oc/open", "linux/io/copy_file_range",
                                                     "posix/io/sync/fsync", "posix/io/fchmod", "posix/io/futimens",
                                                     "posix/io/dir/rename", "posix/io/oc/close",
                                                     "posix/io/dir/mkdir"}) +
                                             Faults({"posix/io/rw/read", "posix/io/rw/write"}, true)),
                         FaultName);

}  // namespace
}  // namespace harimo::logic
