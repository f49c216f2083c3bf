// Which name of the key list each key is given, on both systems: Windows
// gives the virtual key, X11 and Wayland the keysym (X11/keysymdef.h). One
// row per name of the list, in its order; keys that no name stands for.
#include "wizard/switch_keys.h"

#include "form/form1_definition.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace harimo::wizard {
namespace {

struct TKeysymOf {
    const char* keysym;
    std::uint32_t code;
};
struct TKeyRow {
    const char* name;
    TVirtualKey windows;
    std::vector<TKeysymOf> keysyms;  // none: no X key gives it
};

const std::vector<TKeyRow> kRows = {
    {"Lbutton", 0x01, {}},
    {"Rbutton", 0x02, {}},
    {"Break", 0x03, {{"Break", 0xff6b}}},
    {"Mbutton", 0x04, {}},
    {"Back", 0x08, {{"BackSpace", 0xff08}}},
    {"Tab", 0x09, {{"Tab", 0xff09}, {"ISO_Left_Tab", 0xfe20}, {"KP_Tab", 0xff89}}},
    {"Clear", 0x0c, {{"Clear", 0xff0b}, {"KP_Begin", 0xff9d}, {"Begin", 0xff58}}},
    {"Enter", 0x0d, {{"Return", 0xff0d}, {"KP_Enter", 0xff8d}}},
    {"Shift", 0x10, {{"Shift_L", 0xffe1}, {"Shift_R", 0xffe2}}},
    {"Ctrl", 0x11, {{"Control_L", 0xffe3}, {"Control_R", 0xffe4}}},
    {"Alt", 0x12, {{"Alt_L", 0xffe9}, {"Alt_R", 0xffea}, {"ISO_Level3_Shift", 0xfe03}}},
    {"Pause", 0x13, {{"Pause", 0xff13}}},
    {"CapsLock", 0x14, {{"Caps_Lock", 0xffe5}}},
    {"Kana", 0x15, {}},  // VK_KANA: no key of a Japanese keyboard gives it (below)
    {"Esc", 0x1b, {{"Escape", 0xff1b}}},
    {"Convert", 0x1c, {{"Henkan_Mode", 0xff23}}},
    {"NonConvert", 0x1d, {{"Muhenkan", 0xff22}}},
    {"Accept", 0x1e, {}},
    {"ModeChange", 0x1f, {}},
    {"Space", 0x20, {{"space", 0x20}, {"KP_Space", 0xff80}}},
    {"PageUp", 0x21, {{"Prior", 0xff55}, {"KP_Prior", 0xff9a}}},
    {"PageDown", 0x22, {{"Next", 0xff56}, {"KP_Next", 0xff9b}}},
    {"End", 0x23, {{"End", 0xff57}, {"KP_End", 0xff9c}}},
    {"Home", 0x24, {{"Home", 0xff50}, {"KP_Home", 0xff95}}},
    {"Left", 0x25, {{"Left", 0xff51}, {"KP_Left", 0xff96}}},
    {"Up", 0x26, {{"Up", 0xff52}, {"KP_Up", 0xff97}}},
    {"Right", 0x27, {{"Right", 0xff53}, {"KP_Right", 0xff98}}},
    {"Down", 0x28, {{"Down", 0xff54}, {"KP_Down", 0xff99}}},
    {"Select", 0x29, {{"Select", 0xff60}}},
    {"Print", 0x2a, {}},
    {"Execute", 0x2b, {{"Execute", 0xff62}}},
    {"PrintScreen", 0x2c, {{"Print", 0xff61}, {"Sys_Req", 0xff15}}},
    {"Ins", 0x2d, {{"Insert", 0xff63}, {"KP_Insert", 0xff9e}}},
    {"Del", 0x2e, {{"Delete", 0xffff}, {"KP_Delete", 0xff9f}}},
    {"Help", 0x2f, {{"Help", 0xff6a}}},
    {"Lwindows", 0x5b, {{"Super_L", 0xffeb}}},
    {"Rwindows", 0x5c, {{"Super_R", 0xffec}}},
    {"Apps", 0x5d, {{"Menu", 0xff67}}},
    {"Num0", 0x60, {{"KP_0", 0xffb0}}},
    {"Num1", 0x61, {{"KP_1", 0xffb1}}},
    {"Num2", 0x62, {{"KP_2", 0xffb2}}},
    {"Num3", 0x63, {{"KP_3", 0xffb3}}},
    {"Num4", 0x64, {{"KP_4", 0xffb4}}},
    {"Num5", 0x65, {{"KP_5", 0xffb5}}},
    {"Num6", 0x66, {{"KP_6", 0xffb6}}},
    {"Num7", 0x67, {{"KP_7", 0xffb7}}},
    {"Num8", 0x68, {{"KP_8", 0xffb8}}},
    {"Num9", 0x69, {{"KP_9", 0xffb9}}},
    {"Multiply", 0x6a, {{"KP_Multiply", 0xffaa}}},
    {"Plus", 0x6b, {{"KP_Add", 0xffab}}},
    {"Separator", 0x6c, {{"KP_Separator", 0xffac}}},
    {"Minus", 0x6d, {{"KP_Subtract", 0xffad}}},
    {"Decimal", 0x6e, {{"KP_Decimal", 0xffae}}},
    {"Divide", 0x6f, {{"KP_Divide", 0xffaf}}},
    {"F1", 0x70, {{"F1", 0xffbe}}},
    {"F2", 0x71, {{"F2", 0xffbf}}},
    {"F3", 0x72, {{"F3", 0xffc0}}},
    {"F4", 0x73, {{"F4", 0xffc1}}},
    {"F5", 0x74, {{"F5", 0xffc2}}},
    {"F6", 0x75, {{"F6", 0xffc3}}},
    {"F7", 0x76, {{"F7", 0xffc4}}},
    {"F8", 0x77, {{"F8", 0xffc5}}},
    {"F9", 0x78, {{"F9", 0xffc6}}},
    {"F10", 0x79, {{"F10", 0xffc7}}},
    {"F11", 0x7a, {{"F11", 0xffc8}}},
    {"F12", 0x7b, {{"F12", 0xffc9}}},
    {"F13", 0x7c, {{"F13", 0xffca}}},
    {"F14", 0x7d, {{"F14", 0xffcb}}},
    {"F15", 0x7e, {{"F15", 0xffcc}}},
    {"F16", 0x7f, {{"F16", 0xffcd}}},
    {"F17", 0x80, {{"F17", 0xffce}}},
    {"F18", 0x81, {{"F18", 0xffcf}}},
    {"F19", 0x82, {{"F19", 0xffd0}}},
    {"F20", 0x83, {{"F20", 0xffd1}}},
    {"F21", 0x84, {{"F21", 0xffd2}}},
    {"F22", 0x85, {{"F22", 0xffd3}}},
    {"F23", 0x86, {{"F23", 0xffd4}}},
    {"F24", 0x87, {{"F24", 0xffd5}}},
    {"NumLock", 0x90, {{"Num_Lock", 0xff7f}}},
    {"ScrollLock", 0x91, {{"Scroll_Lock", 0xff14}}},
    {"A", 0x41, {{"a", 0x61}, {"A", 0x41}}},
    {"B", 0x42, {{"b", 0x62}, {"B", 0x42}}},
    {"C", 0x43, {{"c", 0x63}, {"C", 0x43}}},
    {"D", 0x44, {{"d", 0x64}, {"D", 0x44}}},
    {"E", 0x45, {{"e", 0x65}, {"E", 0x45}}},
    {"F", 0x46, {{"f", 0x66}, {"F", 0x46}}},
    {"G", 0x47, {{"g", 0x67}, {"G", 0x47}}},
    {"H", 0x48, {{"h", 0x68}, {"H", 0x48}}},
    {"I", 0x49, {{"i", 0x69}, {"I", 0x49}}},
    {"J", 0x4a, {{"j", 0x6a}, {"J", 0x4a}}},
    {"K", 0x4b, {{"k", 0x6b}, {"K", 0x4b}}},
    {"L", 0x4c, {{"l", 0x6c}, {"L", 0x4c}}},
    {"M", 0x4d, {{"m", 0x6d}, {"M", 0x4d}}},
    {"N", 0x4e, {{"n", 0x6e}, {"N", 0x4e}}},
    {"O", 0x4f, {{"o", 0x6f}, {"O", 0x4f}}},
    {"P", 0x50, {{"p", 0x70}, {"P", 0x50}}},
    {"Q", 0x51, {{"q", 0x71}, {"Q", 0x51}}},
    {"R", 0x52, {{"r", 0x72}, {"R", 0x52}}},
    {"S", 0x53, {{"s", 0x73}, {"S", 0x53}}},
    {"T", 0x54, {{"t", 0x74}, {"T", 0x54}}},
    {"U", 0x55, {{"u", 0x75}, {"U", 0x55}}},
    {"V", 0x56, {{"v", 0x76}, {"V", 0x56}}},
    {"W", 0x57, {{"w", 0x77}, {"W", 0x57}}},
    {"X", 0x58, {{"x", 0x78}, {"X", 0x58}}},
    {"Y", 0x59, {{"y", 0x79}, {"Y", 0x59}}},
    {"Z", 0x5a, {{"z", 0x7a}, {"Z", 0x5a}}},
    {"0", 0x30, {{"0", 0x30}}},
    {"1", 0x31, {{"1", 0x31}}},
    {"2", 0x32, {{"2", 0x32}}},
    {"3", 0x33, {{"3", 0x33}}},
    {"4", 0x34, {{"4", 0x34}}},
    {"5", 0x35, {{"5", 0x35}}},
    {"6", 0x36, {{"6", 0x36}}},
    {"7", 0x37, {{"7", 0x37}}},
    {"8", 0x38, {{"8", 0x38}}},
    {"9", 0x39, {{"9", 0x39}}},
};

TEST(SwitchKeys, EveryNameOfTheListFromItsWindowsKeyAndItsKeysyms) {
    const auto names = form::KeyNames();
    ASSERT_EQ(kRows.size(), names.size());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const TKeyRow& row = kRows[i];
        EXPECT_STREQ(names[i], row.name) << "list position " << i;
        const char* name = KeyNameOf(row.windows);
        ASSERT_NE(name, nullptr) << row.name;
        EXPECT_STREQ(name, row.name);
        for (const TKeysymOf& keysym : row.keysyms) {
            EXPECT_EQ(VirtualKeyOfKeysym(keysym.code), row.windows) << row.name << " from " << keysym.keysym;
        }
    }
}

TEST(SwitchKeys, MouseButtonsByTheirWindowsKeys) {
    EXPECT_STREQ(KeyNameOf(VirtualKeyOf(TMouseButton::Left)), "Lbutton");
    EXPECT_STREQ(KeyNameOf(VirtualKeyOf(TMouseButton::Right)), "Rbutton");
    EXPECT_STREQ(KeyNameOf(VirtualKeyOf(TMouseButton::Middle)), "Mbutton");
    EXPECT_EQ(KeyNameOf(VirtualKeyOf(TMouseButton::Back)), nullptr);
    EXPECT_EQ(KeyNameOf(VirtualKeyOf(TMouseButton::Forward)), nullptr);
}

// The カタカナ/ひらがな key is what Windows' Japanese keyboard gives for it,
// VK_DBE_HIRAGANA, which the list has no name for: both windows say so,
// and neither writes Kana, which Mivo would never see from that key.
TEST(SwitchKeys, TheKatakanaHiraganaKeyIsWhatWindowsGivesNotKana) {
    for (const TKeysymOf keysym : {TKeysymOf{"Hiragana_Katakana", 0xff27}, TKeysymOf{"Hiragana", 0xff25}}) {
        EXPECT_EQ(VirtualKeyOfKeysym(keysym.code), 0xf2) << keysym.keysym;
    }
    EXPECT_EQ(VirtualKeyOfKeysym(0xff26), 0xf1) << "Katakana: VK_DBE_KATAKANA";
    EXPECT_EQ(KeyNameOf(0xf2), nullptr);
    EXPECT_EQ(KeyNameOf(0xf1), nullptr);
}

// Keys a switch interface could send that the list has no name for.
TEST(SwitchKeys, KeysWithoutANameAreNone) {
    for (const int windows : {0x05, 0x06, 0x19 /* VK_KANJI */, 0xad /* VK_VOLUME_MUTE */,
                              0xb3 /* VK_MEDIA_PLAY_PAUSE */, 0xba /* VK_OEM_1 */, 0xe5 /* VK_PROCESSKEY */,
                              0xf0 /* VK_OEM_ATTN: 英数 */, 0xf3 /* VK_OEM_AUTO: 半角/全角 */}) {
        EXPECT_EQ(KeyNameOf(static_cast<TVirtualKey>(windows)), nullptr) << windows;
    }
    for (const TKeysymOf keysym : {TKeysymOf{"Zenkaku_Hankaku", 0xff2a}, TKeysymOf{"Eisu_toggle", 0xff30},
                                   TKeysymOf{"XF86AudioPlay", 0x1008ff14}, TKeysymOf{"XF86Tools", 0x1008ff81},
                                   TKeysymOf{"XF86AudioMute", 0x1008ff12}, TKeysymOf{"Mode_switch", 0xff7e},
                                   TKeysymOf{"KP_Equal", 0xffbd}, TKeysymOf{"F25", 0xffd6}, TKeysymOf{"minus", 0x2d},
                                   TKeysymOf{"exclam", 0x21}, TKeysymOf{"kana_A", 0x4b1}, TKeysymOf{"NoSymbol", 0}}) {
        EXPECT_EQ(VirtualKeyOfKeysym(keysym.code), std::nullopt) << keysym.keysym;
    }
}

}  // namespace
}  // namespace harimo::wizard
