#include "logic/backup.h"

#include "logic/error_messages.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"
#include "platform/file_ops.h"
#include "platform/folder_ops.h"
#include "platform/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <tuple>

namespace harimo::logic {
namespace {

using platform::kErrorSuccess;
using platform::TErrorCode;

// The list, one entry a line:
//   Harimo backup 2
//   order<TAB>17
//   file<TAB>ひらがな.cfg
//   virtual-store<TAB>ひらがな.cfg
//   new<TAB>Win操作.cfg
// The first format ("Harimo backup 1") had files alone and no order.
constexpr std::string_view kListHeading = "Harimo backup ";
constexpr int kListFormat = 2;
constexpr std::string_view kOrderTag = "order\t";
constexpr std::string_view kFileTag = "file\t";
constexpr std::string_view kVirtualStoreTag = "virtual-store\t";
constexpr std::string_view kMadeNewTag = "new\t";
constexpr std::size_t kListLimit = 64 * 1024;  // a list names a handful of files
constexpr std::size_t kCompareLimit = std::size_t{64} << 20;
constexpr int kMaxSequence = 1000000;
// A run folder removed by a cleaner between its making and its mark (it
// was empty then) is made anew under another name.
constexpr int kRunFolderTries = 3;

std::string Join(const std::string& folder, const std::string& name) {
    return folder + platform::kFolderSeparator + name;
}

std::string PathOf(const std::string& runFolder, const TKeptFile& file) {
    return file.virtualStore ? Join(Join(runFolder, kVirtualStoreFolderName), file.name) : Join(runFolder, file.name);
}

// The only names a list may give: the files Harimo replaces.
bool IsReplacedFileName(std::string_view name) {
    if (name == kSettingsFileName) return true;
    return std::any_of(std::begin(kLayoutFiles), std::end(kLayoutFiles),
                       [name](const TLayoutFile& file) { return InUseName(file) == name; });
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

// What a list says of its run.
struct TListContent {
    std::vector<TKeptFile> files;
    std::vector<std::string> madeNew;
    std::uint64_t order = 0;
};

std::string ListText(const TListContent& content) {
    std::string text = std::string(kListHeading) + std::to_string(kListFormat) + "\r\n";
    text += std::string(kOrderTag) + std::to_string(content.order) + "\r\n";
    for (const TKeptFile& file : content.files) {
        text += file.virtualStore ? kVirtualStoreTag : kFileTag;
        text += file.name + "\r\n";
    }
    for (const std::string& name : content.madeNew) text += std::string(kMadeNewTag) + name + "\r\n";
    return text;
}

// The lines of a text as an editor may have saved it: after a byte order
// mark, LF or CR LF, the last line end perhaps missing, blanks at line ends
// dropped, and empty lines passed by.
std::vector<std::string_view> LinesOf(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::optional<std::uint64_t> NumberOf(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// How a list reads.
enum class TListKind {
    Harimos,     // a list of this format or an earlier one
    Later,       // of a later Harimo's: left alone
    Unreadable,  // not a list Harimo can read: left alone
};
struct TParsedList {
    TListKind kind = TListKind::Unreadable;
    TListContent content;
};

TParsedList ParseList(std::string_view text) {
    TParsedList parsed;
    const std::vector<std::string_view> lines = LinesOf(text);
    if (lines.empty() || !lines.front().starts_with(kListHeading)) return parsed;
    const auto format = NumberOf(lines.front().substr(kListHeading.size()));
    if (!format || *format < 1) return parsed;
    TListContent& content = parsed.content;
    if (*format > static_cast<std::uint64_t>(kListFormat)) {
        // Its order still counts, where it gives one as this format does:
        // a run made after it comes after it.
        for (const std::string_view line : lines) {
            if (line.starts_with(kOrderTag)) content.order = NumberOf(line.substr(kOrderTag.size())).value_or(0);
        }
        parsed.kind = TListKind::Later;
        return parsed;
    }
    bool ordered = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (*format >= 2 && line.starts_with(kOrderTag) && !ordered) {
            const auto order = NumberOf(line.substr(kOrderTag.size()));
            if (!order || *order == 0) return parsed;
            content.order = *order;
            ordered = true;
            continue;
        }
        bool madeNew = false, virtualStore = false;
        if (line.starts_with(kFileTag)) {
            line.remove_prefix(kFileTag.size());
        } else if (line.starts_with(kVirtualStoreTag)) {
            line.remove_prefix(kVirtualStoreTag.size());
            virtualStore = true;
        } else if (*format >= 2 && line.starts_with(kMadeNewTag)) {
            line.remove_prefix(kMadeNewTag.size());
            madeNew = true;
        } else {
            return parsed;
        }
        if (!IsReplacedFileName(line)) return parsed;
        if (madeNew) {
            content.madeNew.emplace_back(line);
        } else {
            content.files.push_back({std::string(line), virtualStore});
        }
    }
    if ((*format >= 2 && !ordered) || (content.files.empty() && content.madeNew.empty())) return parsed;
    parsed.kind = TListKind::Harimos;
    return parsed;
}

// One folder of Harimo's naming in the backups folder, and what it is.
enum class TRunState {
    Complete,    // its list read: a backup
    Foreign,     // its list is there but unreadable, or of a later format: never touched
    InProgress,  // no list yet, its mark held: another Harimo is writing it
    Killed,      // no list, its mark let go: its writer ended before it was complete
    Bare,        // no list, no mark: made and left before anything was put in it, or by hand
};
struct TRun {
    TBackupName name;
    std::string folder;
    TRunState state = TRunState::Bare;
    TListContent content;  // Complete: the list's; Killed: what its mark names
};

bool Newer(const TRun& a, const TRun& b) {
    const auto key = [](const TRun& run) {
        const platform::TLocalTime& t = run.name.time;
        return std::make_tuple(run.content.order, t.year, t.month, t.day, t.hour, t.minute, t.second,
                               run.name.sequence);
    };
    return key(a) > key(b);
}

// What a run is, read from its list and its mark.
void ReadRun(TRun& run) {
    const auto readList = [&run]() {
        std::string list;
        const TErrorCode error = platform::ReadWholeFile(Join(run.folder, kBackupListName), list, kListLimit);
        if (error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound) return false;
        const TParsedList parsed = error == kErrorSuccess ? ParseList(list) : TParsedList{};
        run.state = parsed.kind == TListKind::Harimos ? TRunState::Complete : TRunState::Foreign;
        run.content = parsed.content;
        return true;
    };
    if (readList()) return;
    const std::string mark = Join(run.folder, kBackupMarkName);
    std::string named;
    const TErrorCode error = platform::ReadWholeFile(mark, named, kListLimit);
    if (error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound) {
        run.state = TRunState::Bare;
        return;
    }
    if (platform::IsHeld(mark)) {
        run.state = TRunState::InProgress;
        run.content.order = ParseList(named).content.order;
        return;
    }
    // Let go: its writer ended. A writer puts its list in place before it
    // lets go of its mark, so a list there now means the run is complete
    // after all (it ended while this one was looking).
    if (readList()) return;
    run.state = TRunState::Killed;
    const TParsedList parsed = ParseList(named);
    if (parsed.kind == TListKind::Harimos) run.content = parsed.content;
}

// Every folder of Harimo's naming in the backups folder, the one made last
// first.
std::vector<TRun> RunsIn(const std::string& backups) {
    std::vector<TRun> runs;
    for (const std::string& entry : platform::SubFolders(backups)) {
        const auto name = ParseFolderName(entry);
        if (!name) continue;
        TRun run{*name, Join(backups, entry), TRunState::Bare, {}};
        ReadRun(run);
        runs.push_back(std::move(run));
    }
    std::sort(runs.begin(), runs.end(), Newer);
    return runs;
}

// The temporary files of Harimo's in `folder` and the files of `names`
// there, removed; then the folder, when that emptied it.
void RemoveFrom(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : platform::FilesIn(folder)) {
        if (name.starts_with(platform::kTemporaryPrefix) ||
            std::find(names.begin(), names.end(), name) != names.end()) {
            platform::RemoveFile(Join(folder, name));
        }
    }
    platform::RemoveEmptyFolder(folder);
}

// Removes what a run's list or mark names, and its own files.
void RemoveNamed(const std::string& runFolder, const TListContent& content) {
    std::vector<std::string> files, copies;
    for (const TKeptFile& file : content.files) (file.virtualStore ? copies : files).push_back(file.name);
    RemoveFrom(Join(runFolder, kVirtualStoreFolderName), copies);
    files.push_back(kBackupListName);
    RemoveFrom(runFolder, files);
}

// Removes a run that was killed: what its mark names, then the mark.
void RemoveKilled(const TRun& run) {
    RemoveNamed(run.folder, run.content);  // its list is not there, its mark stays
    platform::RemoveFile(Join(run.folder, kBackupMarkName));
    platform::RemoveEmptyFolder(run.folder);
}

// Removes a complete run. A mark naming its files comes first, so that a
// removal cut short leaves a killed run that the next one finishes, never
// a list naming files that are gone.
void RemoveComplete(const TRun& run) {
    const std::string mark = Join(run.folder, kBackupMarkName);
    platform::THeldFile held;
    const TErrorCode marked = held.Make(mark, ListText(run.content));
    // A mark that is there already (its writer ended between its list and
    // its mark) names the same files; without one, the run stays for
    // another time.
    if (marked != kErrorSuccess && marked != platform::kErrorAlreadyExists) return;
    if (platform::RemoveFile(Join(run.folder, kBackupListName)) != kErrorSuccess) {
        held.LetGo();
        if (marked == kErrorSuccess) platform::RemoveFile(mark);
        return;
    }
    RemoveNamed(run.folder, run.content);
    held.LetGo();
    platform::RemoveFile(mark);
    platform::RemoveEmptyFolder(run.folder);
}

// Makes the folder of this run under a name no other run has, and gives
// the run its place after every run there.
TErrorCode MakeRunFolder(const std::string& backups, const platform::TLocalTime& now, TBackupName& name,
                         std::uint64_t& order) {
    name = {now, 1};
    order = 1;
    for (const TRun& run : RunsIn(backups)) {
        order = std::max(order, run.content.order + 1);
        if (run.name.time == now) name.sequence = std::max(name.sequence, run.name.sequence + 1);
    }
    // Another program's folder of the same name (a file, say) is passed by.
    for (; name.sequence < kMaxSequence; ++name.sequence) {
        const TErrorCode error = platform::MakeFolder(Join(backups, FolderNameOf(name)));
        if (error != platform::kErrorAlreadyExists) return error;
    }
    return platform::kErrorAlreadyExists;
}

// Whether `path` holds what `kept` holds.
bool SameContent(const std::string& path, const std::string& kept) {
    std::string now, then;
    return platform::ReadWholeFile(path, now, kCompareLimit) == kErrorSuccess &&
           platform::ReadWholeFile(kept, then, kCompareLimit) == kErrorSuccess && now == then;
}

// Where a kept file goes back to: the file in use, or its VirtualStore copy
// (nothing when Windows keeps none now).
std::optional<std::string> PlaceOf(const std::string& mivoFolder, const TKeptFile& file) {
    const std::string inUse = Join(mivoFolder, file.name);
    return file.virtualStore ? platform::VirtualStoreCopyOf(inUse) : std::optional<std::string>(inUse);
}

std::vector<std::string> NamesOf(const TBackup& backup) {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const TKeptFile& file : backup.files) add(file.name);
    for (const std::string& name : backup.madeNew) add(name);
    return names;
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
    TListContent content;
    std::vector<std::string> sources;
    for (const std::string& name : names) {
        const std::string path = Join(mivoFolder, name);
        if (!platform::PathExists(path)) {
            content.madeNew.push_back(name);  // nothing to keep: putting back removes it
            continue;
        }
        content.files.push_back({name, false});
        sources.push_back(path);
    }
    for (const std::string& name : names) {
        if (const auto copy = platform::VirtualStoreCopyOf(Join(mivoFolder, name))) {
            content.files.push_back({name, true});
            sources.push_back(*copy);
        }
    }
    if (content.files.empty() && content.madeNew.empty()) return result;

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
    platform::THeldFile mark;
    for (int attempt = 0; attempt < kRunFolderTries; ++attempt) {
        result.error = MakeRunFolder(backups, now, backup.name, content.order);
        if (!result.Ok()) break;
        backup.folder = Join(backups, FolderNameOf(backup.name));
        // Held until the list is in place: a run in progress is never
        // taken for a killed one.
        result.error = mark.Make(Join(backup.folder, kBackupMarkName), ListText(content));
        if (result.error != platform::kErrorPathNotFound) break;
    }
    if (result.Ok()) {
        bool virtualStoreMade = false;
        for (std::size_t i = 0; i < content.files.size() && result.Ok(); ++i) {
            if (content.files[i].virtualStore && !virtualStoreMade) {
                result.error = platform::MakeFolder(Join(backup.folder, kVirtualStoreFolderName));
                virtualStoreMade = result.Ok();
                if (!result.Ok()) break;
            }
            result.error = platform::CopyFileReplacing(sources[i], PathOf(backup.folder, content.files[i]));
            if (!result.Ok()) result.failedName = content.files[i].name;
        }
        // Last: from here on the backup is complete.
        if (result.Ok())
            result.error = platform::WriteFileReplacing(Join(backup.folder, kBackupListName), ListText(content));
        mark.LetGo();
        if (!result.Ok()) {
            RemoveKilled({backup.name, backup.folder, TRunState::Killed, content});
        } else {
            platform::RemoveFile(Join(backup.folder, kBackupMarkName));
        }
    } else if (!backup.folder.empty()) {
        mark.LetGo();
        platform::RemoveFile(Join(backup.folder, kBackupMarkName));
        platform::RemoveEmptyFolder(backup.folder);
    }
    if (!result.Ok()) {
        if (madeBackups) platform::RemoveEmptyFolder(backups);
        return result;
    }
    backup.files = std::move(content.files);
    backup.madeNew = std::move(content.madeNew);
    backup.order = content.order;
    result.backup = std::move(backup);
    RemoveOldBackups(mivoFolder, result.backup->folder);
    return result;
}

std::vector<TBackup> ListBackups(const std::string& mivoFolder) {
    std::vector<TBackup> backups;
    for (TRun& run : RunsIn(BackupsFolderOf(mivoFolder))) {
        if (run.state != TRunState::Complete) continue;
        backups.push_back({run.name, std::move(run.folder), std::move(run.content.files),
                           std::move(run.content.madeNew), run.content.order});
    }
    return backups;
}

void RemoveOldBackups(const std::string& mivoFolder, const std::string& keep) {
    std::size_t complete = 0;
    for (const TRun& run : RunsIn(BackupsFolderOf(mivoFolder))) {
        switch (run.state) {
        case TRunState::Complete:
            if (++complete > kBackupsKept && run.folder != keep) RemoveComplete(run);
            break;
        case TRunState::Killed: RemoveKilled(run); break;
        case TRunState::Bare: platform::RemoveEmptyFolder(run.folder); break;
        case TRunState::Foreign:
        case TRunState::InProgress: break;
        }
    }
}

std::vector<TPutBackFailure> PutBack(const std::string& mivoFolder, const TBackup& backup,
                                     std::optional<std::span<const std::string>> only) {
    std::vector<TPutBackFailure> failures;
    const auto wanted = [&only](const std::string& name) {
        return !only || std::find(only->begin(), only->end(), name) != only->end();
    };
    // What the run made goes first: on a nearly full disk its room is what
    // the copies back need for their temporary files.
    for (const std::string& name : backup.madeNew) {
        const std::string path = Join(mivoFolder, name);
        if (!wanted(name) || !platform::PathExists(path)) continue;
        if (const TErrorCode error = platform::RemoveFile(path); error != kErrorSuccess)
            failures.push_back({{name, false}, error});
    }
    // Then the files: on Windows each takes its VirtualStore copy along,
    // which the copy kept of it then replaces.
    for (const bool virtualStore : {false, true}) {
        for (const TKeptFile& file : backup.files) {
            if (file.virtualStore != virtualStore || !wanted(file.name)) continue;
            const std::optional<std::string> destination = PlaceOf(mivoFolder, file);
            const std::string kept = PathOf(backup.folder, file);
            if (destination && SameContent(*destination, kept)) continue;  // as it was: no room needed
            const TErrorCode error =
                destination ? platform::CopyFileReplacing(kept, *destination) : platform::kErrorFileNotFound;
            if (error != kErrorSuccess) failures.push_back({file, error});
        }
    }
    return failures;
}

bool IsInPlace(const std::string& mivoFolder, const TBackup& backup) {
    for (const std::string& name : backup.madeNew) {
        if (platform::PathExists(Join(mivoFolder, name))) return false;
    }
    for (const TKeptFile& file : backup.files) {
        const std::optional<std::string> place = PlaceOf(mivoFolder, file);
        if (!place || !SameContent(*place, PathOf(backup.folder, file))) return false;
    }
    return true;
}

std::vector<TKeptFile> MissingFiles(const TBackup& backup) {
    std::vector<TKeptFile> missing;
    for (const TKeptFile& file : backup.files) {
        if (platform::CheckReadable(PathOf(backup.folder, file)) != kErrorSuccess) missing.push_back(file);
    }
    return missing;
}

TRestoreResult Restore(const std::string& mivoFolder, const TBackup& backup, const platform::TLocalTime& now) {
    TRestoreResult result;
    // Every file is checked before the first is changed, as for any
    // replacement: the copies kept can be read, the files they go back to
    // replaced, the files the run made removed.
    for (const TKeptFile& file : backup.files) {
        if (file.virtualStore) continue;
        TErrorCode error = platform::CheckReadable(PathOf(backup.folder, file));
        if (error == kErrorSuccess) error = platform::CheckReplaceable(Join(mivoFolder, file.name));
        if (error != kErrorSuccess) result.failures.push_back({file, error});
    }
    for (const std::string& name : backup.madeNew) {
        const std::string path = Join(mivoFolder, name);
        if (!platform::PathExists(path)) continue;
        if (const TErrorCode error = platform::CheckReplaceable(path); error != kErrorSuccess)
            result.failures.push_back({{name, false}, error});
    }
    if (!result.failures.empty()) return result;
    // Then the files as they are now are kept.
    const std::vector<std::string> names = NamesOf(backup);
    result.kept = BackUp(mivoFolder, names, now);
    if (!result.kept.Ok()) return result;
    result.putBackBegun = true;
    result.failures = PutBack(mivoFolder, backup);
    // All or nothing: what was put back is undone from the backup just made,
    // which holds every file as it was before.
    if (!result.failures.empty() && result.kept.backup) result.notUndone = PutBack(mivoFolder, *result.kept.backup);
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

std::string MadeNewList(const TBackup& backup) {
    std::string list;
    for (const std::string& name : backup.madeNew) list += (list.empty() ? "" : ", ") + name;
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
    // The backups' folder is not a folder: the system's "invalid folder
    // name" would not tell the user what stands in the way.
    if (result.error == platform::kErrorDirectory && result.failedName.empty())
        return text + "「" + kBackupFolderName + "」という名前のファイルがあるため、フォルダーを作れません。" +
               "このファイルを別の名前にするか、別の場所に移してください。";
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
