// TForm1, the wizard's one window, in plain Win32.
//
// The controls come from the rows of the window definition, as in the Qt
// window; TForm1 binds them by name to its handlers. Navigation is
// TPageNavigator's: TForm1 is its view and only shows what it is told. The
// finishing handlers read the answers from the controls at that moment and
// hand them to the logic. Every coordinate and font size of the table is
// laid out at 96 dpi and scaled to the monitor's dpi.
#pragma once

#include "form1_definition.h"
#include "page_navigator.h"
#include "wizard_answers.h"

#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace harimo::win32 {

class TForm1 : private TNavigatorView {
public:
    // `mivoFolder` (UTF-8) is where the settings file is written and the
    // keyboard files are installed.
    explicit TForm1(std::string mivoFolder);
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

    void FormCreate();
    void FormDestroy();

    void BtnNext1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void btnBackClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void TabSheet4Show();

    // TNavigatorView
    void ShowPage(TPage page) override;
    void SetBackEnabled(bool enabled) override;
    void MoveBevel(TPage page) override;
    void MoveImage(TPage page) override;

    void CreateControls();
    void Layout();
    void SetFonts();
    void NameForAssistiveTechnology();
    void GoForward();
    void FocusFirstControl(TPage page);
    void KeepRadioGroupTabStop(HWND checked);
    void ShowError(const std::string& message);
    TWizardAnswers ReadAnswers(std::optional<TAnswerRefusal>& refusal) const;
    HWND Control(const char* name) const;
    HWND Page(TPage page) const { return pages_[static_cast<std::size_t>(page)]; }
    int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }

    std::string mivoFolder_;
    std::unique_ptr<TPageNavigator> FNavigator;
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
};

}  // namespace harimo::win32
