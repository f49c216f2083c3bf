// TabSheet9's 「スイッチで指定」: the next press of any key or mouse button,
// other than the one that started the wait, names the switch's key in the
// key list, and the label beside the button tells what it waits for and
// what it took.
#pragma once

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
    // Ten seconds without a press: the wait ends with the key as it was.
    void TimedOut();
    void End();
    // The key list's text changed: what the label told of another text goes.
    void KeysChanged();

private:
    void Stop(const std::string& told);

    bool waiting_ = false;
    // The key list's text when the last wait ended: what the label told is
    // of that text, and is taken back once the list holds another.
    std::optional<std::string> toldOfKeys_;
};

}  // namespace harimo::wizard
