// Reading settings.txt back, so that the wizard starts from the values in
// force and keeps what it does not ask for: the file as Harimo writes it,
// and as an editor may have saved it since.
//
// What an editor may do to the file, and is read all the same:
// - line ends CR LF, LF alone or CR alone, and none after the last line;
// - a UTF-8 byte-order mark, which Windows' Notepad puts before a file it
//   saves as UTF-8 (the file is then read as UTF-8: below);
// - blanks (spaces, tabs) before a key and around its "=", or none;
// - keys with their ASCII letters in another case ("timerinterval"): Mivo
//   is a Delphi program of the Windows 9x years, whose ways of reading such
//   a file (TStringList's names, TIniFile, GetPrivateProfileString) all
//   compare keys without case;
// - a setting given twice: the last one counts. How Mivo itself reads the
//   file is not known; a reader that goes through the file setting each
//   value it meets ends with the last.
//
// Values are read exactly as written, since Harimo writes what was typed
// unchecked ("abc" comes back "abc"): after the "=" one blank (the one
// Harimo writes there) is dropped, and the rest of the line is the value,
// blanks included. A value between double quotes loses only those; a quote
// opened and never closed is a line cut off. The two check boxes take True
// and False in any case, the coordinate system 1 and 2.
//
// A value that cannot be read back leaves its setting at its default, and
// the page tells so: a quote left open, a value that is not code page 932
// text (bytes that are no characters of it; any non-ASCII character of a
// file in UTF-8, which Mivo would read as other characters), a check box's
// value other than True or False, a coordinate system other than 1 or 2, a
// control character that the file cannot be written with again (SUB), and
// a value longer than a one-line edit holds.
//
// What is kept for the write (TKeptSettings): the colour file's value, a
// sample the user activated and every setting of another key, each line as
// it stood. Comments and lines that set nothing are not kept: the new file
// is Harimo's layout.
#pragma once

#include "logic/settings_file.h"
#include "logic/wizard_answers.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace harimo::logic {

// How one of the settings of lines 5 to 30 came out of the file.
enum class TSettingStatus { Absent, Read, Unreadable };

struct TSettingsRead {
    // Whether there was a file, and whether it could be read as text.
    enum class TFile { None, Read, Unreadable };
    TFile file = TFile::None;
    std::string problem;     // with Unreadable: why (UTF-8), "フォルダーです"
    std::string updated;     // the date and time of its header's line 2 (UTF-8); empty when it has none
    TWizardAnswers answers;  // the settings read; each other one its default
    TKeptSettings Kept;
    std::array<TSettingStatus, kSettingCount> status{};  // by kSettingLines

    // The status of the setting `key` of kSettingLines.
    TSettingStatus StatusOf(std::string_view key) const;
    // Where the values come from, for the page that begins the settings:
    // "今の settings.txt（更新日 …）の値から始めます", "settings.txt を
    // 読み取れませんでした（…）", or empty when there is no file.
    std::string SourceText() const;
    // Why the setting `key` kept its default, for its page:
    // "スキャン間隔は読み取れなかったため標準値にしました", ... ; empty when
    // it was read, or when no file was read at all.
    std::string DefaultedText(std::string_view key) const;
};

// A file larger than this is not Harimo's, nor any settings file: it is
// not read (Harimo's own is some 2 KB).
inline constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;

// The settings in the bytes of a settings file.
TSettingsRead ReadSettingsText(std::string_view bytes);

// The settings of "settings.txt" in `folder` (UTF-8), or of its VirtualStore
// copy where that is the one Mivo reads (FileMivoReads). The file is only
// read: never changed, never waited for (a named pipe, a device, a folder
// of that name are not opened as files). A file that cannot be read - too
// large, a folder, not text, refused by the system - is as if absent, with
// the reason.
TSettingsRead ReadSettingsFile(const std::string& folder);

}  // namespace harimo::logic
