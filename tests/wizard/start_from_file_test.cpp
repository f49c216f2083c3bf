// The core starts from what is there: a Mivo folder already set up opens
// with its own settings and keyboards, through the recording dialog, on
// real files; and 決定 keeps what the pages do not ask.
#include "wizard/wizard_core.h"

#include "support/recording_dialog.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace harimo::wizard {
namespace {

using logic::TPage;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The lines of a settings file (CR LF ends).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The numbers (1-based) of the lines in which two files differ.
std::vector<int> DifferingLines(const std::string& a, const std::string& b) {
    const std::vector<std::string> x = Lines(a), y = Lines(b);
    std::vector<int> differ;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (i >= x.size() || i >= y.size() || x[i] != y[i]) differ.push_back(static_cast<int>(i) + 1);
    }
    return differ;
}

class StartFromFile : public ::testing::Test {
protected:
    testing::TTempFolder folder;
    testing::TRecordingDialog dialog;
    TPressGuard guard;
    std::unique_ptr<TWizardCore> core;

    // The folder of a switch user: TimerInterval 9, F13, bold, a colour
    // file of their own, TimerWait activated and a setting of their own.
    void SwitchUsersFolder() {
        testing::MakeMivoFolder(folder);
        WriteBytes(folder / "settings.txt", ReadBytes(testing::FixturePath("settings-switch-user.txt")));
    }
    void Start() {
        core = std::make_unique<TWizardCore>(dialog, guard, folder.Utf8());
        core->FormCreate();
        core->Start();
    }
    void Press(const std::string& control) {
        dialog.focus = &dialog.Row(control);
        core->Click(dialog.Row(control));
    }
    void ToTheSettings() {
        dialog.Check("RadioButton2");
        core->Click(dialog.Row("RadioButton2"));
        Press("BtnNext1");
    }
    // Every settings page in turn, as the path goes, to the last: each page
    // takes its values as it is first shown.
    void ToTheLastPage() {
        for (const char* next :
             {"Button4", "Button5", "Button6", "Button7", "Button8", "Button11", "Button9", "Button12"}) {
            Press(next);
        }
        ASSERT_EQ(core->ShownPage(), TPage::TabSheet13);
    }
    // ... and 決定.
    void ThroughTheSettings() {
        if (core->ShownPage() != TPage::TabSheet13) ToTheLastPage();
        Press("Button10");
        ASSERT_TRUE(dialog.closed) << (dialog.errors.empty() ? "" : dialog.errors.back());
    }
    std::string Settings() const { return ReadBytes(folder / "settings.txt"); }
    bool Before(const std::string& call, const std::string& later) const {
        const auto at = [this](const std::string& c) { return std::find(dialog.calls.begin(), dialog.calls.end(), c); };
        return at(call) < at(later) && at(later) != dialog.calls.end();
    }
};

TEST_F(StartFromFile, ASwitchUsersFolderOpensWithItsOwnValues) {
    SwitchUsersFolder();
    Start();
    EXPECT_EQ(dialog.State("Edit1").text, "6") << "nothing is given before the start page is left";
    ToTheSettings();
    EXPECT_TRUE(
        Before("SetText Label67 今の settings.txt（更新日 2026/12/15 9:05:07）の値から始めます", "ShowPage TabSheet5"));
    EXPECT_EQ(dialog.State("Edit1").text, "6") << "a page takes its values as it is first shown";
    Press("Button4");
    EXPECT_TRUE(Before("SetText Edit1 9", "ShowPage TabSheet6"));
    ToTheLastPage();
    EXPECT_EQ(dialog.State("Edit1").text, "9");
    EXPECT_EQ(dialog.State("ComboBox1").text, "F13");
    EXPECT_TRUE(dialog.State("CheckBox2").checked);
    EXPECT_TRUE(dialog.State("Label58").enabled) << "the check box's caption follows it";
    EXPECT_FALSE(dialog.State("CheckBox1").checked);
    EXPECT_EQ(dialog.State("Edit4").text, "ひらがな.cfg");
    EXPECT_TRUE(dialog.State("RadioButton14").checked);
    EXPECT_EQ(dialog.State("Label77").text, kKeptSettingsText);
    for (const char* told :
         {"Label68", "Label69", "Label70", "Label71", "Label72", "Label73", "Label74", "Label75", "Label76"}) {
        EXPECT_EQ(dialog.State(told).text, "") << told << ": every setting was read";
    }
    // The spinner stands at the file's number.
    Press("btnBack");
    core->Step(dialog.Row("UpDown1"), +1);
    EXPECT_EQ(dialog.State("Edit1").text, "10");
}

TEST_F(StartFromFile, ClickedStraightThroughOnlyTheTimeOfWritingChanges) {
    SwitchUsersFolder();
    const std::string before = Settings();
    Start();
    ToTheSettings();
    ThroughTheSettings();
    EXPECT_EQ(DifferingLines(Settings(), before), std::vector<int>{2});
}

TEST_F(StartFromFile, TheSpeedChangedChangesItsLineAlone) {
    SwitchUsersFolder();
    const std::string before = Settings();
    Start();
    ToTheSettings();
    Press("Button4");
    dialog.Type("Edit1", "12");
    ThroughTheSettings();
    EXPECT_EQ(DifferingLines(Settings(), before), (std::vector<int>{2, 6}));
    EXPECT_EQ(Lines(Settings())[5], "TimerInterval = 12");
}

TEST_F(StartFromFile, WithoutAFileTheDefaultsAreWrittenAsToday) {
    Start();
    ToTheSettings();
    EXPECT_EQ(dialog.State("Label67").text, "");
    EXPECT_EQ(dialog.State("Label77").text, "");
    for (const std::string& call : dialog.calls) EXPECT_FALSE(call.starts_with("Check ")) << call;
    ThroughTheSettings();
    EXPECT_EQ(DifferingLines(Settings(), ReadBytes(testing::FixturePath("settings-defaults.txt"))),
              std::vector<int>{2});
}

// Each page tells of its setting that kept its default: here a file cut
// off in line 15, whose later settings are not there.
TEST_F(StartFromFile, APageTellsOfItsSettingThatKeptItsDefault) {
    const std::string whole = ReadBytes(testing::FixturePath("settings-switch-user.txt"));
    WriteBytes(folder / "settings.txt", whole.substr(0, whole.find("PressKey = \"F1") + 14));
    Start();
    ToTheSettings();
    ToTheLastPage();
    EXPECT_EQ(dialog.State("Edit1").text, "9");
    EXPECT_EQ(dialog.State("ComboBox1").text, "NonConvert");
    EXPECT_EQ(dialog.State("Label72").text, "キーの選択は読み取れなかったため標準値にしました");
    EXPECT_EQ(dialog.State("Label74").text, "文字の太さは settings.txt になかったため標準値にしました");
    EXPECT_EQ(dialog.State("Label68").text, "カラー属性のファイル名は settings.txt になかったため標準値にしました");
    EXPECT_EQ(dialog.State("Label69").text, "");
}

TEST_F(StartFromFile, AFileThatCannotBeReadIsToldAndTheDefaultsShown) {
    fs::create_directory(folder.path() / "settings.txt");
    Start();
    ToTheSettings();
    EXPECT_EQ(dialog.State("Label67").text, "settings.txt を読み取れませんでした（フォルダーです）");
    EXPECT_EQ(dialog.State("Label77").text, "");
    EXPECT_EQ(dialog.State("Label69").text, "") << "no setting was read to tell of";
    EXPECT_EQ(dialog.State("Edit1").text, "6");
}

TEST_F(StartFromFile, CheckBoxesAndRadioButtonsFollowTheFileWithTheirRules) {
    WriteBytes(folder / "settings.txt", "TimerFlag = True\r\nMetricsMode = 1\r\n");
    Start();
    ToTheSettings();
    ToTheLastPage();
    EXPECT_TRUE(dialog.State("CheckBox1").checked);
    EXPECT_TRUE(dialog.State("Label57").enabled);
    EXPECT_TRUE(dialog.State("RadioButton13").checked);
    EXPECT_FALSE(dialog.State("RadioButton14").checked);
    EXPECT_TRUE(dialog.State("RadioButton13").tabStop) << "Tab enters the group at its choice";
    EXPECT_FALSE(dialog.State("RadioButton14").tabStop);
}

// The values are given once: what the user changed stays when the start
// page is shown again and left again.
TEST_F(StartFromFile, WhatTheUserChangedStaysWhenTheStartPageIsLeftAgain) {
    SwitchUsersFolder();
    Start();
    ToTheSettings();
    Press("Button4");
    dialog.Type("Edit1", "15");
    Press("btnBack");
    Press("btnBack");
    ASSERT_EQ(core->ShownPage(), TPage::TabSheet1);
    Press("BtnNext1");
    EXPECT_EQ(dialog.State("Edit1").text, "15");
}

TEST_F(StartFromFile, TheKeyboardPagesOpenOnTheVariantsInUse) {
    testing::MakeMivoFolder(folder);
    WriteBytes(folder / "ひらがな.cfg", ReadBytes(folder / "keys/ひらがな３.cfg"));
    Start();
    Press("BtnNext1");
    EXPECT_TRUE(dialog.State("RadioButton5").checked);
    EXPECT_FALSE(dialog.State("RadioButton3").checked);
    EXPECT_TRUE(dialog.State("RadioButton5").tabStop);
    EXPECT_EQ(dialog.State("Label65").text, "今使っているのは ５０音が右から表示＆スキャン です");
    Press("Button1");
    EXPECT_TRUE(dialog.State("RadioButton8").checked) << "no letter variant in use: the default";
    EXPECT_EQ(dialog.State("Label66").text, "");
    // 決定 copies as ever: the same bytes again, the file in use kept.
    Press("Button2");
    Press("Button3");
    ASSERT_TRUE(dialog.closed);
    EXPECT_EQ(ReadBytes(folder / "ひらがな.cfg"), "ひらがな３.cfg");
}

}  // namespace
}  // namespace harimo::wizard
