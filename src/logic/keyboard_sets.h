// Installing keyboard layouts: the chosen variants in the folder "keys" are
// copied over the layout files that the keyboard program reads.
#pragma once

#include "platform/os_error.h"
#include "wizard_answers.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace harimo {

enum class TKeyboardPage { Hiragana, Letter };

// One choice of a keyboard page: the radio button that makes it and its
// caption, which TabSheet4 repeats as the confirmation text. The window
// definition builds the radio buttons from these rows, so a caption exists
// once.
struct TKeyboardChoiceDef {
    TKeyboardSetChoice value;
    const char* radioButton;
    const char* caption;  // UTF-8
};

// Each page's five choices, in value order (ksType1 ... ksNone).
inline constexpr std::array<TKeyboardChoiceDef, 5> kHiraganaChoices = {{
    {TKeyboardSetChoice::ksType1, "RadioButton3", "標準"},
    {TKeyboardSetChoice::ksType2, "RadioButton4", "数字キーボード追加（改行キーが小さくなる。）"},
    {TKeyboardSetChoice::ksType3, "RadioButton5", "５０音が右から表示＆スキャン"},
    {TKeyboardSetChoice::ksType4, "RadioButton6", "タイプ2と3両方カスタマイズ"},
    {TKeyboardSetChoice::ksNone, "RadioButton7", "選択しない"},
}};
inline constexpr std::array<TKeyboardChoiceDef, 5> kLetterChoices = {{
    {TKeyboardSetChoice::ksType1, "RadioButton8", "標準（ＪＩＳ規格）"},
    {TKeyboardSetChoice::ksType2, "RadioButton9", "ＡＢＣ順"},
    {TKeyboardSetChoice::ksType3, "RadioButton10", "標準（ＪＩＳ規格、右からスキャン）"},
    {TKeyboardSetChoice::ksType4, "RadioButton11", "ＡＢＣ順（右からスキャン）"},
    {TKeyboardSetChoice::ksNone, "RadioButton12", "選択しない"},
}};

inline constexpr const std::array<TKeyboardChoiceDef, 5>& KeyboardChoices(TKeyboardPage page) {
    return page == TKeyboardPage::Hiragana ? kHiraganaChoices : kLetterChoices;
}

// The caption of `value` on its page, which is also its confirmation text
// on TabSheet4 (UTF-8).
std::string DescribeKeyboardChoice(TKeyboardSetChoice value, TKeyboardPage page);

// The layout files in use, in the folder the keyboard program runs in
// (UTF-8): the five that the two pages choose and the window-operation
// keyboard.
inline constexpr std::array<const char*, 6> kLayoutFilesInUse = {
    "ひらがな.cfg", "半角小文字.cfg", "半角大文字.cfg", "全角小文字.cfg", "全角大文字.cfg", "Win操作.cfg",
};

// One planned copy. Both paths are code page 932, relative to the current
// folder, with a backslash between folders.
struct TFileCopy {
    std::string Source;
    std::string Destination;
    bool operator==(const TFileCopy&) const = default;
};

// The copies for the two choices, in order: the hiragana file, the four
// letter files, and always the window-operation keyboard.
std::vector<TFileCopy> PlanKeyboardCopies(TKeyboardSetChoice hiraganaSet, TKeyboardSetChoice letterSet);

struct TCopyOutcome {
    TFileCopy Copy;
    platform::TErrorCode Error = platform::kErrorSuccess;
};

// Performs every planned copy in order, whatever became of the ones before,
// and tells how each ended. The planned paths are taken relative to `folder`.
std::vector<TCopyOutcome> InstallKeyboardSets(const TWizardAnswers& answers, const std::string& folder = ".");

// The error box text listing each file that was not installed and why
// (UTF-8), or nothing when every copy succeeded.
std::optional<std::string> InstallFailureMessage(const std::vector<TCopyOutcome>& outcomes);

}  // namespace harimo
