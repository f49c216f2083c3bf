// A TDialog that keeps each control's state in memory and records every
// primitive the core calls, in order: enough to see what the core decides
// without a window. Radio buttons of one page are exclusive, as in a window.
// Like a window's front-end it takes only rows of its own table, each of a
// kind the primitive fits, and stops the program on any other.
#pragma once

#include "form/form1_definition.h"
#include "wizard/dialog.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace harimo::testing {

class TRecordingDialog : public wizard::TDialog {
public:
    struct TState {
        std::string text;
        bool checked = false, enabled = true, tabStop = false;
        bool selected = false;  // the whole text selected
    };

    explicit TRecordingDialog(std::span<const form::TControlDef> table = form::FormControls());

    // A control of the table by name (a test's way to name one); a name the
    // table does not have fails loudly.
    const form::TControlDef& Row(std::string_view name) const;
    TState& State(std::string_view name) { return states_[form::IndexOf(table_, Row(name))]; }
    // The focused control's name, "" for none.
    std::string FocusName() const { return focus ? focus->name : ""; }

    // What the user does: types into an edit (nothing selected after), checks
    // a radio button or toggles a check box (without telling the core).
    void Type(std::string_view control, const std::string& text);
    void Check(std::string_view control);

    const form::TControlDef* focus = nullptr;
    std::vector<std::string> calls;           // "ShowPage TabSheet2", "Focus Button1", ...
    std::optional<std::string> fileToChoose;  // ChooseFile's answer
    std::vector<std::string> errors;
    bool closed = false;
    bool motionReduced = false;
    // Each timer's time as last set (0: stopped), by TTimer; the row the
    // scan's frame is on (nothing: the picture at rest).
    int timers[wizard::kTimerCount] = {};
    std::optional<int> scanRow;
    std::optional<int> litRow;  // the reaction test's lit row
    int& Timer(wizard::TTimer timer) { return timers[static_cast<int>(timer)]; }

    std::string Text(const form::TControlDef& control) const override;
    void SetText(const form::TControlDef& control, const std::string& text) override;
    bool Checked(const form::TControlDef& control) const override;
    void SetChecked(const form::TControlDef& control, bool checked) override;
    void SetEnabled(const form::TControlDef& control, bool enabled) override;
    void SetTabStop(const form::TControlDef& control, bool tabStop) override;
    void Focus(const form::TControlDef& control) override;
    void SelectAll(const form::TControlDef& control) override;
    const form::TControlDef* FocusedControl() const override { return focus; }
    void ShowPage(logic::TPage page) override;
    void HidePage(logic::TPage page) override;
    void MoveBevel(logic::TPage page) override;
    void MoveImage(logic::TPage page) override;
    void AnnouncePage(logic::TPage page) override;
    void ShowScanFrame(std::optional<int> row) override;
    void LightRow(std::optional<int> row) override;
    bool MotionReduced() const override { return motionReduced; }
    void SetTimer(wizard::TTimer timer, int milliseconds) override { Timer(timer) = milliseconds; }
    void ShowError(const std::string& message) override;
    std::optional<std::string> ChooseFile(const std::string& startIn) override;
    void Close() override;

private:
    void Checks(const form::TControlDef& row, bool checked);

    std::span<const form::TControlDef> table_;
    std::vector<TState> states_;  // by row
};

}  // namespace harimo::testing
