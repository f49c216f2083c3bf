// The wizard window's controls as data: one row per control, with its page,
// kind, object name, geometry, caption, tab order, font and initial state.
// form_builder.cpp turns the rows into widgets; TForm1 binds them by name.
#pragma once

#include "wizard_pages.h"

#include <span>

namespace harimo::ui {

inline constexpr const char* kWindowCaption = "Harimo Ver 0.2";
inline constexpr int kClientWidth = 592;
inline constexpr int kClientHeight = 373;

// The window's font families; InstalledFamily (fonts.h) maps them to installed fonts.
inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kGothic = "ＭＳ ゴシック";
inline constexpr int kWindowFontPixels = 12;

enum class TKind { Label, RadioButton, CheckBox, PushButton, Edit, UpDown, ComboBox };

struct TFontDef {
    const char* family = nullptr;  // nullptr: the window font
    int pixels = 0;
    bool bold = false;
};

enum TFlags : unsigned {
    kNoFlags = 0,
    kChecked = 1,   // radio button or check box checked at start
    kDisabled = 2,  // greyed at start
};

struct TControlDef {
    TPage page;
    TKind kind;
    const char* name;
    int x, y, width, height;  // width 0: a label that sizes itself to its text
    const char* caption;      // or the edit's initial text
    int tabOrder;             // -1: not a tab stop
    TFontDef font;
    unsigned flags;
    // An edit's spinner, a label's buddy, or the text that names a control
    // without a caption for assistive technology.
    const char* partner;
};

std::span<const TControlDef> FormControls();

// The 116 key names of ComboBox1, in list order.
std::span<const char* const> KeyNames();

// Spinner range and the position each spinner starts at.
inline constexpr int kUpDownMin = 0;
inline constexpr int kUpDownMax = 100;

}  // namespace harimo::ui
