/*
 * Implements the recording dialog. The constructor gives every control of the form definition a
 * state, and the user-side methods (Type, Check) change that state without recording anything. The
 * overrides the core calls record a line in calls before they change state, so a test can read
 * both the final state and the order of primitives. At creates a default state for a name not in
 * the form, while Text and Checked only read and give empty text or false for one.
 */
#include "recording_dialog.h"

namespace harimo::testing {

using form::TKind;

TRecordingDialog::TRecordingDialog() {
    for (const form::TControlDef& def : form::FormControls()) {
        TState& s = state[def.name];
        s.text = def.kind == TKind::UpDown ? "" : def.caption;
        s.checked = (def.flags & form::kChecked) != 0;
        s.enabled = (def.flags & form::kDisabled) == 0;
        // An UpDown starts with empty text and never gets a tab stop, and neither does a control
        // with a negative tab order.
        s.tabStop = def.tabOrder >= 0 && def.kind != TKind::UpDown;
    }
    // Whatever its flags say, btnBack starts disabled.
    state["btnBack"].enabled = false;
}

TRecordingDialog::TState& TRecordingDialog::At(std::string_view control) { return state[std::string(control)]; }

void TRecordingDialog::Type(const std::string& control, const std::string& text) {
    At(control).text = text;
    At(control).selected = false;
}

// A radio button clears every radio button on its own page before it is set, so checking one that
// is already checked leaves it checked. Anything else, even a name not in the form, toggles.
void TRecordingDialog::Check(const std::string& control) {
    const form::TControlDef* row = nullptr;
    for (const form::TControlDef& def : form::FormControls()) {
        if (control == def.name) row = &def;
    }
    if (row && row->kind == TKind::RadioButton) {
        for (const form::TControlDef& def : form::FormControls()) {
            if (def.page == row->page && def.kind == TKind::RadioButton) At(def.name).checked = false;
        }
        At(control).checked = true;
    } else {
        At(control).checked = !At(control).checked;
    }
}

std::string TRecordingDialog::Text(std::string_view control) const {
    // The std::less<> map finds a string_view without building a string, and without inserting the
    // way At does.
    const auto found = state.find(control);
    return found == state.end() ? std::string() : found->second.text;
}

void TRecordingDialog::SetText(std::string_view control, const std::string& text) {
    calls.push_back("SetText " + std::string(control) + " " + text);
    At(control).text = text;
}

bool TRecordingDialog::Checked(std::string_view control) const {
    const auto found = state.find(control);
    return found != state.end() && found->second.checked;
}

void TRecordingDialog::SetEnabled(std::string_view control, bool enabled) {
    calls.push_back(std::string(enabled ? "Enable " : "Disable ") + std::string(control));
    At(control).enabled = enabled;
}

void TRecordingDialog::SetTabStop(std::string_view control, bool tabStop) { At(control).tabStop = tabStop; }

void TRecordingDialog::Focus(std::string_view control) {
    calls.push_back("Focus " + std::string(control));
    focus = control;
}

void TRecordingDialog::SelectAll(std::string_view control) {
    calls.push_back("SelectAll " + std::string(control));
    At(control).selected = true;
}

void TRecordingDialog::ShowPage(TPage page) { calls.push_back("ShowPage " + std::string(PageName(page))); }
void TRecordingDialog::HidePage(TPage page) { calls.push_back("HidePage " + std::string(PageName(page))); }
void TRecordingDialog::MoveBevel(TPage page) { calls.push_back("MoveBevel " + std::string(PageName(page))); }
void TRecordingDialog::MoveImage(TPage page) { calls.push_back("MoveImage " + std::string(PageName(page))); }
void TRecordingDialog::AnnouncePage(TPage page) { calls.push_back("AnnouncePage " + std::string(PageName(page))); }

void TRecordingDialog::ShowError(const std::string& message) {
    calls.push_back("ShowError");
    errors.push_back(message);
}

// The start folder is ignored; the answer is fileToChoose, or nullopt while it is unset.
std::optional<std::string> TRecordingDialog::ChooseFile(const std::string&) {
    calls.push_back("ChooseFile");
    return fileToChoose;
}

void TRecordingDialog::Close() {
    calls.push_back("Close");
    closed = true;
}

}  // namespace harimo::testing
