#include "logic/keyboard_sets.h"

#include "logic/error_messages.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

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

std::vector<TCopyOutcome> InstallKeyboardSets(const TWizardAnswers& answers, const std::string& folder) {
    std::vector<TCopyOutcome> outcomes;
    for (TFileCopy& copy : PlanKeyboardCopies(answers.HiraganaSet, answers.LetterSet)) {
        const platform::TErrorCode error = platform::CopyFileReplacing(
            folder + "/" + platform::NativePath(copy.Source), folder + "/" + platform::NativePath(copy.Destination));
        outcomes.push_back({std::move(copy), error});
    }
    return outcomes;
}

std::optional<std::string> InstallFailureMessage(const std::vector<TCopyOutcome>& outcomes) {
    std::string list;
    for (const TCopyOutcome& outcome : outcomes) {
        if (outcome.Error == platform::kErrorSuccess) continue;
        list += "\n・" + platform::Cp932ToUtf8(outcome.Copy.Destination) + "（" +
                platform::Cp932ToUtf8(outcome.Copy.Source) + " から）：" + ErrorMessage(outcome.Error);
    }
    if (list.empty()) return std::nullopt;
    return "次のキーボードファイルをインストールできませんでした。" + list +
           "\n\n原因を取り除いてから、もう一度「決定」を押してください。";
}

}  // namespace harimo::logic
