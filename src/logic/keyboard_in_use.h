// Which of a keyboard's variants in "keys" Mivo uses now: the one whose
// files hold, byte for byte, what the layout files Mivo reads hold.
#pragma once

#include "logic/keyboard_sets.h"
#include "logic/wizard_answers.h"

#include <optional>
#include <string>

namespace harimo::logic {

// The variant of `keyboard` (Hiragana or Letter) in use in `folder` (UTF-8):
// for the hiragana keyboard the variant of ひらがな.cfg, for the letter
// keyboard the variant of all four letter files together; each file as
// Mivo reads it (FileMivoReads). The first of two equal variants; nothing
// when none is equal, or a file cannot be read. Only reads, never waits
// (a named pipe, a folder in a file's place are no files).
std::optional<TKeyboardSetChoice> VariantInUse(const std::string& folder, TLayoutKeyboard keyboard);

}  // namespace harimo::logic
