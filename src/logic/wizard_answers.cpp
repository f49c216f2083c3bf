#include "wizard_answers.h"

#include "platform/cp932.h"
#include "platform/utf8.h"

#include <array>
#include <cstdio>

namespace harimo {
namespace {

constexpr std::array kTextFields = {
    TAnswerField::TimerInterval, TAnswerField::MainWindowSize, TAnswerField::PressKey,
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
    }
    return {};
}

}  // namespace

TWizardAnswers::TWizardAnswers() : KeyCfgFile(platform::Cp932("ひらがな.cfg")) {}

std::string TAnswerRefusal::Message() const {
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
    std::string text = "「" + std::string(QuestionOf(field)) + "」に設定ファイルに書き込めない";
    // A control character has no visible form; name it by its code alone.
    if (character < 0x20 || character == 0xFFFD) {
        text += std::string("文字（") + codePoint + "）";
    } else {
        text += "文字「" + platform::EncodeUtf8(character) + "」（" + codePoint + "）";
    }
    return text + "が含まれています。";
}

std::string& TextAnswer(TWizardAnswers& answers, TAnswerField field) {
    switch (field) {
    case TAnswerField::TimerInterval: return answers.TimerInterval;
    case TAnswerField::MainWindowSize: return answers.MainWindowSize;
    case TAnswerField::PressKey: return answers.PressKey;
    case TAnswerField::MediumFontSize: return answers.MediumFontSize;
    case TAnswerField::KeyCfgFile: return answers.KeyCfgFile;
    }
    return answers.KeyCfgFile;
}

const std::string& TextAnswer(const TWizardAnswers& answers, TAnswerField field) {
    return TextAnswer(const_cast<TWizardAnswers&>(answers), field);
}

std::optional<TAnswerRefusal> SetTextAnswer(TWizardAnswers& answers, TAnswerField field, std::string_view utf8) {
    platform::TCp932Conversion converted = platform::Utf8ToCp932(utf8);
    if (converted.unconvertible) return TAnswerRefusal{field, *converted.unconvertible};
    if (converted.invalidInput) return TAnswerRefusal{field, U'\uFFFD'};
    TextAnswer(answers, field) = std::move(converted.bytes);
    return std::nullopt;
}

std::optional<TAnswerRefusal> FindControlCharacter(const TWizardAnswers& answers) {
    for (TAnswerField field : kTextFields) {
        for (char byte : TextAnswer(answers, field)) {
            const auto b = static_cast<unsigned char>(byte);
            if (b == '\r' || b == '\n' || b == '\0' || b == 0x1A) return TAnswerRefusal{field, b};
        }
    }
    return std::nullopt;
}

}  // namespace harimo
