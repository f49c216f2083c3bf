// Finding Mivo's folder at start: the chooser asked again until a folder of
// Mivo's is picked, or another one is confirmed.
#include "folder_choice.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace harimo::wizard {
namespace {

using testing::TTempFolder;

class TScriptedDialogs : public TFolderDialogs {
public:
    std::deque<std::optional<std::string>> folders;  // what the chooser returns, in turn
    std::deque<bool> answers;                        // what the question gets
    std::vector<std::string> asked;                  // "choose START" and "question FOLDER" in order
    std::string lastChosen;

    std::optional<std::string> ChooseFolder(const std::string&, const std::string& startIn) override {
        asked.push_back("choose " + startIn);
        auto next = folders.front();
        folders.pop_front();
        lastChosen = next.value_or("");
        return next;
    }
    bool AskYesNo(const std::string& question) override {
        // The question names the folder on a line of its own.
        const bool named = question.find("\n" + lastChosen + "\n") != std::string::npos;
        asked.push_back(named ? "question " + lastChosen : "question without the folder");
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

class FolderChoice : public ::testing::Test {
protected:
    TTempFolder home, mivo;
    TScriptedDialogs dialogs;
    void SetUp() override { std::filesystem::create_directory(mivo.path() / "keys"); }
};

TEST_F(FolderChoice, TheFolderGivenOrAMivoFolderToStartInIsTakenUnasked) {
    EXPECT_EQ(FolderToWorkOn(dialogs, home.Utf8(), mivo.Utf8()), home.Utf8());
    EXPECT_EQ(FolderToWorkOn(dialogs, "", mivo.Utf8()), mivo.Utf8());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(FolderChoice, OutsideMivoTheChooserIsAskedUntilAMivoFolderIsPicked) {
    dialogs.folders = {home.Utf8(), mivo.Utf8()};
    dialogs.answers = {false};
    EXPECT_EQ(FolderToWorkOn(dialogs, "", home.Utf8()), mivo.Utf8());
    const std::vector<std::string> expected = {"choose " + home.Utf8(), "question " + home.Utf8(), "choose " + home.Utf8()};
    EXPECT_EQ(dialogs.asked, expected);
}

TEST_F(FolderChoice, AnotherFolderConfirmedIsTakenAndCancellingGivesNone) {
    dialogs.folders = {home.Utf8()};
    dialogs.answers = {true};
    EXPECT_EQ(FolderToWorkOn(dialogs, "", home.Utf8()), home.Utf8());
    dialogs.folders = {std::nullopt};
    EXPECT_EQ(FolderToWorkOn(dialogs, "", home.Utf8()), std::nullopt);
}

}  // namespace
}  // namespace harimo::wizard
