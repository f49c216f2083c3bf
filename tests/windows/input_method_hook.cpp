// harimo_input_method_hook.dll: asks in Harimo's own thread whether a
// control has an input method context, which ImmGetContext tells only the
// thread the window belongs to. harimo_inspect.exe --input-methods sets
// ProbeHook as a WH_CALLWNDPROC hook on the window's thread, which loads
// this library into Harimo's process, and sends the window the message
// "HarimoProbeInputMethod" with its own thread's id and the control; the
// hook posts the answer to that thread: wParam 1 when the control has one.
#include <windows.h>
#include <imm.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT ask = RegisterWindowMessageW(L"HarimoProbeInputMethod");
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == ask) {
        const auto control = reinterpret_cast<HWND>(sent->lParam);
        const HIMC context = ImmGetContext(control);
        if (context) ImmReleaseContext(control, context);
        PostThreadMessageW(static_cast<DWORD>(sent->wParam), sent->message, context ? 1 : 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
