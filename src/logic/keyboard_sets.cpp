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

// A source as the user's system writes paths: "keys/ひらがな１.cfg" on
// Linux, "keys\ひらがな１.cfg" on Windows.
std::string ShownSource(const std::string& cp932Source) {
    std::string shown = platform::Cp932ToUtf8(cp932Source);
    std::replace(shown.begin(), shown.end(), '\\', platform::kFolderSeparator);
    return shown;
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
    result.folder = folder;
    const std::vector<TFileCopy> plan = PlanKeyboardCopies(answers.HiraganaSet, answers.LetterSet);
    const auto pathOf = [&folder](const std::string& cp932) { return folder + "/" + platform::NativePath(cp932); };

    for (const TFileCopy& copy : plan) {
        platform::TErrorCode error = platform::CheckReadable(pathOf(copy.source));
        if (error == platform::kErrorSuccess) error = platform::CheckReplaceable(pathOf(copy.destination));
        if (error != platform::kErrorSuccess) result.failures.push_back({copy, error});
    }
    if (!result.failures.empty()) {
        result.status = Refused;
        return result;
    }

    std::vector<std::string> inUse;
    for (const TFileCopy& copy : plan) inUse.push_back(platform::Cp932ToUtf8(copy.destination));
    result.kept = BackUp(folder, inUse);
    if (!result.kept.Ok()) {
        result.status = NotBackedUp;
        return result;
    }

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const platform::TErrorCode error =
            platform::CopyFileReplacing(pathOf(plan[i].source), pathOf(plan[i].destination));
        if (error == platform::kErrorSuccess) continue;
        result.failures.push_back({plan[i], error});
        // Back as it was, from the backup: the files made new by the copies
        // so far removed first (their room is what the copies back need on
        // a nearly full disk), then the files replaced so far, and the one
        // that failed if it changed after all (on Windows its VirtualStore
        // copy may have gone through, or the other way round). A file that
        // holds what was kept is left alone: a copy that failed replaced
        // nothing as a rule, and putting it back would need the room a full
        // disk does not have, and tell of a failure that is none.
        const std::vector<std::string> touched(inUse.begin(), inUse.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (result.kept.backup) result.notPutBack = PutBack(folder, *result.kept.backup, touched);
        result.status = result.notPutBack.empty() ? RolledBack : NotRolledBack;
        return result;
    }
    return result;
}

std::string TInstallResult::Message() const {
    using enum TStatus;
    switch (status) {
    case Installed: return {};
    case NotBackedUp: return BackupFailureMessage(folder, kept);
    case Refused:
    case RolledBack:
    case NotRolledBack: break;
    }
    std::string text = "次のキーボードファイルをインストールできませんでした。";
    for (const TCopyOutcome& outcome : failures) {
        text += "\n・" + platform::Cp932ToUtf8(outcome.copy.destination) + "（" + ShownSource(outcome.copy.source) +
                " から）：" + ErrorMessage(outcome.error);
    }
    if (status == NotRolledBack) {
        text += "\n\n次のファイルを元に戻せませんでした。「" + std::string(kBackupFolderName) + "」の " +
                (kept.backup ? FolderNameOf(kept.backup->name) : std::string()) + " から戻してください。" +
                PutBackFailureLines(notPutBack);
    } else {
        text += "\n\nキーボードファイルは元のままで、何も変更していません。";
    }
    return text + "\n\n原因を取り除いてから、もう一度「決定」を押してください。";
}

}  // namespace harimo::logic
