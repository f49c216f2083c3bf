// The answers that the two finishing actions use, with their defaults.
//
// The window fills a TWizardAnswers from its controls at the moment a
// finishing button is pressed. Text answers are code page 932 bytes, exactly
// as they will be written; SetTextAnswer is the way in from the window's
// UTF-8 and refuses what the settings file cannot hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace harimo::logic {

enum class TKeyboardSetChoice { ksType1, ksType2, ksType3, ksType4, ksNone };

struct TWizardAnswers {
    TWizardAnswers();
    bool operator==(const TWizardAnswers&) const = default;

    bool KeyboardPath = true;
    TKeyboardSetChoice HiraganaSet = TKeyboardSetChoice::ksType1;
    TKeyboardSetChoice LetterSet = TKeyboardSetChoice::ksType1;
    std::string TimerInterval = "6";
    bool TimerFlag = false;
    std::string MainWindowSize = "0";
    std::string PressKey = "NonConvert";
    std::string MediumFontSize = "0";
    bool FontBold = false;
    std::string KeyCfgFile;  // "ひらがな.cfg", set by the constructor
    int MetricsMode = 2;
};

// Every answer, by its field of TWizardAnswers.
enum class TAnswerField {
    KeyboardPath,
    HiraganaSet,
    LetterSet,
    TimerInterval,
    TimerFlag,
    MainWindowSize,
    PressKey,
    MediumFontSize,
    FontBold,
    KeyCfgFile,
    MetricsMode,
};

// Whether the answer is a text: the five that the user types.
bool IsTextAnswer(TAnswerField field);

// Sets an answer that is no text: a flag (0 or 1), a keyboard choice (a
// TKeyboardSetChoice) or the coordinate system (1 or 2).
void SetAnswer(TWizardAnswers& answers, TAnswerField field, int value);

// Why a text answer cannot go into the settings file: it holds a character
// that code page 932 has no form for, or a control character that would cut
// the file short for its reader (see FindControlCharacter).
struct TAnswerRefusal {
    TAnswerField field;
    char32_t character;  // U+FFFD stands for malformed UTF-8

    // The text for the user, in UTF-8, naming the question and the character.
    std::string Message() const;

    bool operator==(const TAnswerRefusal&) const = default;
};

// A text answer (IsTextAnswer).
std::string& TextAnswer(TWizardAnswers& answers, TAnswerField field);
const std::string& TextAnswer(const TWizardAnswers& answers, TAnswerField field);

// Converts `utf8` to code page 932 and stores it; on a refusal the answer
// keeps its previous value.
std::optional<TAnswerRefusal> SetTextAnswer(TWizardAnswers& answers, TAnswerField field, std::string_view utf8);

// The first character among the text answers that the settings file cannot
// carry although code page 932 holds it: CR and LF, which would end the
// setting's line and start a line the keyboard program reads as one of its
// own; NUL, which ends a text for a C reader; and SUB (Ctrl+Z), which a
// Windows text-mode reader takes for the end of the file. Every other
// character - a tab among them - is written as typed. In code page 932 no
// byte of a double-byte character is below 0x40, so each of these bytes is
// always a character of its own.
std::optional<TAnswerRefusal> FindControlCharacter(const TWizardAnswers& answers);

}  // namespace harimo::logic
