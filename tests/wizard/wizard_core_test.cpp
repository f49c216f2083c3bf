// The wizard's core without a window: what it asks of the window, in what
// order, for each event, through a dialog that records the primitives.
#include "wizard/wizard_core.h"

#include "support/recording_dialog.h"
#include "wizard/core_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace harimo::wizard {
namespace {

using logic::TPage;
using testing::TRecordingDialog;

class WizardCore : public CoreFixture {};

TEST_F(WizardCore, StartsWithTheFocusOnTheStartPagesChoice) {
    EXPECT_EQ(dialog.FocusName(), "RadioButton1");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet1);
}

// Hidden with the focus in it, the old page would hand the focus to some
// other control first (a screen reader follows it there).
TEST_F(WizardCore, ForwardShowsAndFocusesTheNewPageBeforeHidingTheOld) {
    dialog.calls.clear();
    Press("BtnNext1");
    ASSERT_TRUE(Called("HidePage TabSheet1"));
    EXPECT_LT(At("ShowPage TabSheet2"), At("Focus Button1"));  // first in TabSheet2's tab order
    EXPECT_LT(At("Focus Button1"), At("HidePage TabSheet1"));
    EXPECT_EQ(dialog.FocusName(), "Button1");
    EXPECT_TRUE(dialog.State("btnBack").enabled);
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet2);
}

TEST_F(WizardCore, BackKeepsTheFocusOnBackAndAnnouncesThePageUntilTheStart) {
    Press("BtnNext1");
    Press("Button1");
    dialog.calls.clear();
    Press("btnBack");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet2);
    EXPECT_EQ(dialog.FocusName(), "btnBack");
    EXPECT_TRUE(Called("AnnouncePage TabSheet2"));
    EXPECT_LT(At("ShowPage TabSheet2"), At("HidePage TabSheet3"));

    // Back on the start page btnBack is disabled: the focus moves to the
    // page's first control before, never left on a disabled button.
    dialog.calls.clear();
    Press("btnBack");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet1);
    EXPECT_FALSE(Called("AnnouncePage TabSheet1"));
    ASSERT_TRUE(Called("Disable btnBack"));
    EXPECT_LT(At("Focus RadioButton1"), At("Disable btnBack"));
    EXPECT_EQ(dialog.FocusName(), "RadioButton1");
}

// Tab enters a radio group at its checked button, so the focus arrives there.
TEST_F(WizardCore, ArrivalFocusesTheCheckedRadioButtonAndSelectsAnEditsText) {
    dialog.Check("RadioButton2");
    core.Click(R("RadioButton2"));
    EXPECT_FALSE(dialog.State("RadioButton1").tabStop);
    EXPECT_TRUE(dialog.State("RadioButton2").tabStop);
    Press("BtnNext1");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet5);
    Press("Button4");
    EXPECT_EQ(dialog.FocusName(), "Edit1");
    EXPECT_TRUE(dialog.State("Edit1").selected);  // typing 9 gives "9", not "96"
    Press("btnBack");
    Press("btnBack");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet1);
    EXPECT_EQ(dialog.FocusName(), "RadioButton2");
}

TEST_F(WizardCore, EveryRadioGroupHasItsCheckedButtonAsItsOnlyTabStop) {
    for (const char* radio : {"RadioButton1", "RadioButton3", "RadioButton8", "RadioButton14"}) {
        EXPECT_TRUE(dialog.State(radio).tabStop) << radio;
    }
    for (const char* radio : {"RadioButton2", "RadioButton4", "RadioButton7", "RadioButton12", "RadioButton13"}) {
        EXPECT_FALSE(dialog.State(radio).tabStop) << radio;
    }
    dialog.Check("RadioButton13");
    core.Click(R("RadioButton13"));
    EXPECT_TRUE(dialog.State("RadioButton13").tabStop);
    EXPECT_FALSE(dialog.State("RadioButton14").tabStop);
    EXPECT_TRUE(dialog.State("RadioButton1").tabStop);  // another page's group is left alone
}

struct TKeyCase {
    const char* name;
    const char* control;
    TKey key;
    TKeyPhase phase;
    TKeyOutcome outcome;
};
constexpr TKeyCase kKeyCases[] = {
    {"EnterClicksAPushButtonOnce", "Button6", TKey::Enter, TKeyPhase::Press, TKeyOutcome::Click},
    {"EnterHeldDoesNothingMore", "Button6", TKey::Enter, TKeyPhase::Repeat, TKeyOutcome::Swallow},
    {"EnterReleasedDoesNothing", "Button6", TKey::Enter, TKeyPhase::Release, TKeyOutcome::Swallow},
    {"EnterClicksBack", "btnBack", TKey::Enter, TKeyPhase::Press, TKeyOutcome::Click},
    {"EnterHeldOnBackDoesNothingMore", "btnBack", TKey::Enter, TKeyPhase::Repeat, TKeyOutcome::Swallow},
    {"SpaceGoesDownAsTheToolkitDoesIt", "Button10", TKey::Space, TKeyPhase::Press, TKeyOutcome::PassOn},
    {"SpaceClicksOnItsRelease", "Button10", TKey::Space, TKeyPhase::Release, TKeyOutcome::PassOn},
    {"SpaceHeldDoesNothingMore", "Button10", TKey::Space, TKeyPhase::Repeat, TKeyOutcome::Swallow},
    {"SpaceHeldOnACheckBoxTogglesOnce", "CheckBox1", TKey::Space, TKeyPhase::Repeat, TKeyOutcome::Swallow},
    {"EnterOnACheckBoxIsNoClick", "CheckBox1", TKey::Enter, TKeyPhase::Press, TKeyOutcome::PassOn},
    {"EnterInAnEditIsTheEdits", "Edit1", TKey::Enter, TKeyPhase::Press, TKeyOutcome::PassOn},
    {"SpaceHeldInAnEditTypesBlanks", "Edit4", TKey::Space, TKeyPhase::Repeat, TKeyOutcome::PassOn},
    {"OtherKeysAreTheToolkits", "Button6", TKey::Other, TKeyPhase::Repeat, TKeyOutcome::PassOn},
};
// Rows are printed by name: gtest would otherwise print their bytes, padding included.
void PrintTo(const TKeyCase& c, std::ostream* out) { *out << c.name; }
class KeyRule : public WizardCore, public ::testing::WithParamInterface<TKeyCase> {};
TEST_P(KeyRule, OnePressIsOneClick) {
    const TKeyCase& c = GetParam();
    EXPECT_EQ(core.Key(dialog.Row(c.control), c.key, c.phase), c.outcome);
}
INSTANTIATE_TEST_SUITE_P(WizardCore, KeyRule, ::testing::ValuesIn(kKeyCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Whatever the core brings up - a page, a box, the file chooser, the key
// list - takes nothing from the key that brought it up while it is held, nor
// from a second press right after; what only changes a control does not
// hold presses back.
using TAct = std::function<void(TWizardCore&, TRecordingDialog&)>;
struct TAppearCase {
    const char* name;
    TAct prepare;  // before the key goes down
    TAct act;
    bool appears;
};
const TAct kNothing = [](TWizardCore&, TRecordingDialog&) {};
const TAppearCase kAppearCases[] = {
    {"APageChange", kNothing, [](TWizardCore& f, TRecordingDialog& d) { f.Click(d.Row("BtnNext1")); }, true},
    {"BackToThePageBefore",
     [](TWizardCore& f, TRecordingDialog& d) {
         d.focus = &d.Row("BtnNext1");
         f.Click(d.Row("BtnNext1"));
         d.focus = &d.Row("btnBack");
     },
     [](TWizardCore& f, TRecordingDialog& d) { f.Click(d.Row("btnBack")); }, true},
    {"TheErrorBox", [](TWizardCore&, TRecordingDialog& d) { d.Type("ComboBox1", "キー\xF0\x9F\x98\x80"); },
     [](TWizardCore& f, TRecordingDialog& d) { f.Click(d.Row("Button10")); }, true},
    {"TheFileChooser", kNothing, [](TWizardCore& f, TRecordingDialog& d) { f.Click(d.Row("Button13")); }, true},
    {"TheKeyList", kNothing, [](TWizardCore& f, TRecordingDialog& d) { f.KeyListOpened(d.Row("ComboBox1")); }, true},
    {"ACheckBox", kNothing,
     [](TWizardCore& f, TRecordingDialog& d) {
         d.Check("CheckBox1");
         f.Click(d.Row("CheckBox1"));
     },
     false},
    {"ASpinnerStep", kNothing, [](TWizardCore& f, TRecordingDialog& d) { f.Step(d.Row("UpDown1"), +1); }, false},
};
void PrintTo(const TAppearCase& c, std::ostream* out) { *out << c.name; }
class WhatAppears : public WizardCore, public ::testing::WithParamInterface<TAppearCase> {};
TEST_P(WhatAppears, TakesNothingFromTheKeyThatBroughtItUp) {
    const TAppearCase& c = GetParam();
    constexpr std::uint32_t kEnter = 36;
    c.prepare(core, dialog);
    ASSERT_EQ(guard.Key(kEnter, TKeyPhase::Press, TEventTime(1000)), TKeyPhase::Press);
    c.act(core, dialog);
    EXPECT_EQ(guard.Key(kEnter, TKeyPhase::Repeat, TEventTime(1300)).has_value(), !c.appears)
        << "the held key's repeat";
    EXPECT_EQ(guard.Button(1, TButtonPhase::Press, TEventTime(1400)), !c.appears) << "a click right after";
    EXPECT_TRUE(guard.Button(1, TButtonPhase::Press, TEventTime(2000))) << "a click after the settle time";
}
INSTANTIATE_TEST_SUITE_P(WizardCore, WhatAppears, ::testing::ValuesIn(kAppearCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WizardCore, SpinnerWritesItsNumberIntoItsEditAndRemembersIt) {
    core.Step(R("UpDown1"), +1);
    EXPECT_EQ(dialog.State("Edit1").text, "7");
    dialog.Type("Edit1", "250");
    core.Step(R("Edit1"), +1);
    EXPECT_EQ(dialog.State("Edit1").text, "100");
    dialog.Type("Edit1", "abc");
    EXPECT_EQ(core.SpinnerPosition(R("Edit1")), 100);  // where it stood: what a screen reader is told
    core.Step(R("UpDown1"), -1);
    EXPECT_EQ(dialog.State("Edit1").text, "99");  // from where the spinner stood
    core.Step(R("Edit4"), +1);                    // an edit without a spinner
    EXPECT_EQ(dialog.State("Edit4").text, "ひらがな.cfg");
}

TEST_F(WizardCore, ACheckBoxsCaptionIsEnabledExactlyWhileItIsChecked) {
    for (const auto& [box, caption] : {std::pair{"CheckBox1", "Label57"}, std::pair{"CheckBox2", "Label58"}}) {
        dialog.Check(box);
        core.Click(R(box));
        EXPECT_TRUE(dialog.State(caption).enabled) << caption;
        dialog.Check(box);
        core.Click(R(box));
        EXPECT_FALSE(dialog.State(caption).enabled) << caption;
    }
    EXPECT_TRUE(dialog.State("Label15").enabled);  // a label that names an edit is never greyed
}

TEST_F(WizardCore, KeyListMarksTheTypedBeginningAndGivesTypedTextBack) {
    const auto keys = form::KeyNames();
    const auto index = [&keys](std::string_view key) {
        return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    dialog.Type("ComboBox1", "A");
    EXPECT_EQ(core.KeyListOpened(R("ComboBox1")), index("Alt"));
    dialog.Type("ComboBox1", "Alt");  // the edit follows the marked item while the list is open
    core.KeyListClosed(R("ComboBox1"), false);
    EXPECT_EQ(dialog.State("ComboBox1").text, "A");

    dialog.Type("ComboBox1", "num");
    EXPECT_EQ(core.KeyListOpened(R("ComboBox1")), index("Num0"));
    dialog.Type("ComboBox1", "Num0");
    core.KeyListClosed(R("ComboBox1"), true);
    EXPECT_EQ(dialog.State("ComboBox1").text, "Num0");

    dialog.Type("ComboBox1", "Hyper");
    EXPECT_EQ(core.KeyListOpened(R("ComboBox1")), -1);
    dialog.Type("ComboBox1", "");
    EXPECT_EQ(core.KeyListOpened(R("ComboBox1")), -1);
}

TEST_F(WizardCore, TheFileChosenGivesItsNameAloneAndCancellingKeepsTheEdit) {
    for (const char* path : {"C:\\Mivo\\keys\\ひらがな２.cfg", "/home/user/mivo/keys/ひらがな２.cfg"}) {
        dialog.fileToChoose = path;
        core.Click(R("Button13"));
        EXPECT_EQ(dialog.State("Edit4").text, "ひらがな２.cfg") << path;
    }
    dialog.fileToChoose.reset();
    dialog.Type("Edit4", "mine.cfg");
    core.Click(R("Button13"));
    EXPECT_EQ(dialog.State("Edit4").text, "mine.cfg");
}

TEST_F(WizardCore, TabSheet4ShowsBothChoicesBeforeItIsShown) {
    dialog.Check("RadioButton5");
    dialog.Check("RadioButton12");
    Press("BtnNext1");
    Press("Button1");
    dialog.calls.clear();
    Press("Button2");
    EXPECT_LT(At("SetText Label9 ５０音が右から表示＆スキャン"), At("ShowPage TabSheet4"));
    EXPECT_LT(At("SetText Label10 選択しない"), At("ShowPage TabSheet4"));
}

TEST_F(WizardCore, RefusedTextShowsTheErrorAndWritesNothingThenTheAnswerIsWrittenAndTheWindowCloses) {
    dialog.Type("ComboBox1", "キー\xF0\x9F\x98\x80");  // an emoji: no form in code page 932
    core.Click(R("Button10"));
    ASSERT_EQ(dialog.errors.size(), 1u);
    EXPECT_FALSE(dialog.closed);
    EXPECT_TRUE(folder.Entries().empty());
    dialog.Type("ComboBox1", "Space");
    core.Click(R("Button10"));
    EXPECT_TRUE(dialog.closed);
    EXPECT_NE(testing::ReadBytes(folder / "settings.txt").find("PressKey = \"Space\"\r\n"), std::string::npos);
}

// The answers of a window nobody has touched are the answers' defaults:
// the window definition's first states and texts and TWizardAnswers{}
// cannot drift apart.
TEST_F(WizardCore, AFreshWindowReadsAsTheDefaultAnswers) {
    const TReadAnswers read = core.ReadAnswers();
    EXPECT_FALSE(read.refusal);
    EXPECT_TRUE(read.answers == logic::TWizardAnswers{});
}

// Each kind of binding: a radio button gives its value when checked, a
// check box its state, an edit and the key list their text.
struct TBindingCase {
    const char* name;
    const char* control;
    const char* typed;  // nullptr: checked instead
    std::function<bool(const logic::TWizardAnswers&)> holds;
};
const TBindingCase kBindingCases[] = {
    {"AKeyboardChoice", "RadioButton5", nullptr,
     [](const auto& a) { return a.HiraganaSet == logic::TKeyboardSetChoice::ksType3; }},
    {"NoLetterKeyboard", "RadioButton12", nullptr,
     [](const auto& a) { return a.LetterSet == logic::TKeyboardSetChoice::ksNone; }},
    {"TheEnvironmentPath", "RadioButton2", nullptr, [](const auto& a) { return !a.KeyboardPath; }},
    {"RelativeCoordinates", "RadioButton13", nullptr, [](const auto& a) { return a.MetricsMode == 1; }},
    {"ACheckBox", "CheckBox2", nullptr, [](const auto& a) { return a.FontBold && !a.TimerFlag; }},
    {"AnEdit", "Edit2", "12", [](const auto& a) { return a.MainWindowSize == "12"; }},
    {"TheKeyList", "ComboBox1", "F13", [](const auto& a) { return a.PressKey == "F13"; }},
};
void PrintTo(const TBindingCase& c, std::ostream* out) { *out << c.name; }
class AnswerBinding : public WizardCore, public ::testing::WithParamInterface<TBindingCase> {};
TEST_P(AnswerBinding, ReadsTheControlIntoItsAnswer) {
    const TBindingCase& c = GetParam();
    if (c.typed) {
        dialog.Type(c.control, c.typed);
    } else {
        dialog.Check(c.control);
    }
    EXPECT_TRUE(c.holds(core.ReadAnswers().answers));
}
INSTANTIATE_TEST_SUITE_P(WizardCore, AnswerBinding, ::testing::ValuesIn(kBindingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A control is its row: a misspelt name, a row from elsewhere or a row of
// the wrong kind stops the program at once, in the tests' dialog as in a
// window - it never passes silently.
TEST(WizardCoreRows, AnUnknownOrWronglyKindedControlStopsTheProgram) {
#ifdef _WIN32
    GTEST_SKIP() << "death tests need a process of their own, as fork gives them";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TRecordingDialog dialog;
    TPressGuard guard;
    TWizardCore core{dialog, guard, "."};
    core.FormCreate();
    EXPECT_DEATH(dialog.Row("Edit9"), "Edit9");
    const form::TControlDef stray = dialog.Row("Edit1");
    EXPECT_DEATH(core.Click(stray), "not a row of this window");
    EXPECT_DEATH(dialog.Text(dialog.Row("CheckBox1")), "CheckBox1 \\(check box\\)");
    EXPECT_DEATH(core.KeyListOpened(dialog.Row("Edit4")), "Edit4 \\(edit\\)");
    // A table without a control the core needs for a part of its own stops
    // the core, naming it: a label by its name, a button by what it does.
    for (const auto& [name, told] :
         {std::pair{"Label64", "no control Label64"}, std::pair{"Button14", "no control that learns the switch"}}) {
        std::vector<form::TControlSpec> specs(form::FormControlSpecs().begin(), form::FormControlSpecs().end());
        std::erase_if(specs,
                      [name](const form::TControlSpec& spec) { return std::string_view(spec.row.name) == name; });
        const form::TControlTable table(specs);
        TRecordingDialog other(table.Rows());
        EXPECT_DEATH(TWizardCore(other, guard, ".", table.Rows()), told);
    }
#endif
}

}  // namespace
}  // namespace harimo::wizard
