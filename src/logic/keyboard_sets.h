// Installing keyboard layouts: the chosen variants in the folder "keys" are
// copied over the layout files that the keyboard program reads.
#pragma once

#include "logic/backup.h"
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
    std::string source;
    std::string destination;
    bool operator==(const TFileCopy&) const = default;
};

// The copies for the two choices, in order: the hiragana file, the four
// letter files, and always the window-operation keyboard.
std::vector<TFileCopy> PlanKeyboardCopies(TKeyboardSetChoice hiraganaSet, TKeyboardSetChoice letterSet);

struct TCopyOutcome {
    TFileCopy copy;
    platform::TErrorCode error = platform::kErrorSuccess;
};

// How an installation ended. All or nothing: every source and every file
// in use is checked before the first is replaced, the files in use are
// kept in a backup (backup.h), and a copy that fails part-way has the
// files already replaced put back from it.
struct TInstallResult {
    enum class TStatus {
        Installed,      // every file copied
        Refused,        // a source or a file in use failed its check: nothing replaced
        NotBackedUp,    // the backup could not be made: nothing replaced
        RolledBack,     // a copy failed; every file is as it was
        NotRolledBack,  // a copy failed, and some files could not be put back
    };
    TStatus status = TStatus::Installed;
    std::string folder;                  // Mivo's folder
    std::vector<TCopyOutcome> failures;  // the copies that failed (or would have)
    TBackupResult kept;                  // of the files in use
    std::vector<TPutBackFailure> notPutBack;

    bool Ok() const { return status == TStatus::Installed; }
    // The error box text (UTF-8); empty when installed.
    std::string Message() const;
};

// Performs the planned copies, taken relative to `folder`.
TInstallResult InstallKeyboardSets(const TWizardAnswers& answers, const std::string& folder = ".");

}  // namespace harimo::logic
