// TabSheet9's 「スイッチで指定」: the next press of any key or mouse button,
// other than the one that started the wait, names the switch's key in the
// key list, and the label beside the button tells what it waits for and
// what it took. A key taken is listened to for a second more, and Label79
// tells how the switch presses: how long it was held, and whether it
// auto-repeated or bounced (down again within 100 ms of its release), which
// Mivo would take for two presses. None of this changes the key taken.
#pragma once

#include "wizard/event_time.h"
#include "wizard/part.h"
#include "wizard/switch_keys.h"

#include <optional>
#include <string>

namespace harimo::wizard {

class TSwitchWait : private TPart {
public:
    explicit TSwitchWait(const TPartContext& context) : TPart(context) {}

    // The button pressed: the wait begins. The press that started it takes
    // no part: what is held from it acts on nothing (the guard), and a
    // double-click's second press comes within the settle time.
    void Begin();
    bool Waiting() const { return waiting_; }
    // A press while it waits: `key`, the virtual key it stands for
    // (nothing: no key of Windows'); `over`, for a mouse button, the control
    // under it.
    void Pressed(std::optional<TVirtualKey> key, const TControlDef* over);
    // Every key event the window has while it is open, before the guard
    // judges it: `phase` as the window system gave it (Press, Repeat or
    // Release), `time` its event time.
    void KeyEvent(TVirtualKey key, TKeyPhase phase, TEventTime time);
    // Ten seconds without a press: the wait ends with the key as it was. A
    // second after a key was taken: what it did meanwhile is told.
    void TimedOut();
    void End();
    // The key list's text changed: what the label told of another text goes.
    void KeysChanged();

private:
    void Stop(const std::string& told);
    void TellHowItPressed();

    bool waiting_ = false;
    struct TPressSeen {
        TVirtualKey key;
        TEventTime time;
    };
    std::optional<TPressSeen> lastPress_;  // the last key that went down, as the window gave it
    // The key taken, listened to for a second after its press.
    struct TListening {
        TVirtualKey key;
        TEventTime pressed;
        std::optional<TEventTime> released;
        bool repeated = false, bounced = false;
    };
    std::optional<TListening> listening_;
    // The key list's text when the last wait ended: what the label told is
    // of that text, and is taken back once the list holds another.
    std::optional<std::string> toldOfKeys_;
};

}  // namespace harimo::wizard
