// The files Harimo replaces, kept before it replaces them.
//
// Inside Mivo's folder, one folder holds every backup:
//
//   Harimoのバックアップ/
//     2026-12-17_093005/          one run, named by the local time
//       settings.txt              the file as it was, byte for byte
//       harimo-backup.txt         the list of the run, written last
//     2026-12-17_093005_02/       a second run in the same second
//       ひらがな.cfg
//       Win操作.cfg
//       VirtualStore/Win操作.cfg  Windows: the copy the keyboard program read
//       harimo-backup.txt
//
// The list names the files kept, the files the run made new (which putting
// back removes) and the run's place in the order in which the runs were
// made, which no clock can change: a clock set back, a flat clock battery
// or the autumn hour give a run a name "older" than the run before it, but
// never a lower place.
//
// A backup is complete once its list is in place: the list is written the
// way every file is (temporary file, flush, rename, folder flush) after
// every file it names. Until then the run holds a mark of its own
// (harimo-backup-pending.txt), held open while it is written and naming
// what the run will hold; the system lets go of it when the writer ends,
// however it ends. So a later run tells a run in progress (its mark held)
// from a killed one (its mark let go, no list), and removes of a killed
// run only what its mark names.
//
// What Harimo removes is its own and nothing else: the files a run's list
// (or mark) names, its temporary files, the list and the mark, then the
// folder when that left it empty. A run whose list cannot be read (an
// editor's doing, or a later Harimo's format) is never removed, nor is a
// file a user put into a run. Only complete backups are shown and put back;
// the newest kBackupsKept of them are kept.
#pragma once

#include "platform/os_error.h"
#include "platform/user_locale.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace harimo::logic {

inline constexpr char kBackupFolderName[] = "Harimoのバックアップ";
inline constexpr const char* kBackupListName = "harimo-backup.txt";
inline constexpr const char* kBackupMarkName = "harimo-backup-pending.txt";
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
    std::string folder;                // its path
    std::vector<TKeptFile> files;      // the files kept
    std::vector<std::string> madeNew;  // the files the run made (none was there): putting back removes them
    // Its place in the order of making, from 1 on; 0 for a list of the
    // first format, which had none: those rank below every other, and
    // among themselves by their names.
    std::uint64_t order = 0;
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
    std::optional<TBackup> backup;  // nothing when no name was given
    bool Ok() const { return error == platform::kErrorSuccess; }
};

// Keeps, in a new backup, each of `names` (files of `mivoFolder`, UTF-8)
// that exists, with its VirtualStore copy where Windows keeps one; one
// that does not exist is listed as made new. On failure nothing of this
// run is left behind. After a backup is made, the backups beyond the newest
// kBackupsKept are removed (never the one just made) and so are killed
// runs.
TBackupResult BackUp(const std::string& mivoFolder, std::span<const std::string> names,
                     const platform::TLocalTime& now = platform::LocalTimeNow());

// The complete backups of `mivoFolder`, the one made last first.
std::vector<TBackup> ListBackups(const std::string& mivoFolder);

// Removes the backups beyond the newest kBackupsKept complete ones (but the
// folder `keep`, the one just made), and the runs that were killed before
// they were complete.
void RemoveOldBackups(const std::string& mivoFolder, const std::string& keep = {});

// A file that could not be put back (or removed), and why.
struct TPutBackFailure {
    TKeptFile file;
    platform::TErrorCode error = platform::kErrorSuccess;
    bool operator==(const TPutBackFailure&) const = default;
};

// Makes `mivoFolder` as it was before the run of `backup`: first removes
// the files the run made new, which frees room, then copies each kept file
// back, then each VirtualStore copy over the one in use (after its file,
// which on Windows takes its copy along). A file that holds what was kept
// already is left as it is. With `only`, just the files of those names.
// Goes on after a failure, so that as much as possible is back.
std::vector<TPutBackFailure> PutBack(const std::string& mivoFolder, const TBackup& backup,
                                     std::optional<std::span<const std::string>> only = std::nullopt);

// Whether putting `backup` back would change nothing: every file kept holds
// what it holds now, and no file it made new is there.
bool IsInPlace(const std::string& mivoFolder, const TBackup& backup);

// The files a backup lists that it does not hold (removed by hand, or a
// removal cut short): such a backup cannot be put back.
std::vector<TKeptFile> MissingFiles(const TBackup& backup);

// Puts `backup` back as a replacement of its own, all or nothing: the files
// as they are now are kept in a new backup first (so that this too can be
// undone), nothing is changed when that fails, and a put-back that fails
// part-way is undone from that new backup.
struct TRestoreResult {
    TBackupResult kept;  // the backup of the files as they were
    std::vector<TPutBackFailure> failures;
    bool putBackBegun = false;               // false: refused by the checks, nothing changed
    std::vector<TPutBackFailure> notUndone;  // after a failure: what could not be made as it was
    bool Ok() const { return kept.Ok() && failures.empty(); }
};
TRestoreResult Restore(const std::string& mivoFolder, const TBackup& backup,
                       const platform::TLocalTime& now = platform::LocalTimeNow());

// The files a backup puts back, for a sentence: "ひらがな.cfg, Win操作.cfg"
// (each name once, its VirtualStore copy not named apart); and those it
// removes (made new by its run).
std::string FileList(const TBackup& backup);
std::string MadeNewList(const TBackup& backup);
// A backup's time as the user reads it: "2026年12月17日 9:30:05".
std::string ShownTime(const platform::TLocalTime& time);

// The error box text of a backup that could not be made: nothing was
// replaced.
std::string BackupFailureMessage(const std::string& mivoFolder, const TBackupResult& result);
// One line per file not put back, "・ひらがな.cfg：<why>" (VirtualStore
// copies named so).
std::string PutBackFailureLines(const std::vector<TPutBackFailure>& failures);

}  // namespace harimo::logic
