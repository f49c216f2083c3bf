/*
 * Names a virtual key by a linear search of form::KeyTable, and maps each mouse button to the
 * virtual key Windows gives it, so that presses from any source are named from one list.
 */
#include "wizard/switch_keys.h"

#include "form/form1_definition.h"

#include <algorithm>

namespace harimo::wizard {

const char* KeyNameOf(TVirtualKey key) {
    const auto table = form::KeyTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [key](const form::TKeyName& row) { return row.virtualKey == key; });
    // The first matching row wins; a key with no row gives nullptr.
    return found == table.end() ? nullptr : found->name;
}

TVirtualKey VirtualKeyOf(TMouseButton button) {
    switch (button) {
    case TMouseButton::Left: return 0x01;     // VK_LBUTTON
    case TMouseButton::Right: return 0x02;    // VK_RBUTTON
    case TMouseButton::Middle: return 0x04;   // VK_MBUTTON
    case TMouseButton::Back: return 0x05;     // VK_XBUTTON1
    case TMouseButton::Forward: return 0x06;  // VK_XBUTTON2
    }
    // Reached only for a value outside the five enumerators.
    return 0;
}

}  // namespace harimo::wizard
