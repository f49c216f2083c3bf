// The keys of X11 and Wayland, which give a key press as a keysym, named as
// Windows gives the same keys: the virtual keys the key list names
// (wizard/switch_keys.h).
#pragma once

#include "wizard/switch_keys.h"

#include <cstdint>
#include <optional>

namespace harimo::ui::qt {

// The virtual key of an X keysym (the keypad's keys by their own keysyms,
// the number keys as NumLock has them); nothing for a key without one.
std::optional<wizard::TVirtualKey> VirtualKeyOfKeysym(std::uint32_t keysym);

}  // namespace harimo::ui::qt
