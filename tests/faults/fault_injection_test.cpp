// Every system call of the settings write and of a keyboard copy fails in
// turn, through libfiu, with the errno values that matter. Each time the
// action must report the errno's message, leave the old file as it was and
// leave no temporary file; the copies after a failed one are still done.
#include "logic/error_messages.h"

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
#include <sstream>

extern char** environ;

namespace harimo::logic {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

struct TProbeResult {
    int hits = -1;
    std::vector<platform::TErrorCode> codes;
    std::string message;  // settings only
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
    in >> result.hits;
    platform::TErrorCode code;
    if (std::string(mode) == "settings") {
        in >> code;
        result.codes.push_back(code);
        std::getline(in >> std::ws, result.message);
    } else {  // install, install-buffered
        while (in >> code) result.codes.push_back(code);
    }
    return result;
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
        ASSERT_EQ(result.codes.size(), 1u);
        const std::string content = ReadBytes(folder / "settings.txt");
        if (result.codes[0] == platform::kErrorSuccess) {
            EXPECT_EQ(testing::SettingsTextProblem(content), "");
        } else {
            ++failures;
            EXPECT_EQ(result.message, expected);
            EXPECT_EQ(content, old);
        }
        EXPECT_EQ(testing::TemporaryFiles(folder.path()), 0);
    }
    EXPECT_GT(failures, 0) << "no hit of the point made the write fail";
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultySettingsWrite,
                         ::testing::ValuesIn(Faults({"posix/io/oc/open", "posix/io/rw/write", "posix/io/sync/fsync",
                                                     "posix/io/fchmod", "posix/io/dir/rename", "posix/io/oc/close"})),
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

TEST_P(FaultyInstall, ReportsTheFailedCopyAndStillDoesTheOthers) {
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
        ASSERT_EQ(result.codes.size(), 6u) << "every copy is attempted";
        for (std::size_t i = 0; i < 6; ++i) {
            const std::string base = kLayouts[i];
            const std::string installed = ReadBytes(folder / (base + ".cfg"));
            if (result.codes[i] == platform::kErrorSuccess) {
                EXPECT_EQ(installed.size(), std::size_t{3} << 19) << base;
            } else {
                ++failures;
                EXPECT_EQ(result.codes[i], expected) << base;
                EXPECT_EQ(installed, "old") << base;
            }
        }
        EXPECT_EQ(testing::TemporaryFiles(folder.path()), 0);
    }
    EXPECT_GT(failures, 0) << "no hit of the point made a copy fail";
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultyInstall,
                         ::testing::ValuesIn(Faults({"posix/io/oc/open", "linux/io/copy_file_range",
                                                     "posix/io/sync/fsync", "posix/io/fchmod", "posix/io/futimens",
                                                     "posix/io/dir/rename", "posix/io/oc/close"}) +
                                             Faults({"posix/io/rw/read", "posix/io/rw/write"}, true)),
                         FaultName);

}  // namespace
}  // namespace harimo::logic
