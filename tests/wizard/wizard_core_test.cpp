// The core as its parts make it: what appears, whichever part brings it up,
// holds presses back; the rows it needs resolved once, and a row it does not
// know refused.
#include "wizard/wizard_core.h"

#include "support/recording_dialog.h"
#include "wizard/core_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace harimo::wizard {
namespace {

using logic::TPage;
using testing::TRecordingDialog;

class WizardCore : public CoreFixture {};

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
        std::vector<form::TControlEntry> entries(form::FormControlEntries().begin(), form::FormControlEntries().end());
        std::erase_if(entries,
                      [name](const form::TControlEntry& entry) { return std::string_view(entry.row.name) == name; });
        const form::TControlTable table(entries);
        TRecordingDialog other(table.Rows());
        EXPECT_DEATH(TWizardCore(other, guard, ".", table.Rows()), told);
    }
#endif
}

}  // namespace
}  // namespace harimo::wizard
