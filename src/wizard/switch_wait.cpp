#include "wizard/switch_wait.h"

#include "wizard/messages.h"

namespace harimo::wizard {
namespace {

// Ten seconds without a press: the switch button stops waiting.
constexpr int kSwitchWait = 10000;
// How long a key taken is listened to after its press, and the longest time
// from its release to its next press that is taken for a bounce.
constexpr int kListenAfter = 1000;
constexpr std::uint32_t kBounceGap = 100;

// Milliseconds as seconds with two decimals: 「0.21」.
std::string Seconds(std::uint32_t ms) {
    const std::uint32_t hundredths = (ms + 5) / 10;
    return std::to_string(hundredths / 100) + (hundredths % 100 < 10 ? ".0" : ".") + std::to_string(hundredths % 100);
}

}  // namespace

void TSwitchWait::Begin() {
    waiting_ = true;
    toldOfKeys_.reset();
    listening_.reset();
    dialog_.SetText(roles_.switchPressTold, "");
    guard_.Appeared();
    dialog_.SetText(roles_.switchTold, kSwitchWaitingText);
    dialog_.SetTimer(TTimer::SwitchWait, kSwitchWait);
}

void TSwitchWait::Pressed(std::optional<TVirtualKey> key, const TControlDef* over) {
    if (!waiting_) return;
    // The button pressed again: no key after all. (Its other mouse buttons
    // do not press it: they are switches like any other.)
    if (over == &roles_.switchButton && key == VirtualKeyOf(TMouseButton::Left)) {
        Stop(kSwitchNoKeyText);
        return;
    }
    // A switch held on acts once: its repeats and its release act on
    // nothing, here or on the button that has the focus.
    guard_.Appeared();
    const char* name = key ? KeyNameOf(*key) : nullptr;
    if (!name) {
        Stop(kSwitchUnnamedText);
        return;
    }
    dialog_.SetText(roles_.keyList, name);
    Stop(Filled(kSwitchTakenText, {name}));
    // The key's own press, as the window gave it (a mouse button's is not
    // listened to), is listened to for a second more.
    if (lastPress_ && lastPress_->key == *key) {
        listening_ = TListening{*key, lastPress_->time, std::nullopt};
        dialog_.SetTimer(TTimer::SwitchWait, kListenAfter);
    }
}

void TSwitchWait::KeyEvent(TVirtualKey key, TKeyPhase phase, TEventTime time) {
    if (!time.Known()) return;
    if (phase == TKeyPhase::Press) lastPress_ = TPressSeen{key, time};
    if (!listening_ || key != listening_->key) return;
    switch (phase) {
    case TKeyPhase::Repeat: listening_->repeated = true; break;
    case TKeyPhase::Release:
        if (!listening_->released) listening_->released = time;
        break;
    case TKeyPhase::Press:
        if (!listening_->released) break;
        // A release and a press at one moment are an auto-repeat (the
        // guard's rule): the key is still held.
        if (time.Since(*listening_->released) < TPressGuard::kRepeatGap) {
            listening_->repeated = true;
            listening_->released.reset();
        } else if (time.Since(*listening_->released) <= kBounceGap) {
            listening_->bounced = true;
        }
        break;
    case TKeyPhase::LoneRelease: break;
    }
}

void TSwitchWait::TellHowItPressed() {
    const TListening heard = *listening_;
    listening_.reset();
    std::string told = heard.released ? Filled(kSwitchHeldText, {Seconds(heard.released->Since(heard.pressed))})
                                      : std::string(kSwitchHeldLongText);
    // A line each, narrow enough to pass left of the buttons at the page's foot.
    if (heard.repeated || heard.bounced) told += std::string("\n") + kSwitchTwiceText + "\n" + kSwitchFilterText;
    dialog_.SetText(roles_.switchPressTold, told);
}

void TSwitchWait::TimedOut() {
    if (waiting_) {
        Stop(kSwitchNoKeyText);
    } else if (listening_) {
        TellHowItPressed();
    }
}

void TSwitchWait::End() {
    waiting_ = false;
    listening_.reset();
    dialog_.SetTimer(TTimer::SwitchWait, 0);
}

void TSwitchWait::Stop(const std::string& told) {
    End();
    dialog_.SetText(roles_.switchTold, told);
    toldOfKeys_ = dialog_.Text(roles_.keyList);
}

// 「F13 を指定しました」 beside a list that says something else would tell
// of a key that is no longer the switch's: the label is cleared.
void TSwitchWait::KeysChanged() {
    if (toldOfKeys_ && dialog_.Text(roles_.keyList) != *toldOfKeys_) {
        toldOfKeys_.reset();
        dialog_.SetText(roles_.switchTold, "");
    }
}

}  // namespace harimo::wizard
