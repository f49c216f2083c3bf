// Installing keyboard layouts: the chosen variants in the folder "keys" are
// copied over the layout files that the keyboard program reads.
#pragma once

#include "platform/os_error.h"
#include "wizard_answers.h"

#include <optional>
#include <string>
#include <vector>

namespace harimo {

enum class TKeyboardPage { Hiragana, Letter };

// The caption of `value` on its page, which is also its confirmation text
// on TabSheet4 (UTF-8).
std::string DescribeKeyboardChoice(TKeyboardSetChoice value, TKeyboardPage page);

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

}  // namespace harimo
