// One press is one action, in every window of Harimo's - the wizard, its
// boxes, its choosers, the key list - whatever the device.
//
// The people around a switch user, and the switch interfaces that stand in
// for a key or a mouse button, press long, repeat, double-click and bounce.
// Each of those presses would otherwise act again on whatever appeared after
// the first: the next page's button, which stands where the last one stood
// and has the focus, up to "決定"; an error box's OK before it was read; an
// item of a list that has just opened. So:
//  - a key or button pressed within the settle time after something new
//    appeared (a page, a box, a list) acts on nothing - the settle time is
//    the system's double-click time, and never less than kLeastSettleTime;
//  - a key held when something appears acts on nothing there, nor does its
//    auto-repeat, until it is released;
//  - an auto-repeat that comes as a release and a new press of the key at
//    the same moment is taken for the repeat it is.
// Event times are the window system's wrapping 32-bit clock (TEventTime):
// every rule holds across its wrap, and the appearance is forgotten once an
// event came after its settle time, so that the clock coming round to it
// again 49.7 days later holds nothing back.
// A front-end reports every key and mouse-button event aimed at any of its
// windows here, once, before its toolkit acts on it, and drops what this
// refuses; the core says when something appears (Appeared).
#pragma once

#include "wizard/event_time.h"

#include <cstdint>
#include <optional>
#include <set>

namespace harimo::wizard {

// A key going down for the first time, its auto-repeat while held, or its
// release. LoneRelease is a verdict only: the release of a key whose press
// never came to Harimo - Windows keeps PrintScreen's press for its
// screenshot and gives programs its release alone, and a key held down
// before Harimo had the keyboard comes up alone too. It acts on nothing in
// the window, but what takes presses (the switch button's wait) takes it for
// the key's press, which never comes.
enum class TKeyPhase { Press, Repeat, Release, LoneRelease };
// A mouse button going down (the second press of a double-click too) or up.
enum class TButtonPhase { Press, Release };

class TPressGuard {
public:
    // Windows' own double-click time: a bounce or a habit double-click is
    // not measured by a desktop's shorter setting for mice.
    static constexpr std::uint32_t kLeastSettleTime = 500;  // milliseconds
    // Some auto-repeats come as a release and a new press of the key at the
    // same moment (X11 sends them so, both with the one time stamp of the
    // server's repeat; a toolkit tells them apart only when it sees both at
    // once). A press within the millisecond of the key's release is taken
    // for one of those. A press even a few milliseconds later is a press of
    // its own: a program that types for a switch interface or an on-screen
    // keyboard presses the same key again that fast ("300" typed by
    // xdotool, 12 ms apart).
    static constexpr std::uint32_t kRepeatGap = 1;  // milliseconds

    // `doubleClickTime`: the system's, in milliseconds.
    explicit TPressGuard(std::uint32_t doubleClickTime = 0);

    std::uint32_t SettleTime() const { return settle_; }

    // `key`: the toolkit's code of the key, the same for its press, repeats
    // and release; `time`: the event's time on the window system's clock.
    // The phase the event is to be taken for, or nothing: the event is to be
    // dropped.
    std::optional<TKeyPhase> Key(std::uint32_t key, TKeyPhase phase, TEventTime time);
    // Whether the key event would act, without taking note of it (a toolkit
    // that asks before it delivers the event, as for a shortcut).
    bool KeyWouldAct(std::uint32_t key, TKeyPhase phase, TEventTime time) const;
    // Whether a mouse button's press or release is to act; the release of a
    // press that was dropped is dropped too.
    bool Button(std::uint32_t button, TButtonPhase phase, TEventTime time);
    // A mouse button's press that Harimo took for itself, before its toolkit
    // saw it (the switch button's wait): its release is dropped too.
    void Took(std::uint32_t button) { droppedButtons_.insert(button); }

    // Something the user has not seen yet is shown: a page, a box, a list.
    // It appears in answer to the last event reported, and the settle time
    // runs from that event's time.
    void Appeared();

private:
    bool Settling(TEventTime time) const;
    TKeyPhase Normalised(std::uint32_t key, TKeyPhase phase, TEventTime time) const;
    std::optional<TKeyPhase> Judge(std::uint32_t key, TKeyPhase phase, TEventTime time) const;

    void ForgetAppearancePast(TEventTime time);

    std::uint32_t settle_;
    TEventTime lastTime_;                     // of the last event reported
    TEventTime appearedAt_;                   // when something last appeared, unless unknown or past
    std::set<std::uint32_t> down_;            // keys down
    std::set<std::uint32_t> held_;            // keys that act on nothing until released
    std::set<std::uint32_t> droppedButtons_;  // mouse buttons whose press was dropped
    struct TRelease {
        std::uint32_t key;
        TEventTime time;
    };
    std::optional<TRelease> lastRelease_;
};

}  // namespace harimo::wizard
