#include "logic/settings_file.h"

#include "logic/error_messages.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

#include <array>
#include <cstdio>
#include <utility>

namespace harimo::logic {
namespace {

// Lines 34 to 53: the settings the wizard does not ask for, as commented
// samples with their standard values.
constexpr std::array<const char*, 20> kSamples = {
    "# その他の設定可能な値",
    "",
    "",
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
    "",
    "",
};

// The fixed lines with Japanese text, converted once; the program's own text
// always converts. BuildSettingsText puts them between the answers.
struct TFixedText {
    std::string title =
        platform::Cp932("######## 設定ファイル ###############################################################");
    std::string updated = platform::Cp932("#       更新日   ");  // then date, three blanks, time
    std::string timerIntervalComment = platform::Cp932("#スキャン間隔（0.1秒単位）");
    std::string timerFlagComment = platform::Cp932("#開始時にスキャンをオンにするかオフにするか");
    std::string windowSizeComment = platform::Cp932("#ウィンドウの縦の大きさ（0の場合画面の1/3）");
    std::string pressKeyComment = platform::Cp932("#どのキーを選択動作にするのか");
    std::string fontSizeComment = platform::Cp932("#標準のFontの大きさ （0の場合は自動計算）");
    std::string keyCfgComment = platform::Cp932("#キーボードのレイアウトを記述するファイル名");
    std::string metricsComment = platform::Cp932("#キーレイアウトの座標系(1:相対 2:絶対)");
    std::string colorComment = platform::Cp932("#キーボードのカラー属性を記述するファイル名");
    std::string boldComment = platform::Cp932("#文字を太く表示する");
    std::string samples;

    TFixedText() {
        for (const char* line : kSamples) samples += platform::Cp932(line) + "\r\n";
    }
};

const TFixedText& Fixed() {
    static const TFixedText text;
    return text;
}

const char* Boolean(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string FormatClockTime(int hour, int minute, int second, const platform::TTimeConventions& conventions) {
    int shownHour = hour;
    if (conventions.twelveHour) {
        shownHour = hour % 12;
        if (shownHour == 0) shownHour = 12;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, conventions.hourLeadingZero ? "%02d" : "%d", shownHour);
    std::string time = digits;
    std::snprintf(digits, sizeof digits, "%02d", minute);
    time += conventions.separator + digits;
    std::snprintf(digits, sizeof digits, "%02d", second);
    time += conventions.separator + digits;
    if (!conventions.twelveHour) return time;
    const std::string& designator = hour < 12 ? conventions.amDesignator : conventions.pmDesignator;
    if (designator.empty()) return time;
    return conventions.designatorFirst ? designator + " " + time : time + " " + designator;
}

TTimeStamp TimeStampOf(const platform::TClockReading& reading, const platform::TTimeConventions& conventions) {
    return {platform::Utf8ToCp932Lossy(reading.shortDate),
            platform::Utf8ToCp932Lossy(FormatClockTime(reading.hour, reading.minute, reading.second, conventions))};
}

std::string BuildSettingsText(const TWizardAnswers& answers, const TTimeStamp& now) {
    const TFixedText& fixed = Fixed();
    std::string text;
    text.reserve(2048);
    const auto line = [&text](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    line(fixed.title);
    line(fixed.updated + now.Date + "   " + now.Time);
    line("#################################################### Harimo #########################");
    line("");
    // Lines 5 to 31: each setting under its comment, an empty line after.
    using TSetting = std::string (*)(const TWizardAnswers&);
    const std::pair<const std::string&, TSetting> settings[] = {
        {fixed.timerIntervalComment, [](const TWizardAnswers& a) { return "TimerInterval = " + a.TimerInterval; }},
        {fixed.timerFlagComment,
         [](const TWizardAnswers& a) { return std::string("TimerFlag = ") + Boolean(a.TimerFlag); }},
        {fixed.windowSizeComment, [](const TWizardAnswers& a) { return "MainWindowSize = " + a.MainWindowSize; }},
        {fixed.pressKeyComment, [](const TWizardAnswers& a) { return "PressKey = \"" + a.PressKey + "\""; }},
        {fixed.fontSizeComment, [](const TWizardAnswers& a) { return "MediumFontSize = " + a.MediumFontSize; }},
        {fixed.keyCfgComment, [](const TWizardAnswers& a) { return "KeyCfgFile = \"" + a.KeyCfgFile + "\""; }},
        {fixed.metricsComment,
         [](const TWizardAnswers& a) {
             return std::string(a.MetricsMode == 2 ? "MetricsMode = 2" : "MetricsMode = 1");
         }},
        {fixed.colorComment, [](const TWizardAnswers&) { return std::string("ColorCfgFile=\"mivo_color.cfg\""); }},
        {fixed.boldComment, [](const TWizardAnswers& a) { return std::string("FontBold = ") + Boolean(a.FontBold); }},
    };
    for (const auto& [comment, setting] : settings) {
        line(comment);
        line(setting(answers));
        line("");
    }
    line("");
    line("");
    text += fixed.samples;
    return text;
}

std::string TSettingsWriteResult::Message() const {
    switch (Status) {
    case TStatus::Written: return {};
    case TStatus::Refused: return Refusal ? Refusal->Message() : std::string();
    case TStatus::Failed: return ErrorMessage(Error);
    case TStatus::NotBackedUp: return BackupFailureMessage(Folder, Backup);
    }
    return {};
}

TSettingsWriteResult WriteSettingsFile(const TWizardAnswers& answers, const std::string& folder) {
    TSettingsWriteResult result;
    if (auto refusal = FindControlCharacter(answers)) {
        result.Status = TSettingsWriteResult::TStatus::Refused;
        result.Refusal = refusal;
        return result;
    }
    const std::string locale = platform::UserTimeLocale();
    const TTimeStamp now = TimeStampOf(platform::ReadClock(locale), platform::TimeConventionsOf(locale));
    result.Folder = folder;
    const std::string path = folder + "/" + kSettingsFileName;
    // A file that cannot be replaced, or a folder that is not there, is told
    // as such, not as a backup that could not be made or was made for
    // nothing.
    result.Error = platform::CheckFolder(folder) == platform::kErrorSuccess ? platform::CheckReplaceable(path)
                                                                            : platform::kErrorPathNotFound;
    if (result.Error != platform::kErrorSuccess) {
        result.Status = TSettingsWriteResult::TStatus::Failed;
        return result;
    }
    const std::string name = kSettingsFileName;
    result.Backup = BackUp(folder, std::span(&name, 1));
    if (!result.Backup.Ok()) {
        result.Status = TSettingsWriteResult::TStatus::NotBackedUp;
        return result;
    }
    result.Error = platform::WriteFileReplacing(path, BuildSettingsText(answers, now));
    if (result.Error != platform::kErrorSuccess) result.Status = TSettingsWriteResult::TStatus::Failed;
    return result;
}

}  // namespace harimo::logic
