// A TDialog that keeps each control's state in memory and records every
// primitive the core calls, in order: enough to see what the core decides
// without a window. Radio buttons of one page are exclusive, as in a window.
#pragma once

#include "dialog.h"
#include "form1_definition.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace harimo::testing {

class TRecordingDialog : public wizard::TDialog {
public:
    struct TState {
        std::string text;
        bool checked = false, enabled = true, tabStop = false;
        bool selected = false;  // the whole text selected
    };

    TRecordingDialog();

    // What the user does: types into an edit (nothing selected after), checks
    // a radio button or toggles a check box (without telling the core).
    void Type(const std::string& control, const std::string& text);
    void Check(const std::string& control);

    std::map<std::string, TState, std::less<>> state;
    std::string focus;
    std::vector<std::string> calls;             // "ShowPage TabSheet2", "Focus Button1", ...
    std::optional<std::string> fileToChoose;    // ChooseFile's answer
    std::vector<std::string> errors;
    bool closed = false;

    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, const std::string& text) override;
    bool Checked(std::string_view control) const override;
    void SetEnabled(std::string_view control, bool enabled) override;
    void SetTabStop(std::string_view control, bool tabStop) override;
    void Focus(std::string_view control) override;
    void SelectAll(std::string_view control) override;
    std::string FocusedControl() const override { return focus; }
    void ShowPage(TPage page) override;
    void HidePage(TPage page) override;
    void MoveBevel(TPage page) override;
    void MoveImage(TPage page) override;
    void AnnouncePage(TPage page) override;
    void ShowError(const std::string& message) override;
    std::optional<std::string> ChooseFile(const std::string& startIn) override;
    void Close() override;

private:
    TState& At(std::string_view control);
};

}  // namespace harimo::testing
