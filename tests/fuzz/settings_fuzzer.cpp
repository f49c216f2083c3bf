// Arbitrary bytes become answers; every input must be either refused with a
// reason that holds, or give a settings text of exactly 53 CR LF lines with
// each answer's bytes on its own line, which reads back as those answers.
// The bytes left over are read as a settings file: what is written from it
// reads back as the same, and holds nothing the file cannot be written with.
#include "logic/settings_file.h"
#include "logic/settings_reader.h"
#include "logic/wizard_answers.h"
#include "platform/cp932.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace harimo;
using namespace harimo::logic;

// Aborting is what makes libFuzzer count the input as a crash and keep it; the message says which
// check failed.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "settings fuzzer: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// The text answers, in the order they take their strings from the input; the order decides which
// bytes feed which answer.
constexpr std::array kFields = {TAnswerField::TimerInterval, TAnswerField::MainWindowSize, TAnswerField::PressKey,
                                TAnswerField::MediumFontSize, TAnswerField::KeyCfgFile};

// The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
// four, and any other lead fails. A sequence cut off at the end of the string fails too.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // 0x7F >> n keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t c = n == 1 ? b : b & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3Fu);
        }
        // Overlong forms fail here: C0 80 decodes to 0, below the two-byte minimum of 0x80.
        // Surrogates D800 to DFFF and values above 10FFFF fail as well.
        const char32_t smallest = n == 1 ? 0 : n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        i += n;
    }
    return true;
}

// Encodes one code point. Every multi-byte form ends with the continuation byte appended at the
// return; for example U+3042 gives E3, 81, then 82.
std::string Utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    return s + static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

// Consumes two flags, a MetricsMode, up to 80 characters for each text answer and then the rest as
// a settings file. Each run therefore tests both setting answers and reading a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    TWizardAnswers answers;
    answers.TimerFlag = input.ConsumeBool();
    answers.FontBold = input.ConsumeBool();
    answers.MetricsMode = input.ConsumeIntegralInRange(0, 3);

    bool refused = false;
    for (TAnswerField field : kFields) {
        const std::string utf8 = input.ConsumeRandomLengthString(80);
        // Kept so a refusal can be shown to have left the answer as it was.
        const std::string before = TextAnswer(answers, field);
        const platform::TCp932Conversion converted = platform::Utf8ToCp932(utf8);
        // The conversion made above, apart from SetTextAnswer, is what a refusal is checked
        // against: refusing a convertible text is a failure.
        if (const auto refusal = SetTextAnswer(answers, field, utf8)) {
            refused = true;
            Check(refusal->field == field, "refusal names another answer");
            Check(!converted.ok(), "refused a convertible text");
            Check(TextAnswer(answers, field) == before, "a refused answer changed");
            // U+FFFD in a refusal stands for malformed input or for a U+FFFD actually typed. Any
            // other refused character must occur in the input and fail to convert on its own.
            if (refusal->character != U'\uFFFD') {
                Check(utf8.find(Utf8Of(refusal->character)) != std::string::npos, "refused character not in the text");
                Check(!platform::Utf8ToCp932(Utf8Of(refusal->character)).ok(), "refused character converts alone");
            } else {
                // Malformed UTF-8, or U+FFFD typed itself, which code page
                // 932 has no form for either.
                Check(!ValidUtf8(utf8) || utf8.find("\xEF\xBF\xBD") != std::string::npos,
                      "malformed input reported for valid UTF-8");
            }
            Check(!refusal->Message().empty(), "refusal without a message");
        } else {
            // An accepted answer must be stored as exactly the bytes the conversion gave.
            Check(converted.ok() && TextAnswer(answers, field) == converted.bytes,
                  "stored bytes differ from the conversion");
        }
    }
    const std::string file = input.ConsumeRemainingBytesAsString();
    // Any bytes at all, decoded from code page 932, must give valid UTF-8.
    Check(ValidUtf8(platform::Cp932ToUtf8(file)), "Cp932ToUtf8 gave invalid UTF-8");
    const TSettingsRead fromFile = ReadSettingsText(file);
    Check(!FindControlCharacter(fromFile.answers), "a value read that the file cannot be written with");
    // Writes the file's answers back out with a fixed time stamp and its kept parts, then reads
    // that text again. Answers and kept parts must both survive the round.
    const TSettingsRead again =
        ReadSettingsText(BuildSettingsText(fromFile.answers, {"R8/1/2", "3:04:05"}, fromFile.Kept));
    Check(again.file == TSettingsRead::TFile::Read, "Harimo's own text not read");
    Check(again.answers == fromFile.answers, "what was written from a file reads back otherwise");
    Check(again.Kept == fromFile.Kept, "what was kept of a file reads back otherwise");
    // The checks below need every text answer to have been accepted.
    if (refused) return 0;

    // A control character found in an answer must be one the file cannot carry: CR, LF, NUL or
    // 0x1A. It must also occur in the answer named, and no text is built then.
    if (const auto control = FindControlCharacter(answers)) {
        const char32_t c = control->character;
        Check(c == U'\r' || c == U'\n' || c == U'\0' || c == 0x1A, "refusal of a character the file can carry");
        Check(TextAnswer(answers, control->field).find(static_cast<char>(control->character)) != std::string::npos,
              "control character not in the answer");
        return 0;
    }
    // With none found, none of those four bytes may be left in any answer.
    for (TAnswerField field : kFields) {
        for (char c : TextAnswer(answers, field)) {
            Check(c != '\r' && c != '\n' && c != '\0' && c != '\x1a', "line or file end missed");
        }
    }

    const std::string text = BuildSettingsText(answers, {"2026/12/15", "9:05:07"});
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on CR LF; start ends past the last pair, so it equals the size only when the text
    // ends with CR LF and nothing follows.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    Check(start == text.size(), "text does not end with CR LF");
    Check(lines.size() == 53, "not 53 lines");
    for (const std::string& line : lines) {
        Check(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos, "stray CR or LF");
    }
    Check(lines[5] == "TimerInterval = " + answers.TimerInterval, "line 6");
    Check(lines[8] == (answers.TimerFlag ? "TimerFlag = True" : "TimerFlag = False"), "line 9");
    Check(lines[11] == "MainWindowSize = " + answers.MainWindowSize, "line 12");
    Check(lines[14] == "PressKey = \"" + answers.PressKey + "\"", "line 15");
    Check(lines[17] == "MediumFontSize = " + answers.MediumFontSize, "line 18");
    Check(lines[20] == "KeyCfgFile = \"" + answers.KeyCfgFile + "\"", "line 21");
    // Only 2 is written as 2; 0, 1 and 3 are all written as 1.
    Check(lines[23] == (answers.MetricsMode == 2 ? "MetricsMode = 2" : "MetricsMode = 1"), "line 24");
    Check(lines[29] == (answers.FontBold ? "FontBold = True" : "FontBold = False"), "line 30");

    // What Harimo wrote reads back as the answers it was written from.
    const TSettingsRead read = ReadSettingsText(text);
    TWizardAnswers written = answers;
    // The answers are compared with MetricsMode as it was written, since the read can only give
    // back 1 or 2.
    written.MetricsMode = answers.MetricsMode == 2 ? 2 : 1;
    Check(read.answers == written, "Harimo's own text read back as other answers");
    Check(read.Kept == TKeptSettings{}, "Harimo's own text read back with other kept parts");
    // Every setting in Harimo's own text must come back as read, with no default taken for it.
    for (const TSettingStatus status : read.status) Check(status == TSettingStatus::Read, "a setting not read back");
    return 0;
}
