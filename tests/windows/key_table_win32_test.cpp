// The key list's names with the keys Windows gives them, held against
// Windows' own constants (winuser.h's VK_...), in the list's order: the
// codes the Windows window takes a press by, and that Mivo reads the name
// for.
#include "form/form1_definition.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace harimo::form {
namespace {

struct TWindowsKey {
    std::string name;
    unsigned key;
};

std::vector<TWindowsKey> WindowsKeys() {
    std::vector<TWindowsKey> keys = {
        {"Lbutton", VK_LBUTTON},
        {"Rbutton", VK_RBUTTON},
        {"Break", VK_CANCEL},
        {"Mbutton", VK_MBUTTON},
        {"Back", VK_BACK},
        {"Tab", VK_TAB},
        {"Clear", VK_CLEAR},
        {"Enter", VK_RETURN},
        {"Shift", VK_SHIFT},
        {"Ctrl", VK_CONTROL},
        {"Alt", VK_MENU},
        {"Pause", VK_PAUSE},
        {"CapsLock", VK_CAPITAL},
        {"Kana", VK_KANA},
        {"Esc", VK_ESCAPE},
        {"Convert", VK_CONVERT},
        {"NonConvert", VK_NONCONVERT},
        {"Accept", VK_ACCEPT},
        {"ModeChange", VK_MODECHANGE},
        {"Space", VK_SPACE},
        {"PageUp", VK_PRIOR},
        {"PageDown", VK_NEXT},
        {"End", VK_END},
        {"Home", VK_HOME},
        {"Left", VK_LEFT},
        {"Up", VK_UP},
        {"Right", VK_RIGHT},
        {"Down", VK_DOWN},
        {"Select", VK_SELECT},
        {"Print", VK_PRINT},
        {"Execute", VK_EXECUTE},
        {"PrintScreen", VK_SNAPSHOT},
        {"Ins", VK_INSERT},
        {"Del", VK_DELETE},
        {"Help", VK_HELP},
        {"Lwindows", VK_LWIN},
        {"Rwindows", VK_RWIN},
        {"Apps", VK_APPS},
    };
    // Names built by appending: GCC 12 warns falsely (-Wrestrict) on
    // "literal" + std::string under -O3.
    const auto numbered = [](const char* stem, unsigned n) {
        std::string name(stem);
        name.append(std::to_string(n));
        return name;
    };
    for (unsigned i = 0; i <= 9; ++i) keys.push_back({numbered("Num", i), VK_NUMPAD0 + i});
    for (const auto& [name, key] : std::vector<TWindowsKey>{{"Multiply", VK_MULTIPLY},
                                                            {"Plus", VK_ADD},
                                                            {"Separator", VK_SEPARATOR},
                                                            {"Minus", VK_SUBTRACT},
                                                            {"Decimal", VK_DECIMAL},
                                                            {"Divide", VK_DIVIDE}})
        keys.push_back({name, key});
    for (unsigned i = 0; i < 24; ++i) keys.push_back({numbered("F", i + 1), VK_F1 + i});
    keys.push_back({"NumLock", VK_NUMLOCK});
    keys.push_back({"ScrollLock", VK_SCROLL});
    // Letters and digits are their characters: Windows has no VK_ for them.
    for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({std::string(1, c), static_cast<unsigned>(c)});
    for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string(1, c), static_cast<unsigned>(c)});
    return keys;
}

TEST(KeyTable, EachNameIsTheKeyWindowsGivesIt) {
    const std::vector<TWindowsKey> expected = WindowsKeys();
    const auto table = KeyTable();
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, expected[i].name) << "list position " << i;
        EXPECT_EQ(table[i].virtualKey, expected[i].key) << table[i].name;
    }
}

}  // namespace
}  // namespace harimo::form
