// A writer killed at any moment leaves either the old settings file or a
// complete new one, and at most one temporary file, which the next write
// removes.
#include "logic/settings_file.h"

#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace harimo::logic {
namespace {

using Clock = std::chrono::steady_clock;

TEST(CrashSafety, KilledWriterNeverLeavesADamagedFile) {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    testing::TTempFolder folder;
    const std::string settings = folder / "settings.txt";
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.path()).Ok());

    // Kill at a random moment within the first twenty writes of a writer
    // (after its start), so that the kills land on every step of a write:
    // before, during and after the rename.
    std::vector<double> durations;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        WriteSettingsFile(TWizardAnswers{}, folder.path());
        durations.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(durations.begin(), durations.begin() + 10, durations.end());
    const double window = 2000 + 20 * durations[10];

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> delay(0, window);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kill window " + std::to_string(window) + " us");

    const auto deadline = Clock::now() + std::chrono::seconds(120);
    int kills = 0, oldContent = 0, temporaryLeft = 0;
    std::string previous = testing::ReadBytes(settings);
    while (kills < 600 && Clock::now() < deadline) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            TWizardAnswers answers;
            for (unsigned n = 0;; ++n) {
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
        const int temporaries = testing::TemporaryFiles(folder.path());
        ASSERT_LE(temporaries, 1) << "after kill " << kills;
        temporaryLeft += temporaries;
        previous = content;
    }
    EXPECT_GE(kills, 500);
    // Both sides of the rename were hit, and kills landed inside writes.
    EXPECT_GT(kills - oldContent, 0) << "no kill came after a completed write";
    EXPECT_GT(oldContent, 0) << "no kill came before a completed write";
    EXPECT_GT(temporaryLeft, 0) << "no kill landed inside a write";
    RecordProperty("kills", kills);
    RecordProperty("kills_that_left_the_old_content", oldContent);
    RecordProperty("kills_that_left_a_temporary_file", temporaryLeft);
    RecordProperty("median_write_us", std::to_string(durations[10]));

    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.path()).Ok());
    EXPECT_EQ(testing::TemporaryFiles(folder.path()), 0) << "the leftover was not removed";
}

}  // namespace
}  // namespace harimo::logic
