// TForm1, the wizard's one window, in plain Win32.
//
// The controls come from the rows of the window definition. What they do is
// the wizard core's (TWizardForm): TForm1 reports each click, key, list and
// spinner event to it by the control's name and carries out the primitives
// it calls (TDialog). Every coordinate and font size of the table is laid
// out at 96 dpi and scaled to the monitor's dpi.
#pragma once

#include "dialog.h"
#include "form1_definition.h"
#include "wizard_form.h"

#include <windows.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace harimo::win32 {

class TForm1 : private wizard::TDialog {
public:
    // `mivoFolder` (UTF-8) is where the settings file is written and the
    // keyboard files are installed; `guard` judges every press first.
    TForm1(std::string mivoFolder, wizard::TPressGuard& guard);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return Form1; }
    // Runs the message loop until the window is closed.
    int Run();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(HWND control, WORD code);
    LRESULT Notify(const NMHDR& header);
    bool KeyMessage(const MSG& message);

    void FormCreate();
    void FormDestroy();

    // TDialog
    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, const std::string& text) override;
    bool Checked(std::string_view control) const override;
    void SetEnabled(std::string_view control, bool enabled) override;
    void SetTabStop(std::string_view control, bool tabStop) override;
    void Focus(std::string_view control) override;
    void SelectAll(std::string_view control) override;
    std::string FocusedControl() const override;
    void ShowPage(TPage page) override;
    void HidePage(TPage page) override;
    void MoveBevel(TPage page) override;
    void MoveImage(TPage page) override;
    void AnnouncePage(TPage page) override;
    void ShowError(const std::string& message) override;
    std::optional<std::string> ChooseFile(const std::string& startIn) override;
    void Close() override;

    void CreateControls();
    void Layout();
    void SizeLabel(HWND label);
    void SetFonts();
    void NameForAssistiveTechnology();
    void GiveFactsToScreenReaders();
    std::string NameOf(HWND window) const;
    HWND Control(std::string_view name) const;
    HWND Page(TPage page) const { return pages_[static_cast<std::size_t>(page)]; }
    int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }

    wizard::TWizardForm FForm;
    HWND Form1 = nullptr;
    HWND PageControl1 = nullptr;
    HWND btnBack = nullptr;
    HWND Bevel1 = nullptr;
    HWND Image1 = nullptr;
    std::array<HWND, 13> pages_{};
    std::map<std::string, HWND, std::less<>> controls_;
    std::map<HWND, const form::TControlDef*> defs_;
    std::map<std::tuple<const char*, int, bool>, HFONT> fonts_;  // by family, pixels at 96 dpi, bold
    HBITMAP picture_ = nullptr, picture2x_ = nullptr;
    UINT dpi_ = 96;
    HWND lastFocus_ = nullptr;  // while another window is active
    bool listCancelled_ = false;
};

}  // namespace harimo::win32
