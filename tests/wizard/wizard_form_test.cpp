// The wizard's core without a window: what it asks of the window, in what
// order, for each event, through a dialog that records the primitives.
#include "wizard_form.h"

#include "recording_dialog.h"
#include "spinner.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace harimo::wizard {
namespace {

using testing::TRecordingDialog;
using testing::TTempFolder;

// Each test gets a fresh temporary folder, a recording dialog, a press guard and a form that
// writes into that folder; members are built in the order declared, so folder, dialog and guard
// exist before form takes them.
class WizardForm : public ::testing::Test {
protected:
    TTempFolder folder;
    TRecordingDialog dialog;
    TPressGuard guard;
    TWizardForm form{dialog, guard, folder.Utf8()};

    // FormCreate must come before Start; after both, every test begins with the start page shown
    // and with the calls SetUp made still recorded, which is why ordering tests clear dialog.calls
    // first.
    void SetUp() override {
        form.FormCreate();
        form.Start();
    }
    // A click on the focused control, as the window reports it.
    void Press(const std::string& control) {
        // The focus is set before the click, so the dialog reports the pressed control as focused
        // while the form handles it, as in a window; tests on where the focus ends rely on this.
        dialog.focus = control;
        form.Click(control);
    }
    // The index of the first call in `dialog.calls` equal to `call` (or the end).
    std::ptrdiff_t At(const std::string& call) const {
        // Only the first match counts, so ordering checks compare first occurrences; a call never
        // made gives calls.size(), e.g. 5 with five calls recorded, which is above any found
        // index.
        return std::find(dialog.calls.begin(), dialog.calls.end(), call) - dialog.calls.begin();
    }
    // Because At returns the size when nothing matches, this is true exactly when the call was
    // recorded at least once.
    bool Called(const std::string& call) const { return At(call) < static_cast<std::ptrdiff_t>(dialog.calls.size()); }
};

TEST_F(WizardForm, StartsWithTheFocusOnTheStartPagesChoice) {
    // SetUp alone must leave this state; no press has happened yet.
    EXPECT_EQ(dialog.focus, "RadioButton1");
    EXPECT_EQ(form.ShownPage(), TPage::TabSheet1);
}

// Hidden with the focus in it, the old page would hand the focus to some
// other control first (a screen reader follows it there).
TEST_F(WizardForm, ForwardShowsAndFocusesTheNewPageBeforeHidingTheOld) {
    // Clearing drops what SetUp asked, so At and Called see only what the press asked.
    dialog.calls.clear();
    Press("BtnNext1");
    ASSERT_TRUE(Called("HidePage TabSheet1"));
    // The order checked is: show the new page, focus into it, then hide the old one.
    EXPECT_LT(At("ShowPage TabSheet2"), At("Focus Button1"));  // first in TabSheet2's tab order
    EXPECT_LT(At("Focus Button1"), At("HidePage TabSheet1"));
    EXPECT_EQ(dialog.focus, "Button1");
    EXPECT_TRUE(dialog.state["btnBack"].enabled);
    EXPECT_EQ(form.ShownPage(), TPage::TabSheet2);
}

TEST_F(WizardForm, BackKeepsTheFocusOnBackAndAnnouncesThePageUntilTheStart) {
    Press("BtnNext1");
    Press("Button1");
    dialog.calls.clear();
    // From TabSheet3, Back returns to TabSheet2, announces it and leaves the focus on btnBack; the
    // new page is shown before the old one is hidden.
    Press("btnBack");
    EXPECT_EQ(form.ShownPage(), TPage::TabSheet2);
    EXPECT_EQ(dialog.focus, "btnBack");
    EXPECT_TRUE(Called("AnnouncePage TabSheet2"));
    EXPECT_LT(At("ShowPage TabSheet2"), At("HidePage TabSheet3"));

    // Back on the start page btnBack is disabled: the focus moves to the
    // page's first control before, never left on a disabled button.
    dialog.calls.clear();
    Press("btnBack");
    EXPECT_EQ(form.ShownPage(), TPage::TabSheet1);
    // Arriving on the start page announces nothing; instead the focus moves into the page before
    // btnBack is disabled.
    EXPECT_FALSE(Called("AnnouncePage TabSheet1"));
    ASSERT_TRUE(Called("Disable btnBack"));
    EXPECT_LT(At("Focus RadioButton1"), At("Disable btnBack"));
    EXPECT_EQ(dialog.focus, "RadioButton1");
}

// Tab enters a radio group at its checked button, so the focus arrives there.
TEST_F(WizardForm, ArrivalFocusesTheCheckedRadioButtonAndSelectsAnEditsText) {
    // Check changes only the dialog's recorded state; the click then tells the form, which moves
    // the group's tab stop to the checked button.
    dialog.Check("RadioButton2");
    form.Click("RadioButton2");
    EXPECT_FALSE(dialog.state["RadioButton1"].tabStop);
    EXPECT_TRUE(dialog.state["RadioButton2"].tabStop);
    // With RadioButton2 checked, BtnNext1 leads to TabSheet5 instead of TabSheet2: the start
    // page's choice picks the next page.
    Press("BtnNext1");
    EXPECT_EQ(form.ShownPage(), TPage::TabSheet5);
    Press("Button4");
    EXPECT_EQ(dialog.focus, "Edit1");
    // Selected text is replaced by the first character typed.
    EXPECT_TRUE(dialog.state["Edit1"].selected);  // typing 9 gives "9", not "96"
    // Two Backs return to the start page, where the focus goes to the checked RadioButton2 rather
    // than to RadioButton1.
    Press("btnBack");
    Press("btnBack");
    EXPECT_EQ(form.ShownPage(), TPage::TabSheet1);
    EXPECT_EQ(dialog.focus, "RadioButton2");
}

TEST_F(WizardForm, EveryRadioGroupHasItsCheckedButtonAsItsOnlyTabStop) {
    // Right after SetUp each button in the first list holds its group's tab stop and none in the
    // second list does.
    for (const char* radio : {"RadioButton1", "RadioButton3", "RadioButton8", "RadioButton14"}) {
        EXPECT_TRUE(dialog.state[radio].tabStop) << radio;
    }
    for (const char* radio : {"RadioButton2", "RadioButton4", "RadioButton7", "RadioButton12", "RadioButton13"}) {
        EXPECT_FALSE(dialog.state[radio].tabStop) << radio;
    }
    // Checking RadioButton13 moves the stop from RadioButton14 inside that group only.
    dialog.Check("RadioButton13");
    form.Click("RadioButton13");
    EXPECT_TRUE(dialog.state["RadioButton13"].tabStop);
    EXPECT_FALSE(dialog.state["RadioButton14"].tabStop);
    EXPECT_TRUE(dialog.state["RadioButton1"].tabStop);  // another page's group is left alone
}

// One row per key rule: the focused control, the key and its phase, and the answer the form must
// give.
struct TKeyCase {
    const char* name;
    const char* control;
    TKey key;
    TKeyPhase phase;
    TKeyOutcome outcome;
};
// Enter clicks a push button only on its press; Space goes to the toolkit on press and release;
// repeats on buttons and check boxes are swallowed, so a held key gives one click or one toggle;
// edits keep Enter and held Space, and other keys pass on.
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
class KeyRule : public WizardForm, public ::testing::WithParamInterface<TKeyCase> {};
TEST_P(KeyRule, OnePressIsOneClick) {
    const TKeyCase& c = GetParam();
    // The control is named in the call, so no focus is set; the fixture's SetUp has already run.
    EXPECT_EQ(form.Key(c.control, c.key, c.phase), c.outcome);
}
INSTANTIATE_TEST_SUITE_P(WizardForm, KeyRule, ::testing::ValuesIn(kKeyCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Whatever the core brings up - a page, a box, the file chooser, the key
// list - takes nothing from the key that brought it up while it is held, nor
// from a second press right after; what only changes a control does not
// hold presses back.
using TAct = std::function<void(TWizardForm&, TRecordingDialog&)>;
// Each case prepares the dialog, presses Enter through the guard, runs act, then probes the guard;
// appears says whether act must make the guard hold presses back.
struct TAppearCase {
    const char* name;
    TAct prepare;  // before the key goes down
    TAct act;
    bool appears;
};
// Used where a case needs no preparation.
const TAct kNothing = [](TWizardForm&, TRecordingDialog&) {};
const TAppearCase kAppearCases[] = {
    {"APageChange", kNothing, [](TWizardForm& f, TRecordingDialog&) { f.Click("BtnNext1"); }, true},
    {"BackToThePageBefore",
     [](TWizardForm& f, TRecordingDialog& d) {
         // Going forward first gives Back a page to return to; the focus is then left on btnBack,
         // as a real press there would.
         d.focus = "BtnNext1";
         f.Click("BtnNext1");
         d.focus = "btnBack";
     },
     [](TWizardForm& f, TRecordingDialog&) { f.Click("btnBack"); }, true},
    {"TheErrorBox", [](TWizardForm&, TRecordingDialog& d) { d.Type("ComboBox1", "キー\xF0\x9F\x98\x80"); },
     [](TWizardForm& f, TRecordingDialog&) { f.Click("Button10"); }, true},
    {"TheFileChooser", kNothing, [](TWizardForm& f, TRecordingDialog&) { f.Click("Button13"); }, true},
    {"TheKeyList", kNothing, [](TWizardForm& f, TRecordingDialog&) { f.KeyListOpened("ComboBox1"); }, true},
    {"ACheckBox", kNothing,
     [](TWizardForm& f, TRecordingDialog& d) {
         // The box's check changes before the click, as the window reports it; toggling only
         // changes a control, so the guard stays open.
         d.Check("CheckBox1");
         f.Click("CheckBox1");
     },
     false},
    {"ASpinnerStep", kNothing, [](TWizardForm& f, TRecordingDialog&) { f.Step("UpDown1", +1); }, false},
};
void PrintTo(const TAppearCase& c, std::ostream* out) { *out << c.name; }
class WhatAppears : public WizardForm, public ::testing::WithParamInterface<TAppearCase> {};
TEST_P(WhatAppears, TakesNothingFromTheKeyThatBroughtItUp) {
    const TAppearCase& c = GetParam();
    constexpr std::uint32_t kEnter = 36;
    c.prepare(form, dialog);
    // The press at 1000 must pass unchanged before act runs, so any holding back comes from act
    // alone.
    ASSERT_EQ(guard.Key(kEnter, TKeyPhase::Press, 1000), TKeyPhase::Press);
    c.act(form, dialog);
    // The repeat at 1300 and the click at 1400 fall inside the hold that follows an appearance, so
    // both are refused only when appears is true; a refused repeat has no value. The click at 2000
    // passes in every case.
    EXPECT_EQ(guard.Key(kEnter, TKeyPhase::Repeat, 1300).has_value(), !c.appears) << "the held key's repeat";
    EXPECT_EQ(guard.Button(1, TButtonPhase::Press, 1400), !c.appears) << "a click right after";
    EXPECT_TRUE(guard.Button(1, TButtonPhase::Press, 2000)) << "a click after the settle time";
}
INSTANTIATE_TEST_SUITE_P(WizardForm, WhatAppears, ::testing::ValuesIn(kAppearCases),
                         [](const auto& row) { return std::string(row.param.name); });

// shown is the edit's text, last the spinner's remembered position and delta the step; the range 0
// to 100 is fixed at the call below.
struct TStepCase {
    const char* name;
    const char* shown;
    int last, delta, expected;
};
// Trimmed decimal text is clamped before stepping: "250" becomes 100, so +1 stays 100 and -1 gives
// 99; "-5" becomes 0, so +1 gives 1. Text that is no number steps from last: "abc" with 6 and +1
// gives 7.
constexpr TStepCase kStepCases[] = {
    {"Up", "6", 6, +1, 7},
    {"Down", "6", 6, -1, 5},
    {"FromWhatWasTyped", "12", 6, +1, 13},
    {"TooLargeIsTakenAsTheTop", "250", 6, +1, 100},
    {"TooLargeDown", "250", 6, -1, 99},
    {"NegativeIsTakenAsTheBottom", "-5", 6, +1, 1},
    {"StopsAtTheTop", "100", 6, +1, 100},
    {"StopsAtTheBottom", "0", 6, -1, 0},
    {"BlanksAround", " 12 ", 6, +1, 13},
    {"HugeNumber", "99999999999999999999", 6, -1, 99},
    {"LettersStepFromTheLastPosition", "abc", 6, +1, 7},
    {"EmptyStepsFromTheLastPosition", "", 42, -1, 41},
    {"FullWidthDigitsAreNoNumber", "１２", 6, +1, 7},
    {"ANumberWithLettersIsNoNumber", "12a", 6, +1, 7},
    {"ASignAloneIsNoNumber", "-", 6, +1, 7},
};
void PrintTo(const TStepCase& c, std::ostream* out) { *out << c.name; }
class SpinnerStep : public ::testing::TestWithParam<TStepCase> {};
TEST_P(SpinnerStep, TakesTheNumberShownWithinTheRange) {
    const TStepCase& c = GetParam();
    // SteppedPosition is a free function, so these rows need no form or dialog.
    EXPECT_EQ(SteppedPosition(c.shown, c.last, c.delta, 0, 100), c.expected);
}
INSTANTIATE_TEST_SUITE_P(WizardForm, SpinnerStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WizardForm, SpinnerWritesItsNumberIntoItsEditAndRemembersIt) {
    // The spinner writes into Edit1; stepping by the edit's name moves the same number, as the 250
    // to 100 step shows.
    form.Step("UpDown1", +1);
    EXPECT_EQ(dialog.state["Edit1"].text, "7");
    dialog.Type("Edit1", "250");
    form.Step("Edit1", +1);
    EXPECT_EQ(dialog.state["Edit1"].text, "100");
    dialog.Type("Edit1", "abc");
    // Typing "abc" leaves the remembered position at 100, and the next step starts there, giving
    // 99.
    EXPECT_EQ(form.SpinnerPosition("Edit1"), 100);  // where it stood: what a screen reader is told
    form.Step("UpDown1", -1);
    EXPECT_EQ(dialog.state["Edit1"].text, "99");  // from where the spinner stood
    // Edit4 has no spinner, so stepping it leaves its text unchanged.
    form.Step("Edit4", +1);                       // an edit without a spinner
    EXPECT_EQ(dialog.state["Edit4"].text, "ひらがな.cfg");
}

TEST_F(WizardForm, ACheckBoxsCaptionIsEnabledExactlyWhileItIsChecked) {
    // Each box is clicked twice, once checking and once unchecking, and its caption follows each
    // time.
    for (const auto& [box, caption] : {std::pair{"CheckBox1", "Label57"}, std::pair{"CheckBox2", "Label58"}}) {
        dialog.Check(box);
        form.Click(box);
        EXPECT_TRUE(dialog.state[caption].enabled) << caption;
        dialog.Check(box);
        form.Click(box);
        EXPECT_FALSE(dialog.state[caption].enabled) << caption;
    }
    EXPECT_TRUE(dialog.state["Label15"].enabled);  // a label that names an edit is never greyed
}

TEST_F(WizardForm, KeyListMarksTheTypedBeginningAndGivesTypedTextBack) {
    const auto keys = form::KeyNames();
    // A name not in the list gives the list's size.
    const auto index = [&keys](std::string_view key) {
        return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    // The typed beginning matches without regard to case, as "num" marks "Num0"; closing with
    // false restores the typed text, closing with true keeps the marked item's.
    dialog.Type("ComboBox1", "A");
    EXPECT_EQ(form.KeyListOpened("ComboBox1"), index("Alt"));
    dialog.Type("ComboBox1", "Alt");  // the edit follows the marked item while the list is open
    form.KeyListClosed("ComboBox1", false);
    EXPECT_EQ(dialog.state["ComboBox1"].text, "A");

    dialog.Type("ComboBox1", "num");
    EXPECT_EQ(form.KeyListOpened("ComboBox1"), index("Num0"));
    dialog.Type("ComboBox1", "Num0");
    form.KeyListClosed("ComboBox1", true);
    EXPECT_EQ(dialog.state["ComboBox1"].text, "Num0");

    // A beginning no key name has, and empty text, both mark nothing and give -1.
    dialog.Type("ComboBox1", "Hyper");
    EXPECT_EQ(form.KeyListOpened("ComboBox1"), -1);
    dialog.Type("ComboBox1", "");
    EXPECT_EQ(form.KeyListOpened("ComboBox1"), -1);
}

TEST_F(WizardForm, TheFileChosenGivesItsNameAloneAndCancellingKeepsTheEdit) {
    // Both backslash and slash separators are stripped, leaving the file's name alone.
    for (const char* path : {"C:\\Mivo\\keys\\ひらがな２.cfg", "/home/user/mivo/keys/ひらがな２.cfg"}) {
        dialog.fileToChoose = path;
        form.Click("Button13");
        EXPECT_EQ(dialog.state["Edit4"].text, "ひらがな２.cfg") << path;
    }
    // With no file to choose the dialog acts as a cancel, so the edit keeps what was typed.
    dialog.fileToChoose.reset();
    dialog.Type("Edit4", "mine.cfg");
    form.Click("Button13");
    EXPECT_EQ(dialog.state["Edit4"].text, "mine.cfg");
}

TEST_F(WizardForm, TabSheet4ShowsBothChoicesBeforeItIsShown) {
    // Both choices are set before the walk to TabSheet4, and each label must be written before the
    // page is shown.
    dialog.Check("RadioButton5");
    dialog.Check("RadioButton12");
    Press("BtnNext1");
    Press("Button1");
    dialog.calls.clear();
    Press("Button2");
    EXPECT_LT(At("SetText Label9 ５０音が右から表示＆スキャン"), At("ShowPage TabSheet4"));
    EXPECT_LT(At("SetText Label10 選択しない"), At("ShowPage TabSheet4"));
}

// The refused text must give exactly one error, keep the window open and write no file; valid text
// then writes settings.txt, whose line ends in CR LF, and closes the window.
TEST_F(WizardForm, RefusedTextShowsTheErrorAndWritesNothingThenTheAnswerIsWrittenAndTheWindowCloses) {
    dialog.Type("ComboBox1", "キー\xF0\x9F\x98\x80");  // an emoji: no form in code page 932
    form.Click("Button10");
    ASSERT_EQ(dialog.errors.size(), 1u);
    EXPECT_FALSE(dialog.closed);
    EXPECT_TRUE(folder.Entries().empty());
    dialog.Type("ComboBox1", "Space");
    form.Click("Button10");
    EXPECT_TRUE(dialog.closed);
    EXPECT_NE(testing::ReadBytes(folder / "settings.txt").find("PressKey = \"Space\"\r\n"), std::string::npos);
}

}  // namespace
}  // namespace harimo::wizard
