// A writer killed at any moment leaves either the old settings file or a
// complete new one, at most one temporary file beside it, and backups that
// are complete or known to be incomplete: the newest complete one holds
// the file that the last replacement replaced, or the file in place when
// the kill came between its backup and its rename. The next write tidies
// everything up.
#include "logic/backup.h"
#include "logic/settings_file.h"
#include "platform/file_ops.h"

#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

namespace harimo::logic {
namespace {

using Clock = std::chrono::steady_clock;

// The scan interval a settings text was written with.
std::string TimerIntervalOf(const std::string& content) {
    const std::string key = "TimerInterval = ";
    const std::size_t at = content.find(key);
    if (at == std::string::npos) return "";
    return content.substr(at + key.size(), content.find('\r', at) - at - key.size());
}

// Run folders of Harimo's naming without their list.
int IncompleteBackups(const std::string& folder) {
    int count = 0;
    const auto all = testing::PathOf(BackupsFolderOf(folder));
    if (!std::filesystem::exists(all)) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(all)) {
        if (!std::filesystem::exists(entry.path() / kBackupListName)) ++count;
    }
    return count;
}

TEST(CrashSafety, KilledWriterNeverLeavesADamagedFile) {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    testing::TTempFolder folder;
    const std::string settings = folder / "settings.txt";
    // Written before the kills with an interval that no writer reaches, so
    // that the file a writer first replaces is told apart from its own.
    TWizardAnswers before;
    before.TimerInterval = "999999";
    ASSERT_TRUE(WriteSettingsFile(before, folder.path()).Ok());

    // Kill at a random moment within the first twenty writes of a writer
    // (after its start), so that the kills land on every step of a write:
    // before, during and after the rename.
    std::vector<double> durations;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        WriteSettingsFile(before, folder.path());
        durations.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(durations.begin(), durations.begin() + 10, durations.end());
    const double window = 2000 + 20 * durations[10];

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> delay(0, window);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kill window " + std::to_string(window) + " us");

    const auto deadline = Clock::now() + std::chrono::seconds(120);
    int kills = 0, oldContent = 0, temporaryLeft = 0, insideBackups = 0;
    std::string previous = testing::ReadBytes(settings);
    std::string lastKept = testing::ReadBytes(ListBackups(folder.Utf8()).front().folder + "/settings.txt");
    while (kills < 600 && Clock::now() < deadline) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            TWizardAnswers answers;
            // Each round's numbers its own: round k writes k * 1000, then on.
            for (int n = kills * 1000;; ++n) {
                answers.TimerInterval = std::to_string(n);
                WriteSettingsFile(answers, folder.path());
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        ++kills;

        const std::string content = testing::ReadBytes(settings);
        if (content == previous) ++oldContent;
        const std::string problem = testing::SettingsTextProblem(content);
        ASSERT_EQ(problem, "") << "after kill " << kills;
        // Beside settings.txt: what the rename had not yet taken.
        int temporaries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with(platform::kTemporaryPrefix)) ++temporaries;
        }
        ASSERT_LE(temporaries, 1) << "after kill " << kills;
        temporaryLeft += temporaries;

        const auto backups = ListBackups(folder.Utf8());
        ASSERT_FALSE(backups.empty());
        for (const TBackup& backup : backups) {
            ASSERT_EQ(testing::SettingsTextProblem(testing::ReadBytes(backup.folder + "/settings.txt")), "")
                << "a complete backup is damaged after kill " << kills;
        }
        // The writer wrote k * 1000, then one more each time: the file
        // replaced by the last write is the one before it in that row, or
        // for the first write the file the round began with.
        const std::string kept = testing::ReadBytes(backups.front().folder + "/settings.txt");
        const std::string interval = TimerIntervalOf(content);
        const int written = std::stoi(interval);
        // Nothing replaced this round: the backup of the round before, or
        // one of the file in place made just before the kill.
        const bool keptIsReplaced = content == previous ? kept == lastKept
                                    : written == (kills - 1) * 1000
                                        ? kept == previous
                                        : TimerIntervalOf(kept) == std::to_string(written - 1);
        ASSERT_TRUE(kept == content || keptIsReplaced)
            << "after kill " << kills << ": the newest backup holds TimerInterval " << TimerIntervalOf(kept)
            << ", the file in place " << interval;
        if (IncompleteBackups(folder.Utf8()) > 0) ++insideBackups;
        previous = content;
        lastKept = kept;
    }
    EXPECT_GE(kills, 500);
    // Both sides of the rename were hit, and kills landed inside writes.
    EXPECT_GT(kills - oldContent, 0) << "no kill came after a completed write";
    EXPECT_GT(oldContent, 0) << "no kill came before a completed write";
    EXPECT_GT(temporaryLeft, 0) << "no kill landed inside a write";
    EXPECT_GT(insideBackups, 0) << "no kill landed inside a backup";
    RecordProperty("kills", kills);
    RecordProperty("kills_that_left_the_old_content", oldContent);
    RecordProperty("kills_that_left_a_temporary_file", temporaryLeft);
    RecordProperty("kills_that_left_an_incomplete_backup", insideBackups);
    RecordProperty("median_write_us", std::to_string(durations[10]));

    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.path()).Ok());
    EXPECT_EQ(testing::TemporaryFiles(folder.path()), 0) << "the leftovers were not removed";
    EXPECT_EQ(IncompleteBackups(folder.Utf8()), 0) << "a killed backup was not removed";
    EXPECT_EQ(ListBackups(folder.Utf8()).size(), kBackupsKept);
}

}  // namespace
}  // namespace harimo::logic
