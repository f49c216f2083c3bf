// Which key of the key list a press stands for, whatever sent it. The list
// names Windows' virtual keys (form::KeyTable); Windows gives a key press as
// its virtual key, X11 and Wayland as a keysym, each mouse button as itself.
// What a keysym stands for follows what Windows' own keyboard drivers give
// for the same key, so that a switch interface is named alike on both.
#pragma once

#include <cstdint>
#include <optional>

namespace harimo::wizard {

using TVirtualKey = std::uint8_t;

// The name the key list gives the virtual key; nullptr where it has none.
const char* KeyNameOf(TVirtualKey key);

// The virtual key of an X keysym (the keypad's keys by their own keysyms,
// the number keys as NumLock has them); nothing for a key without one.
std::optional<TVirtualKey> VirtualKeyOfKeysym(std::uint32_t keysym);

enum class TMouseButton { Left, Right, Middle, Back, Forward };
TVirtualKey VirtualKeyOf(TMouseButton button);

}  // namespace harimo::wizard
