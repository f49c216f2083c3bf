// harimo_icon_hook.dll: asks in Harimo's own thread what Wine does not tell
// another process (WM_GETICON and the window class's icon, which it cannot
// pass across processes). harimo_inspect.exe sets ProbeHook as a
// WH_CALLWNDPROC hook on the window's thread, which loads this library into
// Harimo's process, and sends the window the message "HarimoProbeIcons"
// with its own thread's id; the hook posts the answer to that thread:
// wParam 1 when the window has a big icon, lParam 1 when its class has one.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT ask = RegisterWindowMessageW(L"HarimoProbeIcons");
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == ask) {
        const bool big = SendMessageW(sent->hwnd, WM_GETICON, ICON_BIG, 0) != 0;
        const bool classIcon = GetClassLongPtrW(sent->hwnd, GCLP_HICON) != 0;
        PostThreadMessageW(static_cast<DWORD>(sent->wParam), sent->message, big ? 1 : 0, classIcon ? 1 : 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
