// What only a POSIX file system puts in settings.txt's place: a named pipe,
// which an open for reading would wait on until some writer came, and a
// file the user may not read.
#include "logic/settings_reader.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace harimo::logic {
namespace {

TEST(SettingsReaderPosix, ANamedPipeIsNoFileAndIsNeverWaitedOn) {
    testing::TTempFolder folder;
    ASSERT_EQ(mkfifo((folder / kSettingsFileName).c_str(), 0644), 0);
    // Read in a thread of its own, so that a read that waits fails the test
    // instead of hanging it; the thread keeps what it uses.
    auto done = std::make_shared<std::promise<TSettingsRead>>();
    std::future<TSettingsRead> read = done->get_future();
    std::thread([done, path = folder.Utf8()] { done->set_value(ReadSettingsFile(path)); }).detach();
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the read waits on the pipe";
    const TSettingsRead result = read.get();
    EXPECT_EQ(result.file, TSettingsRead::TFile::Unreadable);
    EXPECT_EQ(result.problem, "ファイルではありません");
}

// Root is refused by no permission bit: the read runs as the user nobody.
TEST(SettingsReaderPosix, AFileTheUserMayNotReadIsAsIfAbsentWithTheReason) {
    testing::TTempFolder folder;
    testing::WriteBytes(folder / kSettingsFileName, "TimerInterval = 9\r\n");
    ASSERT_EQ(chmod((folder / kSettingsFileName).c_str(), 0), 0);
    constexpr int kTold = 0, kOther = 1, kSkipped = 2;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (chmod(folder.Utf8().c_str(), 0755) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(kSkipped);
        const TSettingsRead read = ReadSettingsFile(folder.Utf8());
        _exit(read.SourceText() == "settings.txt を読み取れませんでした（読み取りが許可されていません）" &&
                      read.answers.TimerInterval == "6"
                  ? kTold
                  : kOther);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "cannot become the user nobody here";
    EXPECT_EQ(WEXITSTATUS(status), kTold);
}

}  // namespace
}  // namespace harimo::logic
