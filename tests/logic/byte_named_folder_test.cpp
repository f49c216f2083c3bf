// A Linux path is bytes: a Mivo folder whose name is code page 932, as an
// archive made on Windows unpacks, is a folder like any other - given on
// the command line, or as the current folder - and both finishing actions
// write into it. Made here with the system's own calls, never through a
// UTF-8 path.
#include "logic/backup.h"
#include "logic/keyboard_sets.h"
#include "logic/mivo_folder.h"
#include "logic/settings_file.h"

#include "platform/file_ops.h"
#include "platform/folder_ops.h"
#include "support/settings_checks.h"
#include "support/temp_folder.h"
#include "wizard/folder_choice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace harimo::logic {
namespace {

// 「ミーボ」 in code page 932: no UTF-8, and each second byte ASCII.
constexpr const char* kCp932Name = "\x83\x7e\x81\x5b\x83\x7b";

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process's current folder for the lifetime of this object.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::string& folder) {
        if (getcwd(saved_, sizeof saved_) == nullptr || chdir(folder.c_str()) != 0)
            throw std::runtime_error("chdir failed");
    }
    ~TCurrentFolder() { (void)!chdir(saved_); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    char saved_[PATH_MAX];
};

// The core never asks where the current folder is Mivo's.
class TUnaskedDialogs : public wizard::TSystemDialogs {
public:
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&,
                                            const std::vector<std::string>&) override {
        ADD_FAILURE() << "the chooser was opened";
        return std::nullopt;
    }
    bool AskYesNo(const std::string&) override { return false; }
    wizard::TFolderAction AskWhatToDo(const std::string&, const std::string&,
                                      std::span<const wizard::TFolderAction>) override {
        ADD_FAILURE() << "the folder was refused";
        return wizard::TFolderAction::End;
    }
    std::size_t AskWhich(const std::string&, const std::string&, const std::vector<std::string>& choices) override {
        ADD_FAILURE() << "the folders found were offered";
        return choices.size();
    }
    bool CanRestartAsAdministrator() override { return false; }
    bool RestartAsAdministrator(const std::string&, std::span<const std::string>) override { return false; }
    void Tell(const std::string&, bool) override { ADD_FAILURE() << "told"; }
};

class ByteNamedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LC_ALL", "ja_JP.UTF-8", 1);  // the time stamp's shape
        ASSERT_EQ(mkdir(mivo.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((mivo + "/keys").c_str(), 0755), 0);
        for (const TLayoutFile& file : kLayoutFiles) Write(mivo + "/" + InUseName(file), "old");
        Write(mivo + "/keys/ひらがな１.cfg", "hiragana 1");
        for (const char* base : {"半角小文字", "半角大文字", "全角小文字", "全角大文字"}) {
            Write(mivo + "/keys/" + base + "１.cfg", base);
        }
        Write(mivo + "/keys/Win操作.cfg", "window");
    }
    void TearDown() override { unsetenv("LC_ALL"); }

    testing::TTempFolder root;
    // As the system names it, links resolved, as the current folder is told.
    const std::string mivo = std::filesystem::canonical(root.path()).string() + "/" + kCp932Name;
};

TEST_F(ByteNamedFolder, IsRecognisedAndBothActionsWriteIntoIt) {
    EXPECT_EQ(platform::CheckFolder(mivo), platform::kErrorSuccess);
    EXPECT_TRUE(IsMivoFolder(mivo));
    EXPECT_EQ(CheckCanWriteMivoFolder(mivo), platform::kErrorSuccess);
    EXPECT_EQ(platform::SubFolders(root.Utf8()), std::vector<std::string>{kCp932Name});

    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, mivo);
    ASSERT_TRUE(result.Ok()) << result.Message();
    EXPECT_EQ(testing::SettingsTextProblem(Read(mivo + "/settings.txt")), "");
    const TInstallResult installed = InstallKeyboardSets(TWizardAnswers{}, mivo);
    EXPECT_TRUE(installed.Ok()) << installed.Message();
    // The backups' folder, under the same folder of bytes, holds the
    // layout files replaced.
    const auto backups = ListBackups(mivo);
    ASSERT_FALSE(backups.empty());
    EXPECT_EQ(backups.front().files.size(), 6u);
    EXPECT_EQ(Read(mivo + "/ひらがな.cfg"), "hiragana 1");
    EXPECT_EQ(Read(mivo + "/Win操作.cfg"), "window");
}

// Started inside it without an argument, as from a file manager: the
// current folder's bytes are the folder worked on, taken without asking.
TEST_F(ByteNamedFolder, AsTheCurrentFolderIsTakenUnasked) {
    const TCurrentFolder inside(mivo + "/keys");
    EXPECT_EQ(platform::AbsolutePath("."), mivo + "/keys");
    EXPECT_EQ(platform::AbsolutePath(".."), mivo);
    const TCurrentFolder inMivo(mivo);
    TUnaskedDialogs dialogs;
    wizard::TPressGuard guard;
    const wizard::TFolderServices services{[] { return std::vector<std::string>{}; }, CheckCanWriteMivoFolder, {}};
    EXPECT_EQ(wizard::FolderToWorkOn(dialogs, guard, "", platform::AbsolutePath("."), services), mivo);
    EXPECT_EQ(
        wizard::FolderToWorkOn(dialogs, guard, platform::AbsolutePath(std::string("../") + kCp932Name), "/", services),
        mivo);
}

// A path made absolute from the current folder, by name, its bytes kept.
struct TAbsoluteCase {
    const char* name;
    std::string path;
    std::string absolute;  // after the current folder (`mivo`); an absolute one as it is
};
void PrintTo(const TAbsoluteCase& c, std::ostream* out) { *out << c.name; }

const TAbsoluteCase kAbsoluteCases[] = {
    {"CurrentFolder", ".", ""},
    {"Relative", "keys", "/keys"},
    {"DotsAndDoubleSlashes", "./keys//./", "/keys"},
    {"DotDotTakesAwayTheNameBefore", "keys/../keys/x/..", "/keys"},
    {"RelativeWithCp932Bytes", std::string("keys/") + kCp932Name, std::string("/keys/") + kCp932Name},
    {"AbsoluteStays", "/usr/share", "/usr/share"},
    {"AbsoluteTidied", "//usr/./share/", "/usr/share"},
    {"DotDotStopsAtTheRoot", "/../../usr", "/usr"},
    {"TheRoot", "/", "/"},
};

class ByteNamedPaths : public ByteNamedFolder, public ::testing::WithParamInterface<TAbsoluteCase> {};

TEST_P(ByteNamedPaths, AreMadeAbsoluteByName) {
    const TCurrentFolder inside(mivo);
    const TAbsoluteCase& c = GetParam();
    EXPECT_EQ(platform::AbsolutePath(c.path), c.path.starts_with('/') ? c.absolute : mivo + c.absolute);
}

INSTANTIATE_TEST_SUITE_P(ByteNamedFolder, ByteNamedPaths, ::testing::ValuesIn(kAbsoluteCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::logic
