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
//                             box or task dialog of Harimo's ("box CAPTION",
//                             "text TEXT" for each of its texts, and
//                             "button X Y W H TEXT" for each button, in
//                             screen coordinates)
//   harimo_inspect --chooser  prints "chooser X Y W H" for an open folder
//                             chooser of Harimo's, and "name TEXT" for what
//                             its file-name edit holds
//   harimo_inspect --serve    answers "state" (the first form's lines), "box",
//                             "chooser" and "scan" read from standard input,
//                             a line each, each answer ended by a line "."
//   harimo_inspect --scan     "scan ROW|rest|none": where the screen shows
//                             the side picture's scan frame
//   harimo_inspect --timer-messages HOOK.dll MS
//                             "timer-messages N": the WM_TIMER messages the
//                             window took in the next MS milliseconds (none:
//                             no timer of its runs that fires that often).
//                             HOOK.dll is harimo_timer_hook.dll where
//                             Harimo's process can read it.
//   harimo_inspect --animations 0|1
//                             turns the system's animations (Windows'
//                             client area animations) off or on, for every
//                             program started after it
//   harimo_inspect --key-up VK
//                             sends the release of virtual key VK alone,
//                             as Windows gives PrintScreen (its press is the
//                             system's), to the window with the keyboard
//   harimo_inspect --shot FILE.bmp [--frame]
//                             writes what the screen shows of the window's
//                             client area (with --frame: of the whole window)
//                             as a 24-bit BMP file
//   harimo_inspect --dpi N    tells the window that its monitor's dpi is now N
//                             (WM_DPICHANGED, with the suggested rectangle)
//   harimo_inspect --icons HOOK.dll
//                             "icon big 0|1": the window has a big icon
//                             (WM_GETICON); "icon class 0|1": its window
//                             class has one (GCLP_HICON). HOOK.dll is
//                             harimo_icon_hook.dll where Harimo's process can
//                             read it.
//   harimo_inspect --input-methods HOOK.dll
//                             "input-method NAME 0|1" for each edit and key
//                             list of the definition: whether it has an input
//                             method context (in the key list, its edit).
//                             HOOK.dll is harimo_input_method_hook.dll where
//                             Harimo's process can read it.
// Names come from the window definition: a control's id is its row there.
#include "form/form1_definition.h"
#include "support/scan_frame_reader.h"
#include "ui/win32/resource_ids.h"
#include "wizard/messages.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = L"";
    // WM_GETTEXT reaches into another process's window too, and gives an
    // edit's current text, which GetWindowText would not.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             2000, &length)) {
        return {};
    }
    return std::wstring(text, std::min<std::size_t>(length, std::size(text) - 1));
}

std::string NameOf(HWND control) {
    const int id = GetDlgCtrlID(control);
    const auto controls = harimo::form::FormControls();
    if (id >= kFirstControlId && id - kFirstControlId < static_cast<int>(controls.size())) {
        return controls[static_cast<std::size_t>(id - kFirstControlId)].name;
    }
    return {};
}

// The control the focus is in: a combo box's own edit goes by the combo box.
std::string FocusNameOf(HWND focus) {
    const std::string name = NameOf(focus);
    return name.empty() && GetParent(focus) ? NameOf(GetParent(focus)) : name;
}

struct TState {
    HWND form;
    POINT origin;
    bool check = false;
    int checked = 0, mismatches = 0;
};

// Where the window definition puts a control: its row's coordinates on the
// page, which sits 4 pixels into the client area, or on the client area
// itself for the window's own controls, all scaled by dpi/96.
void Check(TState& state, HWND child, const RECT& r) {
    const int id = GetDlgCtrlID(child);
    const int dpi = static_cast<int>(GetDpiForWindow(state.form));
    const auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    const auto& def = harimo::form::FormControls()[static_cast<std::size_t>(id - kFirstControlId)];
    const int inset = def.page ? scale(4) : 0;
    const int x = scale(def.x) + inset, y = scale(def.y) + inset, w = scale(def.width), h = scale(def.height);
    const bool sized = def.width > 0 && def.kind != harimo::form::TKind::ComboBox;  // labels size themselves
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
        const auto page = static_cast<harimo::logic::TPage>(id - kFirstPageId);
        std::printf("page %s\n", std::string(harimo::logic::PageName(page)).c_str());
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
    wchar_t kind[16];
    GetClassNameW(child, kind, 16);
    if (lstrcmpiW(kind, L"ComboBox") == 0 && SendMessageW(child, CB_GETDROPPEDSTATE, 0, 0))
        std::printf("dropped %s\n", name.c_str());
    // A text of lines is told on the state's one line, each break as \n.
    std::wstring text = TextOf(child);
    for (std::size_t at = 0; (at = text.find(L'\n', at)) != std::wstring::npos; at += 2) text.replace(at, 1, L"\\n");
    std::printf("%s %ld %ld %ld %ld %d %d \"%s\"\n", name.c_str(), r.left - state->origin.x, r.top - state->origin.y,
                r.right - r.left, r.bottom - r.top, IsWindowEnabled(child) ? 1 : 0, checked ? 1 : 0,
                Utf8(text).c_str());
    return TRUE;
}

// The screen's pixels in a rectangle, as a bottom-up 24-bit BMP file.
bool WriteShot(const RECT& area, const wchar_t* path) {
    // Wine copies nothing at all of a rectangle that reaches off the screen.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT inside;
    if (!IntersectRect(&inside, &area, &screen) || !EqualRect(&inside, &area)) {
        std::fprintf(stderr, "the rectangle %ld %ld %ld %ld is not wholly on the screen\n", area.left, area.top,
                     area.right, area.bottom);
        return false;
    }
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const HDC display = GetDC(nullptr);
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(display, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(display);
    const HGDIOBJ old = SelectObject(memory, dib);
    const bool copied = dib && BitBlt(memory, 0, 0, width, height, display, area.left, area.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, display);
    const DWORD size = static_cast<DWORD>((width * 3 + 3) / 4 * 4 * height);
    BITMAPFILEHEADER file{0x4d42, static_cast<DWORD>(sizeof file + sizeof info.bmiHeader + size), 0, 0,
                          static_cast<DWORD>(sizeof file + sizeof info.bmiHeader)};
    info.bmiHeader.biSizeImage = size;
    const HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = copied && out != INVALID_HANDLE_VALUE && WriteFile(out, &file, sizeof file, &written, nullptr) &&
                    WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
                    WriteFile(out, bits, size, &written, nullptr);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (dib) DeleteObject(dib);
    return ok;
}

// WM_DPICHANGED as Windows sends it when the window's monitor changes its
// dpi: lParam points to the suggested window rectangle, the client area
// scaled to the new dpi in the frame of the window's style, about the
// window's middle. That pointer is read in the window's process, so the
// rectangle is written into that process's memory.
int SendDpiChange(HWND form, UINT dpi) {
    RECT suggested{0, 0, MulDiv(harimo::form::kClientWidth, static_cast<int>(dpi), 96),
                   MulDiv(harimo::form::kClientHeight, static_cast<int>(dpi), 96)};
    AdjustWindowRectExForDpi(&suggested, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), dpi);
    RECT window;
    GetWindowRect(form, &window);
    OffsetRect(&suggested, (window.left + window.right - suggested.right - suggested.left) / 2,
               (window.top + window.bottom - suggested.bottom - suggested.top) / 2);
    DWORD pid = 0;
    GetWindowThreadProcessId(form, &pid);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return 4;
    void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int status = 4;
    if (remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                SMTO_ABORTIFHUNG, 10000, &result)) {
            std::printf("suggested %ld %ld %ld %ld\n", suggested.left, suggested.top, suggested.right - suggested.left,
                        suggested.bottom - suggested.top);
            status = 0;
        }
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return status;
}

// Asks Harimo's own thread what Wine tells no other process: `probePath`'s
// ProbeHook, set as a hook on the window's thread, answers the registered
// message `question` (sent with this thread's id and `about`) by posting
// it back here. The answer, or nothing.
std::optional<MSG> AskInWindowThread(HWND form, const wchar_t* probePath, const wchar_t* question, LPARAM about) {
    const HMODULE probe = LoadLibraryW(probePath);
    const auto hook = probe ? reinterpret_cast<HOOKPROC>(GetProcAddress(probe, "ProbeHook")) : nullptr;
    const HHOOK hooked =
        hook ? SetWindowsHookExW(WH_CALLWNDPROC, hook, probe, GetWindowThreadProcessId(form, nullptr)) : nullptr;
    if (!hooked) {
        std::fprintf(stderr, "no hook from %ls (%lu)\n", probePath, GetLastError());
        return std::nullopt;
    }
    const UINT ask = RegisterWindowMessageW(question);
    MSG answer;
    PeekMessageW(&answer, nullptr, 0, 0, PM_NOREMOVE);  // this thread's queue, for the answer
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(form, ask, GetCurrentThreadId(), about, SMTO_ABORTIFHUNG, 5000, &ignored);
    const bool answered = PeekMessageW(&answer, nullptr, ask, ask, PM_REMOVE) != 0;
    UnhookWindowsHookEx(hooked);
    if (!answered) {
        std::fprintf(stderr, "no answer from the window's thread\n");
        return std::nullopt;
    }
    return answer;
}

// The icon the window was given for the task bar, and whether its class has
// one, which a dialog frame would show in its title bar. Wine passes neither
// WM_GETICON nor the class's icon from one process to another, so they are
// asked in Harimo's thread, by harimo_icon_hook.dll (icon_hook.cpp).
int PrintIcons(HWND form, const wchar_t* probePath) {
    const auto answer = AskInWindowThread(form, probePath, L"HarimoProbeIcons", 0);
    if (!answer) return 4;
    std::printf("icon big %d\n", static_cast<int>(answer->wParam));
    std::printf("icon class %d\n", static_cast<int>(answer->lParam));
    return 0;
}

// The timer messages of the window over `milliseconds`, counted in its own
// thread by harimo_timer_hook.dll (timer_hook.cpp), set as a WH_GETMESSAGE
// hook there; the count is asked for by the library's other hook.
int PrintTimerMessages(HWND form, const wchar_t* probePath, int milliseconds) {
    const HMODULE probe = LoadLibraryW(probePath);
    const auto count = probe ? reinterpret_cast<HOOKPROC>(GetProcAddress(probe, "CountTimers")) : nullptr;
    const HHOOK counting =
        count ? SetWindowsHookExW(WH_GETMESSAGE, count, probe, GetWindowThreadProcessId(form, nullptr)) : nullptr;
    if (!counting) {
        std::fprintf(stderr, "no hook from %ls (%lu)\n", probePath, GetLastError());
        return 4;
    }
    PostMessageW(form, WM_NULL, 0, 0);  // the library is loaded there with the next message taken
    Sleep(static_cast<DWORD>(milliseconds));
    const auto answer = AskInWindowThread(form, probePath, L"HarimoProbeTimers", 0);
    UnhookWindowsHookEx(counting);
    if (!answer) return 4;
    std::printf("timer-messages %d\n", static_cast<int>(answer->wParam));
    return 0;
}

// Whether each edit and key list takes an input method: its input method
// context, which only the control's own thread may ask for, is asked by
// harimo_input_method_hook.dll (input_method_hook.cpp). The key list's
// text is typed into its own edit.
int PrintInputMethods(HWND form, const wchar_t* probePath) {
    const auto controls = harimo::form::FormControls();
    std::vector<HWND> windows(controls.size());
    EnumChildWindows(
        form,
        [](HWND child, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<std::vector<HWND>*>(data);
            const int row = GetDlgCtrlID(child) - kFirstControlId;
            if (row >= 0 && row < static_cast<int>(found.size()) && !found[static_cast<std::size_t>(row)]) {
                found[static_cast<std::size_t>(row)] = child;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (std::size_t row = 0; row < controls.size(); ++row) {
        const auto kind = controls[row].kind;
        if ((kind != harimo::form::TKind::Edit && kind != harimo::form::TKind::ComboBox) || !windows[row]) continue;
        HWND typedInto = windows[row];
        if (kind == harimo::form::TKind::ComboBox) typedInto = FindWindowExW(windows[row], nullptr, L"Edit", nullptr);
        const auto answer =
            AskInWindowThread(form, probePath, L"HarimoProbeInputMethod", reinterpret_cast<LPARAM>(typedInto));
        if (!answer) return 4;
        std::printf("input-method %s %d\n", controls[row].name, static_cast<int>(answer->wParam));
    }
    return 0;
}

int PrintBox() {
    wchar_t name[64];
    MultiByteToWideChar(CP_UTF8, 0, harimo::form::kApplicationTitle, -1, name, 64);
    const HWND box = FindWindowW(L"#32770", name);
    if (!box) return 1;
    std::printf("box %s\n", Utf8(TextOf(box)).c_str());
    EnumChildWindows(
        box,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t className[32];
            GetClassNameW(child, className, 32);
            if (!IsWindowVisible(child) || TextOf(child).empty()) return TRUE;
            if (lstrcmpiW(className, L"Static") == 0) {
                std::printf("text %s\n", Utf8(TextOf(child)).c_str());
            } else if (lstrcmpiW(className, L"Button") == 0) {
                RECT r;
                GetWindowRect(child, &r);
                std::printf("button %ld %ld %ld %ld %s\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                            Utf8(TextOf(child)).c_str());
            }
            return TRUE;
        },
        0);
    return 0;
}

// The folder chooser, by its title, and the name in its edit (the one edit
// it has that holds text, or none).
int PrintChooser() {
    wchar_t title[128];
    MultiByteToWideChar(CP_UTF8, 0, harimo::wizard::kChooseFolderTitle, -1, title, 128);
    const HWND chooser = FindWindowW(L"#32770", title);
    if (!chooser) return 1;
    RECT r;
    GetWindowRect(chooser, &r);
    std::printf("chooser %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    EnumChildWindows(
        chooser,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t className[32];
            GetClassNameW(child, className, 32);
            if (lstrcmpiW(className, L"Edit") == 0 && IsWindowVisible(child) && !TextOf(child).empty()) {
                std::printf("name %s\n", Utf8(TextOf(child)).c_str());
                return FALSE;
            }
            return TRUE;
        },
        0);
    return 0;
}

HWND Form() {
    wchar_t title[64];
    MultiByteToWideChar(CP_UTF8, 0, harimo::form::kWindowCaption, -1, title, 64);
    return FindWindowW(L"HarimoForm", title);
}

// The window's state, or with `check` its comparison with the definition.
int PrintState(HWND form, bool check) {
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
        std::printf("focus %s\n", FocusNameOf(gui.hwndFocus).c_str());
    }
    TState state{form, origin};
    state.check = check;
    if (state.check) {
        EnumChildWindows(form, Visit, reinterpret_cast<LPARAM>(&state));
        std::printf("checked %d controls, %d mismatches\n", state.checked, state.mismatches);
        return state.mismatches == 0 ? 0 : 3;
    }
    std::printf("window %ld %ld %ld %ld\n", window.left, window.top, window.right - window.left,
                window.bottom - window.top);
    EnumChildWindows(form, Visit, reinterpret_cast<LPARAM>(&state));
    return 0;
}

// One request a line on standard input ("state" or "box"), each answer
// ended by a line "."; starting a program under Wine costs far more than
// reading the window.
// The side picture (Image1, the form's HarimoPicture window) as the screen
// shows it, at the window's dpi.
int PrintScan(HWND form) {
    const HWND picture = [form] {
        HWND found = nullptr;
        EnumChildWindows(
            form,
            [](HWND child, LPARAM data) -> BOOL {
                wchar_t className[64] = L"";
                GetClassNameW(child, className, 64);
                if (lstrcmpW(className, L"HarimoPicture") != 0 || !IsWindowVisible(child)) return TRUE;
                *reinterpret_cast<HWND*>(data) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }();
    if (!picture) return 4;
    RECT at;
    GetWindowRect(picture, &at);
    const UINT dpi = GetDpiForWindow(form);
    const HDC screen = GetDC(nullptr);
    const std::string shown = harimo::testing::ScanFrameShown([&](int x, int y) {
        const COLORREF c = GetPixel(screen, at.left + MulDiv(x, static_cast<int>(dpi), 96) + 1,
                                    at.top + MulDiv(y, static_cast<int>(dpi), 96) + 1);
        return static_cast<unsigned>(GetRValue(c)) << 16 | static_cast<unsigned>(GetGValue(c)) << 8 | GetBValue(c);
    });
    ReleaseDC(nullptr, screen);
    std::printf("scan %s\n", shown.c_str());
    return 0;
}

int Serve() {
    char request[64];
    while (std::fgets(request, sizeof request, stdin)) {
        if (std::strncmp(request, "box", 3) == 0) {
            PrintBox();
        } else if (std::strncmp(request, "chooser", 7) == 0) {
            PrintChooser();
        } else if (std::strncmp(request, "scan", 4) == 0) {
            if (const HWND form = Form()) PrintScan(form);
        } else if (const HWND form = Form()) {
            PrintState(form, false);
        }
        std::printf(".\n");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    // Coordinates in the screen's own pixels at any dpi, as Harimo's are.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const auto option = [argc, argv](const wchar_t* name) { return argc > 1 && lstrcmpW(argv[1], name) == 0; };
    if (option(L"--box")) return PrintBox();
    if (option(L"--chooser")) return PrintChooser();
    if (option(L"--serve")) return Serve();
    if (option(L"--animations") && argc > 2) {
        const BOOL on = _wtoi(argv[2]) != 0;
        return SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)),
                                     SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)
                   ? 0
                   : 4;
    }
    if (option(L"--key-up") && argc > 2) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = static_cast<WORD>(std::wcstoul(argv[2], nullptr, 0));
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        return SendInput(1, &up, sizeof up) == 1 ? 0 : 4;
    }
    const HWND form = Form();
    if (!form) return 1;
    if (option(L"--dpi") && argc > 2)
        return _wtoi(argv[2]) > 0 ? SendDpiChange(form, static_cast<UINT>(_wtoi(argv[2]))) : 2;
    if (option(L"--icons") && argc > 2) return PrintIcons(form, argv[2]);
    if (option(L"--input-methods") && argc > 2) return PrintInputMethods(form, argv[2]);
    if (option(L"--scan")) return PrintScan(form);
    if (option(L"--timer-messages") && argc > 3) return PrintTimerMessages(form, argv[2], _wtoi(argv[3]));
    if (option(L"--shot") && argc > 2) {
        RECT window, client;
        GetWindowRect(form, &window);
        GetClientRect(form, &client);
        POINT origin{0, 0};
        ClientToScreen(form, &origin);
        const bool frame = argc > 3 && lstrcmpW(argv[3], L"--frame") == 0;
        const RECT area = frame ? window : RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
        return WriteShot(area, argv[2]) ? 0 : 4;
    }
    return PrintState(form, option(L"--check"));
}
