// Harimo started again as administrator: through Windows' "runas", with
// the folder and the starting user's VirtualStore arriving as they were
// given. Wine runs every program with full rights and asks nothing, so the
// question itself (User Account Control) is not seen here; what the started
// program receives is.
#include "ui/win32/system_dialogs.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <thread>

namespace harimo::ui::win32 {
namespace {

namespace fs = std::filesystem;

TEST(Win32Restart, GivesTheNewProgramTheFolderAndTheVirtualStore) {
    testing::TTempFolder folder;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path echo = fs::path(self).parent_path() / "harimo_argument_echo.exe";
    const std::string out = folder / "arguments.txt";
    const std::string mivo = "C:\\Program Files (x86)\\メーカー\\Mivo \"2\"\\";
    const std::string store = "C:\\Users\\先生\\AppData\\Local\\VirtualStore";
    std::vector<std::string> arguments = {out};
    for (const std::string& argument : RestartArguments(mivo, store)) arguments.push_back(argument);
    ASSERT_TRUE(StartAsAdministrator(echo.wstring(), arguments));
    for (int i = 0; i < 100 && !fs::exists(testing::PathOf(out)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(testing::ReadBytes(out), "--virtual-store\n" + store + "\n--\n" + mivo + "\n");
    EXPECT_EQ(RestartArguments(mivo, ""), (std::vector<std::string>{"--", mivo})) << "no VirtualStore, none passed";
    const std::string restore[] = {"--restore"};
    EXPECT_EQ(RestartArguments(mivo, store, restore),
              (std::vector<std::string>{"--restore", "--virtual-store", store, "--", mivo}));
}

}  // namespace
}  // namespace harimo::ui::win32
