// The wizard's flow, through the core and a dialog that records the
// primitives: pages and the way between them, where the focus goes, what
// Enter and Space do on a control, the spinners, the key list, the check
// boxes' captions and the confirmation page.
#include "wizard/wizard_core.h"

#include "support/recording_dialog.h"
#include "wizard/core_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace harimo::wizard {
namespace {

using logic::TPage;
using testing::TRecordingDialog;

class Flow : public CoreFixture {};

TEST_F(Flow, StartsWithTheFocusOnTheStartPagesChoice) {
    EXPECT_EQ(dialog.FocusName(), "RadioButton1");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet1);
}

// Hidden with the focus in it, the old page would hand the focus to some
// other control first (a screen reader follows it there).
TEST_F(Flow, ForwardShowsAndFocusesTheNewPageBeforeHidingTheOld) {
    dialog.calls.clear();
    Press("BtnNext1");
    ASSERT_TRUE(Called("HidePage TabSheet1"));
    EXPECT_LT(At("ShowPage TabSheet2"), At("Focus Button1"));  // first in TabSheet2's tab order
    EXPECT_LT(At("Focus Button1"), At("HidePage TabSheet1"));
    EXPECT_EQ(dialog.FocusName(), "Button1");
    EXPECT_TRUE(dialog.State("btnBack").enabled);
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet2);
}

TEST_F(Flow, BackKeepsTheFocusOnBackAndAnnouncesThePageUntilTheStart) {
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
TEST_F(Flow, ArrivalFocusesTheCheckedRadioButtonAndSelectsAnEditsText) {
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

TEST_F(Flow, EveryRadioGroupHasItsCheckedButtonAsItsOnlyTabStop) {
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
class KeyRule : public Flow, public ::testing::WithParamInterface<TKeyCase> {};
TEST_P(KeyRule, OnePressIsOneClick) {
    const TKeyCase& c = GetParam();
    EXPECT_EQ(core.Key(dialog.Row(c.control), c.key, c.phase), c.outcome);
}
INSTANTIATE_TEST_SUITE_P(Flow, KeyRule, ::testing::ValuesIn(kKeyCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Flow, SpinnerWritesItsNumberIntoItsEditAndRemembersIt) {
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

TEST_F(Flow, ACheckBoxsCaptionIsEnabledExactlyWhileItIsChecked) {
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

TEST_F(Flow, KeyListMarksTheTypedBeginningAndGivesTypedTextBack) {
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

TEST_F(Flow, TabSheet4ShowsBothChoicesBeforeItIsShown) {
    dialog.Check("RadioButton5");
    dialog.Check("RadioButton12");
    Press("BtnNext1");
    Press("Button1");
    dialog.calls.clear();
    Press("Button2");
    EXPECT_LT(At("SetText Label9 ５０音が右から表示＆スキャン"), At("ShowPage TabSheet4"));
    EXPECT_LT(At("SetText Label10 選択しない"), At("ShowPage TabSheet4"));
}

}  // namespace
}  // namespace harimo::wizard
