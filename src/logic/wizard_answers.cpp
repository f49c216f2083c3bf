/*
 * Moves the wizard's answers between the window's UTF-8 and the code page 932 bytes the settings
 * file is written with, and words a refusal for the user. kTextFields lists the five typed
 * answers, and IsTextAnswer, FindControlCharacter and the refusal texts all go by it, while
 * TextAnswer and QuestionOf have their own switches, so a new text field belongs in all three.
 * SetTextAnswer converts first and stores through TextAnswer only when nothing is refused, and
 * FindControlCharacter then scans the stored bytes.
 */
#include "logic/wizard_answers.h"

#include "platform/cp932.h"
#include "platform/fatal.h"
#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace harimo::logic {
namespace {

constexpr std::array kTextFields = {
    TAnswerField::TimerInterval,  TAnswerField::MainWindowSize, TAnswerField::PressKey,
    TAnswerField::MediumFontSize, TAnswerField::KeyCfgFile,
};

// The question each answer belongs to, as its page asks it.
std::string_view QuestionOf(TAnswerField field) {
    switch (field) {
    case TAnswerField::TimerInterval: return "スキャンの移動スピード";
    case TAnswerField::MainWindowSize: return "ウィンドウの縦の高さ";
    case TAnswerField::PressKey: return "キーの選択";
    case TAnswerField::MediumFontSize: return "フォントサイズ";
    case TAnswerField::KeyCfgFile: return "キーボードファイル名";
    default: return {};  // only a text can be refused
    }
}

}  // namespace

// Converted here because text answers hold code page 932 bytes, not the UTF-8 of the source.
TWizardAnswers::TWizardAnswers() : KeyCfgFile(platform::Cp932("ひらがな.cfg")) {}

std::string TAnswerRefusal::Message() const {
    char codePoint[16];
    // At least four hex digits: LF gives "U+000A" and U+20BB7 gives "U+20BB7"; 16 bytes leave room
    // for eight digits, "U+" and the NUL.
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
    std::string text = "「" + std::string(QuestionOf(field)) + "」に設定ファイルに書き込めない";
    // A control character has no visible form; name it by its code alone.
    if (character < 0x20 || character == 0xFFFD) {
        // U+FFFD stands for malformed input, not a typed character, so it too is named by its code
        // alone.
        text += std::string("文字（") + codePoint + "）";
    } else {
        text += "文字「" + platform::EncodeUtf8(character) + "」（" + codePoint + "）";
    }
    return text + "が含まれています。";
}

bool IsTextAnswer(TAnswerField field) {
    return std::find(kTextFields.begin(), kTextFields.end(), field) != kTextFields.end();
}

void SetAnswer(TWizardAnswers& answers, TAnswerField field, int value) {
    switch (field) {
    case TAnswerField::KeyboardPath: answers.KeyboardPath = value != 0; return;
    // The int follows the enum's order: 0 is ksType1, 4 is ksNone.
    case TAnswerField::HiraganaSet: answers.HiraganaSet = static_cast<TKeyboardSetChoice>(value); return;
    case TAnswerField::LetterSet: answers.LetterSet = static_cast<TKeyboardSetChoice>(value); return;
    case TAnswerField::TimerFlag: answers.TimerFlag = value != 0; return;
    case TAnswerField::FontBold: answers.FontBold = value != 0; return;
    case TAnswerField::MetricsMode: answers.MetricsMode = value; return;
    default: return;  // the texts have SetTextAnswer
    }
}

std::string& TextAnswer(TWizardAnswers& answers, TAnswerField field) {
    switch (field) {
    case TAnswerField::TimerInterval: return answers.TimerInterval;
    case TAnswerField::MainWindowSize: return answers.MainWindowSize;
    case TAnswerField::PressKey: return answers.PressKey;
    case TAnswerField::MediumFontSize: return answers.MediumFontSize;
    case TAnswerField::KeyCfgFile: return answers.KeyCfgFile;
    // Any field outside the five reaches Fatal, so callers check IsTextAnswer first.
    default: platform::Fatal("not a text answer");
    }
}

const std::string& TextAnswer(const TWizardAnswers& answers, TAnswerField field) {
    // The non-const overload only hands back a reference, so this call changes nothing.
    return TextAnswer(const_cast<TWizardAnswers&>(answers), field);
}

std::optional<TAnswerRefusal> SetTextAnswer(TWizardAnswers& answers, TAnswerField field, std::string_view utf8) {
    platform::TCp932Conversion converted = platform::Utf8ToCp932(utf8);
    // When both are set, the unconvertible character is reported rather than the malformed input.
    if (converted.unconvertible) return TAnswerRefusal{field, *converted.unconvertible};
    if (converted.invalidInput) return TAnswerRefusal{field, U'\uFFFD'};
    TextAnswer(answers, field) = std::move(converted.bytes);
    return std::nullopt;
}

std::optional<TAnswerRefusal> FindControlCharacter(const TWizardAnswers& answers) {
    for (TAnswerField field : kTextFields) {
        for (char byte : TextAnswer(answers, field)) {
            const auto b = static_cast<unsigned char>(byte);
            // These are all single-byte ASCII, so the byte is its own code point: LF is reported
            // as U+000A.
            if (b == '\r' || b == '\n' || b == '\0' || b == 0x1A) return TAnswerRefusal{field, b};
        }
    }
    return std::nullopt;
}

}  // namespace harimo::logic
