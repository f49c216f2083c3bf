#include "wizard/switch_wait.h"

#include "wizard/messages.h"

namespace harimo::wizard {
namespace {

// Ten seconds without a press: the switch button stops waiting.
constexpr int kSwitchWait = 10000;

}  // namespace

void TSwitchWait::Begin() {
    waiting_ = true;
    toldOfKeys_.reset();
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
}

void TSwitchWait::TimedOut() {
    if (waiting_) Stop(kSwitchNoKeyText);
}

void TSwitchWait::End() {
    waiting_ = false;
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
