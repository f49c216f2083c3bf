// harimo_timer_hook.dll: counts, in Harimo's own thread, the WM_TIMER
// messages its windows take from the queue - a timer left running shows as
// its messages, which no other process can see. harimo_inspect.exe sets
// CountTimers as a WH_GETMESSAGE hook on the window's thread (which loads
// this library into Harimo's process), waits, then sets ProbeHook as a
// WH_CALLWNDPROC hook and sends the window "HarimoProbeTimers" with its own
// thread's id; the hook posts the count (wParam) to that thread.
#include <windows.h>

namespace {
LONG gTimerMessages = 0;
}

extern "C" __declspec(dllexport) LRESULT CALLBACK CountTimers(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // The timers of the top-level windows: the controls' own (a spinner's
    // repeat while its arrow is held) are theirs.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_TIMER && message->hwnd &&
        GetAncestor(message->hwnd, GA_ROOT) == message->hwnd) {
        InterlockedIncrement(&gTimerMessages);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT ask = RegisterWindowMessageW(L"HarimoProbeTimers");
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == ask) {
        PostThreadMessageW(static_cast<DWORD>(sent->wParam), sent->message,
                           static_cast<WPARAM>(InterlockedCompareExchange(&gTimerMessages, 0, 0)), 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
