// Reads Harimo's window from outside, through Win32, for the end-to-end
// test: what a screenshot would not tell exactly.
//   harimo_inspect        prints, for the window "Harimo Ver 0.2":
//     window X Y W H          the whole window, in screen coordinates
//     client W H              its client area
//     dpi N
//     page NAME               the page shown
//     focus NAME              the control with the keyboard focus
//     NAME X Y W H E C "TEXT" each control shown: position in the client
//                             area, enabled, checked, its text
//   harimo_inspect --check    compares every control shown with its row of
//                             the window definition, at the window's dpi:
//                             "mismatch ..." for each difference, then
//                             "checked N controls"
//   harimo_inspect --box      prints the caption and text of an open message
//                             box of Harimo's ("box CAPTION" and "text TEXT")
// Names come from the window definition: a control's id is its row there.
#include "form1_definition.h"
#include "resource_ids.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = L"";
    // WM_GETTEXT reaches into another process's window too, and gives an
    // edit's current text, which GetWindowText would not.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &length)) {
        return {};
    }
    return std::wstring(text, std::min<std::size_t>(length, std::size(text) - 1));
}

std::string NameOf(HWND control) {
    const int id = GetDlgCtrlID(control);
    if (id == kBackButtonId) return "btnBack";
    const auto controls = harimo::form::FormControls();
    if (id >= kFirstControlId && id - kFirstControlId < static_cast<int>(controls.size())) {
        return controls[static_cast<std::size_t>(id - kFirstControlId)].name;
    }
    return {};
}

struct TState {
    HWND form;
    POINT origin;
    bool check = false;
    int checked = 0, mismatches = 0;
};

// Where the window definition puts a control: its row's coordinates on the
// page, which sits 4 pixels into the client area, all scaled by dpi/96.
void Check(TState& state, HWND child, const RECT& r) {
    const int id = GetDlgCtrlID(child);
    const int dpi = static_cast<int>(GetDpiForWindow(state.form));
    const auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    int x, y, w, h;
    bool sized = true;
    if (id == kBackButtonId) {
        const auto& b = harimo::form::kBackRect;
        x = scale(b.x), y = scale(b.y), w = scale(b.width), h = scale(b.height);
    } else {
        const auto& def = harimo::form::FormControls()[static_cast<std::size_t>(id - kFirstControlId)];
        x = scale(def.x) + scale(4), y = scale(def.y) + scale(4), w = scale(def.width), h = scale(def.height);
        sized = def.width > 0 && def.kind != harimo::form::TKind::ComboBox;  // labels size themselves
    }
    const long gx = r.left - state.origin.x, gy = r.top - state.origin.y;
    ++state.checked;
    if (gx != x || gy != y || (sized && (r.right - r.left != w || r.bottom - r.top != h))) {
        ++state.mismatches;
        std::printf("mismatch %s expected %d %d %d %d got %ld %ld %ld %ld\n", NameOf(child).c_str(), x, y, w, h, gx, gy,
                    r.right - r.left, r.bottom - r.top);
    }
}

BOOL CALLBACK VisitControl(HWND child, TState* state);

// No exception may leave a callback that Windows calls.
BOOL CALLBACK Visit(HWND child, LPARAM data) {
    try {
        return VisitControl(child, reinterpret_cast<TState*>(data));
    } catch (const std::exception& error) {
        std::printf("error %s\n", error.what());
        return FALSE;
    }
}

BOOL CALLBACK VisitControl(HWND child, TState* state) {
    wchar_t className[64];
    GetClassNameW(child, className, 64);
    const int id = GetDlgCtrlID(child);
    if (!state->check && lstrcmpW(className, L"HarimoPage") == 0 && IsWindowVisible(child) && id >= kFirstPageId &&
        id < kFirstPageId + 13) {
        // A page is known by its id; its title is what a screen reader
        // would say of it, printed to be checked.
        const auto page = static_cast<harimo::TPage>(id - kFirstPageId);
        std::printf("page %s\n", std::string(harimo::PageName(page)).c_str());
        std::printf("pagetitle \"%s\"\n", Utf8(TextOf(child)).c_str());
    }
    const std::string name = NameOf(child);
    if (name.empty() || !IsWindowVisible(child)) return TRUE;
    RECT r;
    GetWindowRect(child, &r);
    if (state->check) {
        Check(*state, child, r);
        return TRUE;
    }
    const bool checked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::printf("%s %ld %ld %ld %ld %d %d \"%s\"\n", name.c_str(), r.left - state->origin.x, r.top - state->origin.y,
                r.right - r.left, r.bottom - r.top, IsWindowEnabled(child) ? 1 : 0, checked ? 1 : 0,
                Utf8(TextOf(child)).c_str());
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    wchar_t title[64];
    MultiByteToWideChar(CP_UTF8, 0, harimo::form::kWindowCaption, -1, title, 64);
    if (argc > 1 && lstrcmpW(argv[1], L"--box") == 0) {
        wchar_t name[64];
        MultiByteToWideChar(CP_UTF8, 0, harimo::form::kApplicationTitle, -1, name, 64);
        const HWND box = FindWindowW(L"#32770", name);
        if (!box) return 1;
        std::printf("box %s\n", Utf8(TextOf(box)).c_str());
        EnumChildWindows(box, [](HWND child, LPARAM) -> BOOL {
            wchar_t className[32];
            GetClassNameW(child, className, 32);
            if (lstrcmpiW(className, L"Static") == 0 && !TextOf(child).empty()) std::printf("text %s\n", Utf8(TextOf(child)).c_str());
            return TRUE;
        }, 0);
        return 0;
    }
    const HWND form = FindWindowW(L"HarimoForm", title);
    if (!form) return 1;
    RECT window, client;
    GetWindowRect(form, &window);
    GetClientRect(form, &client);
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    std::printf("origin %ld %ld\n", origin.x, origin.y);
    std::printf("dpi %u\n", GetDpiForWindow(form));
    // The focus of the foreground thread, which is the window's.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (GetForegroundWindow() == form && GetGUIThreadInfo(0, &gui) && gui.hwndFocus) {
        std::printf("focus %s\n", NameOf(gui.hwndFocus).c_str());
    }
    TState state{form, origin};
    state.check = argc > 1 && lstrcmpW(argv[1], L"--check") == 0;
    if (state.check) {
        EnumChildWindows(form, Visit, reinterpret_cast<LPARAM>(&state));
        std::printf("checked %d controls, %d mismatches\n", state.checked, state.mismatches);
        return state.mismatches == 0 ? 0 : 3;
    }
    std::printf("window %ld %ld %ld %ld\n", window.left, window.top, window.right - window.left, window.bottom - window.top);
    EnumChildWindows(form, Visit, reinterpret_cast<LPARAM>(&state));
    return 0;
}
