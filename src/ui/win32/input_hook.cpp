/*
 * Installs a WH_GETMESSAGE hook on the constructing thread and passes each key, wheel and
 * mouse-button message through the press guard, then to the taker, as it is removed from the
 * queue. The static hook procedure reaches the object through a thread_local pointer that the
 * constructor sets and the destructor clears. A refused or taken message is rewritten in place to
 * WM_NULL. The watcher sees every key message before the guard does.
 */
#include "ui/win32/input_hook.h"

namespace harimo::ui::win32 {
namespace {

using wizard::TButtonPhase;
using wizard::TKeyPhase;

// The thread's hook: Harimo has one thread with windows.
thread_local TInputHook* tHook = nullptr;

// Bit 30 of a key message's lParam is set when the key was already down, as in an auto-repeat.
constexpr LPARAM kWasDown = LPARAM{1} << 30;

}  // namespace

TInputHook::TInputHook(wizard::TPressGuard& guard) : guard_(guard) {
    tHook = this;
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, GetMessageProc, nullptr, GetCurrentThreadId());
}

TInputHook::~TInputHook() {
    if (hook_) UnhookWindowsHookEx(hook_);
    tHook = nullptr;
}

LRESULT CALLBACK TInputHook::GetMessageProc(int code, WPARAM wParam, LPARAM lParam) {
    // Judged once, as the message leaves the queue; a look that leaves it
    // there (PM_NOREMOVE) sees it unjudged.
    if (code == HC_ACTION && wParam == PM_REMOVE && tHook) tHook->Judge(*reinterpret_cast<MSG*>(lParam));
    // The chain gets the same MSG, so later hooks and the window see it as rewritten.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void TInputHook::Judge(MSG& message) {
    const wizard::TEventTime time(message.time);
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
        const TKeyPhase phase = up                            ? TKeyPhase::Release
                                : (message.lParam & kWasDown) ? TKeyPhase::Repeat
                                                              : TKeyPhase::Press;
        if (watcher_) watcher_(message, phase);
        const auto verdict = guard_.Key(static_cast<std::uint32_t>(message.wParam), phase, time);
        // Only a fresh press or a release the guard finds alone is offered to the taker, never a
        // repeat.
        const bool taken =
            (verdict == TKeyPhase::Press || verdict == TKeyPhase::LoneRelease) && taker_ && taker_(message);
        // For example, a refused key (no verdict), a taken one, and every lone release, taken or
        // not, become WM_NULL.
        if (!verdict || taken || *verdict == TKeyPhase::LoneRelease) {
            message.message = WM_NULL;
        } else if (*verdict == TKeyPhase::Repeat) {
            message.lParam |= kWasDown;
        }
        return;
    }
    default: break;
    }
    // The wheel goes to what takes presses as it is.
    if ((message.message == WM_MOUSEWHEEL || message.message == WM_MOUSEHWHEEL) && taker_ && taker_(message)) {
        message.message = WM_NULL;
        return;
    }
    // The mouse buttons, by their down message; a double-click's second
    // press comes as its DBLCLK message.
    UINT button = 0;
    TButtonPhase phase = TButtonPhase::Press;
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: button = WM_LBUTTONDOWN; break;
    // A release carries its button's down message as id, so the guard can pair it with the press.
    case WM_LBUTTONUP: button = WM_LBUTTONDOWN, phase = TButtonPhase::Release; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: button = WM_RBUTTONDOWN; break;
    case WM_RBUTTONUP: button = WM_RBUTTONDOWN, phase = TButtonPhase::Release; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: button = WM_MBUTTONDOWN; break;
    case WM_MBUTTONUP: button = WM_MBUTTONDOWN, phase = TButtonPhase::Release; break;
    case WM_XBUTTONDOWN:
    // GET_XBUTTON_WPARAM gives 1 or 2, so the two X buttons get ids one apart.
    case WM_XBUTTONDBLCLK: button = WM_XBUTTONDOWN + GET_XBUTTON_WPARAM(message.wParam); break;
    case WM_XBUTTONUP:
        button = WM_XBUTTONDOWN + GET_XBUTTON_WPARAM(message.wParam), phase = TButtonPhase::Release;
        break;
    default: return;
    }
    if (!guard_.Button(button, phase, time)) {
        message.message = WM_NULL;
    } else if (phase == TButtonPhase::Press && taker_ && taker_(message)) {
        guard_.Took(button);
        message.message = WM_NULL;
    }
}

}  // namespace harimo::ui::win32
