#include "wizard/wizard_core.h"

#include "form/scan_frames.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"
#include "platform/fatal.h"
#include "wizard/messages.h"
#include "wizard/spinner.h"

#include <algorithm>

namespace harimo::wizard {
namespace {

using form::TKind;
using logic::TAnswerField;
using logic::TPage;

// What a click on each control does: the handler bound to it. Eleven of
// them only go forward, to the page the forward rule names (GoForward).
struct TBinding {
    const char* control;
    void (TWizardCore::*handler)();
};
constexpr TBinding kClicks[] = {
    {"BtnNext1", &TWizardCore::BtnNext1Click},   {"Button1", &TWizardCore::Button1Click},
    {"Button2", &TWizardCore::Button2Click},     {"Button3", &TWizardCore::Button3Click},
    {"Button4", &TWizardCore::Button4Click},     {"Button5", &TWizardCore::Button5Click},
    {"Button6", &TWizardCore::Button6Click},     {"Button7", &TWizardCore::Button7Click},
    {"Button8", &TWizardCore::Button8Click},     {"Button9", &TWizardCore::Button9Click},
    {"Button10", &TWizardCore::Button10Click},   {"Button11", &TWizardCore::Button11Click},
    {"Button12", &TWizardCore::Button12Click},   {"Button13", &TWizardCore::Button13Click},
    {"Button14", &TWizardCore::Button14Click},   {"btnBack", &TWizardCore::btnBackClick},
    {"CheckBox1", &TWizardCore::CheckBox1Click}, {"CheckBox2", &TWizardCore::CheckBox2Click},
};

// The file's name without its folder, whichever separator the system uses.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Ten seconds without a press: the switch button stops waiting.
constexpr int kSwitchWait = 10000;
// The side picture's scan moves for five seconds at most each time it
// starts by itself, then rests: motion that starts by itself and lasts
// longer distracts, and cannot be stopped by someone who cannot reach the
// window's controls quickly.
constexpr int kLongestScan = 5000;
// The scan interval is given in tenths of a second.
constexpr int kIntervalUnit = 100;

}  // namespace

TWizardCore::TWizardCore(TDialog& dialog, TPressGuard& guard, std::string mivoFolder,
                         std::span<const TControlDef> controls)
    : dialog_(dialog),
      guard_(guard),
      mivoFolder_(std::move(mivoFolder)),
      controls_(controls),
      back_(Row("btnBack")),
      handlers_(controls.size(), nullptr),
      positions_(controls.size(), 0),
      startFrom_(dialog, controls, mivoFolder_),
      switchButton_(Row("Button14")),
      switchTold_(Row("Label64")),
      switchKeys_(FeedingRow(TAnswerField::PressKey)),
      scanInterval_(FeedingRow(TAnswerField::TimerInterval)) {
    for (const TBinding& binding : kClicks) handlers_[IndexOf(Row(binding.control))] = binding.handler;
    for (const TControlDef& row : controls_) {
        if (row.kind == TKind::UpDown) positions_[IndexOf(*SpinnerEditOf(row))] = form::StartPositionOf(controls_, row);
    }
}

TWizardCore::~TWizardCore() = default;

const TControlDef& TWizardCore::Row(const char* name) const {
    const TControlDef* row = form::RowNamed(controls_, name);
    if (!row) platform::Fatal(std::string("the window has no control ") + name);
    return *row;
}

void TWizardCore::FormCreate() {
    FPageNavigator = std::make_unique<logic::TPageNavigator>(static_cast<logic::TNavigatorView*>(this));
}

void TWizardCore::Start() { FocusFirstControl(ShownPage()); }

void TWizardCore::FormDestroy() {
    dialog_.SetTimer(TTimer::SwitchWait, 0);
    dialog_.SetTimer(TTimer::Scan, 0);
    FPageNavigator.reset();
}

void TWizardCore::Click(const TControlDef& control) {
    if (control.kind == TKind::RadioButton) KeepRadioGroupTabStops(control);
    if (const THandler handler = handlers_[IndexOf(control)]) (this->*handler)();
}

// One press of Enter or Space is one click, however long the key is held:
// the people around a switch user, and switch interfaces that send a key,
// often press long, and each auto-repeated press would otherwise click
// again. (The guard has already dropped what must act on nothing: a key held
// across a page change, a press right after one.) A push button takes Enter
// as it takes Space (no button is a default button); Space clicks on its
// release, as the toolkits do it.
TKeyOutcome TWizardCore::Key(const TControlDef& control, TKey key, TKeyPhase phase) {
    IndexOf(control);
    if (key == TKey::Other) return TKeyOutcome::PassOn;
    const bool pushButton = control.kind == TKind::PushButton;
    const bool pressable = pushButton || control.kind == TKind::CheckBox || control.kind == TKind::RadioButton;
    if (!pressable) return TKeyOutcome::PassOn;
    if (phase == TKeyPhase::Repeat || phase == TKeyPhase::LoneRelease) return TKeyOutcome::Swallow;
    if (key == TKey::Enter) {
        if (!pushButton) return TKeyOutcome::PassOn;
        return phase == TKeyPhase::Press ? TKeyOutcome::Click : TKeyOutcome::Swallow;
    }
    return TKeyOutcome::PassOn;
}

// The edit of a spinner given by itself or by its edit; nullptr for any
// other control.
const TControlDef* TWizardCore::SpinnerEditOf(const TControlDef& control) const {
    IndexOf(control);
    if (control.kind == TKind::UpDown) return &Row(control.spinnerEdit);
    if (control.kind != TKind::Edit) return nullptr;
    for (const TControlDef& row : controls_) {
        if (row.kind == TKind::UpDown && row.spinnerEdit == std::string_view(control.name)) return &control;
    }
    return nullptr;
}

void TWizardCore::Step(const TControlDef& control, int delta) {
    const TControlDef* edit = SpinnerEditOf(control);
    if (!edit) return;
    int& position = positions_[IndexOf(*edit)];
    position = SteppedPosition(dialog_.Text(*edit), position, delta, form::kUpDownMin, form::kUpDownMax);
    dialog_.SetText(*edit, std::to_string(position));
}

int TWizardCore::SpinnerPosition(const TControlDef& control) const {
    const TControlDef* edit = SpinnerEditOf(control);
    if (!edit) return 0;
    return SteppedPosition(dialog_.Text(*edit), positions_[IndexOf(*edit)], 0, form::kUpDownMin, form::kUpDownMax);
}

int TWizardCore::KeyListOpened(const TControlDef& list) {
    form::IndexOf(controls_, list, {TKind::ComboBox});
    guard_.Appeared();  // the press that opened the list picks nothing in it
    const std::string typed = dialog_.Text(list);
    typedBeforeList_ = typed;
    if (typed.empty()) return -1;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto keys = form::KeyNames();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string_view key = keys[i];
        if (key.size() >= typed.size() &&
            std::equal(typed.begin(), typed.end(), key.begin(), [&](char a, char b) { return lower(a) == lower(b); })) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TWizardCore::KeyListClosed(const TControlDef& list, bool picked) {
    form::IndexOf(controls_, list, {TKind::ComboBox});
    if (!picked && typedBeforeList_) dialog_.SetText(list, *typedBeforeList_);
    typedBeforeList_.reset();
}

// A control's answer, as its row binds it.
void TWizardCore::ReadRow(const TControlDef& row, TReadAnswers& read) const {
    if (!row.answer.field) return;
    const TAnswerField field = *row.answer.field;
    switch (row.kind) {
    case TKind::RadioButton:
        if (dialog_.Checked(row)) logic::SetAnswer(read.answers, field, row.answer.value);
        break;
    case TKind::CheckBox: logic::SetAnswer(read.answers, field, dialog_.Checked(row) ? 1 : 0); break;
    default:
        if (auto refused = logic::SetTextAnswer(read.answers, field, dialog_.Text(row)); refused && !read.refusal) {
            read.refusal = refused;
        }
        break;
    }
}

// Every answer, in one pass over the window.
TReadAnswers TWizardCore::ReadAnswers() const {
    TReadAnswers read;
    for (const TControlDef& row : controls_) ReadRow(row, read);
    return read;
}

const TControlDef* TWizardCore::FeedingRow(TAnswerField field) const {
    for (const TControlDef& row : controls_) {
        if (row.answer.field == field && row.kind != TKind::RadioButton) return &row;
    }
    return nullptr;
}

// The forward rule asks only for the path chosen on TabSheet1.
void TWizardCore::GoForward() {
    TReadAnswers read;
    for (const TControlDef& row : controls_) {
        if (row.answer.field == TAnswerField::KeyboardPath) ReadRow(row, read);
    }
    FPageNavigator->Forward(read.answers.KeyboardPath);
}

void TWizardCore::BtnNext1Click() { GoForward(); }
void TWizardCore::Button1Click() { GoForward(); }
void TWizardCore::Button2Click() { GoForward(); }
void TWizardCore::Button4Click() { GoForward(); }
void TWizardCore::Button5Click() { GoForward(); }
void TWizardCore::Button6Click() { GoForward(); }
void TWizardCore::Button7Click() { GoForward(); }
void TWizardCore::Button8Click() { GoForward(); }
void TWizardCore::Button9Click() { GoForward(); }
void TWizardCore::Button11Click() { GoForward(); }
void TWizardCore::Button12Click() { GoForward(); }

// Back to the page shown before.
void TWizardCore::btnBackClick() { FPageNavigator->Back(); }

// 決定 on TabSheet4: the chosen keyboards installed, all or nothing, the
// files they replace kept first; the window closes, or the error box tells
// what was not installed.
void TWizardCore::Button3Click() {
    const logic::TInstallResult result = logic::InstallKeyboardSets(ReadAnswers().answers, mivoFolder_);
    if (!result.Ok()) {
        ShowError(result.Message());
        return;
    }
    dialog_.Close();
}

// 決定 on TabSheet13: settings.txt written from every answer and what the
// one there held that no page asks for, that file kept first; the window
// closes, or the error box tells why nothing was written.
void TWizardCore::Button10Click() {
    const TReadAnswers read = ReadAnswers();
    if (read.refusal) {
        ShowError(read.refusal->Message());
        return;
    }
    const logic::TSettingsWriteResult result = logic::WriteSettingsFile(read.answers, mivoFolder_, startFrom_.Kept());
    if (!result.Ok()) {
        ShowError(result.Message());
        return;
    }
    dialog_.Close();
}

// 開く: the file-open dialog; the file chosen goes into the layout file's
// edit by its name alone.
void TWizardCore::Button13Click() {
    guard_.Appeared();
    const TControlDef* edit = FeedingRow(TAnswerField::KeyCfgFile);
    if (const auto chosen = dialog_.ChooseFile(mivoFolder_); chosen && edit)
        dialog_.SetText(*edit, FileNameOf(*chosen));
}

// スイッチで指定: the next press of any key or mouse button, other than this
// one, names the switch's key (SwitchPressed). The press that started the
// wait takes no part: what is held from it acts on nothing (Appeared), and
// a double-click's second press comes within the settle time.
void TWizardCore::Button14Click() {
    if (waitingForSwitch_) return;
    waitingForSwitch_ = true;
    toldOfKeys_.reset();
    guard_.Appeared();
    dialog_.SetText(switchTold_, kSwitchWaitingText);
    dialog_.SetTimer(TTimer::SwitchWait, kSwitchWait);
}

void TWizardCore::SwitchPressed(std::optional<TVirtualKey> key, const TControlDef* over) {
    if (!waitingForSwitch_) return;
    // The button pressed again: no key after all. (Its other mouse buttons
    // do not press it: they are switches like any other.)
    if (over == &switchButton_ && key == VirtualKeyOf(TMouseButton::Left)) {
        StopWaitingForSwitch(kSwitchNoKeyText);
        return;
    }
    // A switch held on acts once: its repeats and its release act on
    // nothing, here or on the button that has the focus.
    guard_.Appeared();
    const char* name = key ? KeyNameOf(*key) : nullptr;
    if (!name || !switchKeys_) {
        StopWaitingForSwitch(kSwitchUnnamedText);
        return;
    }
    dialog_.SetText(*switchKeys_, name);
    StopWaitingForSwitch(Filled(kSwitchTakenText, {name}).c_str());
}

void TWizardCore::StopWaitingForSwitch(const char* told) {
    waitingForSwitch_ = false;
    dialog_.SetTimer(TTimer::SwitchWait, 0);
    dialog_.SetText(switchTold_, told);
    if (switchKeys_) toldOfKeys_ = dialog_.Text(*switchKeys_);
}

void TWizardCore::TimerElapsed(TTimer timer) {
    switch (timer) {
    case TTimer::SwitchWait:
        if (waitingForSwitch_) StopWaitingForSwitch(kSwitchNoKeyText);
        break;
    case TTimer::Scan:
        if (!scanning_) break;
        scanRun_ += scanWait_;
        // Less motion asked for meanwhile: the picture rests at once.
        if (scanRun_ >= kLongestScan || dialog_.MotionReduced()) {
            RestScan();
            break;
        }
        scanRow_ = (scanRow_ + 1) % static_cast<int>(form::kScanFrames.size());
        dialog_.ShowScanFrame(scanRow_);
        scanWait_ = std::min(scanStep_, kLongestScan - scanRun_);
        dialog_.SetTimer(TTimer::Scan, scanWait_);
        break;
    }
}

void TWizardCore::TextChanged(const TControlDef& edit) {
    IndexOf(edit);
    if (FPageNavigator && &edit == scanInterval_ && ShownPage() == scanInterval_->page) StartScan();
    // 「F13 を指定しました」 beside a list that says something else would
    // tell of a key that is no longer the switch's: the label is cleared.
    if (&edit == switchKeys_ && toldOfKeys_ && dialog_.Text(edit) != *toldOfKeys_) {
        toldOfKeys_.reset();
        dialog_.SetText(switchTold_, "");
    }
}

// The frame steps from the top row down and round again, a row each
// interval, as Mivo moves it; it stands still for an interval Mivo would
// not scan at (0, no number, out of the spinner's range) and where the
// system asks for less motion.
void TWizardCore::StartScan() {
    const std::optional<int> interval = NumberIn(dialog_.Text(*scanInterval_));
    if (!interval || *interval <= 0 || *interval > form::kUpDownMax || dialog_.MotionReduced()) {
        RestScan();
        return;
    }
    scanning_ = true;
    scanStep_ = *interval * kIntervalUnit;
    scanRun_ = 0;
    scanRow_ = 0;
    dialog_.ShowScanFrame(scanRow_);
    scanWait_ = std::min(scanStep_, kLongestScan);
    dialog_.SetTimer(TTimer::Scan, scanWait_);
}

void TWizardCore::RestScan() {
    const bool moved = scanning_;
    scanning_ = false;
    dialog_.SetTimer(TTimer::Scan, 0);
    if (moved) dialog_.ShowScanFrame(std::nullopt);
}

// A box that opens while a key is held, or under a second click, takes
// nothing from either: the message stays to be read.
void TWizardCore::ShowError(const std::string& message) {
    guard_.Appeared();
    dialog_.ShowError(message);
}

// The check boxes' captions greyed while they are unchecked.
void TWizardCore::CheckBox1Click() { GreyCaptionsOf(Row("CheckBox1")); }
void TWizardCore::CheckBox2Click() { GreyCaptionsOf(Row("CheckBox2")); }

// A check box's caption is the label that names it: enabled exactly while
// the box is checked.
void TWizardCore::GreyCaptionsOf(const TControlDef& checkBox) {
    const bool checked = dialog_.Checked(checkBox);
    for (const TControlDef& row : controls_) {
        if (row.kind == TKind::Label && row.buddy && row.buddy == std::string_view(checkBox.name)) {
            dialog_.SetEnabled(row, checked);
        }
    }
}

// The confirmation page repeats the choices made: each label that shows an
// answer takes the caption of the radio button checked for it.
void TWizardCore::TabSheet4Show() {
    for (const TControlDef& label : controls_) {
        if (!label.shows) continue;
        for (const TControlDef& choice : controls_) {
            if (choice.kind == TKind::RadioButton && choice.answer.field == label.shows && dialog_.Checked(choice)) {
                dialog_.SetText(label, choice.caption);
            }
        }
    }
}

// A radio button is a tab stop only while it is checked; the radio buttons
// of a page are one group.
void TWizardCore::KeepRadioGroupTabStops(const TControlDef& radio) {
    for (const TControlDef& row : controls_) {
        if (row.kind == TKind::RadioButton && row.page == radio.page) {
            dialog_.SetTabStop(row, form::IsTabStop(row, dialog_.Checked(row)));
        }
    }
}

// A page's controls start from what is there, given before the page is
// first seen; then the rules on what they became: a check box's caption
// greyed or not, a radio group's tab stop on its choice, a spinner where its
// edit's number stands.
void TWizardCore::StartFromWhatIsThere(TPage page) {
    if (startFrom_.Filled(page)) return;
    startFrom_.FillPage(page);
    for (const TControlDef& row : controls_) {
        if (row.page != page) continue;
        if (row.kind == TKind::CheckBox) GreyCaptionsOf(row);
        if (row.kind == TKind::RadioButton && dialog_.Checked(row)) KeepRadioGroupTabStops(row);
        if (row.kind == TKind::UpDown) {
            const TControlDef& edit = *SpinnerEditOf(row);
            if (const std::optional<int> number = NumberIn(dialog_.Text(edit)))
                positions_[IndexOf(edit)] = std::clamp(*number, form::kUpDownMin, form::kUpDownMax);
        }
    }
}

void TWizardCore::ShowPage(TPage page, TPage leaving) {
    StartFromWhatIsThere(page);
    // The page's texts are complete before anything of it is drawn or read.
    if (page == TPage::TabSheet4) TabSheet4Show();
    if (leaving != page) guard_.Appeared();  // nothing on the new page acts before it is seen
    const TControlDef* focus = dialog_.FocusedControl();
    const bool focusOnLeavingPage = focus && focus->page == leaving;
    // The new page is shown and takes the focus before the old one is
    // hidden: hidden with the focus in it, the old page would pass the focus
    // along to another control first, and a screen reader would follow it.
    dialog_.ShowPage(page);
    if (focusOnLeavingPage) FocusFirstControl(page);
    if (leaving != page) dialog_.HidePage(leaving);
    // After Back the focus stays on btnBack: the page shown is announced.
    // Back to the start page, SetBackEnabled moves the focus onto the page.
    if (!focusOnLeavingPage && focus == &back_ && page != logic::kStartPage) dialog_.AnnouncePage(page);
    // The scan interval's page shows the speed chosen on its picture.
    if (scanInterval_ && page == scanInterval_->page) {
        StartScan();
    } else if (scanning_) {
        RestScan();
    }
}

void TWizardCore::SetBackEnabled(bool enabled) {
    // Disabling the focused button would leave the focus nowhere, or send it
    // along the chain: it goes to the page's first control first.
    if (!enabled && dialog_.FocusedControl() == &back_) FocusFirstControl(ShownPage());
    dialog_.SetEnabled(back_, enabled);
}

void TWizardCore::MoveBevel(TPage page) { dialog_.MoveBevel(page); }
void TWizardCore::MoveImage(TPage page) { dialog_.MoveImage(page); }

// The first control of the page in tab order that Tab would stop at (none
// of them is ever disabled: only captions and btnBack are); an edit arrives
// with its whole text selected, so that what is typed replaces it.
void TWizardCore::FocusFirstControl(TPage page) {
    for (const TControlDef* row : form::TabChain(controls_, page)) {
        if (row->page != page || !form::IsTabStop(*row, row->kind != TKind::RadioButton || dialog_.Checked(*row)))
            continue;
        dialog_.Focus(*row);
        if (row->kind == TKind::Edit || row->kind == TKind::ComboBox) dialog_.SelectAll(*row);
        return;
    }
}

}  // namespace harimo::wizard
