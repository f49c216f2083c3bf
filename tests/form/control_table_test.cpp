// The window definition checks itself: a table whose rows refer to controls
// that are missing, misplaced or of the wrong kind is reported, row by row.
#include "form/form1_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace harimo::form {
namespace {
using logic::TPage;

using enum TPage;

// Builds the smallest entry the table accepts for a kind: at 0,0 and 10 by 10, with every field
// not named here left at its default. Edits and combo boxes get an empty first text and every
// other kind gets nullptr, so a plain row raises none of the text problems checked in kBadTables.
TControlEntry Row(std::optional<TPage> page, TKind kind, const char* name) {
    const bool takesText = kind == TKind::Edit || kind == TKind::ComboBox;
    return {{.page = page,
             .kind = kind,
             .name = name,
             .x = 0,
             .y = 0,
             .width = 10,
             .height = 10,
             .text = takesText ? "" : nullptr}};
}
// Takes the entry by value, lets the callback change its row and returns the copy, so a table in
// kBadTables can be written inline with one field altered from a plain Row.
template <typename F> TControlEntry Changed(TControlEntry entry, F change) {
    change(entry.row);
    return entry;
}

// The window's own rows must give no problem at all; each bad table below departs from such rows
// in one point.
TEST(ControlTable, TheWindowsOwnTableHasNoProblem) {
    EXPECT_EQ(TControlTable(FormControlEntries()).Problems(), std::vector<std::string>{});
}

// The rows are linked once all are there, in either direction: a label and
// the control whose question it asks, an up-down and its edit, whatever
// their order in the table.
TEST(ControlTable, RowsAreLinkedBothWaysWhateverTheirOrder) {
    // The window's entries are copied and then reversed, so every link now names a row on the
    // other side of it. The links still come out right only because they are resolved once all
    // rows are in.
    std::vector<TControlEntry> entries(FormControlEntries().begin(), FormControlEntries().end());
    std::reverse(entries.begin(), entries.end());
    const TControlTable table(entries);
    ASSERT_EQ(table.Problems(), std::vector<std::string>{});
    // Looks rows up in this table's own rows, so the pointers compared below belong to the
    // reversed table and not to the window's.
    const auto row = [&table](const char* name) { return RowNamed(table.Rows(), name); };
    EXPECT_EQ(row("Label15")->buddy, row("Edit1"));
    EXPECT_EQ(row("Edit1")->label, row("Label15"));
    EXPECT_EQ(row("UpDown1")->spinnerEdit, row("Edit1"));
    EXPECT_EQ(row("Edit1")->spinner, row("UpDown1"));
    // SpinnerEditOf gives the edit for both halves of a spinner: the up-down gives its edit, and
    // the edit gives itself.
    EXPECT_EQ(SpinnerEditOf(*row("UpDown1")), row("Edit1"));
    EXPECT_EQ(SpinnerEditOf(*row("Edit1")), row("Edit1"));
    EXPECT_EQ(SpinnerEditOf(*row("Edit4")), nullptr) << "an edit without a spinner";
    // The up-down has no accessible name of its own; it is named as its edit is.
    EXPECT_EQ(std::string(AccessibleNameOf(*row("UpDown1"))), row("Edit1")->accessibleName);
    EXPECT_EQ(StartPositionOf(*row("UpDown1")), 6);
}

// A check box is named by its question and described by its caption label
// where that says something else; nothing else is described.
TEST(ControlTable, ACheckBoxIsDescribedByItsCaptionWhereItIsNotItsName) {
    // A null description becomes "(none)", so the checks compare strings and never a null pointer.
    const auto described = [](const char* name) {
        const char* description = AccessibleDescriptionOf(*RowNamed(FormControls(), name));
        return std::string(description ? description : "(none)");
    };
    EXPECT_EQ(described("CheckBox2"), "太い／普通");
    EXPECT_EQ(described("CheckBox1"), "(none)") << "its caption is its name";
    EXPECT_EQ(described("Edit1"), "(none)");
}

// One malformed table: name is the test's name, rows the table, and problems the exact list
// Problems must give, in its order.
struct TBadTable {
    const char* name;
    std::vector<TControlEntry> rows;
    std::vector<std::string> problems;
};
// Lets googletest show the case by its name instead of the bytes of the struct.
void PrintTo(const TBadTable& row, std::ostream* out) { *out << row.name; }

// Sets both name links at once; nullptr leaves that link unset.
TControlEntry With(TControlEntry entry, const char* buddy, const char* spinnerEdit) {
    entry.buddy = buddy;
    entry.spinnerEdit = spinnerEdit;
    return entry;
}

// Each table is the smallest that shows one fault, with the other rows it needs present so that no
// second problem appears. SpinnerBoundToALabel, for one, has Label15 present, so the problem is
// the wrong kind and not "no such control". Each problem names the row, then the field and, for a
// link, the name linked to.
const TBadTable kBadTables[] = {
    {"DuplicateName",
     {Row(TabSheet1, TKind::Label, "Label1"), Row(TabSheet2, TKind::Edit, "Label1")},
     {"Label1: named twice"}},
    {"UnknownBuddy",
     {With(Row(TabSheet6, TKind::Label, "Label15"), "Edit9", nullptr)},
     {"Label15.buddy Edit9: no such control"}},
    {"SpinnerWithoutEdit", {Row(TabSheet6, TKind::UpDown, "UpDown1")}, {"UpDown1: no edit"}},
    {"SpinnerBoundToALabel",
     {Row(TabSheet6, TKind::Label, "Label15"), With(Row(TabSheet6, TKind::UpDown, "UpDown1"), nullptr, "Label15")},
     {"UpDown1.spinnerEdit Label15: a control of the wrong kind"}},
    {"SpinnerEditOnAnotherPage",
     {Row(TabSheet8, TKind::Edit, "Edit2"), With(Row(TabSheet6, TKind::UpDown, "UpDown1"), nullptr, "Edit2")},
     {"UpDown1.spinnerEdit Edit2: on another page"}},
    {"BuddyOnAButton",
     {Row(TabSheet6, TKind::Edit, "Edit1"), With(Row(TabSheet6, TKind::PushButton, "Button5"), "Edit1", nullptr)},
     {"Button5.buddy: only a label has one"}},
    {"NoInputMethodForAButton",
     {[] {
         // A lambda called at once, since the flags field has no Row parameter to set it.
         TControlEntry button = Row(TabSheet6, TKind::PushButton, "Button5");
         button.row.flags = kNoInputMethod;
         return button;
     }()},
     {"Button5.flags: only an edit or a key list takes text"}},
    {"ATextForALabel",
     {Changed(Row(TabSheet6, TKind::Label, "Label15"), [](auto& d) { d.text = "6"; })},
     {"Label15.text: only an edit or a key list has one"}},
    {"AnEditWithoutItsText",
     {Changed(Row(TabSheet6, TKind::Edit, "Edit1"), [](auto& d) { d.text = nullptr; })},
     {"Edit1: an edit needs its first text"}},
    {"ALabelFeedingAnAnswer",
     {Changed(Row(TabSheet6, TKind::Label, "Label15"),
              [](auto& d) { d.answer = {logic::TAnswerField::TimerInterval}; })},
     {"Label15.answer: a label cannot feed that answer"}},
    {"ACheckBoxFeedingAText",
     {Changed(Row(TabSheet7, TKind::CheckBox, "CheckBox1"),
              [](auto& d) { d.answer = {logic::TAnswerField::PressKey}; })},
     {"CheckBox1.answer: a check box cannot feed that answer"}},
    {"AButtonShowingAChoice",
     {Changed(Row(TabSheet4, TKind::PushButton, "Button3"),
              [](auto& d) { d.shows = logic::TAnswerField::HiraganaSet; })},
     {"Button3.shows: only a label shows a choice"}},
    {"ATellingButton",
     {Changed(Row(TabSheet6, TKind::PushButton, "Button5"), [](auto& d) { d.tells = "TimerInterval"; })},
     {"Button5.tells: only a label tells of a setting"}},
    {"TellingOfASettingTheFileHasNot",
     {Changed(Row(TabSheet6, TKind::Label, "Label69"), [](auto& d) { d.tells = "TimerWait"; })},
     {"Label69.tells TimerWait: no such setting"}},
    {"AnEditOnEveryPage",
     {Row(std::nullopt, TKind::Edit, "Edit9")},
     {"Edit9: only a push button stands on every page"}},
    {"TwoLabelsAskingOneQuestion",
     {Row(TabSheet6, TKind::Edit, "Edit1"), With(Row(TabSheet6, TKind::Label, "Label15"), "Edit1", nullptr),
      With(Row(TabSheet6, TKind::Label, "Label17"), "Edit1", nullptr)},
     {"Label17.buddy Edit1: named by Label15 already"}},
    {"ALabelThatGoesForward",
     {Changed(Row(TabSheet6, TKind::Label, "Label15"), [](auto& d) { d.click = TAction::Forward; })},
     {"Label15.click: only a push button does that"}},
    {"AButtonThatGreysACaption",
     {Changed(Row(TabSheet6, TKind::PushButton, "Button5"), [](auto& d) { d.click = TAction::GreyCaption; })},
     {"Button5.click: only a check box greys its caption"}},
};

// Runs once for each entry of kBadTables.
class BadTables : public ::testing::TestWithParam<TBadTable> {};

// The lists must be equal, so an extra problem fails a case as a missing one does.
TEST_P(BadTables, AreReported) { EXPECT_EQ(TControlTable(GetParam().rows).Problems(), GetParam().problems); }

// A link to a row of another table (a copied row) is no link of this one.
TEST(ControlTable, ARowOfAnotherTableIsNoLink) {
    // These are bare definitions copied out of the window's table. Their links still point at rows
    // of that table, so a table built from the copy must report them rather than follow them.
    std::vector<TControlDef> rows(FormControls().begin(), FormControls().end());
    const auto problems = ControlTableProblems(rows);
    // Only Label15's problem is looked for; the copy may give others.
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Label15.buddy: a row of another table"), problems.end());
}

// Names each case after its name field, which is why those names are written as plain identifiers.
INSTANTIATE_TEST_SUITE_P(ControlTable, BadTables, ::testing::ValuesIn(kBadTables),
                         [](const auto& row) { return std::string(row.param.name); });

// What a page is about: its heading, then the texts that ask no control's
// question (a question is read with its control, not twice).
TEST(ControlTable, PageTextsAreTheHeadingAndTheLabelsThatAskNoQuestion) {
    // Lists the heading's name first, or "(none)" when the page has no heading, then the
    // explanation rows in the order PageTexts gives them.
    const auto names = [](TPage page) {
        const TPageTexts texts = PageTexts(FormControls(), page);
        std::vector<std::string> all{texts.heading ? texts.heading->name : "(none)"};
        for (const TControlDef* def : texts.explanation) all.emplace_back(def->name);
        return all;
    };
    // The order matters, since the lists are compared whole.
    EXPECT_EQ(names(TabSheet4), (std::vector<std::string>{"Label27", "Label7", "Label9", "Label8", "Label10", "Label11",
                                                          "Label12", "Label63"}));
    EXPECT_EQ(names(TabSheet6), (std::vector<std::string>{"Label28", "Label17", "Label36", "Label37", "Label69"}));
    EXPECT_EQ(names(TabSheet7), (std::vector<std::string>{"Label29", "Label38", "Label39", "Label70"}));
    EXPECT_EQ(names(TabSheet13),
              (std::vector<std::string>{"Label35", "Label59", "Label60", "Label61", "Label32", "Label62", "Label77"}));
}

}  // namespace
}  // namespace harimo::form
