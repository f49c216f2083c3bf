#include "logic/settings_reader.h"

#include "logic/error_messages.h"
#include "logic/mivo_reads.h"
#include "platform/cp932.h"
#include "platform/file_facts.h"
#include "platform/folder_ops.h"
#include "platform/utf8.h"

#include <optional>
#include <vector>

namespace harimo::logic {
namespace {

// More than a one-line edit of either window holds (Qt's QLineEdit and
// Windows' edit both stop at 32767 characters): such a value could not come
// back from the page as it was.
constexpr std::size_t kLongestValue = 32767;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD, what no code page 932 character reads as

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The lines of the file without their ends: CR LF, LF or CR. A last line
// without an end is a line all the same.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Whether the text is UTF-8 with some character beyond ASCII: a file an
// editor saved in UTF-8. Japanese in code page 932 is hardly ever valid
// UTF-8 (most of its lead bytes are UTF-8's continuation bytes), and
// Harimo's own comments never are, so a file Harimo wrote is never taken
// for one.
bool IsUtf8Text(std::string_view text) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        if (!platform::DecodeUtf8(text.substr(i), length)) return false;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii;
}

// Whether a value can go into its control and come back from it as it is:
// code page 932 text (in a UTF-8 file, ASCII alone: what Mivo reads there
// as code page 932 is something else), no SUB, which the file cannot be
// written with again (FindControlCharacter), and no longer than an edit
// holds.
bool Holdable(std::string_view value, bool utf8) {
    if (value.size() > kLongestValue) return false;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1A || (utf8 && byte >= 0x80)) return false;
    }
    return utf8 || platform::Cp932ToUtf8(value).find(kReplacement) == std::string::npos;
}

// The lines are taken apart byte by byte: in code page 932 no byte of a
// double-byte character is a blank, "#", "=" or a double quote.
//
// "key = value" on a line: the key without the blanks around it, the value
// after the "=" less the one blank Harimo writes there. Nothing for a line
// that sets nothing: empty, a comment, text without "=" or without a key.
struct TAssignment {
    std::string_view key, value;
};
std::optional<TAssignment> AssignmentIn(std::string_view line) {
    std::string_view rest = line;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '#') return std::nullopt;
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = WithoutBlanks(rest.substr(0, equals));
    if (key.empty()) return std::nullopt;
    std::string_view value = rest.substr(equals + 1);
    if (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    return TAssignment{key, value};
}

// A value between double quotes without them (blanks after the closing one
// aside); nothing when the quote opened is never closed, or something
// follows it. A value without quotes is taken as it stands.
std::optional<std::string_view> Unquoted(std::string_view value) {
    if (value.empty() || value.front() != '"') return value;
    while (IsBlank(value.back())) value.remove_suffix(1);
    if (value.size() < 2 || value.back() != '"') return std::nullopt;
    return value.substr(1, value.size() - 2);
}

std::optional<bool> BooleanIn(std::string_view value) {
    value = WithoutBlanks(value);
    if (platform::EqualIgnoringAsciiCase(value, "True")) return true;
    if (platform::EqualIgnoringAsciiCase(value, "False")) return false;
    return std::nullopt;
}

// Takes the value of `setting` into `read`; false when it cannot be read
// back, and `read` keeps the default.
bool Take(const TSettingLine& setting, std::string_view written, bool utf8, TSettingsRead& read) {
    if (setting.answer == TAnswerField::TimerFlag || setting.answer == TAnswerField::FontBold) {
        const std::optional<bool> flag = BooleanIn(written);
        if (!flag) return false;
        (setting.answer == TAnswerField::TimerFlag ? read.answers.TimerFlag : read.answers.FontBold) = *flag;
        return true;
    }
    if (setting.answer == TAnswerField::MetricsMode) {
        const std::string_view mode = WithoutBlanks(written);
        if (mode != "1" && mode != "2") return false;
        read.answers.MetricsMode = mode == "2" ? 2 : 1;
        return true;
    }
    const std::optional<std::string_view> value = setting.quoted ? Unquoted(written) : written;
    if (!value || !Holdable(*value, utf8)) return false;
    (setting.answer ? TextAnswer(read.answers, *setting.answer) : read.Kept.colorCfgFile) = std::string(*value);
    return true;
}

// The sample of lines 37 to 51 with `key`, by its index.
std::optional<std::size_t> SampleOf(std::string_view key) {
    for (std::size_t i = 0; i < kSampleCount; ++i) {
        if (platform::EqualIgnoringAsciiCase(SampleKey(i), key)) return i;
    }
    return std::nullopt;
}

// The header's time stamp, line 2 as Harimo writes it ("#       更新日   "
// date, three blanks, time), shown as "date time".
std::string UpdatedIn(std::string_view line, bool utf8) {
    const std::string prefix = utf8 ? "#       更新日   " : platform::Cp932("#       更新日   ");
    constexpr std::size_t kLongest = 64;  // a date and a time; anything longer is no time stamp of Harimo's
    if (!line.starts_with(prefix) || line.size() - prefix.size() > kLongest) return {};
    std::string_view stamp = WithoutBlanks(line.substr(prefix.size()));
    std::string shown(stamp);
    if (const std::size_t gap = stamp.find("   "); gap != std::string_view::npos) {
        shown = std::string(stamp.substr(0, gap)) + " " + std::string(WithoutBlanks(stamp.substr(gap)));
    }
    if (!utf8) shown = platform::Cp932ToUtf8(shown);
    return shown.find(kReplacement) == std::string::npos ? shown : std::string();
}

TSettingsRead Unreadable(std::string why) {
    TSettingsRead read;
    read.file = TSettingsRead::TFile::Unreadable;
    read.problem = std::move(why);
    return read;
}

// Why the system refused the file, for the page's line.
std::string ReasonOf(platform::TErrorCode error) {
    switch (error) {
    case platform::kErrorAccessDenied: return "読み取りが許可されていません";
    case platform::kErrorSharingViolation:
    case 33: return "ほかのプログラムが使用中です";  // 33: ERROR_LOCK_VIOLATION
    case platform::kErrorFileTooLarge: return "1 MB を超えています";
    default: {
        std::string text = ErrorMessage(error);
        if (text.ends_with('.')) text.pop_back();
        return text;
    }
    }
}

}  // namespace

TSettingStatus TSettingsRead::StatusOf(std::string_view key) const {
    const TSettingLine* setting = SettingLineOf(key);
    return setting ? status[static_cast<std::size_t>(setting - kSettingLines)] : TSettingStatus::Absent;
}

std::string TSettingsRead::SourceText() const {
    switch (file) {
    case TFile::None: return {};
    case TFile::Unreadable: return "settings.txt を読み取れませんでした（" + problem + "）";
    case TFile::Read:
        return updated.empty() ? "今の settings.txt の値から始めます"
                               : "今の settings.txt（更新日 " + updated + "）の値から始めます";
    }
    return {};
}

std::string TSettingsRead::DefaultedText(std::string_view key) const {
    const TSettingLine* setting = SettingLineOf(key);
    if (file != TFile::Read || !setting) return {};
    switch (StatusOf(key)) {
    case TSettingStatus::Read: return {};
    case TSettingStatus::Absent: return std::string(setting->name) + "は settings.txt になかったため標準値にしました";
    case TSettingStatus::Unreadable: return std::string(setting->name) + "は読み取れなかったため標準値にしました";
    }
    return {};
}

TSettingsRead ReadSettingsText(std::string_view bytes) {
    // A NUL is in no text file: a file saved as UTF-16 has one in every
    // ASCII character, and none of its keys would be found.
    if (bytes.find('\0') != std::string_view::npos) return Unreadable("テキストファイルではありません");
    TSettingsRead read;
    read.file = TSettingsRead::TFile::Read;
    const bool bom = bytes.starts_with(kUtf8Bom);
    if (bom) bytes.remove_prefix(kUtf8Bom.size());
    const bool utf8 = bom || IsUtf8Text(bytes);
    // Given twice, a setting's last line counts.
    std::array<std::optional<std::string_view>, kSettingCount> written{};
    for (const std::string_view line : LinesOf(bytes)) {
        if (read.updated.empty()) read.updated = UpdatedIn(line, utf8);
        const std::optional<TAssignment> assignment = AssignmentIn(line);
        if (!assignment) continue;
        if (const TSettingLine* setting = SettingLineOf(assignment->key)) {
            written[static_cast<std::size_t>(setting - kSettingLines)] = assignment->value;
        } else if (const std::optional<std::size_t> sample = SampleOf(assignment->key)) {
            read.Kept.samples[*sample] = std::string(line);
        } else {
            read.Kept.foreign.emplace_back(line);
        }
    }
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        if (!written[i]) continue;
        read.status[i] =
            Take(kSettingLines[i], *written[i], utf8, read) ? TSettingStatus::Read : TSettingStatus::Unreadable;
    }
    return read;
}

TSettingsRead ReadSettingsFile(const std::string& folder) {
    const std::string path = FileMivoReads(folder + "/" + kSettingsFileName);
    const platform::TPathFacts facts = platform::FactsOf(path);
    switch (facts.kind) {
    case platform::TPathKind::Nothing:
        if (facts.error == platform::kErrorFileNotFound) return {};
        return Unreadable(ReasonOf(facts.error));
    case platform::TPathKind::Folder: return Unreadable("フォルダーです");
    case platform::TPathKind::Other: return Unreadable("ファイルではありません");
    case platform::TPathKind::File: break;
    }
    if (facts.size > kLargestSettingsFile) return Unreadable(ReasonOf(platform::kErrorFileTooLarge));
    std::string bytes;
    const platform::TErrorCode error = platform::ReadWholeFile(path, bytes, kLargestSettingsFile);
    if (error == platform::kErrorFileNotFound) return {};  // gone since
    if (error != platform::kErrorSuccess) return Unreadable(ReasonOf(error));
    return ReadSettingsText(bytes);
}

}  // namespace harimo::logic
