// The mark of work in progress: held while its maker runs, let go when it
// ends however it ends - the one sign a later Harimo trusts to tell a run
// in progress from a killed one, with no clock to judge by.
#include "platform/folder_ops.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace harimo::platform {
namespace {

TEST(HeldFile, IsHeldUntilItsMakerLetsGo) {
    testing::TTempFolder folder;
    const std::string mark = folder / "mark";
    EXPECT_FALSE(IsHeld(mark)) << "nothing there";
    {
        THeldFile held;
        ASSERT_EQ(held.Make(mark, "what the run will hold\r\n"), kErrorSuccess);
        EXPECT_TRUE(IsHeld(mark));
        std::string content;
        ASSERT_EQ(ReadWholeFile(mark, content, 1024), kErrorSuccess) << "another reader reads it while it is held";
        EXPECT_EQ(content, "what the run will hold\r\n");
        THeldFile second;
        EXPECT_EQ(second.Make(mark, "x"), kErrorAlreadyExists) << "a mark is never shared";
        held.LetGo();
        EXPECT_FALSE(IsHeld(mark));
        ASSERT_EQ(held.Make(folder / "other", ""), kErrorSuccess);
    }
    EXPECT_FALSE(IsHeld(folder / "other")) << "let go when it goes";
}

#ifndef _WIN32
// A maker killed while it holds its mark: the system lets go.
TEST(HeldFile, IsLetGoWhenItsMakerIsKilled) {
    testing::TTempFolder folder;
    const std::string mark = folder / "mark";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t maker = fork();
    ASSERT_GE(maker, 0);
    if (maker == 0) {
        THeldFile held;
        const char made = held.Make(mark, "pending") == kErrorSuccess ? 'y' : 'n';
        (void)!write(ready[1], &made, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char made = 0;
    ASSERT_EQ(read(ready[0], &made, 1), 1);
    close(ready[0]);
    ASSERT_EQ(made, 'y');
    EXPECT_TRUE(IsHeld(mark));
    kill(maker, SIGKILL);
    waitpid(maker, nullptr, 0);
    EXPECT_FALSE(IsHeld(mark));
}
#endif

}  // namespace
}  // namespace harimo::platform
