// TForm1, the wizard's one window, in plain Win32.
//
// The window (window.h) and the rows made into controls (controls.h) are
// this window's parts; what the controls do is the wizard core's
// (TWizardCore). TForm1 reports each click, key, list and spinner event to
// the core by the control's row and carries out the primitives it calls
// (TDialog). Every coordinate and font size of the table is laid out at 96
// dpi and scaled to the monitor's dpi.
//
// Only the start page is made before the window is first drawn; the other
// pages follow right after, before the first input is taken from the queue.
#pragma once

#include "form/form1_definition.h"
#include "ui/win32/controls.h"
#include "ui/win32/input_hook.h"
#include "ui/win32/window.h"
#include "wizard/dialog.h"
#include "wizard/wizard_core.h"

#include <windows.h>

#include <span>
#include <string>

namespace harimo::ui::win32 {

class TForm1 : private TWindowEvents, private wizard::TDialog {
public:
    // `mivoFolder` (UTF-8) is where the settings file is written and the
    // keyboard files are installed; `input` judges every press first, with
    // the guard it was given.
    TForm1(std::string mivoFolder, TInputHook& input,
           std::span<const form::TControlDef> controls = form::FormControls());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return window_.Form(); }
    // Runs the message loop until the window is closed.
    int Run();

private:
    // TWindowEvents
    void Created() override;
    void Command(HWND control, WORD code) override;
    LRESULT Notify(const NMHDR& header) override;
    bool KeyTaken(const MSG& message) override;
    void ListClosed(HWND list, bool picked) override;
    void SelectionShown(HWND list) override;
    void DpiChanged() override;
    void TimerElapsed(UINT_PTR id) override;
    void Destroyed() override;

    // TDialog
    std::string Text(const form::TControlDef& control) const override;
    void SetText(const form::TControlDef& control, const std::string& text) override;
    bool Checked(const form::TControlDef& control) const override;
    void SetChecked(const form::TControlDef& control, bool checked) override;
    void SetEnabled(const form::TControlDef& control, bool enabled) override;
    void SetTabStop(const form::TControlDef& control, bool tabStop) override;
    void Focus(const form::TControlDef& control) override;
    void SelectAll(const form::TControlDef& control) override;
    const form::TControlDef* FocusedControl() const override;
    void ShowPage(logic::TPage page) override;
    void HidePage(logic::TPage page) override;
    void MoveBevel(logic::TPage page) override;
    void MoveImage(logic::TPage page) override;
    void AnnouncePage(logic::TPage page) override;
    void ShowScanFrame(std::optional<int> row) override;
    void LightRow(std::optional<int> row) override;
    bool MotionReduced() const override;
    void SetTimer(wizard::TTimer timer, int milliseconds) override;
    void ShowError(const std::string& message) override;
    std::optional<std::string> ChooseFile(const std::string& startIn) override;
    void Close() override;

    // The window of a row, its page built first if it is not yet.
    HWND Control(const form::TControlDef& row, std::initializer_list<form::TKind> kinds = {}) const;
    void Build(std::optional<logic::TPage> page);
    bool TakePress(const MSG& message);

    std::span<const form::TControlDef> table_;
    TInputHook& input_;
    wizard::TWizardCore core_;
    TControls controls_;  // before window_: the window's creation builds the first page
    TWizardWindow window_;
    bool listCancelled_ = false;
};

}  // namespace harimo::ui::win32
