// Which name of the key list a key is given: by the virtual key Windows
// gives for it; mouse buttons by theirs; keys that no name stands for.
#include "wizard/switch_keys.h"

#include "form/form1_definition.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace harimo::wizard {
namespace {

// Each name of the list is the name of its key: no key has two names, and
// the name a press is given is the one the list shows. (The keys' codes are
// held against Windows' own constants in the Windows tests, the keysyms
// against X11's in the Linux window's.)
TEST(SwitchKeys, EveryNameOfTheListIsTheNameOfItsKey) {
    const auto table = form::KeyTable();
    const auto names = form::KeyNames();
    ASSERT_EQ(table.size(), names.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(names[i], table[i].name) << "list position " << i;
        EXPECT_STREQ(KeyNameOf(table[i].virtualKey), table[i].name);
    }
}

TEST(SwitchKeys, MouseButtonsByTheirWindowsKeys) {
    EXPECT_STREQ(KeyNameOf(VirtualKeyOf(TMouseButton::Left)), "Lbutton");
    EXPECT_STREQ(KeyNameOf(VirtualKeyOf(TMouseButton::Right)), "Rbutton");
    EXPECT_STREQ(KeyNameOf(VirtualKeyOf(TMouseButton::Middle)), "Mbutton");
    EXPECT_EQ(KeyNameOf(VirtualKeyOf(TMouseButton::Back)), nullptr);
    EXPECT_EQ(KeyNameOf(VirtualKeyOf(TMouseButton::Forward)), nullptr);
}

// Keys a switch interface could send that the list has no name for.
TEST(SwitchKeys, KeysWithoutANameAreNone) {
    for (const int windows :
         {0x05, 0x06, 0x19 /* VK_KANJI */, 0xad /* VK_VOLUME_MUTE */, 0xb3 /* VK_MEDIA_PLAY_PAUSE */,
          0xba /* VK_OEM_1 */, 0xe5 /* VK_PROCESSKEY */, 0xf0 /* VK_OEM_ATTN: 英数 */, 0xf1 /* VK_DBE_KATAKANA */,
          0xf2 /* VK_DBE_HIRAGANA: カタカナ/ひらがな */, 0xf3 /* VK_OEM_AUTO: 半角/全角 */}) {
        EXPECT_EQ(KeyNameOf(static_cast<TVirtualKey>(windows)), nullptr) << windows;
    }
}

}  // namespace
}  // namespace harimo::wizard
