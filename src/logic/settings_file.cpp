/*
 * Builds the keyboard program's settings file as code page 932 text with CR LF line ends, and
 * writes it into a folder. WriteSettingsFile refuses answers that hold control characters, checks
 * the folder and the file, and backs up the old file. Only then does it write what
 * BuildSettingsText assembles from the answers, a time stamp and what TKeptSettings carries over.
 * The fixed Japanese lines are converted once into a shared static. TSettingsWriteResult records
 * the step that stopped the write and turns it into the error box text.
 */
#include "logic/settings_file.h"

#include "logic/error_messages.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "platform/utf8.h"

#include <array>
#include <cstdio>

namespace harimo::logic {
namespace {

// Lines 34 to 36: the heading of the samples.
constexpr std::array<const char*, 3> kSamplesHeading = {"# その他の設定可能な値", "", ""};
// Lines 37 to 51: the settings the wizard does not ask for, as commented
// samples with their standard values. Lines 52 and 53 are empty.
constexpr std::array<const char*, kSampleCount> kSamples = {
    "# TimerWait=8            \t  \t#グループ頭で余分に待機する時間（0.1秒単位）",
    "# TimerSameGroup=3                   \t#同じグループを何周するか",
    "# FrameWidth=2\t                   \t#キーのフレームの太さ",
    "# MaxCandidates=10                     \t#表示する候補の最大数",
    "# KillProcessWait=4                 \t#外部プロセスを終了させるときの待ち時間(100ミリ秒)",
    "# LogFile=\"LogFile.txt\"\t             \t#詳細ログを記録するファイル名",
    "# CounterFile=\"counter.txt\"\t\t#カウントを記録するファイル名",
    "# SettingFile=\"settings.txt\"\t\t#この設定ファイルの名前（現在は意味なし）",
    "# ProcessOnQuit=\"\"\t                  \t#終了時に実行するコマンド",
    "# KillOnQuit=\"\"\t                 \t#終了時に終了させるコマンド（ProcessOnQuitの前に実行)",
    "# LoggingMode=False\t               \t#詳細ログをとるかとらないか",
    "# MouseOnScan=True\t               \t#スキャン時にマウス入力を許可するか",
    "# CounterMode=False                     #カウントを記録するか",
    "# BeepMode=0                            #スキャンの移動をビープ音で知らせるか否かを指定",
    "# ForceMouseMove=0",
};

// The fixed lines with Japanese text, converted once; the program's own text
// always converts. BuildSettingsText puts them between the answers.
struct TFixedText {
    std::string title =
        platform::Cp932("######## 設定ファイル ###############################################################");
    std::string updated = platform::Cp932("#       更新日   ");  // then date, three blanks, time
    // The comment above each of kSettingLines, in its order.
    std::array<std::string, kSettingCount> comments = {
        platform::Cp932("#スキャン間隔（0.1秒単位）"),
        platform::Cp932("#開始時にスキャンをオンにするかオフにするか"),
        platform::Cp932("#ウィンドウの縦の大きさ（0の場合画面の1/3）"),
        platform::Cp932("#どのキーを選択動作にするのか"),
        platform::Cp932("#標準のFontの大きさ （0の場合は自動計算）"),
        platform::Cp932("#キーボードのレイアウトを記述するファイル名"),
        platform::Cp932("#キーレイアウトの座標系(1:相対 2:絶対)"),
        platform::Cp932("#キーボードのカラー属性を記述するファイル名"),
        platform::Cp932("#文字を太く表示する"),
    };
    // Filled by the constructor with a CR LF after each heading line, so BuildSettingsText appends
    // it whole rather than through line().
    std::string samplesHeading;
    std::array<std::string, kSampleCount> samples;

    TFixedText() {
        for (const char* line : kSamplesHeading) samplesHeading += platform::Cp932(line) + "\r\n";
        for (std::size_t i = 0; i < kSampleCount; ++i) samples[i] = platform::Cp932(kSamples[i]);
    }
};

// Built on the first call only; every later call returns the same object.
const TFixedText& Fixed() {
    static const TFixedText text;
    return text;
}

const char* Boolean(bool value) { return value ? "True" : "False"; }

// A setting's line as Harimo writes it: key, blank, equals sign, blank and
// the value as the answer holds it; the colour file, whose line Mivo's own
// sample has without blanks, as that.
std::string SettingText(const TSettingLine& setting, const TWizardAnswers& answers, const TKeptSettings& kept) {
    const std::string key = setting.key;
    // A setting with no answer field is taken as the colour file line, and its value comes from
    // `kept`, not from the answers.
    if (!setting.answer) return key + "=\"" + kept.colorCfgFile + "\"";
    switch (*setting.answer) {
    case TAnswerField::TimerFlag: return key + " = " + Boolean(answers.TimerFlag);
    case TAnswerField::FontBold: return key + " = " + Boolean(answers.FontBold);
    // Any value other than 2 is written as 1, so 0 or 3 both give "key = 1".
    case TAnswerField::MetricsMode: return key + (answers.MetricsMode == 2 ? " = 2" : " = 1");
    default: {
        const std::string& value = TextAnswer(answers, *setting.answer);
        return key + " = " + (setting.quoted ? "\"" + value + "\"" : value);
    }
    }
}

}  // namespace

std::string FormatClockTime(int hour, int minute, int second, const platform::TTimeConventions& conventions) {
    int shownHour = hour;
    if (conventions.twelveHour) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1; the designator below still comes from
        // the 24-hour value.
        shownHour = hour % 12;
        if (shownHour == 0) shownHour = 12;
    }
    // 32 bytes hold any int printed with %d or %02d, so these snprintf calls never cut the text
    // short.
    char digits[32];
    std::snprintf(digits, sizeof digits, conventions.hourLeadingZero ? "%02d" : "%d", shownHour);
    std::string time = digits;
    std::snprintf(digits, sizeof digits, "%02d", minute);
    time += conventions.separator + digits;
    std::snprintf(digits, sizeof digits, "%02d", second);
    time += conventions.separator + digits;
    // On a 24-hour clock hour 9, minute 5, second 7 gives "9:05:07", or "09:05:07" with
    // hourLeadingZero, when the separator is ":".
    if (!conventions.twelveHour) return time;
    const std::string& designator = hour < 12 ? conventions.amDesignator : conventions.pmDesignator;
    if (designator.empty()) return time;
    return conventions.designatorFirst ? designator + " " + time : time + " " + designator;
}

// Both parts go through the lossy conversion, because the date and the designators come from the
// locale rather than from the program's own text.
TTimeStamp TimeStampOf(const platform::TClockReading& reading, const platform::TTimeConventions& conventions) {
    return {platform::Utf8ToCp932Lossy(reading.shortDate),
            platform::Utf8ToCp932Lossy(FormatClockTime(reading.hour, reading.minute, reading.second, conventions))};
}

// Keys match regardless of ASCII case; the first match in kSettingLines order is returned, and
// nullptr when no key matches.
const TSettingLine* SettingLineOf(std::string_view key) {
    for (const TSettingLine& setting : kSettingLines) {
        if (platform::EqualIgnoringAsciiCase(setting.key, key)) return &setting;
    }
    return nullptr;
}

std::string_view SampleKey(std::size_t index) {
    // Skips "# " and stops before '=': in "# TimerWait=8" find gives 11, so the length is 9 and
    // the result is "TimerWait". An index of kSampleCount or more throws std::out_of_range.
    const std::string_view sample = kSamples.at(index);  // "# TimerWait=8 ..."
    return sample.substr(2, sample.find('=') - 2);
}

std::string BuildSettingsText(const TWizardAnswers& answers, const TTimeStamp& now, const TKeptSettings& kept) {
    const TFixedText& fixed = Fixed();
    std::string text;
    text.reserve(2048);
    const auto line = [&text](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    line(fixed.title);
    line(fixed.updated + now.date + "   " + now.time);
    line("#################################################### Harimo #########################");
    line("");
    // Lines 5 to 31: each setting under its comment, an empty line after.
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        line(fixed.comments[i]);
        line(SettingText(kSettingLines[i], answers, kept));
        line("");
    }
    // These two empty lines stand between the last setting's empty line and the samples heading.
    line("");
    line("");
    text += fixed.samplesHeading;
    // A sample slot takes the kept line when there is one, and the standard commented sample
    // otherwise.
    for (std::size_t i = 0; i < kSampleCount; ++i) line(kept.samples[i] ? *kept.samples[i] : fixed.samples[i]);
    // Extra kept lines follow the samples in vector order, before the two closing empty lines.
    for (const std::string& foreign : kept.foreign) line(foreign);
    line("");
    line("");
    return text;
}

std::string TSettingsWriteResult::Message() const {
    switch (status) {
    case TStatus::Written: return {};
    // A Refused status without a refusal gives an empty message.
    case TStatus::Refused: return refusal ? refusal->Message() : std::string();
    case TStatus::Failed: return ErrorMessage(error);
    case TStatus::NotBackedUp: return BackupFailureMessage(folder, kept);
    }
    return {};
}

TSettingsWriteResult WriteSettingsFile(const TWizardAnswers& answers, const std::string& folder,
                                       const TKeptSettings& kept) {
    TSettingsWriteResult result;
    // Refused answers stop the write before the clock or the file system is touched, and
    // result.folder stays empty.
    if (auto refusal = FindControlCharacter(answers)) {
        result.status = TSettingsWriteResult::TStatus::Refused;
        result.refusal = refusal;
        return result;
    }
    // The clock reading and its conventions come from the same locale string, so the date and the
    // time share one locale.
    const std::string locale = platform::UserTimeLocale();
    const TTimeStamp now = TimeStampOf(platform::ReadClock(locale), platform::TimeConventionsOf(locale));
    result.folder = folder;
    const std::string path = folder + "/" + kSettingsFileName;
    // A file that cannot be replaced, or a folder that is not there, is told
    // as such, not as a backup that could not be made or was made for
    // nothing.
    result.error = platform::CheckFolder(folder) == platform::kErrorSuccess ? platform::CheckReplaceable(path)
                                                                            : platform::kErrorPathNotFound;
    if (result.error != platform::kErrorSuccess) {
        result.status = TSettingsWriteResult::TStatus::Failed;
        return result;
    }
    // BackUp takes a span of names; this single local string makes a span of one.
    const std::string name = kSettingsFileName;
    result.kept = BackUp(folder, std::span(&name, 1));
    // Without a backup nothing is written. error is still success at this point, so Message takes
    // its text from the backup result.
    if (!result.kept.Ok()) {
        result.status = TSettingsWriteResult::TStatus::NotBackedUp;
        return result;
    }
    // The text is built only after every check has passed. A failed write leaves the backup made
    // above, because nothing here removes it.
    result.error = platform::WriteFileReplacing(path, BuildSettingsText(answers, now, kept));
    if (result.error != platform::kErrorSuccess) result.status = TSettingsWriteResult::TStatus::Failed;
    return result;
}

}  // namespace harimo::logic
