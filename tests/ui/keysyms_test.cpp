// Which name of the key list each key of X11 and Wayland is given: its
// keysym, by X11's own constants, to the virtual key Windows gives for the
// same key, and so to the list's name for it. One row per name a key gives;
// keys that no name stands for.
#include "ui/qt/keysyms.h"

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace harimo::ui::qt {
namespace {

struct TKeysymRow {
    const char* name;                    // of the key list
    std::vector<std::uint32_t> keysyms;  // the keys that give it
};

// The letters and digits come as their characters, in either case.
std::vector<TKeysymRow> Rows() {
    std::vector<TKeysymRow> rows = {
        {"Break", {XK_Break}},
        {"Back", {XK_BackSpace}},
        {"Tab", {XK_Tab, XK_ISO_Left_Tab, XK_KP_Tab}},
        {"Clear", {XK_Clear, XK_KP_Begin, XK_Begin}},
        {"Enter", {XK_Return, XK_KP_Enter}},
        {"Shift", {XK_Shift_L, XK_Shift_R}},
        {"Ctrl", {XK_Control_L, XK_Control_R}},
        {"Alt", {XK_Alt_L, XK_Alt_R, XK_ISO_Level3_Shift}},
        {"Pause", {XK_Pause}},
        {"CapsLock", {XK_Caps_Lock}},
        {"Esc", {XK_Escape}},
        {"Convert", {XK_Henkan_Mode}},
        {"NonConvert", {XK_Muhenkan}},
        {"Space", {XK_space, XK_KP_Space}},
        {"PageUp", {XK_Prior, XK_KP_Prior}},
        {"PageDown", {XK_Next, XK_KP_Next}},
        {"End", {XK_End, XK_KP_End}},
        {"Home", {XK_Home, XK_KP_Home}},
        {"Left", {XK_Left, XK_KP_Left}},
        {"Up", {XK_Up, XK_KP_Up}},
        {"Right", {XK_Right, XK_KP_Right}},
        {"Down", {XK_Down, XK_KP_Down}},
        {"Select", {XK_Select}},
        {"Execute", {XK_Execute}},
        {"PrintScreen", {XK_Print, XK_Sys_Req}},
        {"Ins", {XK_Insert, XK_KP_Insert}},
        {"Del", {XK_Delete, XK_KP_Delete}},
        {"Help", {XK_Help}},
        {"Lwindows", {XK_Super_L}},
        {"Rwindows", {XK_Super_R}},
        {"Apps", {XK_Menu}},
        {"Multiply", {XK_KP_Multiply}},
        {"Plus", {XK_KP_Add}},
        {"Separator", {XK_KP_Separator}},
        {"Minus", {XK_KP_Subtract}},
        {"Decimal", {XK_KP_Decimal}},
        {"Divide", {XK_KP_Divide}},
        {"NumLock", {XK_Num_Lock}},
        {"ScrollLock", {XK_Scroll_Lock}},
    };
    for (int i = 0; i <= 9; ++i) rows.push_back({nullptr, {static_cast<std::uint32_t>(XK_KP_0 + i)}});
    for (int i = 0; i < 24; ++i) rows.push_back({nullptr, {static_cast<std::uint32_t>(XK_F1 + i)}});
    for (int i = 0; i < 26; ++i)
        rows.push_back({nullptr, {static_cast<std::uint32_t>(XK_a + i), static_cast<std::uint32_t>(XK_A + i)}});
    for (int i = 0; i <= 9; ++i) rows.push_back({nullptr, {static_cast<std::uint32_t>(XK_0 + i)}});
    return rows;
}

// The name of a function key, letter or digit row, as the list writes it.
std::string NameOf(const TKeysymRow& row) {
    if (row.name) return row.name;
    const std::uint32_t keysym = row.keysyms.front();
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return "Num" + std::to_string(keysym - XK_KP_0);
    if (keysym >= XK_F1 && keysym <= XK_F24) return "F" + std::to_string(keysym - XK_F1 + 1);
    if (keysym >= XK_a && keysym <= XK_z) return std::string(1, static_cast<char>('A' + (keysym - XK_a)));
    return std::string(1, static_cast<char>(keysym));
}

TEST(Keysyms, EachKeyIsNamedAsTheKeyListNamesWhatWindowsGivesForIt) {
    for (const TKeysymRow& row : Rows()) {
        const std::string name = NameOf(row);
        for (const std::uint32_t keysym : row.keysyms) {
            const auto key = VirtualKeyOfKeysym(keysym);
            ASSERT_TRUE(key.has_value()) << name << " from keysym " << std::hex << keysym;
            const char* named = wizard::KeyNameOf(*key);
            EXPECT_EQ(named ? std::string(named) : "(none)", name) << "keysym " << std::hex << keysym;
        }
    }
}

// The カタカナ/ひらがな key is what Windows' Japanese keyboard gives for it,
// VK_DBE_HIRAGANA, which the list has no name for: both windows say so,
// and neither writes Kana, which Mivo would never see from that key.
TEST(Keysyms, TheKatakanaHiraganaKeyIsWhatWindowsGivesNotKana) {
    EXPECT_EQ(VirtualKeyOfKeysym(XK_Hiragana_Katakana), 0xf2);
    EXPECT_EQ(VirtualKeyOfKeysym(XK_Hiragana), 0xf2);
    EXPECT_EQ(VirtualKeyOfKeysym(XK_Katakana), 0xf1) << "VK_DBE_KATAKANA";
    EXPECT_EQ(wizard::KeyNameOf(0xf2), nullptr);
}

// Keys a switch interface could send that the list has no name for.
TEST(Keysyms, KeysWithoutANameAreNone) {
    for (const std::uint32_t keysym :
         {std::uint32_t{XK_Zenkaku_Hankaku}, std::uint32_t{XK_Eisu_toggle}, std::uint32_t{XF86XK_AudioPlay},
          std::uint32_t{XF86XK_Tools}, std::uint32_t{XF86XK_AudioMute}, std::uint32_t{XK_Mode_switch},
          std::uint32_t{XK_KP_Equal}, std::uint32_t{XK_F25}, std::uint32_t{XK_minus}, std::uint32_t{XK_exclam},
          std::uint32_t{XK_kana_A}, std::uint32_t{NoSymbol}}) {
        EXPECT_EQ(VirtualKeyOfKeysym(keysym), std::nullopt) << std::hex << keysym;
    }
}

}  // namespace
}  // namespace harimo::ui::qt
