#include "logic/backup.h"

#include "logic/error_messages.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"
#include "platform/file_ops.h"
#include "platform/folder_ops.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <tuple>

namespace harimo::logic {
namespace {

using platform::kErrorSuccess;
using platform::TErrorCode;

constexpr std::string_view kListHeader = "Harimo backup 1\r\n";
constexpr std::string_view kFileTag = "file\t";
constexpr std::string_view kVirtualStoreTag = "virtual-store\t";
constexpr std::size_t kListLimit = 64 * 1024;  // a list names a handful of files
constexpr int kMaxSequence = 1000000;

std::string Join(const std::string& folder, const std::string& name) {
    return folder + platform::kFolderSeparator + name;
}

std::string PathOf(const std::string& runFolder, const TKeptFile& file) {
    return file.virtualStore ? Join(Join(runFolder, kVirtualStoreFolderName), file.name) : Join(runFolder, file.name);
}

// The only names a backup holds: the files Harimo replaces.
bool IsReplacedFileName(std::string_view name) {
    if (name == kSettingsFileName) return true;
    return std::any_of(std::begin(kLayoutFiles), std::end(kLayoutFiles),
                       [name](const TLayoutFile& file) { return InUseName(file) == name; });
}

// What Harimo itself puts in a run's folder, and so may remove from it.
bool IsHarimosFile(std::string_view name) {
    return IsReplacedFileName(name) || name == kBackupListName || name.starts_with(platform::kTemporaryPrefix);
}

bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int low, int high, int& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

std::string ListText(const std::vector<TKeptFile>& files) {
    std::string text(kListHeader);
    for (const TKeptFile& file : files) {
        text += file.virtualStore ? kVirtualStoreTag : kFileTag;
        text += file.name + "\r\n";
    }
    return text;
}

// The files a list names; nothing when it is not a whole list of Harimo's.
std::optional<std::vector<TKeptFile>> ParseList(std::string_view text) {
    if (!text.starts_with(kListHeader) || !text.ends_with("\r\n")) return std::nullopt;
    text.remove_prefix(kListHeader.size());
    std::vector<TKeptFile> files;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        TKeptFile file;
        if (line.starts_with(kFileTag)) {
            line.remove_prefix(kFileTag.size());
        } else if (line.starts_with(kVirtualStoreTag)) {
            line.remove_prefix(kVirtualStoreTag.size());
            file.virtualStore = true;
        } else {
            return std::nullopt;
        }
        if (!IsReplacedFileName(line)) return std::nullopt;
        file.name = std::string(line);
        files.push_back(std::move(file));
    }
    if (files.empty()) return std::nullopt;
    return files;
}

auto Order(const TBackupName& name) {
    const platform::TLocalTime& t = name.time;
    return std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second, name.sequence);
}

// Every folder of Harimo's naming in the backups folder, complete or not,
// newest first.
struct TRun {
    TBackupName name;
    std::string folder;
    std::optional<std::vector<TKeptFile>> files;  // nothing: incomplete
};
std::vector<TRun> RunsIn(const std::string& backups) {
    std::vector<TRun> runs;
    for (const std::string& entry : platform::SubFolders(backups)) {
        const auto name = ParseFolderName(entry);
        if (!name) continue;
        TRun run{*name, Join(backups, entry), std::nullopt};
        std::string list;
        if (platform::ReadWholeFile(Join(run.folder, kBackupListName), list, kListLimit) == kErrorSuccess)
            run.files = ParseList(list);
        runs.push_back(std::move(run));
    }
    std::sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) { return Order(a.name) > Order(b.name); });
    return runs;
}

// Removes what Harimo put in `folder`, then the folder when that emptied it.
void RemoveHarimosFiles(const std::string& folder) {
    for (const std::string& name : platform::FilesIn(folder)) {
        if (IsHarimosFile(name)) platform::RemoveFile(Join(folder, name));
    }
    platform::RemoveEmptyFolder(folder);
}

// Removes one run: its list first, so that a run removed half-way is never
// taken for a complete one.
void RemoveRun(const std::string& runFolder) {
    platform::RemoveFile(Join(runFolder, kBackupListName));
    RemoveHarimosFiles(Join(runFolder, kVirtualStoreFolderName));
    RemoveHarimosFiles(runFolder);
}

// Makes the folder of this run under a name no other run has.
TErrorCode MakeRunFolder(const std::string& backups, const platform::TLocalTime& now, TBackupName& name) {
    name = {now, 1};
    for (const TRun& run : RunsIn(backups)) {
        if (run.name.time == now) name.sequence = std::max(name.sequence, run.name.sequence + 1);
    }
    // Another program's folder of the same name (a file, say) is passed by.
    for (; name.sequence < kMaxSequence; ++name.sequence) {
        const TErrorCode error = platform::MakeFolder(Join(backups, FolderNameOf(name)));
        if (error != platform::kErrorAlreadyExists) return error;
    }
    return platform::kErrorAlreadyExists;
}

}  // namespace

std::string FolderNameOf(const TBackupName& name) {
    const platform::TLocalTime& t = name.time;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string folder = text;
    if (name.sequence > 1) {
        std::snprintf(text, sizeof text, "_%02d", name.sequence);
        folder += text;
    }
    return folder;
}

std::optional<TBackupName> ParseFolderName(const std::string& folderName) {
    const std::string_view text = folderName;
    TBackupName name;
    platform::TLocalTime& t = name.time;
    if (text.size() < 17 || text[4] != '-' || text[7] != '-' || text[10] != '_') return std::nullopt;
    if (!ReadNumber(text, 0, 4, 1, 9999, t.year) || !ReadNumber(text, 5, 2, 1, 12, t.month) ||
        !ReadNumber(text, 8, 2, 1, 31, t.day) || !ReadNumber(text, 11, 2, 0, 23, t.hour) ||
        !ReadNumber(text, 13, 2, 0, 59, t.minute) || !ReadNumber(text, 15, 2, 0, 60, t.second)) {
        return std::nullopt;
    }
    if (text.size() == 17) return name;
    // "_02" and on, as FolderNameOf writes them: two digits at least, no
    // more leading zeros than that.
    const std::size_t digits = text.size() - 18;
    if (text[17] != '_' || digits < 2 || digits > 7 || (digits > 2 && text[18] == '0') ||
        !ReadNumber(text, 18, digits, 2, kMaxSequence - 1, name.sequence)) {
        return std::nullopt;
    }
    return name;
}

std::string KeptPathOf(const TBackup& backup, const TKeptFile& file) { return PathOf(backup.folder, file); }

std::string BackupsFolderOf(const std::string& mivoFolder) { return Join(mivoFolder, kBackupFolderName); }

bool IsInBackup(const std::string& path) {
    const std::string_view name = kBackupFolderName;
    for (std::size_t at = path.find(name); at != std::string::npos; at = path.find(name, at + 1)) {
        const auto separator = [](char c) { return c == '/' || c == platform::kFolderSeparator; };
        const std::size_t end = at + name.size();
        if ((at == 0 || separator(path[at - 1])) && (end == path.size() || separator(path[end]))) return true;
    }
    return false;
}

TBackupResult BackUp(const std::string& mivoFolder, std::span<const std::string> names,
                     const platform::TLocalTime& now) {
    TBackupResult result;
    std::vector<TKeptFile> files;
    std::vector<std::string> sources;
    for (const std::string& name : names) {
        const std::string path = Join(mivoFolder, name);
        if (!platform::PathExists(path)) continue;  // nothing was there: nothing to keep
        files.push_back({name, false});
        sources.push_back(path);
    }
    for (const std::string& name : names) {
        if (const auto copy = platform::VirtualStoreCopyOf(Join(mivoFolder, name))) {
            files.push_back({name, true});
            sources.push_back(*copy);
        }
    }
    if (files.empty()) return result;

    const std::string backups = BackupsFolderOf(mivoFolder);
    const TErrorCode made = platform::MakeFolder(backups);
    const bool madeBackups = made == kErrorSuccess;
    if (made == platform::kErrorAlreadyExists) {
        result.error = platform::CheckFolder(backups);  // a file of that name: kErrorDirectory
    } else {
        result.error = made;
    }
    if (!result.Ok()) return result;

    TBackup backup;
    result.error = MakeRunFolder(backups, now, backup.name);
    if (result.Ok()) {
        backup.folder = Join(backups, FolderNameOf(backup.name));
        bool virtualStoreMade = false;
        for (std::size_t i = 0; i < files.size() && result.Ok(); ++i) {
            if (files[i].virtualStore && !virtualStoreMade) {
                result.error = platform::MakeFolder(Join(backup.folder, kVirtualStoreFolderName));
                virtualStoreMade = result.Ok();
                if (!result.Ok()) break;
            }
            result.error = platform::CopyFileReplacing(sources[i], PathOf(backup.folder, files[i]));
            if (!result.Ok()) result.failedName = files[i].name;
        }
        // Last: from here on the backup is complete.
        if (result.Ok())
            result.error = platform::WriteFileReplacing(Join(backup.folder, kBackupListName), ListText(files));
        if (!result.Ok()) RemoveRun(backup.folder);
    }
    if (!result.Ok()) {
        if (madeBackups) platform::RemoveEmptyFolder(backups);
        return result;
    }
    backup.files = std::move(files);
    result.backup = std::move(backup);
    RemoveOldBackups(mivoFolder);
    return result;
}

std::vector<TBackup> ListBackups(const std::string& mivoFolder) {
    std::vector<TBackup> backups;
    for (TRun& run : RunsIn(BackupsFolderOf(mivoFolder))) {
        if (run.files) backups.push_back({run.name, std::move(run.folder), std::move(*run.files)});
    }
    return backups;
}

void RemoveOldBackups(const std::string& mivoFolder) {
    std::size_t complete = 0;
    for (const TRun& run : RunsIn(BackupsFolderOf(mivoFolder))) {
        // Newest first: an incomplete run is removed once a complete one is
        // newer than it (it was killed); a newer one may still be running.
        if (run.files ? ++complete > kBackupsKept : complete > 0) RemoveRun(run.folder);
    }
}

std::vector<TPutBackFailure> PutBack(const std::string& mivoFolder, const TBackup& backup,
                                     std::optional<std::span<const std::string>> only) {
    std::vector<TPutBackFailure> failures;
    const auto wanted = [&only](const TKeptFile& file) {
        return !only || std::find(only->begin(), only->end(), file.name) != only->end();
    };
    // The files first: on Windows each takes its VirtualStore copy along,
    // which the copy kept of it then replaces.
    for (const bool virtualStore : {false, true}) {
        for (const TKeptFile& file : backup.files) {
            if (file.virtualStore != virtualStore || !wanted(file)) continue;
            const std::string inUse = Join(mivoFolder, file.name);
            std::optional<std::string> destination = inUse;
            if (virtualStore) destination = platform::VirtualStoreCopyOf(inUse);
            const TErrorCode error = destination
                                         ? platform::CopyFileReplacing(PathOf(backup.folder, file), *destination)
                                         : platform::kErrorFileNotFound;
            if (error != kErrorSuccess) failures.push_back({file, error});
        }
    }
    return failures;
}

TRestoreResult Restore(const std::string& mivoFolder, const TBackup& backup, const platform::TLocalTime& now) {
    std::vector<std::string> names;
    for (const TKeptFile& file : backup.files) {
        if (std::find(names.begin(), names.end(), file.name) == names.end()) names.push_back(file.name);
    }
    TRestoreResult result;
    // Every file is checked before the first is replaced, as for any
    // replacement; then the files as they are now are kept.
    for (const TKeptFile& file : backup.files) {
        if (file.virtualStore) continue;
        TErrorCode error = platform::CheckReadable(PathOf(backup.folder, file));
        if (error == kErrorSuccess) error = platform::CheckReplaceable(Join(mivoFolder, file.name));
        if (error != kErrorSuccess) result.failures.push_back({file, error});
    }
    if (!result.failures.empty()) return result;
    result.kept = BackUp(mivoFolder, names, now);
    if (!result.kept.Ok()) return result;
    result.putBackBegun = true;
    result.failures = PutBack(mivoFolder, backup);
    return result;
}

std::string FileList(const TBackup& backup) {
    std::string list;
    std::vector<std::string> named;
    for (const TKeptFile& file : backup.files) {
        if (std::find(named.begin(), named.end(), file.name) != named.end()) continue;
        named.push_back(file.name);
        list += (list.empty() ? "" : ", ") + file.name;
    }
    return list;
}

std::string ShownTime(const platform::TLocalTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d年%d月%d日 %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::string BackupFailureMessage(const std::string& mivoFolder, const TBackupResult& result) {
    std::string text = "置き換える前のファイルを「" + std::string(kBackupFolderName) +
                       "」に残せなかったため、何も変更していません。\n" +
                       platform::ShownPath(BackupsFolderOf(mivoFolder)) + "\n";
    if (!result.failedName.empty()) text += result.failedName + "：";
    return text + ErrorMessage(result.error);
}

std::string PutBackFailureLines(const std::vector<TPutBackFailure>& failures) {
    std::string lines;
    for (const TPutBackFailure& failure : failures) {
        lines += "\n・" + failure.file.name + (failure.file.virtualStore ? "（VirtualStoreのコピー）" : "") + "：" +
                 ErrorMessage(failure.error);
    }
    return lines;
}

}  // namespace harimo::logic
