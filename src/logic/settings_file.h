// Mivo's settings file, "settings.txt": 53 lines of code page 932 text, each
// ending in CR LF, written whole from the answers.
#pragma once

#include "logic/backup.h"
#include "logic/wizard_answers.h"
#include "platform/os_error.h"
#include "platform/user_locale.h"

#include <optional>
#include <string>

namespace harimo::logic {

inline constexpr const char* kSettingsFileName = "settings.txt";

// The two texts of the header's time stamp, code page 932.
struct TTimeStamp {
    std::string Date;
    std::string Time;
};

// A time of day as the conventions write it, for example "9:05:07",
// "09.05.07", "9:05:07 PM" or "午後 9:05:07" (UTF-8).
std::string FormatClockTime(int hour, int minute, int second, const platform::TTimeConventions& conventions);

// The time stamp of one clock reading. A character that code page 932 cannot
// hold becomes "?": the time stamp is only a comment.
TTimeStamp TimeStampOf(const platform::TClockReading& reading, const platform::TTimeConventions& conventions);

// The whole file content for `answers`, with `now` in the header.
std::string BuildSettingsText(const TWizardAnswers& answers, const TTimeStamp& now);

struct TSettingsWriteResult {
    // NotBackedUp: the file there could not be kept first (backup.h), and
    // so was not replaced.
    enum class TStatus { Written, Refused, Failed, NotBackedUp };
    TStatus Status = TStatus::Written;
    platform::TErrorCode Error = platform::kErrorSuccess;  // when Failed
    std::optional<TAnswerRefusal> Refusal;                 // when Refused
    std::string Folder;                                    // Mivo's folder
    TBackupResult Backup;                                  // of the file there before

    bool Ok() const { return Status == TStatus::Written; }
    // The error box text (UTF-8); empty when written.
    std::string Message() const;
};

// Writes "settings.txt" in `folder`, time-stamped with the clock now in the
// user's locale. An answer that the file cannot hold is refused before
// anything is written; the file there is kept in a backup first; a failure
// leaves any earlier file as it was.
TSettingsWriteResult WriteSettingsFile(const TWizardAnswers& answers, const std::string& folder = ".");

}  // namespace harimo::logic
