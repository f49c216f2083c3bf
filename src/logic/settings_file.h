// Mivo's settings file, "settings.txt": 53 lines of code page 932 text, each
// ending in CR LF, written whole from the answers and from what the file
// there held that no page asks for (settings_reader.h reads it back).
#pragma once

#include "logic/backup.h"
#include "logic/wizard_answers.h"
#include "platform/os_error.h"
#include "platform/user_locale.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harimo::logic {

inline constexpr const char* kSettingsFileName = "settings.txt";

// The settings of lines 5 to 30, in the file's order: each by its key, the
// answer it is written from (none: the colour file, which no page asks for
// and which is kept), whether its value stands between double quotes, and
// what the pages call it (UTF-8).
struct TSettingLine {
    const char* key;
    std::optional<TAnswerField> answer;
    bool quoted;
    const char* name;
};
inline constexpr TSettingLine kSettingLines[] = {
    {"TimerInterval", TAnswerField::TimerInterval, false, "スキャン間隔"},
    {"TimerFlag", TAnswerField::TimerFlag, false, "起動時のスキャン"},
    {"MainWindowSize", TAnswerField::MainWindowSize, false, "ウィンドウの縦の高さ"},
    {"PressKey", TAnswerField::PressKey, true, "キーの選択"},
    {"MediumFontSize", TAnswerField::MediumFontSize, false, "フォントサイズ"},
    {"KeyCfgFile", TAnswerField::KeyCfgFile, true, "キーボードファイル名"},
    {"MetricsMode", TAnswerField::MetricsMode, false, "キーボードの座標指定"},
    {"ColorCfgFile", std::nullopt, true, "カラー属性のファイル名"},
    {"FontBold", TAnswerField::FontBold, false, "文字の太さ"},
};
inline constexpr std::size_t kSettingCount = std::size(kSettingLines);

// The line of kSettingLines with `key`, as the file's reader compares keys
// (ASCII letters in either case); nullptr for none.
const TSettingLine* SettingLineOf(std::string_view key);

// Lines 37 to 51: the settings no page asks for, as commented samples.
inline constexpr std::size_t kSampleCount = 15;
// The key of the sample on line 37 + `index` ("TimerWait" for 0).
std::string_view SampleKey(std::size_t index);

// What a new file keeps of the one it replaces: what no page asks for.
// Everything is code page 932, as the file held it; the defaults are what a
// folder without settings.txt gets.
struct TKeptSettings {
    std::string colorCfgFile = "mivo_color.cfg";  // between the quotes of line 27
    // Lines 37 to 51: a sample the user activated (no "#" before it), its
    // whole line as it stood; nothing: the sample as Harimo writes it.
    std::array<std::optional<std::string>, kSampleCount> samples{};
    // Settings whose keys none of the 53 lines has (a later Mivo's, the
    // user's own), each whole line as it stood, in their order: written
    // after line 51.
    std::vector<std::string> foreign;

    bool operator==(const TKeptSettings&) const = default;
};

// The two texts of the header's time stamp, code page 932.
struct TTimeStamp {
    std::string date;
    std::string time;
};

// A time of day as the conventions write it, for example "9:05:07",
// "09.05.07", "9:05:07 PM" or "午後 9:05:07" (UTF-8).
std::string FormatClockTime(int hour, int minute, int second, const platform::TTimeConventions& conventions);

// The time stamp of one clock reading. A character that code page 932 cannot
// hold becomes "?": the time stamp is only a comment.
TTimeStamp TimeStampOf(const platform::TClockReading& reading, const platform::TTimeConventions& conventions);

// The whole file content for `answers`, with `now` in the header and what
// is `kept` in its places.
std::string BuildSettingsText(const TWizardAnswers& answers, const TTimeStamp& now, const TKeptSettings& kept = {});

struct TSettingsWriteResult {
    // NotBackedUp: the file there could not be kept first (backup.h), and
    // so was not replaced.
    enum class TStatus { Written, Refused, Failed, NotBackedUp };
    TStatus status = TStatus::Written;
    platform::TErrorCode error = platform::kErrorSuccess;  // when Failed
    std::optional<TAnswerRefusal> refusal;                 // when Refused
    std::string folder;                                    // Mivo's folder
    TBackupResult kept;                                    // of the file there before

    bool Ok() const { return status == TStatus::Written; }
    // The error box text (UTF-8); empty when written.
    std::string Message() const;
};

// Writes "settings.txt" in `folder`, time-stamped with the clock now in the
// user's locale, with what is `kept` of the file there. An answer that the
// file cannot hold is refused before anything is written; the file there is
// kept in a backup first; a failure leaves any earlier file as it was.
TSettingsWriteResult WriteSettingsFile(const TWizardAnswers& answers, const std::string& folder = ".",
                                       const TKeptSettings& kept = {});

}  // namespace harimo::logic
