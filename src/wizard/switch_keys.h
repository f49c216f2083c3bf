// Which key of the key list a press stands for, whatever sent it. The list
// names Windows' virtual keys (form::KeyTable): Windows gives a key press as
// its virtual key, each mouse button as itself; a window that gets keys
// otherwise (X11 and Wayland give keysyms: src/ui/qt/keysyms.h) names them
// by the virtual key Windows' own keyboard drivers give for the same key, so
// that a switch interface is named alike on every system.
#pragma once

#include <cstdint>
#include <optional>

namespace harimo::wizard {

using TVirtualKey = std::uint8_t;

// The name the key list gives the virtual key; nullptr where it has none.
const char* KeyNameOf(TVirtualKey key);

enum class TMouseButton { Left, Right, Middle, Back, Forward };
TVirtualKey VirtualKeyOf(TMouseButton button);

}  // namespace harimo::wizard
