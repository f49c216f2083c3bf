// Every key and mouse-button message of Harimo's thread - taken from the
// queue by the wizard's own message loop or by the loops of its boxes,
// choosers and the key list - goes to the press guard once, before any
// window sees it (a WH_GETMESSAGE hook); what the guard refuses is turned
// into WM_NULL, which nothing acts on. A key press the guard takes for an
// auto-repeat is marked as one (bit 30, "was down"), as Windows marks
// repeats. A press the guard lets through may be taken before any window
// sees it (TakePresses).
#pragma once

#include "wizard/press_guard.h"

#include <windows.h>

#include <functional>

namespace harimo::ui::win32 {

class TInputHook {
public:
    // For the calling thread, while the hook exists.
    explicit TInputHook(wizard::TPressGuard& guard);
    ~TInputHook();
    TInputHook(const TInputHook&) = delete;
    TInputHook& operator=(const TInputHook&) = delete;

    wizard::TPressGuard& Guard() const { return guard_; }

    // Each key press (not its repeats) and mouse-button press that the guard
    // lets through, a key's release it finds alone (WM_KEYUP, which no
    // window sees then), and each turn of the wheel, is offered to `taker`
    // first;
    // one it takes (true) reaches no window, nor does a mouse button's
    // release after it. An empty function takes nothing.
    void TakePresses(std::function<bool(const MSG&)> taker) { taker_ = std::move(taker); }
    // Every key message, before the guard judges it, with the phase Windows
    // gave it, to `watcher`: how the switch's key presses (its release, its
    // repeats, its bounce), which the guard keeps from every window.
    void WatchKeys(std::function<void(const MSG&, wizard::TKeyPhase)> watcher) { watcher_ = std::move(watcher); }

private:
    static LRESULT CALLBACK GetMessageProc(int code, WPARAM wParam, LPARAM lParam);
    void Judge(MSG& message);

    wizard::TPressGuard& guard_;
    HHOOK hook_ = nullptr;
    std::function<bool(const MSG&)> taker_;
    std::function<void(const MSG&, wizard::TKeyPhase)> watcher_;
};

}  // namespace harimo::ui::win32
