/*
 * Keeps one TState per table row and answers the TDialog primitives from that memory. The
 * constructor seeds each state from its row's definition, and most primitives then change a state,
 * append a line to calls, or do both. Every lookup goes through form::IndexOf, given the kinds the
 * primitive fits, so a row from another table or of an unfitting kind stops the program there.
 * Check and SetChecked share Checks, which clears every radio button of the row's page before it
 * checks one. Type and Check act as the user and add nothing to calls; of the overrides, the
 * getters, SetTabStop and SetTimer add nothing either.
 */
#include "support/recording_dialog.h"

#include "platform/fatal.h"

namespace harimo::testing {

using form::TKind;

// states_ is sized to the table, so every row has a state at the same index that IndexOf gives for
// it.
TRecordingDialog::TRecordingDialog(std::span<const form::TControlDef> table) : table_(table), states_(table.size()) {
    for (const form::TControlDef& def : table_) {
        TState& s = states_[form::IndexOf(table_, def)];
        // A row with no text of its own starts with its caption, so a label or button reads back
        // what it shows.
        s.text = def.text ? def.text : def.caption;
        s.checked = (def.flags & form::kChecked) != 0;
        s.enabled = (def.flags & form::kDisabled) == 0;
        // The first tab stop is worked out from the row together with the checked state just set
        // from its flags, so the order of these three lines matters.
        s.tabStop = form::IsTabStop(def, s.checked);
    }
}

const form::TControlDef& TRecordingDialog::Row(std::string_view name) const {
    // An unknown name stops the program instead of giving back null, so a test can never act on a
    // row that does not exist.
    const form::TControlDef* row = form::RowNamed(table_, name);
    if (!row) platform::Fatal("the test names a control the window does not have: " + std::string(name));
    return *row;
}

void TRecordingDialog::Type(std::string_view control, const std::string& text) {
    // Only an edit or a combo box takes typing; the old text is replaced whole and the selection
    // dropped, so a later SelectAll is needed before selected reads true again.
    TState& s = states_[form::IndexOf(table_, Row(control), {TKind::Edit, TKind::ComboBox})];
    s.text = text;
    s.selected = false;
}

void TRecordingDialog::Check(std::string_view control) {
    const form::TControlDef& row = Row(control);
    // Clicking a radio button always leaves it checked, even when it already was, while a check
    // box flips: a checked box becomes unchecked.
    Checks(row, row.kind == TKind::RadioButton || !Checked(row));
}

void TRecordingDialog::Checks(const form::TControlDef& row, bool checked) {
    // The index is taken first, so a row of another kind stops the program before any other radio
    // button is touched.
    TState& s = states_[form::IndexOf(table_, row, {TKind::RadioButton, TKind::CheckBox})];
    // Only checking a radio button clears its page; unchecking one changes that row alone.
    if (row.kind == TKind::RadioButton && checked) {
        for (const form::TControlDef& def : table_) {
            // The loop also clears the row itself; radio buttons of other pages keep their state.
            if (def.page == row.page && def.kind == TKind::RadioButton)
                states_[form::IndexOf(table_, def)].checked = false;
        }
    }
    // Set after the loop, so the row ends checked even though the loop cleared it.
    s.checked = checked;
}

std::string TRecordingDialog::Text(const form::TControlDef& control) const {
    // Only edits and combo boxes can be read; labels and buttons take SetText but do not answer
    // Text.
    return states_[form::IndexOf(table_, control, {TKind::Edit, TKind::ComboBox})].text;
}

void TRecordingDialog::SetText(const form::TControlDef& control, const std::string& text) {
    // The record carries the row's name and the new text, for example "SetText Edit1 7", and is
    // written before the state changes.
    calls.push_back("SetText " + std::string(control.name) + " " + text);
    states_[form::IndexOf(table_, control, {TKind::Label, TKind::Edit, TKind::ComboBox, TKind::PushButton})].text =
        text;
}

bool TRecordingDialog::Checked(const form::TControlDef& control) const {
    return states_[form::IndexOf(table_, control, {TKind::CheckBox, TKind::RadioButton})].checked;
}

void TRecordingDialog::SetChecked(const form::TControlDef& control, bool checked) {
    // The core's check goes through Checks as well, so page exclusivity holds for it too; the
    // record reads, for example, "Check RadioButton3".
    calls.push_back(std::string(checked ? "Check " : "Uncheck ") + control.name);
    Checks(control, checked);
}

void TRecordingDialog::SetEnabled(const form::TControlDef& control, bool enabled) {
    calls.push_back(std::string(enabled ? "Enable " : "Disable ") + control.name);
    // Any kind of row can be enabled or disabled.
    states_[form::IndexOf(table_, control)].enabled = enabled;
}

void TRecordingDialog::SetTabStop(const form::TControlDef& control, bool tabStop) {
    // Only the state changes; nothing is recorded.
    states_[form::IndexOf(table_, control)].tabStop = tabStop;
}

void TRecordingDialog::Focus(const form::TControlDef& control) {
    // Called only for its check that the row belongs to the table; the index it returns is not
    // used.
    form::IndexOf(table_, control);
    calls.push_back("Focus " + std::string(control.name));
    // Keeps a pointer into the table, which therefore has to outlive the dialog for FocusName and
    // FocusedControl to stay valid.
    focus = &control;
}

void TRecordingDialog::SelectAll(const form::TControlDef& control) {
    calls.push_back("SelectAll " + std::string(control.name));
    // Set by the core here and cleared only by Type.
    states_[form::IndexOf(table_, control, {TKind::Edit, TKind::ComboBox})].selected = true;
}

void TRecordingDialog::ShowScanFrame(std::optional<int> row) {
    // An empty row is recorded as "Scan rest", a row number as, for example, "Scan 2".
    calls.push_back(row ? "Scan " + std::to_string(*row) : "Scan rest");
    scanRow = row;
}

void TRecordingDialog::LightRow(std::optional<int> row) {
    // Recorded the same way as the scan frame: "Light none" or "Light 3".
    calls.push_back(row ? "Light " + std::to_string(*row) : "Light none");
    litRow = row;
}

void TRecordingDialog::ShowPage(logic::TPage page) {
    // The page primitives only record the page's name; no page state is kept.
    calls.push_back("ShowPage " + std::string(logic::PageName(page)));
}
void TRecordingDialog::HidePage(logic::TPage page) {
    calls.push_back("HidePage " + std::string(logic::PageName(page)));
}
void TRecordingDialog::MoveBevel(logic::TPage page) {
    calls.push_back("MoveBevel " + std::string(logic::PageName(page)));
}
void TRecordingDialog::MoveImage(logic::TPage page) {
    calls.push_back("MoveImage " + std::string(logic::PageName(page)));
}
void TRecordingDialog::AnnouncePage(logic::TPage page) {
    calls.push_back("AnnouncePage " + std::string(logic::PageName(page)));
}

void TRecordingDialog::ShowError(const std::string& message) {
    // calls only notes that a box appeared; the message itself goes to errors, in the order shown.
    calls.push_back("ShowError");
    errors.push_back(message);
}

std::optional<std::string> TRecordingDialog::ChooseFile(const std::string&) {
    calls.push_back("ChooseFile");
    // The folder argument is ignored; whatever the test put into fileToChoose is returned, and an
    // empty fileToChoose answers with no file.
    return fileToChoose;
}

void TRecordingDialog::Close() {
    calls.push_back("Close");
    // Only recorded and flagged; the state of the controls is left as it was.
    closed = true;
}

}  // namespace harimo::testing
