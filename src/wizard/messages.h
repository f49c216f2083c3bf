// The texts Harimo says outside its window's rows: the command line's help
// and refusals, the boxes that find Mivo's folder before the window exists,
// what the switch button tells while it takes a key - with the names the
// spin buttons' arrows are read by. Each
// front-end shows them; none writes one of its own.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace harimo::wizard {

// A text of these with %1, %2, ... filled in, in one pass: a folder's name
// may hold a % of its own.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values);

// The command line, the same on every platform: harimo [MIVO_FOLDER].
inline constexpr const char* kCommandLineDescription =
    "Mivo設定ウィザード。MIVO_FOLDER（省略時は現在のフォルダー）のキーボードファイルをインストールし、"
    "settings.txt を書き込みます。";
inline constexpr const char* kHelpOptionText = "この説明を表示します。";
inline constexpr const char* kVersionOptionText = "バージョンを表示します。";
inline constexpr const char* kFolderArgumentText = "Mivoのフォルダー";
inline constexpr const char* kUsageHint = "（harimo --help で使い方を表示します）";
inline constexpr const char* kUnknownOptionText = "不明なオプションです: ";
inline constexpr const char* kTooManyFoldersText = "フォルダーは一つだけ指定できます: ";
inline constexpr const char* kNoSuchFolderText = "フォルダーが見つかりません: ";
inline constexpr const char* kNotAFolderText = "フォルダーではありません: ";
inline constexpr const char* kEmptyFolderNameText = "フォルダーの名前が空です";
inline constexpr const char* kOptionWithoutFolderText = "フォルダーが指定されていません: ";
inline constexpr const char* kPathTooLongArgumentText = "パスが長すぎて、このシステムでは扱えません: ";
// Putting back what Harimo replaced, without the wizard.
inline constexpr const char* kRestoreOption = "--restore";
inline constexpr const char* kListOption = "--list";
inline constexpr const char* kRestoreOptionText =
    "ウィザードを開かずに、Harimoが置き換える前のファイルをバックアップから元に戻します。";
inline constexpr const char* kRestoreNamedOptionText =
    "--restore --list が示す名前 NAME のバックアップから元に戻します。";
inline constexpr const char* kListOptionText = "（--restore と共に）バックアップを新しい順に一覧表示します。";
inline constexpr const char* kListWithoutRestoreText = "--list は --restore と共に指定してください";
inline constexpr const char* kListWithNamedRestoreText = "--list と --restore=NAME は同時に指定できません";
inline constexpr const char* kNotABackupNameText = "バックアップの名前ではありません: ";

// Windows: the option with which Harimo, started again as administrator,
// learns the VirtualStore of the user who started it.
inline constexpr const char* kVirtualStoreOption = "--virtual-store";
inline constexpr const char* kVirtualStoreOptionText =
    "起動したユーザーのVirtualStoreのフォルダー（管理者として起動し直すときにHarimoが付けます）";
inline constexpr const char* kNoVirtualStoreText = "VirtualStoreのフォルダーではありません: ";

// Asking for Mivo's folder when started outside one.
inline constexpr const char* kChooseFolderTitle = "Mivoのフォルダーを選んでください";
inline constexpr const char* kNotAMivoFolderText =
    "このフォルダーにはMivoのファイル（keys フォルダー、キーボードファイル、settings.txt）がありません。\n%1\n\n"
    "このフォルダーで設定を続けますか？";

// Several folders of Mivo's found: a box names each by where it lies (the
// chooser's side list would show only their names), with a button for
// each, then the choice of another folder and the end.
inline constexpr const char* kSeveralMivoInstruction = "Mivoのフォルダーが複数見つかりました";
inline constexpr const char* kSeveralMivoExplanation = "設定するMivoを選んでください。";
inline constexpr const char* kInWinePrefixText = "Wine（%1）の %2";
inline constexpr const char* kOnMediumText = "ドライブ「%1」の %2";
inline constexpr const char* kMediumItselfText = "ドライブ「%1」";

// A folder Harimo cannot create its files in, told before the first page:
// a warning box with the instruction, the folder, the reason and what the
// buttons offer.
inline constexpr const char* kCannotWriteInstruction = "Harimoはこのフォルダーに書き込めません";
inline constexpr const char* kNoRightToWriteText =
    "このフォルダーには新しいファイルを作れません（書き込む権限がないか、読み取り専用のドライブです）。";
inline constexpr const char* kPathTooLongText = "フォルダーのパスが長すぎて、ファイルを作れません。";
inline constexpr const char* kFolderGoneText = "このフォルダーが見つかりません。";
inline constexpr const char* kCannotWriteExplanation =
    "Mivoの設定とキーボードファイルはこのフォルダーに書き込まれるため、このままでは設定できません。";
enum class TFolderAction { RestartAsAdministrator, ChooseAnother, End };
struct TFolderActionDef {
    TFolderAction action;
    const char* caption;
};
inline constexpr std::array<TFolderActionDef, 3> kFolderActions = {{
    {TFolderAction::RestartAsAdministrator, "管理者として起動し直す"},
    {TFolderAction::ChooseAnother, "別のフォルダーを選ぶ"},
    {TFolderAction::End, "終了する"},
}};
inline constexpr const char* CaptionOf(TFolderAction action) {
    for (const TFolderActionDef& def : kFolderActions) {
        if (def.action == action) return def.caption;
    }
    return "";
}

// Putting a backup back (--restore): a question box with the backup's
// time as its instruction; below it the files it puts back, those it
// removes, made new by its run (a line only where there are any), and
// Mivo's folder; buttons to put it back, to go to the backup before it
// (named by its time) and to end.
inline constexpr const char* kRestoreInstruction = "%1 に作ったバックアップから元に戻しますか？";
inline constexpr const char* kRestoreFilesText = "次のファイルを元に戻します：%1";
inline constexpr const char* kRestoreRemovesText = "次のファイルを削除します：%1";
inline constexpr const char* kRestoreFolderText =
    "Mivoのフォルダー：%1\n\n今のファイルは、新しいバックアップに残します。";
inline constexpr const char* kRestoreChoice = "元に戻す";
inline constexpr const char* kOlderBackupChoice = "その前のバックアップ（%1）を見る";
inline constexpr const char* kEndChoice = "やめる";
// A backup that lacks a file its list names (%1: its time, %2: the files).
inline constexpr const char* kBackupIncompleteText =
    "%1 に作ったバックアップには、記録されている次のファイルがないため、元に戻せません：%2";
inline constexpr const char* kRestoredText = "元に戻しました。戻す前のファイルはバックアップ %1 に残しました。";
inline constexpr const char* kNotRestoredText = "次のファイルを元に戻せませんでした。";
inline constexpr const char* kNothingChangedText = "何も変更していません。";
inline constexpr const char* kRestoreUndoneText =
    "途中まで戻したファイルは、戻す前の状態に戻しました。何も変更していません。";
// %1: the backup with the files as they were before the put-back.
inline constexpr const char* kRestoreNotUndoneText =
    "次のファイルは、戻す前の状態にも戻せませんでした。「%1」の %2 から戻してください。";
inline constexpr const char* kNothingToRestoreText = "元に戻せるバックアップがありません: ";
inline constexpr const char* kNoSuchBackupText = "このバックアップはありません: %1（%2）";
// The wizard started where there is no display (DISPLAY, WAYLAND_DISPLAY).
inline constexpr const char* kNoDisplayText =
    "画面がないため、ウィザードを開けません。デスクトップから、または DISPLAY を設定して起動してください。";
inline constexpr const char* kNoDisplayToAskText =
    "画面がないため、元に戻すかどうかを確かめられません。何も変更していません。";
// --restore --list: a heading naming the folder, then one line per backup,
// newest first, with the files it removes, and a note on a backup that
// holds what the folder holds now (--restore passes it by).
inline constexpr const char* kBackupListHeading = "Mivoのフォルダー %1 のバックアップ（新しい順）:";
inline constexpr const char* kListRemovesText = "削除: %1";
inline constexpr const char* kListInPlaceText = "（今のファイルと同じ）";

// TabSheet9's switch button, in the label beside it: waiting for the press,
// a key the list has no name for (the key list keeps its text), the wait
// ended without a key (ten seconds, or the button again), the key taken
// (%1: its name).
inline constexpr const char* kSwitchWaitingText = "スイッチを押してください";
inline constexpr const char* kSwitchUnnamedText = "一覧にないキーです";
inline constexpr const char* kSwitchNoKeyText = "キーは変更していません";
inline constexpr const char* kSwitchTakenText = "%1 を指定しました";
// How the key taken pressed, in the label below (Label79): held %1 seconds
// (or a second and more), and when it auto-repeated or bounced, that Mivo
// may take it twice and the system's setting that filters it (Mivo's file
// has none).
inline constexpr const char* kSwitchHeldText = "押していた時間 %1 秒";
inline constexpr const char* kSwitchHeldLongText = "押していた時間 1 秒以上";
inline constexpr const char* kSwitchTwiceText = "スイッチが一度で二度入ることがあります";
#ifdef _WIN32
inline constexpr const char* kSwitchFilterText = "（「フィルター キー」で防げます）";
#else
inline constexpr const char* kSwitchFilterText = "（「バウンスキー」で防げます）";
#endif

// TabSheet6's reaction test, in its label: the test begun, each trial's end
// (%1: its number; %2: the reaction in seconds), and the result: the mean
// and the counts (%1 seconds; %2 timed, %3 early, %4 missed presses), then
// the suggestion (%1: the edit's number, %2: it in seconds) or why there is
// none. The take button's caption names the number (%1).
inline constexpr const char* kReactionStartText = "絵のキーボードの段が光ったら、すぐにスイッチを押してください";
inline constexpr const char* kReactionTrialText = "%1 回目 %2 秒";
inline constexpr const char* kReactionEarlyText = "%1 回目 早すぎ";
inline constexpr const char* kReactionMissedText = "%1 回目 見逃し";
inline constexpr const char* kReactionMeanText = "反応の平均 %1 秒（%2回、早すぎ %3回、見逃し %4回）。";
inline constexpr const char* kReactionNoneText = "反応を測れませんでした（早すぎ %1回、見逃し %2回）。";
inline constexpr const char* kReactionSuggestionText = "おすすめは %1（%2 秒）です。";
inline constexpr const char* kReactionTooManyMissedText =
    "見逃しが多いため、おすすめを出せません。スイッチの位置や押しやすさを確かめてください。";
inline constexpr const char* kReactionTooFewText = "押した回数が5回に満たないため、おすすめを出せません。";
inline constexpr const char* kReactionTakeCaption = "%1 にする";
inline constexpr const char* kReactionStopCaption = "やめる";

// Where the pages start from (start_from_file.h): the line of a keyboard
// page on the variant in use (%1: its caption), and the line of the last
// settings page on what the new file keeps of the one there.
inline constexpr const char* kInUseText = "今使っているのは %1 です";
inline constexpr const char* kKeptSettingsText =
    "ここで変更しない値は今のまま残ります。書き加えたコメントは残りません。";

// The arrows of a spinner, as a screen reader names them where the toolkit
// makes them buttons of their own.
inline constexpr const char* kSpinUpName = "増やす";
inline constexpr const char* kSpinDownName = "減らす";

}  // namespace harimo::wizard
