/*
 * Defines the wizard window's controls as one constant table and checks it before any window is
 * built from it. Small constexpr helpers turn each row's place, caption, font, flags, tab order,
 * answer binding and action into a TControlDef. TControlTable copies those rows, then turns the
 * names in buddy and spinnerEdit into pointers and collects every problem it finds. FormControls
 * builds that table once and stops the program if it has problems. The lookups below it (tab
 * chain, page texts, accessible names, up-down start) all read the linked rows, and the key list
 * pairs each key name with its virtual-key code.
 */
#include "form/form1_definition.h"

#include "logic/backup.h"
#include "logic/settings_file.h"
#include "platform/fatal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string_view>
#include <utility>

namespace harimo::form {
namespace {

using enum logic::TPage;
using logic::TAnswerField;
using logic::TKeyboardSetChoice;
using logic::TPage;

// A value-initialized font definition, which the helpers use when a row names no font of its own.
constexpr TFontDef kWindowFont{};

// Texts joined into one at compile time, as a caption takes them.
template <std::size_t... N> constexpr auto Joined(const char (&... parts)[N]) {
    // Each part's N counts its terminating NUL, so one is dropped per part and one is added back;
    // Joined("ab", "c") gives 3 + 2 - 2 + 1 = 4 chars, "abc" and a NUL.
    std::array<char, (N + ...) - sizeof...(N) + 1> text{};
    std::size_t at = 0;
    // Each part is viewed without its NUL (N - 1 chars), so the parts are copied end to end.
    for (const std::string_view part : {std::string_view(parts, N - 1)...}) {
        // At most the sum of N - 1 chars are written, so the last element keeps the zero of the
        // value-initialized array and data() is a C string.
        for (const char c : part) text[at++] = c;
    }
    return text;
}

// Under the texts of both pages that replace files: where the files they
// replace are kept, in the folder of backups by its one name.
constexpr auto kKeptFilesText =
    Joined("置き換える前のファイルは「", logic::kBackupFolderName, "」フォルダーに残ります。");
// Called with two arguments, bold stays false.
constexpr TFontDef Font(const char* family, int pixels, bool bold = false) { return {family, pixels, bold}; }
// Without a value the binding feeds 0, which is how edits, key lists and check boxes bind their
// field.
constexpr TAnswerBinding Feeds(TAnswerField field, int value = 0) { return {field, value}; }
// The keyboard choice is stored as its underlying int, so one binding type serves both plain
// values and choices.
constexpr TAnswerBinding Feeds(TAnswerField field, TKeyboardSetChoice choice) {
    return {field, static_cast<int>(choice)};
}

// A control of `kind` at its place; the helpers below give each kind the
// rest of what its rows say.
constexpr TControlDef Placed(std::optional<TPage> page, TKind kind, const char* name, int x, int y, int w, int h,
                             int tab = -1) {
    // Fields not named here keep their defaults; tab stays -1 unless given, and IsTabStop takes a
    // negative tab order as no tab stop.
    return {.page = page, .kind = kind, .name = name, .x = x, .y = y, .width = w, .height = h, .tabOrder = tab};
}

// Labels are placed with width and height 0, which the window builders read as sized to their
// text.
constexpr TControlEntry Label(TPage page, const char* name, int x, int y, const char* caption,
                              TFontDef font = kWindowFont, unsigned flags = kNoFlags, const char* buddy = nullptr) {
    // A label never gets a tab order, so it can never be a tab stop.
    TControlDef row = Placed(page, TKind::Label, name, x, y, 0, 0);
    row.caption = caption;
    row.font = font;
    row.flags = flags;
    // The buddy is kept on the entry by name; TControlTable links it to its row only once every
    // row is in place.
    return {row, buddy};
}
// A label, empty at first, that tells why the setting `key` of settings.txt
// starts from its default when it does.
constexpr TControlEntry Tells(TPage page, const char* name, int x, int y, const char* key) {
    // The caption starts empty; ControlTableProblems checks that `key` is a setting line that
    // settings.txt knows.
    TControlEntry entry = Label(page, name, x, y, "");
    entry.row.tells = key;
    return entry;
}
// A label of the confirmation page: the caption of the choice made.
constexpr TControlEntry Shows(TPage page, const char* name, int x, int y, const char* placeholder,
                              TAnswerField choice) {
    // The placeholder caption stands until the label is given the caption of the choice bound to
    // `choice`.
    TControlEntry entry = Label(page, name, x, y, placeholder);
    entry.row.shows = choice;
    return entry;
}
// The binding says which answer field this button sets and with what value when it is chosen.
constexpr TControlEntry Radio(TPage page, const char* name, int x, int y, int w, int h, const char* caption, int tab,
                              TAnswerBinding answer, unsigned flags = kNoFlags, TFontDef font = kWindowFont) {
    TControlDef row = Placed(page, TKind::RadioButton, name, x, y, w, h, tab);
    row.caption = caption;
    row.font = font;
    row.flags = flags;
    row.answer = answer;
    return {row};
}
// A radio button of a keyboard page: one choice of its keyboard.
constexpr TControlEntry Choice(TPage page, const char* name, int y, int w, const char* caption, int tab,
                               TAnswerField keyboard, TKeyboardSetChoice choice, unsigned flags = kNoFlags) {
    // Every keyboard choice stands at x 152 and is 17 pixels high; only its row, width and caption
    // differ.
    return Radio(page, name, 152, y, w, 17, caption, tab, Feeds(keyboard, choice), flags);
}
constexpr TControlEntry Button(std::optional<TPage> page, const char* name, int x, int y, int w, int h,
                               const char* caption, int tab, TAction click, unsigned flags = kNoFlags) {
    // No font is set, so a push button keeps the default font.
    TControlDef row = Placed(page, TKind::PushButton, name, x, y, w, h, tab);
    row.caption = caption;
    row.flags = flags;
    row.click = click;
    return {row};
}
// A page's button at its foot, in the place of "次へ": forward, or the
// finishing action of its path.
constexpr TControlEntry Forward(TPage page, const char* name, int tab = 0, const char* caption = "次へ",
                                TAction click = TAction::Forward) {
    // The same place and size for each page's forward button, so its position does not move from
    // page to page.
    return Button(page, name, 480, 320, 80, 25, caption, tab, click);
}
constexpr TControlEntry Heading(TPage page, const char* name, const char* caption = "Mivo動作環境設定") {
    // Every heading stands at 144,24 in a 24-pixel font.
    return Label(page, name, 144, 24, caption, Font(kPGothic, 24));
}
// An edit or the key list: its first text, what a screen reader calls it
// and the answer it feeds.
constexpr TControlEntry Typed(TPage page, TKind kind, const char* name, int x, int y, int w, int h, const char* text,
                              int tab, TFontDef font, const char* accessibleName, TAnswerField answer, unsigned flags) {
    // Shared by edits and the key list; the answer binding uses the field alone, with value 0.
    TControlDef row = Placed(page, kind, name, x, y, w, h, tab);
    row.text = text;
    row.font = font;
    row.flags = flags;
    row.accessibleName = accessibleName;
    row.answer = Feeds(answer);
    return {row};
}
constexpr TControlEntry Edit(TPage page, const char* name, int x, int y, int w, int h, const char* text, int tab,
                             TFontDef font, const char* accessibleName, TAnswerField answer,
                             unsigned flags = kNoFlags) {
    // Edits take a font of their own, unlike the key list.
    return Typed(page, TKind::Edit, name, x, y, w, h, text, tab, font, accessibleName, answer, flags);
}
constexpr TControlEntry Combo(TPage page, const char* name, int x, int y, int w, int h, const char* text, int tab,
                              const char* accessibleName, TAnswerField answer, unsigned flags = kNoFlags) {
    // The key list always uses the window font.
    return Typed(page, TKind::ComboBox, name, x, y, w, h, text, tab, kWindowFont, accessibleName, answer, flags);
}
constexpr TControlEntry UpDown(TPage page, const char* name, int x, int y, int h, int tab, const char* edit) {
    // An up-down is always 20 wide; its entry names its edit, which is linked later as the
    // spinnerEdit, with no buddy.
    return {Placed(page, TKind::UpDown, name, x, y, 20, h, tab), nullptr, edit};
}
// A check box without a caption of its own: the label whose buddy it is
// shows its caption, greyed while it is unchecked.
constexpr TControlEntry Check(TPage page, const char* name, int x, int y, int tab, const char* accessibleName,
                              TAnswerField answer) {
    // A 17 by 17 box with no caption; the label naming it as buddy carries the caption.
    TControlDef row = Placed(page, TKind::CheckBox, name, x, y, 17, 17, tab);
    row.accessibleName = accessibleName;
    row.answer = Feeds(answer);
    // ControlTableProblems accepts GreyCaption only on a check box.
    row.click = TAction::GreyCaption;
    return {row};
}

using enum TKeyboardSetChoice;
// Short names for the two answer fields the keyboard pages feed.
constexpr TAnswerField kHiragana = TAnswerField::HiraganaSet, kLetter = TAnswerField::LetterSet;

// Row order matters: PageTexts takes a page's first plain label as its heading, TabChain keeps
// table order among equal tab orders, and IndexOf returns positions in this order.
constexpr TControlEntry kControls[] = {
    // The window itself: the Back button, above the page container, on
    // every page (tab order 1, after the page container).
    Button(std::nullopt, "btnBack", 392, 327, 80, 25, "戻る", 1, TAction::Back, kDisabled),

    // TabSheet1: the choice of path.
    Label(TabSheet1, "Label5", 144, 24, "Harimo（Mivo設定Wizard）", Font(kPGothic, 27)),
    Radio(TabSheet1, "RadioButton1", 144, 64, 249, 41, "標準キーボードセレクト", 0,
          Feeds(TAnswerField::KeyboardPath, 1), kChecked, Font(kGothic, 19)),
    Label(TabSheet1, "Label6", 176, 106, "標準で用意されているキーボードの種類を選択します。"),
    Radio(TabSheet1, "RadioButton2", 144, 144, 273, 25, "動作環境設定", 1, Feeds(TAnswerField::KeyboardPath, 0),
          kNoFlags, Font(kPGothic, 19)),
    Label(TabSheet1, "Label19", 184, 176, "Mivoの持っている機能のオプションを設定し、スキャンのスピードや"),
    Label(TabSheet1, "Label20", 184, 192, "キーボード画面の大きさなどを変更することが出来ます。"),
    Button(TabSheet1, "BtnNext1", 480, 321, 80, 25, "次へ", 2, TAction::Forward),

    // TabSheet2: the hiragana keyboard.
    Heading(TabSheet2, "Label1", "キーボード選択"),
    Label(TabSheet2, "Label2", 152, 72, "ひらがなキーボードのタイプを選択してください"),
    Choice(TabSheet2, "RadioButton3", 104, 113, "標準", 1, kHiragana, ksType1, kChecked),
    Choice(TabSheet2, "RadioButton4", 136, 297, "数字キーボード追加（改行キーが小さくなる。）", 2, kHiragana, ksType2),
    Choice(TabSheet2, "RadioButton5", 168, 241, "５０音が右から表示＆スキャン", 3, kHiragana, ksType3),
    Choice(TabSheet2, "RadioButton6", 200, 257, "タイプ2と3両方カスタマイズ", 4, kHiragana, ksType4),
    Choice(TabSheet2, "RadioButton7", 232, 113, "選択しない", 5, kHiragana, ksNone),
    // Names the variant in use, when one is (the core's TStartFromFile).
    Label(TabSheet2, "Label65", 152, 272, ""),
    Forward(TabSheet2, "Button1"),

    // TabSheet3: the letter keyboards.
    Heading(TabSheet3, "Label3", "キーボード選択"),
    Label(TabSheet3, "Label4", 152, 72, "英文字キーボードタイプの選択"),
    Choice(TabSheet3, "RadioButton8", 104, 113, "標準（ＪＩＳ規格）", 0, kLetter, ksType1, kChecked),
    Choice(TabSheet3, "RadioButton9", 136, 113, "ＡＢＣ順", 1, kLetter, ksType2),
    Choice(TabSheet3, "RadioButton10", 168, 209, "標準（ＪＩＳ規格、右からスキャン）", 2, kLetter, ksType3),
    Choice(TabSheet3, "RadioButton11", 200, 209, "ＡＢＣ順（右からスキャン）", 3, kLetter, ksType4),
    Choice(TabSheet3, "RadioButton12", 232, 113, "選択しない", 4, kLetter, ksNone),
    Label(TabSheet3, "Label66", 152, 272, ""),
    Forward(TabSheet3, "Button2", 5),

    // TabSheet4: confirmation of both choices.
    Heading(TabSheet4, "Label27", "キーボード選択"),
    Label(TabSheet4, "Label7", 152, 80, "ひらがなキーボード", Font(kPGothic, 15, true)),
    Shows(TabSheet4, "Label9", 160, 112, "Label9", kHiragana),
    Label(TabSheet4, "Label8", 152, 144, "英文字キーボード", Font(kPGothic, 15, true)),
    Shows(TabSheet4, "Label10", 160, 176, "Label10", kLetter),
    Label(TabSheet4, "Label11", 160, 224, "以上の設定でよろしいですか？"),
    Label(TabSheet4, "Label12", 160, 240, "よろしければ決定ボタンを押してください"),
    Label(TabSheet4, "Label63", 160, 272, kKeptFilesText.data()),
    Forward(TabSheet4, "Button3", 0, "決定", TAction::InstallKeyboards),

    // TabSheet5: introduction to the environment settings.
    Heading(TabSheet5, "Label13"),
    Label(TabSheet5, "Label14", 152, 72, "Mivoの設定ファイルを編集します。"),
    Label(TabSheet5, "Label22", 152, 88, "ここではよく使用される値だけを編集します。"),
    Label(TabSheet5, "Label23", 152, 104, "このウィザードで変更できない値については"),
    Label(TabSheet5, "Label24", 152, 120, "'settings.txt'を直接編集してください。"),
    Label(TabSheet5, "Label16", 152, 160, "それぞれの値の変更の必要がない場合はそのまま次へを押してください。"),
    // Where the values start from: settings.txt, or why it could not be
    // read; then the one setting no page asks for, when it kept its default.
    Label(TabSheet5, "Label67", 152, 192, ""),
    Tells(TabSheet5, "Label68", 152, 208, "ColorCfgFile"),
    Forward(TabSheet5, "Button4"),

    // TabSheet6: scan interval.
    Heading(TabSheet6, "Label28"),
    Label(TabSheet6, "Label15", 152, 72, "スキャンの移動スピードを指定します", kWindowFont, kNoFlags, "Edit1"),
    Label(TabSheet6, "Label17", 152, 88, "（０．１秒単位で指定できます）"),
    Edit(TabSheet6, "Edit1", 152, 128, 80, 24, "6", 0, Font(kPGothic, 16), "スキャンの移動スピード（0.1秒単位）",
         TAnswerField::TimerInterval, kNoInputMethod),
    UpDown(TabSheet6, "UpDown1", 232, 128, 24, 1, "Edit1"),
    Label(TabSheet6, "Label36", 264, 134, "標準値は6です"),
    Label(TabSheet6, "Label37", 152, 168, "1が0.1秒に相当します。必ず整数で指定してください。"),
    Tells(TabSheet6, "Label69", 152, 200, "TimerInterval"),
    Forward(TabSheet6, "Button5", 2),
    // The switch user's own presses suggest the interval (the core's
    // TReactionTest): Button15 starts and stops the test, Label78 tells each
    // trial and the result, Button16 puts the number suggested into Edit1.
    Button(TabSheet6, "Button15", 152, 224, 97, 25, "スイッチで試す", 3, TAction::TryReaction),
    Button(TabSheet6, "Button16", 256, 224, 97, 25, "おすすめにする", 4, TAction::TakeSuggestion, kDisabled),
    Label(TabSheet6, "Label78", 152, 256, "", kWindowFont, kLive),

    // TabSheet7: scanning on at start.
    Heading(TabSheet7, "Label29"),
    Label(TabSheet7, "Label38", 152, 88, "Mivoを立ち上げたときからすぐにスキャンモードで"),
    Label(TabSheet7, "Label39", 152, 104, "動作するかどうかを指定します。"),
    Check(TabSheet7, "CheckBox1", 152, 144, 1, "Mivo起動時にスキャンで動作 する", TAnswerField::TimerFlag),
    Label(TabSheet7, "Label57", 170, 146, "Mivo起動時にスキャンで動作 する", Font(kPGothic, 13), kDisabled,
          "CheckBox1"),
    Tells(TabSheet7, "Label70", 152, 184, "TimerFlag"),
    Forward(TabSheet7, "Button6"),

    // TabSheet8: window height.
    Heading(TabSheet8, "Label30"),
    Label(TabSheet8, "Label21", 152, 80, "ウィンドウの縦の高さを指定", kWindowFont, kNoFlags, "Edit2"),
    Edit(TabSheet8, "Edit2", 152, 112, 80, 24, "0", 1, Font(kPGothic, 16), "ウィンドウの縦の高さ（ドット）",
         TAnswerField::MainWindowSize, kNoInputMethod),
    UpDown(TabSheet8, "UpDown2", 232, 112, 24, 2, "Edit2"),
    Label(TabSheet8, "Label40", 152, 152, "Mivo画面の縦方向の高さをドット単位で指定します。"),
    Label(TabSheet8, "Label41", 152, 168, "０を指定すると自動的に画面サイズの1/3に調整します。"),
    Tells(TabSheet8, "Label71", 152, 200, "MainWindowSize"),
    Forward(TabSheet8, "Button7"),

    // TabSheet9: switch key.
    Heading(TabSheet9, "Label31"),
    Label(TabSheet9, "Label25", 144, 80, "キーの選択", kWindowFont, kNoFlags, "ComboBox1"),
    Combo(TabSheet9, "ComboBox1", 144, 104, 145, 20, "NonConvert", 1, "キーの選択", TAnswerField::PressKey,
          kNoInputMethod),
    // Takes the key from a press of the switch; Label64 tells what it waits
    // for and what it took.
    Button(TabSheet9, "Button14", 296, 102, 97, 25, "スイッチで指定", 2, TAction::LearnSwitch),
    Label(TabSheet9, "Label64", 400, 108, "", kWindowFont, kLive),
    Label(TabSheet9, "Label42", 144, 136, "スキャンモードの時、キーボード（実際のキーボード）の"),
    Label(TabSheet9, "Label43", 144, 152, "特定のキーからの入力でスイッチ入力を代用できます。"),
    Label(TabSheet9, "Label44", 144, 168, "その代用キーの割り当てを指定します。"),
    Label(TabSheet9, "Label48", 144, 200, "標準値　NonConvert"),
    Label(TabSheet9, "Label46", 144, 232, "例　："),
    Label(TabSheet9, "Label45", 176, 232, "マウスの左クリック　　Lｂutton"),
    Label(TabSheet9, "Label47", 176, 248, "スペースキー　　　　　 Space"),
    Tells(TabSheet9, "Label72", 144, 280, "PressKey"),
    // How the key the switch button took pressed: held how long, repeated or
    // bounced (the core's TSwitchWait).
    Label(TabSheet9, "Label79", 144, 296, "", kWindowFont, kLive),
    Forward(TabSheet9, "Button8"),

    // TabSheet11: font size.
    Heading(TabSheet11, "Label33"),
    Label(TabSheet11, "Label51", 152, 80, "フォントサイズ", kWindowFont, kNoFlags, "Edit3"),
    Edit(TabSheet11, "Edit3", 152, 104, 80, 20, "0", 1, kWindowFont, "フォントサイズ", TAnswerField::MediumFontSize,
         kNoInputMethod),
    UpDown(TabSheet11, "UpDown3", 232, 104, 20, 2, "Edit3"),
    Label(TabSheet11, "Label52", 152, 184, "ソフトキーの刻印文字や予測ウィンドウの候補文字のサイズを"),
    Label(TabSheet11, "Label53", 152, 200, "フォントサイズで指定します。"),
    Label(TabSheet11, "Label54", 152, 216, "標準値（０）では画面サイズに応じて自動的に計算されます。"),
    Tells(TabSheet11, "Label73", 152, 248, "MediumFontSize"),
    Forward(TabSheet11, "Button11"),

    // TabSheet10: bold characters.
    Heading(TabSheet10, "Label49"),
    Label(TabSheet10, "Label50", 144, 80, "文字を太く表示する"),
    Check(TabSheet10, "CheckBox2", 144, 112, 1, "文字を太く表示する", TAnswerField::FontBold),
    Label(TabSheet10, "Label58", 168, 115, "太い／普通", kWindowFont, kDisabled, "CheckBox2"),
    Tells(TabSheet10, "Label74", 144, 152, "FontBold"),
    Forward(TabSheet10, "Button9"),

    // TabSheet12: keyboard layout file and coordinate system.
    Heading(TabSheet12, "Label34"),
    Label(TabSheet12, "Label55", 144, 80, "キーボードファイル名を指定します。", kWindowFont, kNoFlags, "Edit4"),
    Edit(TabSheet12, "Edit4", 144, 120, 121, 24, "ひらがな.cfg", 1, Font(kPGothic, 16), "キーボードファイル名",
         TAnswerField::KeyCfgFile),
    Button(TabSheet12, "Button13", 264, 120, 75, 25, "開く", 2, TAction::ChooseLayoutFile),
    Tells(TabSheet12, "Label75", 144, 152, "KeyCfgFile"),
    Label(TabSheet12, "Label56", 144, 176, "キーボードの座標指定"),
    Radio(TabSheet12, "RadioButton14", 144, 200, 169, 17, "絶対系　　　完成版など", 4,
          Feeds(TAnswerField::MetricsMode, 2), kChecked),
    Radio(TabSheet12, "RadioButton13", 144, 224, 217, 17, "相対系　　　α版、β版など", 3,
          Feeds(TAnswerField::MetricsMode, 1)),
    Tells(TabSheet12, "Label76", 144, 256, "MetricsMode"),
    Forward(TabSheet12, "Button12"),

    // TabSheet13: final confirmation.
    Heading(TabSheet13, "Label35"),
    Label(TabSheet13, "Label59", 144, 80, "以上でMivoの環境セッティングは終了です。"),
    Label(TabSheet13, "Label60", 144, 96, "よろしければ「決定」を押してください。"),
    Label(TabSheet13, "Label61", 144, 136, "設定ファイルを上書きしますので、以前の設定を残す時は、"),
    Label(TabSheet13, "Label32", 144, 152, "「決定」を押す前に\"settings.txt\"のコピーを作成してください。"),
    Label(TabSheet13, "Label62", 144, 184, kKeptFilesText.data()),
    // What the new file keeps of the one there, when there is one.
    Label(TabSheet13, "Label77", 144, 200, ""),
    Forward(TabSheet13, "Button10", 0, "決定", TAction::WriteSettings),
};

// The key list: each name with the key Windows calls by it (its virtual-key
// code), in the list's order.
// clang-format off
constexpr TKeyName kKeys[] = {
    {"Lbutton", 0x01}, {"Rbutton", 0x02}, {"Break", 0x03}, {"Mbutton", 0x04}, {"Back", 0x08}, {"Tab", 0x09},
    {"Clear", 0x0C}, {"Enter", 0x0D}, {"Shift", 0x10}, {"Ctrl", 0x11}, {"Alt", 0x12}, {"Pause", 0x13},
    {"CapsLock", 0x14}, {"Kana", 0x15}, {"Esc", 0x1B}, {"Convert", 0x1C}, {"NonConvert", 0x1D}, {"Accept", 0x1E},
    {"ModeChange", 0x1F}, {"Space", 0x20}, {"PageUp", 0x21}, {"PageDown", 0x22}, {"End", 0x23}, {"Home", 0x24},
    {"Left", 0x25}, {"Up", 0x26}, {"Right", 0x27}, {"Down", 0x28}, {"Select", 0x29}, {"Print", 0x2A},
    {"Execute", 0x2B}, {"PrintScreen", 0x2C}, {"Ins", 0x2D}, {"Del", 0x2E}, {"Help", 0x2F}, {"Lwindows", 0x5B},
    {"Rwindows", 0x5C}, {"Apps", 0x5D}, {"Num0", 0x60}, {"Num1", 0x61}, {"Num2", 0x62}, {"Num3", 0x63},
    {"Num4", 0x64}, {"Num5", 0x65}, {"Num6", 0x66}, {"Num7", 0x67}, {"Num8", 0x68}, {"Num9", 0x69},
    {"Multiply", 0x6A}, {"Plus", 0x6B}, {"Separator", 0x6C}, {"Minus", 0x6D}, {"Decimal", 0x6E}, {"Divide", 0x6F},
    {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72}, {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75}, {"F7", 0x76}, {"F8", 0x77},
    {"F9", 0x78}, {"F10", 0x79}, {"F11", 0x7A}, {"F12", 0x7B}, {"F13", 0x7C}, {"F14", 0x7D}, {"F15", 0x7E},
    {"F16", 0x7F}, {"F17", 0x80}, {"F18", 0x81}, {"F19", 0x82}, {"F20", 0x83}, {"F21", 0x84}, {"F22", 0x85},
    {"F23", 0x86}, {"F24", 0x87}, {"NumLock", 0x90}, {"ScrollLock", 0x91}, {"A", 0x41}, {"B", 0x42}, {"C", 0x43},
    {"D", 0x44}, {"E", 0x45}, {"F", 0x46}, {"G", 0x47}, {"H", 0x48}, {"I", 0x49}, {"J", 0x4A}, {"K", 0x4B},
    {"L", 0x4C}, {"M", 0x4D}, {"N", 0x4E}, {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51}, {"R", 0x52}, {"S", 0x53},
    {"T", 0x54}, {"U", 0x55}, {"V", 0x56}, {"W", 0x57}, {"X", 0x58}, {"Y", 0x59}, {"Z", 0x5A}, {"0", 0x30},
    {"1", 0x31}, {"2", 0x32}, {"3", 0x33}, {"4", 0x34}, {"5", 0x35}, {"6", 0x36}, {"7", 0x37}, {"8", 0x38},
    {"9", 0x39},
};
// clang-format on
static_assert(std::size(kKeys) == 116);

// Built at compile time in the order of kKeys, so KeyNames()[i] is the name of KeyTable()[i].
constexpr auto kKeyNames = [] {
    std::array<const char*, std::size(kKeys)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kKeys[i].name;
    return names;
}();

// Used only to word problem messages.
std::string KindName(TKind kind) {
    switch (kind) {
    case TKind::Label: return "label";
    case TKind::RadioButton: return "radio button";
    case TKind::CheckBox: return "check box";
    case TKind::PushButton: return "push button";
    case TKind::Edit: return "edit";
    case TKind::UpDown: return "up-down";
    case TKind::ComboBox: return "key list";
    }
    // Reached only for a value that is none of the enumerators.
    return "control";
}

// Only these two kinds carry a first text, take input-method flags and feed text answers.
bool TakesText(TKind kind) { return kind == TKind::Edit || kind == TKind::ComboBox; }

// A window is never built from a table with problems.
void StopFor(const std::vector<std::string>& problems) {
    // A table with no problems goes on to be used.
    if (problems.empty()) return;
    std::string all = "the window's control table is inconsistent:";
    // All problems go into one message, each on its own indented line, so one stop reports every
    // one of them.
    for (const std::string& problem : problems) all += "\n  " + problem;
    platform::Fatal(all);
}

}  // namespace

// Builds in two passes: first copy the rows, then link names to rows, since an entry may name a
// row that comes after it.
TControlTable::TControlTable(std::span<const TControlEntry> entries) {
    // Reserving the full size first means the push_backs never reallocate, so the pointers taken
    // into rows_ below stay valid while the table is built.
    rows_.reserve(entries.size());
    for (const TControlEntry& entry : entries) rows_.push_back(entry.row);
    std::map<std::string_view, TControlDef*> byName;
    // emplace keeps the first row of a name and ignores later ones; the duplicate is reported by
    // ControlTableProblems.
    for (TControlDef& row : rows_) byName.emplace(row.name, &row);  // a name twice: ControlTableProblems tells
    // Linked once every row is in place: a entry may name a row after it.
    const auto find = [&](const TControlDef& row, const char* field, const char* name) -> TControlDef* {
        // An unknown name records "row.field name: no such control" and yields null, so linking
        // goes on and every missing name is reported.
        const auto found = byName.find(name);
        if (found != byName.end()) return found->second;
        problems_.push_back(std::string(row.name) + "." + field + " " + name + ": no such control");
        return nullptr;
    };
    // rows_[i] comes from entries[i], since the rows were copied in order, so the entry's names
    // belong to that row.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TControlDef& row = rows_[i];
        if (entries[i].buddy) {
            TControlDef* asked = find(row, "buddy", entries[i].buddy);
            row.buddy = asked;
            // A control may have only one labelling label: a second buddy is reported and the
            // first link is kept.
            if (asked && asked->label) {
                problems_.push_back(std::string(row.name) + ".buddy " + asked->name + ": named by " +
                                    asked->label->name + " already");
            } else if (asked) {
                // The back-link lets the control find its label, as AccessibleDescriptionOf does
                // for check boxes.
                asked->label = &row;
            }
        }
        if (entries[i].spinnerEdit) {
            TControlDef* edit = find(row, "spinnerEdit", entries[i].spinnerEdit);
            row.spinnerEdit = edit;
            // The edit points back to its up-down, which SpinnerEditOf relies on.
            if (edit) edit->spinner = &row;
        }
    }
    // Run after linking, so the checks see the resolved buddy and spinnerEdit pointers.
    for (std::string& problem : ControlTableProblems(rows_)) problems_.push_back(std::move(problem));
}

// The raw entries, with names not yet linked.
std::span<const TControlEntry> FormControlEntries() { return kControls; }

std::span<const TControlDef> FormControls() {
    // Built on the first call only; a static local is initialized once, even if several threads
    // call at the same time.
    static const TControlTable table = [] {
        TControlTable built(kControls);
        // Stops before the table is returned, so no caller ever gets rows from a table with
        // problems.
        StopFor(built.Problems());
        return built;
    }();
    return table.Rows();
}

// A linear search that compares names by content; it returns null when no row has that name.
const TControlDef* RowNamed(std::span<const TControlDef> table, std::string_view name) {
    const auto found =
        std::find_if(table.begin(), table.end(), [name](const TControlDef& row) { return row.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// Turns a row into its index in `table`; the row must lie inside the table's storage, so a row at
// data() + 3 gives 3.
std::size_t IndexOf(std::span<const TControlDef> table, const TControlDef& row, std::initializer_list<TKind> kinds) {
    // A row of another table, or any row when the table is empty, stops the program instead of
    // yielding a meaningless index.
    if (table.empty() || &row < table.data() || &row >= table.data() + table.size()) {
        platform::Fatal(std::string("the control ") + (row.name ? row.name : "?") + " is not a row of this window");
    }
    // An empty `kinds` list accepts a row of any kind.
    if (kinds.size() != 0 && std::find(kinds.begin(), kinds.end(), row.kind) == kinds.end()) {
        platform::Fatal(std::string("the control ") + row.name + " (" + KindName(row.kind) +
                        ") is not of a kind this takes");
    }
    return static_cast<std::size_t>(&row - table.data());
}

// Up-downs and labels are never tab stops, and neither is any row with a negative tab order.
bool IsTabStop(const TControlDef& row, bool checked) {
    if (row.tabOrder < 0 || row.kind == TKind::UpDown || row.kind == TKind::Label) return false;
    // A radio button is a stop only when checked, so each group gives one stop; TabChain passes
    // true and so keeps them all.
    return row.kind != TKind::RadioButton || checked;
}

// The page's own stops come first, sorted by tab order, and the page-less rows come after them
// whatever their tab order.
std::vector<const TControlDef*> TabChain(std::span<const TControlDef> table, TPage page) {
    std::vector<const TControlDef*> chain;
    for (const TControlDef& row : table) {
        if (row.page == page && IsTabStop(row, true)) chain.push_back(&row);
    }
    // The sort is stable, so rows with the same tab order keep table order; TabSheet6 gives Edit1
    // (0), Button5 (2), Button15 (3), Button16 (4), with UpDown1 left out.
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
    // Rows with no page, such as btnBack, end every page's chain.
    for (const TControlDef& row : table) {
        if (!row.page && IsTabStop(row, true)) chain.push_back(&row);
    }
    return chain;
}

const char* AccessibleNameOf(const TControlDef& row) {
    // An up-down has no name of its own for screen readers and borrows its edit's, such as
    // "スキャンの移動スピード（0.1秒単位）" for UpDown1.
    if (row.kind == TKind::UpDown && row.spinnerEdit) return row.spinnerEdit->accessibleName;
    return row.accessibleName;
}

const char* AccessibleDescriptionOf(const TControlDef& row) {
    // Only a check box that has both a label and an accessible name gets a description.
    if (row.kind != TKind::CheckBox || !row.label || !row.accessibleName) return nullptr;
    // Its label's caption is given only when it differs from the name: CheckBox2 gets "太い／普通",
    // while CheckBox1, whose Label57 repeats its name, gets none.
    return std::string_view(row.label->caption) == row.accessibleName ? nullptr : row.label->caption;
}

const TControlDef* SpinnerEditOf(const TControlDef& row) {
    // Both halves of a spinner map to the same edit, so callers can treat either one alike.
    if (row.kind == TKind::UpDown) return row.spinnerEdit;
    return row.kind == TKind::Edit && row.spinner ? &row : nullptr;
}

// The up-down starts at its edit's first text read as an integer, held within kUpDownMin and
// kUpDownMax.
int StartPositionOf(const TControlDef& upDown) {
    const TControlDef* edit = upDown.spinnerEdit;
    int position = kUpDownMin;
    if (edit && edit->text) {
        const std::string_view text = edit->text;
        // On text that is not a number from_chars leaves position untouched, so the start falls
        // back to kUpDownMin; "6" for Edit1 yields 6 before clamping.
        std::from_chars(text.data(), text.data() + text.size(), position);
    }
    return std::clamp(position, kUpDownMin, kUpDownMax);
}

// A page's spoken texts, taken from its labels in table order.
TPageTexts PageTexts(std::span<const TControlDef> controls, TPage page) {
    TPageTexts texts;
    for (const TControlDef& def : controls) {
        // A label naming a buddy is skipped, since it stands for its control rather than for the
        // page's text.
        if (def.page != page || def.kind != TKind::Label || def.buddy) continue;
        if (def.flags & kLive) continue;  // told as it changes, not as the page's text
        // The first label left becomes the heading and the rest are the explanation; on TabSheet6
        // that gives Label28, then Label17, Label36, Label37 and Label69.
        if (!texts.heading) {
            texts.heading = &def;
        } else {
            texts.explanation.push_back(&def);
        }
    }
    return texts;
}

// The names alone, in the key list's order.
std::span<const char* const> KeyNames() { return kKeyNames; }
// Names paired with their virtual-key codes, in the same order.
std::span<const TKeyName> KeyTable() { return kKeys; }

// Checks any span of rows and returns one message per problem found, without stopping; an empty
// result means the rows are consistent.
std::vector<std::string> ControlTableProblems(std::span<const TControlDef> controls) {
    std::vector<std::string> problems;
    std::map<std::string_view, const TControlDef*> byName;
    for (const TControlDef& def : controls) {
        // Only the first row of a name goes into the map; each later row with that name is
        // reported.
        if (!byName.emplace(def.name, &def).second) problems.push_back(std::string(def.name) + ": named twice");
    }
    const auto problem = [&problems](const TControlDef& def, const std::string& what) {
        problems.push_back(std::string(def.name) + what);
    };
    // Compares addresses only, so a pointer into another table is caught before it is read.
    const auto ofThisTable = [&controls](const TControlDef* row) {
        return row >= controls.data() && row < controls.data() + controls.size();
    };
    const auto link = [&](const TControlDef& def, const char* field, const TControlDef* target,
                          std::initializer_list<TKind> kinds) {
        // The check returns here without reading the target, whose name and page belong to another
        // table.
        if (!ofThisTable(target)) {
            problem(def, std::string(".") + field + ": a row of another table");
            return;
        }
        const std::string where = std::string(".") + field + " " + target->name;
        // Both the page and the kind of the target are checked, so one link can give two problems.
        if (target->page != def.page) problem(def, where + ": on another page");
        if (std::find(kinds.begin(), kinds.end(), target->kind) == kinds.end())
            problem(def, where + ": a control of the wrong kind");
    };
    for (const TControlDef& def : controls) {
        if (def.buddy) {
            if (def.kind != TKind::Label) problem(def, ".buddy: only a label has one");
            // A buddy may be any control that takes input, but never another label or a push
            // button.
            link(def, "buddy", def.buddy, {TKind::Edit, TKind::ComboBox, TKind::CheckBox, TKind::RadioButton});
        }
        // Every up-down must have an edit to drive.
        if (def.kind == TKind::UpDown && !def.spinnerEdit) problem(def, ": no edit");
        if (def.spinnerEdit) {
            if (def.kind != TKind::UpDown) problem(def, ".spinnerEdit: only an up-down has one");
            link(def, "spinnerEdit", def.spinnerEdit, {TKind::Edit});
        }
        if ((def.flags & kNoInputMethod) && !TakesText(def.kind))
            problem(def, ".flags: only an edit or a key list takes text");
        if (def.text && !TakesText(def.kind)) problem(def, ".text: only an edit or a key list has one");
        if (TakesText(def.kind) && !def.text) problem(def, ": an edit needs its first text");
        // Text answers come only from edits and key lists, and all other answers only from radio
        // buttons and check boxes.
        if (def.answer.field) {
            const bool text = logic::IsTextAnswer(*def.answer.field);
            const bool fits =
                text ? TakesText(def.kind) : def.kind == TKind::RadioButton || def.kind == TKind::CheckBox;
            if (!fits) problem(def, ".answer: a " + KindName(def.kind) + " cannot feed that answer");
        }
        if (def.shows && def.kind != TKind::Label) problem(def, ".shows: only a label shows a choice");
        if (def.tells && def.kind != TKind::Label) problem(def, ".tells: only a label tells of a setting");
        // The key must name a setting line of settings.txt that SettingLineOf knows.
        if (def.tells && !logic::SettingLineOf(def.tells))
            problem(def, ".tells " + std::string(def.tells) + ": no such setting");
        // GreyCaption belongs to check boxes only; every other action belongs to push buttons
        // only.
        if (def.click == TAction::GreyCaption && def.kind != TKind::CheckBox)
            problem(def, ".click: only a check box greys its caption");
        if (def.click != TAction::None && def.click != TAction::GreyCaption && def.kind != TKind::PushButton)
            problem(def, ".click: only a push button does that");
        // A row with no page stands on every page, which only a push button may do.
        if (!def.page && def.kind != TKind::PushButton) problem(def, ": only a push button stands on every page");
    }
    return problems;
}

// The same checks as ControlTableProblems, but any problem stops the program.
void RequireConsistent(std::span<const TControlDef> controls) { StopFor(ControlTableProblems(controls)); }

}  // namespace harimo::form
