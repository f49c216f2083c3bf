#include "ui/qt/keysyms.h"

#include <algorithm>
#include <iterator>

namespace harimo::ui::qt {
namespace {

struct TKeysym {
    std::uint32_t keysym;
    wizard::TVirtualKey key;
};

// X keysyms (X11/keysymdef.h) and the virtual keys Windows gives for the
// same keys. Letters and digits come as their characters (below); keys no
// name of the list stands for are not here: a media key, 半角/全角
// (Zenkaku_Hankaku), 英数 (Eisu_toggle: Windows' VK_OEM_ATTN). Nor are the
// launcher keysyms that X desktops give the keys F13 to F24 where their
// keymap does not name them F13 ... (xkeyboard-config: XF86Tools,
// XF86Launch5 ...): Wine, under which Mivo runs there, gives Windows
// programs no F13 for them either.
constexpr TKeysym kKeysyms[] = {
    {0xff08, 0x08},  // BackSpace -> Back
    {0xff09, 0x09},  // Tab
    {0xfe20, 0x09},  // ISO_Left_Tab (Shift+Tab) -> Tab
    {0xff0b, 0x0c},  // Clear
    {0xff0d, 0x0d},  // Return -> Enter
    {0xff13, 0x13},  // Pause
    {0xff14, 0x91},  // Scroll_Lock -> ScrollLock
    {0xff15, 0x2c},  // Sys_Req (Alt+PrintScreen) -> PrintScreen
    {0xff1b, 0x1b},  // Escape -> Esc
    {0xff22, 0x1d},  // Muhenkan (無変換) -> NonConvert
    {0xff23, 0x1c},  // Henkan_Mode (変換) -> Convert
    // The カタカナ/ひらがな key: Windows' Japanese keyboard gives it as
    // VK_DBE_HIRAGANA, never as VK_KANA, the list's Kana (the kana lock of
    // older keyboards), so that Mivo would never see Kana from it; the list
    // has no name for it.
    {0xff25, 0xf2},  // Hiragana -> VK_DBE_HIRAGANA
    {0xff26, 0xf1},  // Katakana -> VK_DBE_KATAKANA
    {0xff27, 0xf2},  // Hiragana_Katakana -> VK_DBE_HIRAGANA
    {0xff50, 0x24},  // Home
    {0xff51, 0x25},  // Left
    {0xff52, 0x26},  // Up
    {0xff53, 0x27},  // Right
    {0xff54, 0x28},  // Down
    {0xff55, 0x21},  // Prior -> PageUp
    {0xff56, 0x22},  // Next -> PageDown
    {0xff57, 0x23},  // End
    {0xff58, 0x0c},  // Begin -> Clear
    {0xff60, 0x29},  // Select
    {0xff61, 0x2c},  // Print (the PrintScreen key) -> PrintScreen
    {0xff62, 0x2b},  // Execute
    {0xff63, 0x2d},  // Insert -> Ins
    {0xff67, 0x5d},  // Menu -> Apps
    {0xff6a, 0x2f},  // Help
    {0xff6b, 0x03},  // Break (Ctrl+Pause)
    {0xff7f, 0x90},  // Num_Lock -> NumLock
    {0xff80, 0x20},  // KP_Space -> Space
    {0xff89, 0x09},  // KP_Tab -> Tab
    {0xff8d, 0x0d},  // KP_Enter -> Enter
    {0xff95, 0x24},  // KP_Home: the keypad without NumLock, as its own keys
    {0xff96, 0x25},  // KP_Left
    {0xff97, 0x26},  // KP_Up
    {0xff98, 0x27},  // KP_Right
    {0xff99, 0x28},  // KP_Down
    {0xff9a, 0x21},  // KP_Prior
    {0xff9b, 0x22},  // KP_Next
    {0xff9c, 0x23},  // KP_End
    {0xff9d, 0x0c},  // KP_Begin -> Clear
    {0xff9e, 0x2d},  // KP_Insert
    {0xff9f, 0x2e},  // KP_Delete
    {0xffaa, 0x6a},  // KP_Multiply
    {0xffab, 0x6b},  // KP_Add -> Plus
    {0xffac, 0x6c},  // KP_Separator
    {0xffad, 0x6d},  // KP_Subtract -> Minus
    {0xffae, 0x6e},  // KP_Decimal
    {0xffaf, 0x6f},  // KP_Divide
    {0xffe1, 0x10},  // Shift_L -> Shift
    {0xffe2, 0x10},  // Shift_R -> Shift
    {0xffe3, 0x11},  // Control_L -> Ctrl
    {0xffe4, 0x11},  // Control_R -> Ctrl
    {0xffe5, 0x14},  // Caps_Lock -> CapsLock
    {0xffe9, 0x12},  // Alt_L -> Alt
    {0xffea, 0x12},  // Alt_R -> Alt
    {0xfe03, 0x12},  // ISO_Level3_Shift (AltGr: Windows' right Alt) -> Alt
    {0xffeb, 0x5b},  // Super_L -> Lwindows
    {0xffec, 0x5c},  // Super_R -> Rwindows
    {0xffff, 0x2e},  // Delete -> Del
};

constexpr std::uint32_t kKeypad0 = 0xffb0, kKeypad9 = 0xffb9;  // KP_0 ... KP_9 -> Num0 ... Num9
constexpr std::uint32_t kF1 = 0xffbe, kF24 = 0xffd5;           // F1 ... F24

}  // namespace

std::optional<wizard::TVirtualKey> VirtualKeyOfKeysym(std::uint32_t keysym) {
    if (keysym == ' ') return 0x20;
    if (keysym >= '0' && keysym <= '9') return static_cast<wizard::TVirtualKey>(keysym);
    if (keysym >= 'A' && keysym <= 'Z') return static_cast<wizard::TVirtualKey>(keysym);
    if (keysym >= 'a' && keysym <= 'z') return static_cast<wizard::TVirtualKey>(keysym - 'a' + 'A');
    if (keysym >= kKeypad0 && keysym <= kKeypad9) return static_cast<wizard::TVirtualKey>(0x60 + (keysym - kKeypad0));
    if (keysym >= kF1 && keysym <= kF24) return static_cast<wizard::TVirtualKey>(0x70 + (keysym - kF1));
    const auto found = std::find_if(std::begin(kKeysyms), std::end(kKeysyms),
                                    [keysym](const TKeysym& row) { return row.keysym == keysym; });
    if (found == std::end(kKeysyms)) return std::nullopt;
    return found->key;
}

}  // namespace harimo::ui::qt
