#include "wizard_form.h"

#include "keyboard_sets.h"
#include "settings_file.h"
#include "spinner.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace harimo::wizard {
namespace {

using form::TControlDef;
using form::TKind;

constexpr std::string_view kBack = "btnBack";

// Which control feeds which text answer.
struct TTextAnswerControl {
    TAnswerField field;
    const char* control;
};
constexpr TTextAnswerControl kTextAnswers[] = {
    {TAnswerField::TimerInterval, "Edit1"}, {TAnswerField::MainWindowSize, "Edit2"},
    {TAnswerField::PressKey, "ComboBox1"},  {TAnswerField::MediumFontSize, "Edit3"},
    {TAnswerField::KeyCfgFile, "Edit4"},
};
constexpr const char* kKeyboardPathControl = "RadioButton1";
constexpr const char* kTimerFlagControl = "CheckBox1";
constexpr const char* kFontBoldControl = "CheckBox2";
constexpr const char* kAbsoluteMetricsControl = "RadioButton14";

using THandler = void (TWizardForm::*)();
constexpr std::pair<std::string_view, THandler> kClicks[] = {
    {"BtnNext1", &TWizardForm::BtnNext1Click},   {"Button1", &TWizardForm::Button1Click},
    {"Button2", &TWizardForm::Button2Click},     {"Button3", &TWizardForm::Button3Click},
    {"Button4", &TWizardForm::Button4Click},     {"Button5", &TWizardForm::Button5Click},
    {"Button6", &TWizardForm::Button6Click},     {"Button7", &TWizardForm::Button7Click},
    {"Button8", &TWizardForm::Button8Click},     {"Button9", &TWizardForm::Button9Click},
    {"Button10", &TWizardForm::Button10Click},   {"Button11", &TWizardForm::Button11Click},
    {"Button12", &TWizardForm::Button12Click},   {"Button13", &TWizardForm::Button13Click},
    {kBack, &TWizardForm::btnBackClick},         {"CheckBox1", &TWizardForm::CheckBox1Click},
    {"CheckBox2", &TWizardForm::CheckBox2Click},
};

// The file's name without its folder, whichever separator the system uses.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TWizardForm::TWizardForm(TDialog& dialog, TPressGuard& guard, std::string mivoFolder, std::span<const TControlDef> controls)
    : dialog_(dialog), guard_(guard), mivoFolder_(std::move(mivoFolder)), controls_(controls) {
    for (const TControlDef& def : controls_) {
        rows_.emplace(def.name, &def);
        if (def.kind == TKind::UpDown && def.spinnerEdit) positions_[def.spinnerEdit] = std::atoi(def.caption);
    }
}

TWizardForm::~TWizardForm() = default;

void TWizardForm::FormCreate() {
    for (const TControlDef& def : controls_) {
        if (def.kind == TKind::RadioButton) KeepRadioGroupTabStops(def);
    }
    FPageNavigator = std::make_unique<TPageNavigator>(static_cast<TNavigatorView*>(this));
}

void TWizardForm::Start() { FocusFirstControl(shown_); }

void TWizardForm::FormDestroy() { FPageNavigator.reset(); }

const TControlDef* TWizardForm::Row(std::string_view control) const {
    const auto found = rows_.find(control);
    return found == rows_.end() ? nullptr : found->second;
}

std::optional<TPage> TWizardForm::PageOf(std::string_view control) const {
    const TControlDef* row = Row(control);
    return row ? std::optional(row->page) : std::nullopt;
}

void TWizardForm::Click(std::string_view control) {
    if (const TControlDef* row = Row(control); row && row->kind == TKind::RadioButton) KeepRadioGroupTabStops(*row);
    for (const auto& [name, handler] : kClicks) {
        if (name == control) (this->*handler)();
    }
}

// One press of Enter or Space is one click, however long the key is held:
// the people around a switch user, and switch interfaces that send a key,
// often press long, and each auto-repeated press would otherwise click
// again. (The guard has already dropped what must act on nothing: a key held
// across a page change, a press right after one.) A push button takes Enter
// as it takes Space (no button is a default button); Space clicks on its
// release, as the toolkits do it.
TKeyOutcome TWizardForm::Key(std::string_view control, TKey key, TKeyPhase phase) {
    if (key == TKey::Other) return TKeyOutcome::PassOn;
    const TControlDef* row = Row(control);
    const bool pushButton = control == kBack || (row && row->kind == TKind::PushButton);
    const bool pressable = pushButton || (row && (row->kind == TKind::CheckBox || row->kind == TKind::RadioButton));
    if (!pressable) return TKeyOutcome::PassOn;
    if (phase == TKeyPhase::Repeat) return TKeyOutcome::Swallow;
    if (key == TKey::Enter) {
        if (!pushButton) return TKeyOutcome::PassOn;
        return phase == TKeyPhase::Press ? TKeyOutcome::Click : TKeyOutcome::Swallow;
    }
    return TKeyOutcome::PassOn;
}

// The edit of a spinner named by itself or by its edit; nullptr for any
// other control.
const TControlDef* TWizardForm::SpinnerEditOf(std::string_view control) const {
    const TControlDef* row = Row(control);
    if (row && row->kind == TKind::UpDown && row->spinnerEdit) row = Row(row->spinnerEdit);
    return row && positions_.contains(row->name) ? row : nullptr;
}

void TWizardForm::Step(std::string_view control, int delta) {
    const TControlDef* edit = SpinnerEditOf(control);
    if (!edit) return;
    int& position = positions_.find(edit->name)->second;
    position = SteppedPosition(dialog_.Text(edit->name), position, delta, form::kUpDownMin, form::kUpDownMax);
    dialog_.SetText(edit->name, std::to_string(position));
}

int TWizardForm::SpinnerPosition(std::string_view control) const {
    const TControlDef* edit = SpinnerEditOf(control);
    if (!edit) return 0;
    return SteppedPosition(dialog_.Text(edit->name), positions_.find(edit->name)->second, 0, form::kUpDownMin,
                           form::kUpDownMax);
}

int TWizardForm::KeyListOpened(std::string_view control) {
    guard_.Appeared();  // the press that opened the list picks nothing in it
    const std::string typed = dialog_.Text(control);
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

void TWizardForm::KeyListClosed(std::string_view control, bool picked) {
    if (!picked && typedBeforeList_) dialog_.SetText(control, *typedBeforeList_);
    typedBeforeList_.reset();
}

TWizardAnswers TWizardForm::ReadAnswers(std::optional<TAnswerRefusal>& refusal) const {
    const auto checkedOf = [this](const auto& choices) {
        for (const TKeyboardChoiceDef& choice : choices) {
            if (dialog_.Checked(choice.radioButton)) return choice.value;
        }
        return TKeyboardSetChoice::ksNone;
    };
    TWizardAnswers answers;
    answers.KeyboardPath = dialog_.Checked(kKeyboardPathControl);
    answers.HiraganaSet = checkedOf(kHiraganaChoices);
    answers.LetterSet = checkedOf(kLetterChoices);
    answers.TimerFlag = dialog_.Checked(kTimerFlagControl);
    answers.FontBold = dialog_.Checked(kFontBoldControl);
    answers.MetricsMode = dialog_.Checked(kAbsoluteMetricsControl) ? 2 : 1;
    refusal.reset();
    for (const TTextAnswerControl& text : kTextAnswers) {
        auto refused = SetTextAnswer(answers, text.field, dialog_.Text(text.control));
        if (refused && !refusal) refusal = refused;
    }
    return answers;
}

void TWizardForm::GoForward() { FPageNavigator->Forward(dialog_.Checked(kKeyboardPathControl)); }

void TWizardForm::BtnNext1Click() { GoForward(); }
void TWizardForm::Button1Click() { GoForward(); }
void TWizardForm::Button2Click() { GoForward(); }
void TWizardForm::Button4Click() { GoForward(); }
void TWizardForm::Button5Click() { GoForward(); }
void TWizardForm::Button6Click() { GoForward(); }
void TWizardForm::Button7Click() { GoForward(); }
void TWizardForm::Button8Click() { GoForward(); }
void TWizardForm::Button9Click() { GoForward(); }
void TWizardForm::Button11Click() { GoForward(); }
void TWizardForm::Button12Click() { GoForward(); }
void TWizardForm::btnBackClick() { FPageNavigator->Back(); }

void TWizardForm::Button3Click() {
    std::optional<TAnswerRefusal> unused;
    const auto outcomes = InstallKeyboardSets(ReadAnswers(unused), mivoFolder_);
    if (const auto failure = InstallFailureMessage(outcomes)) {
        ShowError(*failure);
        return;
    }
    dialog_.Close();
}

void TWizardForm::Button10Click() {
    std::optional<TAnswerRefusal> refusal;
    const TWizardAnswers answers = ReadAnswers(refusal);
    if (refusal) {
        ShowError(refusal->Message());
        return;
    }
    const TSettingsWriteResult result = WriteSettingsFile(answers, mivoFolder_);
    if (!result.Ok()) {
        ShowError(result.Message());
        return;
    }
    dialog_.Close();
}

void TWizardForm::Button13Click() {
    guard_.Appeared();
    if (const auto chosen = dialog_.ChooseFile(mivoFolder_)) dialog_.SetText("Edit4", FileNameOf(*chosen));
}

// A box that opens while a key is held, or under a second click, takes
// nothing from either: the message stays to be read.
void TWizardForm::ShowError(const std::string& message) {
    guard_.Appeared();
    dialog_.ShowError(message);
}

void TWizardForm::CheckBox1Click() { GreyCaptionsOf(kTimerFlagControl); }
void TWizardForm::CheckBox2Click() { GreyCaptionsOf(kFontBoldControl); }

// A check box's caption is the label that names it: enabled exactly while
// the box is checked.
void TWizardForm::GreyCaptionsOf(std::string_view checkBox) {
    const bool checked = dialog_.Checked(checkBox);
    for (const TControlDef& def : controls_) {
        if (def.kind == TKind::Label && def.buddy && def.buddy == checkBox) dialog_.SetEnabled(def.name, checked);
    }
}

void TWizardForm::TabSheet4Show() {
    std::optional<TAnswerRefusal> unused;
    const TWizardAnswers answers = ReadAnswers(unused);
    dialog_.SetText("Label9", DescribeKeyboardChoice(answers.HiraganaSet, TKeyboardPage::Hiragana));
    dialog_.SetText("Label10", DescribeKeyboardChoice(answers.LetterSet, TKeyboardPage::Letter));
}

// A radio button is a tab stop only while it is checked: Tab enters its
// group at the choice made, and the arrow keys move within the group. The
// radio buttons of a page are one group.
void TWizardForm::KeepRadioGroupTabStops(const TControlDef& radio) {
    for (const TControlDef& def : controls_) {
        if (def.kind == TKind::RadioButton && def.page == radio.page) dialog_.SetTabStop(def.name, dialog_.Checked(def.name));
    }
}

void TWizardForm::ShowPage(TPage page) {
    // The page's texts are complete before anything of it is drawn or read.
    if (page == TPage::TabSheet4) TabSheet4Show();
    const TPage leaving = shown_;
    if (leaving != page) guard_.Appeared();  // nothing on the new page acts before it is seen
    const std::string focus = dialog_.FocusedControl();
    const bool focusOnLeavingPage = !focus.empty() && PageOf(focus) == leaving;
    // The new page is shown and takes the focus before the old one is
    // hidden: hidden with the focus in it, the old page would pass the focus
    // along to another control first, and a screen reader would follow it.
    dialog_.ShowPage(page);
    if (focusOnLeavingPage) FocusFirstControl(page);
    if (leaving != page) dialog_.HidePage(leaving);
    shown_ = page;
    // After Back the focus stays on btnBack: the page shown is announced.
    // Back to the start page, SetBackEnabled moves the focus onto the page.
    if (!focusOnLeavingPage && focus == kBack && page != kStartPage) dialog_.AnnouncePage(page);
}

void TWizardForm::SetBackEnabled(bool enabled) {
    // Disabling the focused button would leave the focus nowhere, or send it
    // along the chain: it goes to the page's first control first.
    if (!enabled && dialog_.FocusedControl() == kBack) FocusFirstControl(shown_);
    dialog_.SetEnabled(kBack, enabled);
}

void TWizardForm::MoveBevel(TPage page) { dialog_.MoveBevel(page); }
void TWizardForm::MoveImage(TPage page) { dialog_.MoveImage(page); }

// The first control of the page in tab order that Tab would stop at (none
// of them is ever disabled: only captions and btnBack are); an edit arrives
// with its whole text selected, so that what is typed replaces it.
void TWizardForm::FocusFirstControl(TPage page) {
    std::vector<const TControlDef*> stops;
    for (const TControlDef& def : controls_) {
        if (def.page != page || def.tabOrder < 0 || def.kind == TKind::UpDown || def.kind == TKind::Label) continue;
        if (def.kind == TKind::RadioButton && !dialog_.Checked(def.name)) continue;
        stops.push_back(&def);
    }
    if (stops.empty()) return;
    const TControlDef* first =
        *std::min_element(stops.begin(), stops.end(), [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
    dialog_.Focus(first->name);
    if (first->kind == TKind::Edit || first->kind == TKind::ComboBox) dialog_.SelectAll(first->name);
}

}  // namespace harimo::wizard
