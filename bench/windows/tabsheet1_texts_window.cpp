// The yardstick for Harimo.exe's start-up that shows what its first page
// shows: the bare window (bare_window.cpp) with TabSheet1's labels, radio
// buttons and push button as plain Win32 controls - the common controls 6 of
// the manifest, as Harimo's are - their captions, places and fonts read from
// the window definition (the rows of TabSheet1 in
// harimo::form::FormControls()), a label sized to its text. No page
// container, no other page, no Back button, side picture or bevel, no
// handler, no screen readers' set-up: what is left is what any Win32 window
// pays to show this page's texts in these fonts and sizes. Laid out at 96
// dpi, as bench/run-windows runs it.
#include "form/form1_definition.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace {

using namespace harimo::form;

// Harimo's pages lie inside the page container's border.
constexpr int kPageInset = 4;

std::wstring Wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
    return wide;
}

HFONT FontOf(const TFontDef& def) {
    static std::map<std::tuple<const char*, int, bool>, HFONT> fonts;
    const char* family = def.family ? def.family : kPGothic;
    const int pixels = def.pixels ? def.pixels : kWindowFontPixels;
    HFONT& font = fonts[std::tuple(family, pixels, def.bold)];
    if (!font) {
        font =
            CreateFontW(-pixels, 0, 0, 0, def.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(family).c_str());
    }
    return font;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

void AddTabSheet1(HWND window, HINSTANCE instance) {
    for (const TControlDef& row : FormControls()) {
        if (row.page != harimo::logic::TPage::TabSheet1) continue;
        const bool button = row.kind == TKind::RadioButton || row.kind == TKind::PushButton;
        DWORD style = WS_CHILD | WS_VISIBLE;
        if (row.kind == TKind::RadioButton) style |= BS_AUTORADIOBUTTON;
        if (row.kind == TKind::PushButton) style |= BS_PUSHBUTTON;
        if (!button) style |= SS_LEFT | SS_NOPREFIX;
        const wchar_t* className = button ? L"BUTTON" : L"STATIC";
        const HWND control =
            CreateWindowExW(0, className, Wide(row.caption).c_str(), style, kPageInset + row.x, kPageInset + row.y,
                            row.width, row.height, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row.font)), FALSE);
        if (row.flags & kChecked) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
        if (row.width == 0) {  // a label sized to its text
            const HDC dc = GetDC(control);
            const HGDIOBJ old = SelectObject(dc, FontOf(row.font));
            RECT r{0, 0, 0, 0};
            const std::wstring text = Wide(row.caption);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            SetWindowPos(control, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"HarimoTabSheet1Texts";
    RegisterClassW(&window_class);

    constexpr DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD ex_style = WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window =
        CreateWindowExW(ex_style, window_class.lpszClassName, Wide(kWindowCaption).c_str(), style,
                        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                        width, height, nullptr, nullptr, instance, nullptr);
    AddTabSheet1(window, instance);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
