// The wizard window as data, shared by every front-end: the window's own
// properties and one row per control, with every fact about it - its page,
// kind, object name, geometry, caption or first text, tab order, font,
// initial state, the controls it refers to and the answer it feeds. A
// front-end turns the rows into its toolkit's controls, addresses each by
// its row and reports its events to the wizard's core by row; it repeats
// no caption, coordinate or tab order of its own.
#pragma once

#include "harimo_version.h"
#include "logic/wizard_answers.h"
#include "logic/wizard_pages.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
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
    // A label whose texts tell what happened where the focus did not move:
    // a screen reader is told each text it is given.
    kLive = 8,
};

// The answer a control feeds when a finishing action reads the window: an
// edit's or the key list's text, a check box's state, or - for a radio
// button - `value` when it is the one checked of its group.
struct TAnswerBinding {
    std::optional<logic::TAnswerField> field{};
    int value = 0;
};

// What a click on a control does: each names a handler of the wizard's
// core, which maps it there once (the definition knows no core).
enum class TAction {
    None,
    Forward,           // the forward button of a page: to the page after it
    Back,              // btnBack: to the page shown before
    InstallKeyboards,  // 決定 of the keyboard path
    WriteSettings,     // 決定 of the settings path
    ChooseLayoutFile,  // 開く: the file-open dialog for the layout file
    LearnSwitch,       // スイッチで指定: the next press names the switch's key
    TryReaction,       // スイッチで試す: the switch user's reaction timed; again, the test stops
    TakeSuggestion,    // 「N にする」: the interval the reaction test suggests into the edit
    GreyCaption,       // a check box: its caption greyed while it is unchecked
};

struct TControlDef {
    std::optional<logic::TPage> page;  // nothing: on the window, above the pages, shown with each
    TKind kind;
    const char* name;
    int x, y, width, height;     // width 0: a label that sizes itself to its text
    const char* caption = "";    // what a label, push button, radio button shows
    const char* text = nullptr;  // an edit's or the key list's first text
    int tabOrder = -1;           // -1: not a tab stop
    TFontDef font{};
    unsigned flags = kNoFlags;
    TAction click = TAction::None;         // what a click on it does
    const char* accessibleName = nullptr;  // a control without a caption: what a screen reader says
    TAnswerBinding answer{};               // what the control feeds
    // A label that shows the caption of the radio button checked for this
    // answer, as the confirmation page repeats the choices made.
    std::optional<logic::TAnswerField> shows{};
    // A label that tells why the setting of settings.txt with this key
    // (logic::kSettingLines) starts from its default, when it does.
    const char* tells = nullptr;

    // The rows it stands with, rows of the same table (TControlTable links
    // them when it builds the table): a label's buddy, the control whose
    // question it asks, and the other way round that control's label; an
    // up-down's edit, and the other way round that edit's up-down.
    const TControlDef* buddy = nullptr;
    const TControlDef* label = nullptr;
    const TControlDef* spinnerEdit = nullptr;
    const TControlDef* spinner = nullptr;
};

// A row as it is written: the controls it stands with by name, in any
// order, linked once every row exists.
struct TControlEntry {
    TControlDef row;
    const char* buddy = nullptr;        // a label: the control whose question it asks
    const char* spinnerEdit = nullptr;  // an up-down: the edit it steps
};

// The rows of a window, built from their entries and linked to each other,
// with what is wrong with them: a name given twice, a reference to a
// control that is not there, on another page or of the wrong kind, a field
// given to a kind of control that has no use for it. The rows never move
// while the table lives.
class TControlTable {
public:
    explicit TControlTable(std::span<const TControlEntry> entries);
    TControlTable(const TControlTable&) = delete;
    TControlTable& operator=(const TControlTable&) = delete;
    TControlTable(TControlTable&&) = default;

    std::span<const TControlDef> Rows() const { return rows_; }
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::vector<TControlDef> rows_;
    std::vector<std::string> problems_;
};

// The wizard window's rows as written, and built: a table with problems
// stops the program where it is built.
std::span<const TControlEntry> FormControlEntries();
std::span<const TControlDef> FormControls();

// The row of `table` named `name`, or nullptr.
const TControlDef* RowNamed(std::span<const TControlDef> table, std::string_view name);

// The index of `row` in `table`, by which a front-end keeps its widget.
// A row from elsewhere, or one of another kind than `kinds` (when given),
// is a fault of the program: it stops there, saying which.
std::size_t IndexOf(std::span<const TControlDef> table, const TControlDef& row,
                    std::initializer_list<TKind> kinds = {});

// Whether Tab stops at a control now: a focusable control with a tab order,
// and a radio button only while it is checked (Tab enters a radio group at
// its choice; the arrow keys move within it).
bool IsTabStop(const TControlDef& row, bool checked);
// The controls of `page` that Tab may stop at, in tab order, then those of
// the window itself (btnBack): the page's focus chain.
std::vector<const TControlDef*> TabChain(std::span<const TControlDef> table, logic::TPage page);

// What a screen reader calls a control without a caption: its row's name
// for it; an up-down is named as its edit is.
const char* AccessibleNameOf(const TControlDef& row);
// What a screen reader says after that name: a check box's caption, a
// label of its own, where it says something else (CheckBox2 is named by
// its question 「文字を太く表示する」 and described by 「太い／普通」);
// nullptr for any other control. Both windows tell the same.
const char* AccessibleDescriptionOf(const TControlDef& row);

// The edit of a spinner, given by the up-down or by the edit itself;
// nullptr for any other control.
const TControlDef* SpinnerEditOf(const TControlDef& row);

// An up-down's starting position: the number its edit starts with.
int StartPositionOf(const TControlDef& upDown);

// What a page is about, as a screen reader tells it when the page is shown:
// its heading (the page's first label) and its other labels that ask no
// control's question (those are read with their control) and are not live
// (those are told as they change), in table order.
struct TPageTexts {
    const TControlDef* heading = nullptr;
    std::vector<const TControlDef*> explanation;
};
TPageTexts PageTexts(std::span<const TControlDef> controls, logic::TPage page);

// What is wrong with linked rows: a link to a row of another table, on
// another page or of the wrong kind, a field given to a kind of control that
// has no use for it (TControlTable adds the names it could not link).
std::vector<std::string> ControlTableProblems(std::span<const TControlDef> controls);
// A window is never built from a table with problems: the program stops,
// naming them.
void RequireConsistent(std::span<const TControlDef> controls);

// The 116 key names of ComboBox1, in list order.
std::span<const char* const> KeyNames();
// Each of them with the key Windows gives that name (its virtual-key code,
// VK_...), in the same order.
struct TKeyName {
    const char* name;
    std::uint8_t virtualKey;
};
std::span<const TKeyName> KeyTable();

// The spinners' range; each starts at the number its edit starts with.
inline constexpr int kUpDownMin = 0;
inline constexpr int kUpDownMax = 100;

// Where the shared decoration sits on every page.
struct TRect {
    int x, y, width, height;
};
inline constexpr TRect kBevelRect{16, 24, 113, 257};
inline constexpr TRect kImageRect{20, 28, 105, 249};

// The file-open dialog of TabSheet12.
inline constexpr const char* kOpenDialogFilterName = "キーボード設定ファイル";
inline constexpr const char* kOpenDialogPattern = "*.cfg";

}  // namespace harimo::form
