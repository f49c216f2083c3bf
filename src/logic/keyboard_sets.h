// Installing keyboard layouts: the chosen variants in the folder "keys" are
// copied over the layout files that the keyboard program reads.
#pragma once

#include "logic/wizard_answers.h"
#include "platform/os_error.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace harimo::logic {

// Which choice installs a layout file: the hiragana page's, the letter
// page's (four files), or every install (the window-operation keyboard).
enum class TLayoutKeyboard { Hiragana, Letter, Always };

// A layout file Mivo reads in its folder, by its name without ".cfg"
// (UTF-8). The list is src/logic/layout_files.txt.
struct TLayoutFile {
    const char* name;
    TLayoutKeyboard keyboard;
};
inline constexpr TLayoutFile kLayoutFiles[] = {
#include "logic/layout_files.inc"
};

// The name of the file in use in Mivo's folder, "ひらがな.cfg" (UTF-8).
std::string InUseName(const TLayoutFile& file);

// One planned copy. Both paths are code page 932, relative to the current
// folder, with a backslash between folders.
struct TFileCopy {
    std::string Source;
    std::string Destination;
    bool operator==(const TFileCopy&) const = default;
};

// The copies for the two choices, in order: the hiragana file, the four
// letter files, and always the window-operation keyboard.
std::vector<TFileCopy> PlanKeyboardCopies(TKeyboardSetChoice hiraganaSet, TKeyboardSetChoice letterSet);

struct TCopyOutcome {
    TFileCopy Copy;
    platform::TErrorCode Error = platform::kErrorSuccess;
};

// Performs every planned copy in order, whatever became of the ones before,
// and tells how each ended. The planned paths are taken relative to `folder`.
std::vector<TCopyOutcome> InstallKeyboardSets(const TWizardAnswers& answers, const std::string& folder = ".");

// The error box text listing each file that was not installed and why
// (UTF-8), or nothing when every copy succeeded.
std::optional<std::string> InstallFailureMessage(const std::vector<TCopyOutcome>& outcomes);

}  // namespace harimo::logic
