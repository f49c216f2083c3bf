#include "wizard/press_guard.h"

#include <algorithm>

namespace harimo::wizard {
TPressGuard::TPressGuard(std::uint32_t doubleClickTime) : settle_(std::max(doubleClickTime, kLeastSettleTime)) {}

bool TPressGuard::Settling(TEventTime time) const {
    // A press that reaches a window after what it brought up, made before the
    // user could see it, is part of the press before. Events reach the guard
    // in the order of their times (the X server and Windows stamp each from
    // one clock as they queue it), so one after the appearance is never
    // timed before it.
    return appearedAt_.Known() && time.Known() && time.Since(appearedAt_) < settle_;
}

// Once an event has come after the settle time, the appearance is over: the
// clock may come round to its time again, and must find nothing to hold back.
void TPressGuard::ForgetAppearancePast(TEventTime time) {
    if (time.Known() && !Settling(time)) appearedAt_ = TEventTime();
}

std::optional<TKeyPhase> TPressGuard::Judge(std::uint32_t key, TKeyPhase phase, TEventTime time) const {
    switch (phase) {
    case TKeyPhase::Press:
        if (Settling(time)) return std::nullopt;
        return TKeyPhase::Press;
    case TKeyPhase::Release:
        // Alone, a release stands for the press that never came: it is
        // judged as that press would be.
        if (!down_.contains(key)) return Settling(time) ? std::nullopt : std::optional(TKeyPhase::LoneRelease);
        [[fallthrough]];
    case TKeyPhase::Repeat:
        // A key that went down before something appeared, or before Harimo
        // saw it go down (held when a window opened), acts on nothing.
        if (!down_.contains(key) || held_.contains(key)) return std::nullopt;
        return phase;
    case TKeyPhase::LoneRelease: break;  // no event is reported so
    }
    return std::nullopt;
}

TKeyPhase TPressGuard::Normalised(std::uint32_t key, TKeyPhase phase, TEventTime time) const {
    const bool rightAfterItsRelease = phase == TKeyPhase::Press && time.Known() && lastRelease_ &&
                                      lastRelease_->key == key && lastRelease_->time.Known() &&
                                      time.Since(lastRelease_->time) < kRepeatGap;
    return rightAfterItsRelease ? TKeyPhase::Repeat : phase;
}

bool TPressGuard::KeyWouldAct(std::uint32_t key, TKeyPhase phase, TEventTime time) const {
    return Judge(key, Normalised(key, phase, time), time).has_value();
}

std::optional<TKeyPhase> TPressGuard::Key(std::uint32_t key, TKeyPhase phase, TEventTime time) {
    phase = Normalised(key, phase, time);
    const std::optional<TKeyPhase> verdict = Judge(key, phase, time);
    lastTime_ = time;
    ForgetAppearancePast(time);
    switch (phase) {
    case TKeyPhase::Press:
    case TKeyPhase::Repeat:
        down_.insert(key);
        if (verdict) {
            held_.erase(key);
        } else {
            held_.insert(key);  // its repeats and its release act on nothing either
        }
        break;
    case TKeyPhase::Release:
    case TKeyPhase::LoneRelease:
        down_.erase(key);
        held_.erase(key);
        lastRelease_ = TRelease{key, time};
        break;
    }
    return verdict;
}

bool TPressGuard::Button(std::uint32_t button, TButtonPhase phase, TEventTime time) {
    lastTime_ = time;
    const bool settling = Settling(time);
    ForgetAppearancePast(time);
    if (phase == TButtonPhase::Release) return droppedButtons_.erase(button) == 0;
    if (settling) {
        droppedButtons_.insert(button);
        return false;
    }
    droppedButtons_.erase(button);
    return true;
}

void TPressGuard::Appeared() {
    appearedAt_ = lastTime_;
    held_ = down_;
}

}  // namespace harimo::wizard
