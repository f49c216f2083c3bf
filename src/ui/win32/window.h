// The wizard's top-level window in plain Win32: its window classes and
// procedures, the page container with its thirteen pages and the shared
// decoration (the bevel and the side picture), the message loop, the focus
// given back when the window is activated again, and the monitor's dpi.
// What happens in it is told to its TWindowEvents; it decides nothing of the
// wizard's.
#pragma once

#include "form/scan_marks.h"
#include "logic/wizard_pages.h"

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace harimo::ui::win32 {

class TWindowEvents {
public:
    virtual ~TWindowEvents() = default;
    // The window and its pages exist (WM_CREATE).
    virtual void Created() = 0;
    // A control's command or notification, from any page.
    virtual void Command(HWND control, WORD code) = 0;
    virtual LRESULT Notify(const NMHDR& header) = 0;
    // A key message for the window, before the dialog manager sees it: true
    // when it is done with.
    virtual bool KeyTaken(const MSG& message) = 0;
    // The key list has closed, and is done with its list (`picked`: an item
    // was taken).
    virtual void ListClosed(HWND list, bool picked) = 0;
    // The key list's selection changed (CBN_SELCHANGE), and its edit shows
    // the item now.
    virtual void SelectionShown(HWND list) = 0;
    // The monitor's dpi changed: the window has its new size already.
    virtual void DpiChanged() = 0;
    // A timer set on the window (SetTimer) elapsed; it is stopped already.
    virtual void TimerElapsed(UINT_PTR id) = 0;
    virtual void Destroyed() = 0;
};

class TWizardWindow {
public:
    explicit TWizardWindow(TWindowEvents& events);
    ~TWizardWindow();
    TWizardWindow(const TWizardWindow&) = delete;
    TWizardWindow& operator=(const TWizardWindow&) = delete;

    HWND Form() const { return form_; }
    HWND Page(logic::TPage page) const { return pages_[static_cast<std::size_t>(page)]; }
    UINT Dpi() const { return dpi_; }
    int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }

    // Shows the window and has it drawn, then `drawn`, then runs the message
    // loop until the window is closed.
    int Run(const std::function<void()>& drawn);
    // Places the container, the pages and the decoration at the dpi.
    void Layout();
    void ShowPage(logic::TPage page, bool shown);
    void MoveBevel(logic::TPage page);
    void MoveImage(logic::TPage page);
    // The side picture with the scan's frame around row `row` of its
    // keyboard; nothing: as it rests. The picture is stored as the keyboard
    // alone, on which the marks of the picture at rest are drawn at start,
    // and the frame at each step; the keyboard is loaded again for that the
    // first time the frame moves.
    void ShowScanFrame(std::optional<int> row);
    // The reaction test's picture: the keyboard alone with `row` lit, or
    // with no mark. A lit row is drawn at once and waited for until the
    // desktop's compositor has it on the screen: true then (false when the
    // picture is not shown, and so not drawn).
    bool ShowLitRow(std::optional<int> row);
    // The decoration behind the controls of its page, made before them or
    // after, when it lies on `parent`: moved among the windows of another,
    // it would be drawn anew for nothing (Wine draws a window whose place
    // among its siblings is set again, even to where it was).
    void KeepDecorationBehind(HWND parent);
    // Tells the form once the key list is done with its list.
    void PostListClosed(HWND list, bool picked);
    // Tells the form once the key list's edit shows the item selected: at
    // CBN_SELCHANGE it still shows the one before.
    void PostSelectionShown(HWND list);
    void Close();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreatePages();
    void PaintPicture(HWND picture);
    void LoadKeyboardAlone();

    TWindowEvents& events_;
    HWND form_ = nullptr;
    HWND container_ = nullptr;  // PageControl1
    HWND bevel_ = nullptr;      // Bevel1
    HWND image_ = nullptr;      // Image1
    std::array<HWND, 13> pages_{};
    HBITMAP picture_ = nullptr, picture2x_ = nullptr;    // at rest
    HBITMAP keyboard_ = nullptr, keyboard2x_ = nullptr;  // the picture without the scan's marks
    // What is drawn on the keyboard alone; nothing: the picture at rest.
    std::optional<std::vector<form::TPictureFill>> marks_;
    UINT dpi_ = 96;
    HWND lastFocus_ = nullptr;  // while another window is active
};

}  // namespace harimo::ui::win32
