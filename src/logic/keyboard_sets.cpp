#include "keyboard_sets.h"

#include "error_messages.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

#include <array>

namespace harimo {
namespace {

constexpr std::array<const char*, 4> kVariantDigits = {"１", "２", "３", "４"};
constexpr std::array<const char*, 4> kLetterFiles = {"半角小文字", "半角大文字", "全角小文字", "全角大文字"};

void AddVariantCopy(std::vector<TFileCopy>& plan, std::string_view base, TKeyboardSetChoice value) {
    const std::string digit = kVariantDigits[static_cast<std::size_t>(value)];
    plan.push_back({platform::Cp932("keys\\" + std::string(base) + digit + ".cfg"),
                    platform::Cp932(std::string(base) + ".cfg")});
}

}  // namespace

std::string DescribeKeyboardChoice(TKeyboardSetChoice value, TKeyboardPage page) {
    return KeyboardChoices(page)[static_cast<std::size_t>(value)].caption;
}

std::vector<TFileCopy> PlanKeyboardCopies(TKeyboardSetChoice hiraganaSet, TKeyboardSetChoice letterSet) {
    std::vector<TFileCopy> plan;
    if (hiraganaSet != TKeyboardSetChoice::ksNone) AddVariantCopy(plan, "ひらがな", hiraganaSet);
    if (letterSet != TKeyboardSetChoice::ksNone) {
        for (const char* base : kLetterFiles) AddVariantCopy(plan, base, letterSet);
    }
    plan.push_back({platform::Cp932("keys\\Win操作.cfg"), platform::Cp932("Win操作.cfg")});
    return plan;
}

std::vector<TCopyOutcome> InstallKeyboardSets(const TWizardAnswers& answers, const std::string& folder) {
    std::vector<TCopyOutcome> outcomes;
    for (TFileCopy& copy : PlanKeyboardCopies(answers.HiraganaSet, answers.LetterSet)) {
        const platform::TErrorCode error =
            platform::CopyFileReplacing(folder + "/" + platform::NativePath(copy.Source),
                                        folder + "/" + platform::NativePath(copy.Destination));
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

}  // namespace harimo
