// The wizard window as data, shared by every front-end: the window's own
// properties and one row per control, with its page, kind, object name,
// geometry, caption, tab order, font, initial state and the controls it
// refers to. A front-end turns the rows into its toolkit's controls and
// binds them by name to TForm1's handlers; it repeats no caption,
// coordinate or tab order of its own.
#pragma once

#include "harimo_version.h"
#include "wizard_pages.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace harimo::form {

inline constexpr const char* kApplicationTitle = "Harimo";
inline constexpr const char* kWindowCaption = "Harimo Ver " HARIMO_VERSION;
inline constexpr int kClientWidth = 592;
inline constexpr int kClientHeight = 373;

// The window's font families, as the layout names them; each front-end
// maps them to the installed fonts of its system.
inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kGothic = "ＭＳ ゴシック";
inline constexpr int kWindowFontPixels = 12;

enum class TKind { Label, RadioButton, CheckBox, PushButton, Edit, UpDown, ComboBox };

struct TFontDef {
    const char* family = nullptr;  // nullptr: the window font
    int pixels = 0;
    bool bold = false;
};

enum TFlags : unsigned {
    kNoFlags = 0,
    kChecked = 1,   // radio button or check box checked at start
    kDisabled = 2,  // greyed at start
    // An edit or key list for what Mivo reads as numbers or key names: typed
    // as the keys give it, never through an input method, which would write
    // full-width digits (「１２」) that Mivo does not read.
    kNoInputMethod = 4,
};

struct TControlDef {
    TPage page;
    TKind kind;
    const char* name;
    int x, y, width, height;  // width 0: a label that sizes itself to its text
    const char* caption;      // the edit's initial text; the spinner's position in digits
    int tabOrder;             // -1: not a tab stop
    TFontDef font;
    unsigned flags;
    // The names below are resolved once every control exists, so the rows
    // may come in any order.
    const char* buddy = nullptr;           // a label: the control whose question it asks
    const char* accessibleName = nullptr;  // a control without a caption: what a screen reader says
    const char* spinnerEdit = nullptr;     // an up-down: the edit it is bound to
};

std::span<const TControlDef> FormControls();

// What a page is about, as a screen reader tells it when the page is shown:
// its heading (the page's first label) and its other labels that ask no
// control's question (those are read with their control), in table order.
struct TPageTexts {
    const TControlDef* heading = nullptr;
    std::vector<const TControlDef*> explanation;
};
TPageTexts PageTexts(std::span<const TControlDef> controls, TPage page);

// What is wrong with a control table: a name given twice, a reference to a
// control that is not there, on another page or of the wrong kind. A
// front-end refuses to build a window from a table with problems.
std::vector<std::string> ControlTableProblems(std::span<const TControlDef> controls);

// The 116 key names of ComboBox1, in list order.
std::span<const char* const> KeyNames();

// The spinners' range; each starts at the position its row gives.
inline constexpr int kUpDownMin = 0;
inline constexpr int kUpDownMax = 100;

// Where the shared decoration sits on every page.
struct TRect {
    int x, y, width, height;
};
inline constexpr TRect kBevelRect{16, 24, 113, 257};
inline constexpr TRect kImageRect{20, 28, 105, 249};

// The Back button, above the page container (tab order 1 after it).
inline constexpr const char* kBackCaption = "戻る";
inline constexpr TRect kBackRect{392, 327, 80, 25};

// The file-open dialog of TabSheet12.
inline constexpr const char* kOpenDialogFilterName = "キーボード設定ファイル";
inline constexpr const char* kOpenDialogPattern = "*.cfg";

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

}  // namespace harimo::form
