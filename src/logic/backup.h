// The files Harimo replaces, kept before it replaces them.
//
// Inside Mivo's folder, one folder holds every backup:
//
//   Harimoのバックアップ/
//     2026-12-17_093005/          one run, named by the local time
//       settings.txt              the file as it was, byte for byte
//       harimo-backup.txt         the list of the files kept, written last
//     2026-12-17_093005_02/       a second run in the same second
//       ひらがな.cfg
//       Win操作.cfg
//       VirtualStore/Win操作.cfg  Windows: the copy the keyboard program read
//       harimo-backup.txt
//
// A backup is complete once its list is in place: the list is written the
// way every file is (temporary file, flush, rename, folder flush) after
// every file it names, so that a run killed half-way leaves a folder
// without a list, never a list naming a half-copied file. Only complete
// backups are shown and put back. The newest kBackupsKept complete ones
// are kept; older ones lose only what Harimo put in them.
#pragma once

#include "platform/os_error.h"
#include "platform/user_locale.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace harimo::logic {

inline constexpr const char* kBackupFolderName = "Harimoのバックアップ";
inline constexpr const char* kBackupListName = "harimo-backup.txt";
inline constexpr const char* kVirtualStoreFolderName = "VirtualStore";
inline constexpr std::size_t kBackupsKept = 20;

// One file kept: its name in Mivo's folder (UTF-8), and whether this is the
// VirtualStore's copy of it rather than the file itself.
struct TKeptFile {
    std::string name;
    bool virtualStore = false;
    bool operator==(const TKeptFile&) const = default;
};

// The name of one run's folder: the local time to the second, and from the
// second run in the same second on a sequence number ("_02", "_03", ...).
struct TBackupName {
    platform::TLocalTime time;
    int sequence = 1;
    bool operator==(const TBackupName&) const = default;
};
std::string FolderNameOf(const TBackupName& name);
// The name a folder of Harimo's has, or nothing for any other name.
std::optional<TBackupName> ParseFolderName(const std::string& folderName);

struct TBackup {
    TBackupName name;
    std::string folder;  // its path
    std::vector<TKeptFile> files;
};

// Where `backup` holds `file`.
std::string KeptPathOf(const TBackup& backup, const TKeptFile& file);

// The folder of all backups in `mivoFolder`.
std::string BackupsFolderOf(const std::string& mivoFolder);

// Whether `path` lies inside a folder of backups: such a folder holds the
// files of Mivo's folder, but is never taken for one.
bool IsInBackup(const std::string& path);

struct TBackupResult {
    platform::TErrorCode error = platform::kErrorSuccess;
    std::string failedName;         // the file that could not be kept; empty for the folders
    std::optional<TBackup> backup;  // nothing when none of the files existed
    bool Ok() const { return error == platform::kErrorSuccess; }
};

// Keeps, in a new backup, each of `names` (files of `mivoFolder`, UTF-8)
// that exists, with its VirtualStore copy where Windows keeps one. A file
// that does not exist is not listed; when none exists, no backup is made.
// On failure nothing of this run is left behind. After a backup is made,
// the backups beyond the newest kBackupsKept are removed.
TBackupResult BackUp(const std::string& mivoFolder, std::span<const std::string> names,
                     const platform::TLocalTime& now = platform::LocalTimeNow());

// The complete backups of `mivoFolder`, newest first.
std::vector<TBackup> ListBackups(const std::string& mivoFolder);

// Removes the backups beyond the newest kBackupsKept complete ones, and any
// incomplete one older than a complete one (a run that was killed): only
// the files Harimo puts there, and then the folder if that left it empty.
void RemoveOldBackups(const std::string& mivoFolder);

// A file that could not be put back, and why.
struct TPutBackFailure {
    TKeptFile file;
    platform::TErrorCode error = platform::kErrorSuccess;
    bool operator==(const TPutBackFailure&) const = default;
};

// Copies the files of `backup` back into `mivoFolder`: each file, then
// each VirtualStore copy over the one in use (after its file, which on
// Windows takes its copy along). With `only`, just the files of those
// names. Goes on after a failure, so that as much as possible is back.
std::vector<TPutBackFailure> PutBack(const std::string& mivoFolder, const TBackup& backup,
                                     std::optional<std::span<const std::string>> only = std::nullopt);

// Puts `backup` back as a replacement of its own: the files as they are now
// are kept in a new backup first (so that this too can be undone), and
// nothing is put back when that fails.
struct TRestoreResult {
    TBackupResult kept;  // the backup of the files as they were
    std::vector<TPutBackFailure> failures;
    bool putBackBegun = false;  // false: refused by the checks, nothing changed
    bool Ok() const { return kept.Ok() && failures.empty(); }
};
TRestoreResult Restore(const std::string& mivoFolder, const TBackup& backup,
                       const platform::TLocalTime& now = platform::LocalTimeNow());

// The files of a backup for a sentence: "ひらがな.cfg, Win操作.cfg" (each
// name once, its VirtualStore copy not named apart).
std::string FileList(const TBackup& backup);
// A backup's time as the user reads it: "2026年12月17日 9:30:05".
std::string ShownTime(const platform::TLocalTime& time);

// The error box text of a backup that could not be made: nothing was
// replaced.
std::string BackupFailureMessage(const std::string& mivoFolder, const TBackupResult& result);
// One line per file not put back, "・ひらがな.cfg：<why>" (VirtualStore
// copies named so).
std::string PutBackFailureLines(const std::vector<TPutBackFailure>& failures);

}  // namespace harimo::logic
