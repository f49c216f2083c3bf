#include "logic/keyboard_sets.h"

#include "logic/error_messages.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "platform/folder_ops.h"

#include <algorithm>
#include <array>

namespace harimo::logic {
namespace {

constexpr std::array<const char*, 4> kVariantDigits = {"１", "２", "３", "４"};

// A file's source in "keys": the variant's, with its digit, or the one
// file of its own name.
std::string Source(const TLayoutFile& file, std::optional<TKeyboardSetChoice> variant) {
    const std::string digit = variant ? kVariantDigits[static_cast<std::size_t>(*variant)] : "";
    return platform::Cp932("keys\\" + std::string(file.name) + digit + ".cfg");
}

// Whether the file in use `name` (at `path`), or its VirtualStore copy, no
// longer holds what `backup` kept of it.
bool Changed(const TBackup& backup, const std::string& name, const std::string& path) {
    constexpr std::size_t kLimit = std::size_t{1} << 30;
    for (const TKeptFile& file : backup.files) {
        if (file.name != name) continue;
        const auto place = file.virtualStore ? platform::VirtualStoreCopyOf(path) : std::optional<std::string>(path);
        std::string now, kept;
        const std::string keptPath = KeptPathOf(backup, file);
        if (!place || platform::ReadWholeFile(*place, now, kLimit) != platform::kErrorSuccess ||
            platform::ReadWholeFile(keptPath, kept, kLimit) != platform::kErrorSuccess || now != kept) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string InUseName(const TLayoutFile& file) { return std::string(file.name) + ".cfg"; }

std::vector<TFileCopy> PlanKeyboardCopies(TKeyboardSetChoice hiraganaSet, TKeyboardSetChoice letterSet) {
    std::vector<TFileCopy> plan;
    // In the list's order: the hiragana file, the letter files, the
    // window-operation keyboard.
    for (const TLayoutFile& file : kLayoutFiles) {
        std::optional<TKeyboardSetChoice> variant;
        if (file.keyboard != TLayoutKeyboard::Always) {
            variant = file.keyboard == TLayoutKeyboard::Hiragana ? hiraganaSet : letterSet;
            if (*variant == TKeyboardSetChoice::ksNone) continue;
        }
        plan.push_back({Source(file, variant), platform::Cp932(InUseName(file))});
    }
    return plan;
}

TInstallResult InstallKeyboardSets(const TWizardAnswers& answers, const std::string& folder) {
    using enum TInstallResult::TStatus;
    TInstallResult result;
    result.Folder = folder;
    const std::vector<TFileCopy> plan = PlanKeyboardCopies(answers.HiraganaSet, answers.LetterSet);
    const auto pathOf = [&folder](const std::string& cp932) { return folder + "/" + platform::NativePath(cp932); };

    for (const TFileCopy& copy : plan) {
        platform::TErrorCode error = platform::CheckReadable(pathOf(copy.Source));
        if (error == platform::kErrorSuccess) error = platform::CheckReplaceable(pathOf(copy.Destination));
        if (error != platform::kErrorSuccess) result.Failures.push_back({copy, error});
    }
    if (!result.Failures.empty()) {
        result.Status = Refused;
        return result;
    }

    std::vector<std::string> inUse;
    for (const TFileCopy& copy : plan) inUse.push_back(platform::Cp932ToUtf8(copy.Destination));
    result.Backup = BackUp(folder, inUse);
    if (!result.Backup.Ok()) {
        result.Status = NotBackedUp;
        return result;
    }

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const platform::TErrorCode error =
            platform::CopyFileReplacing(pathOf(plan[i].Source), pathOf(plan[i].Destination));
        if (error == platform::kErrorSuccess) continue;
        result.Failures.push_back({plan[i], error});
        // Back as it was: the files replaced so far from the backup, and the
        // one that failed if it changed after all (on Windows its
        // VirtualStore copy may have gone through, or the other way round);
        // the ones that were not there before removed again. A copy that
        // failed replaced nothing as a rule: putting it back would need the
        // room a full disk does not have, and tell of a failure that is none.
        std::vector<std::string> touched(inUse.begin(), inUse.begin() + static_cast<std::ptrdiff_t>(i));
        if (result.Backup.backup && Changed(*result.Backup.backup, inUse[i], pathOf(plan[i].Destination)))
            touched.push_back(inUse[i]);
        if (result.Backup.backup) result.NotPutBack = PutBack(folder, *result.Backup.backup, touched);
        const auto kept = [&result](const std::string& name) {
            if (!result.Backup.backup) return false;
            const auto& files = result.Backup.backup->files;
            return std::any_of(files.begin(), files.end(),
                               [&name](const TKeptFile& file) { return file.name == name && !file.virtualStore; });
        };
        for (std::size_t j = 0; j <= i; ++j) {
            if (kept(inUse[j]) || (j == i && !platform::PathExists(pathOf(plan[j].Destination)))) continue;
            const platform::TErrorCode removed = platform::RemoveFile(pathOf(plan[j].Destination));
            if (removed != platform::kErrorSuccess) result.NotPutBack.push_back({{inUse[j], false}, removed});
        }
        result.Status = result.NotPutBack.empty() ? RolledBack : NotRolledBack;
        return result;
    }
    return result;
}

std::string TInstallResult::Message() const {
    using enum TStatus;
    switch (Status) {
    case Installed: return {};
    case NotBackedUp: return BackupFailureMessage(Folder, Backup);
    case Refused:
    case RolledBack:
    case NotRolledBack: break;
    }
    std::string text = "次のキーボードファイルをインストールできませんでした。";
    for (const TCopyOutcome& outcome : Failures) {
        text += "\n・" + platform::Cp932ToUtf8(outcome.Copy.Destination) + "（" +
                platform::Cp932ToUtf8(outcome.Copy.Source) + " から）：" + ErrorMessage(outcome.Error);
    }
    if (Status == NotRolledBack) {
        text += "\n\n次のファイルを元に戻せませんでした。「" + std::string(kBackupFolderName) + "」の " +
                (Backup.backup ? FolderNameOf(Backup.backup->name) : std::string()) + " から戻してください。" +
                PutBackFailureLines(NotPutBack);
    } else {
        text += "\n\nキーボードファイルは元のままで、何も変更していません。";
    }
    return text + "\n\n原因を取り除いてから、もう一度「決定」を押してください。";
}

}  // namespace harimo::logic
