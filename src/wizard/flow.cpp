#include "wizard/flow.h"

#include "wizard/spinner.h"

#include <algorithm>

namespace harimo::wizard {
namespace {

using form::TKind;
using logic::TPage;

}  // namespace

TFlow::TFlow(const TPartContext& context, TPageWatcher& watcher)
    : TPart(context), watcher_(watcher), positions_(roles_.table.size(), 0) {
    for (const TControlDef& row : roles_.table) {
        if (row.kind == TKind::UpDown) positions_[roles_.IndexOf(*row.spinnerEdit)] = form::StartPositionOf(row);
    }
}

TFlow::~TFlow() = default;

void TFlow::Create() {
    navigator_ = std::make_unique<logic::TPageNavigator>(static_cast<logic::TNavigatorView*>(this));
}
void TFlow::Start() { FocusFirstControl(ShownPage()); }
void TFlow::Destroy() { navigator_.reset(); }

// The forward rule asks only for the path chosen on TabSheet1.
bool TFlow::KeyboardPathChosen() const {
    for (const TControlDef* choice : roles_.pathChoice) {
        if (dialog_.Checked(*choice)) return choice->answer.value != 0;
    }
    return logic::TWizardAnswers{}.KeyboardPath;
}

void TFlow::Forward() { navigator_->Forward(KeyboardPathChosen()); }
void TFlow::Back() { navigator_->Back(); }

// One press of Enter or Space is one click, however long the key is held:
// the people around a switch user, and switch interfaces that send a key,
// often press long, and each auto-repeated press would otherwise click
// again. (The guard has already dropped what must act on nothing: a key held
// across a page change, a press right after one.) A push button takes Enter
// as it takes Space (no button is a default button); Space clicks on its
// release, as the toolkits do it.
TKeyOutcome TFlow::Key(const TControlDef& control, TKey key, TKeyPhase phase) {
    roles_.IndexOf(control);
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

// A radio button is a tab stop only while it is checked; the radio buttons
// of a page are one group.
void TFlow::Chosen(const TControlDef& radio) {
    roles_.IndexOf(radio, {TKind::RadioButton});
    for (const TControlDef& row : roles_.table) {
        if (row.kind == TKind::RadioButton && row.page == radio.page)
            dialog_.SetTabStop(row, form::IsTabStop(row, dialog_.Checked(row)));
    }
}

void TFlow::Step(const TControlDef& control, int delta) {
    roles_.IndexOf(control);
    const TControlDef* edit = form::SpinnerEditOf(control);
    if (!edit) return;
    int& position = positions_[roles_.IndexOf(*edit)];
    position = SteppedPosition(dialog_.Text(*edit), position, delta, form::kUpDownMin, form::kUpDownMax);
    dialog_.SetText(*edit, std::to_string(position));
}

int TFlow::SpinnerPosition(const TControlDef& control) const {
    roles_.IndexOf(control);
    const TControlDef* edit = form::SpinnerEditOf(control);
    if (!edit) return 0;
    return SteppedPosition(dialog_.Text(*edit), positions_[roles_.IndexOf(*edit)], 0, form::kUpDownMin,
                           form::kUpDownMax);
}

void TFlow::PlaceSpinner(const TControlDef& upDown) {
    const TControlDef& edit = *form::SpinnerEditOf(upDown);
    if (const std::optional<int> number = NumberIn(dialog_.Text(edit)))
        positions_[roles_.IndexOf(edit)] = std::clamp(*number, form::kUpDownMin, form::kUpDownMax);
}

int TFlow::KeyListOpened(const TControlDef& list) {
    roles_.IndexOf(list, {TKind::ComboBox});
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

void TFlow::KeyListClosed(const TControlDef& list, bool picked) {
    roles_.IndexOf(list, {TKind::ComboBox});
    if (!picked && typedBeforeList_) dialog_.SetText(list, *typedBeforeList_);
    typedBeforeList_.reset();
}

// Each label that shows an answer takes the caption of the radio button
// checked for it.
void TFlow::ShowChoicesMade() {
    for (const TControlDef& label : roles_.table) {
        if (!label.shows) continue;
        for (const TControlDef& choice : roles_.table) {
            if (choice.kind == TKind::RadioButton && choice.answer.field == label.shows && dialog_.Checked(choice))
                dialog_.SetText(label, choice.caption);
        }
    }
}

void TFlow::ShowPage(TPage page, TPage leaving) {
    // The page's texts are complete before anything of it is drawn or read.
    watcher_.Coming(page);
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
    if (!focusOnLeavingPage && focus == &roles_.back && page != logic::kStartPage) dialog_.AnnouncePage(page);
    watcher_.Shown(page);
}

void TFlow::SetBackEnabled(bool enabled) {
    // Disabling the focused button would leave the focus nowhere, or send it
    // along the chain: it goes to the page's first control first.
    if (!enabled && dialog_.FocusedControl() == &roles_.back) FocusFirstControl(ShownPage());
    dialog_.SetEnabled(roles_.back, enabled);
}

void TFlow::MoveBevel(TPage page) { dialog_.MoveBevel(page); }
void TFlow::MoveImage(TPage page) { dialog_.MoveImage(page); }

// The first control of the page in tab order that Tab would stop at (none
// of them is ever disabled: only captions and btnBack are); an edit arrives
// with its whole text selected, so that what is typed replaces it.
void TFlow::FocusFirstControl(TPage page) {
    for (const TControlDef* row : form::TabChain(roles_.table, page)) {
        if (row->page != page || !form::IsTabStop(*row, row->kind != TKind::RadioButton || dialog_.Checked(*row)))
            continue;
        dialog_.Focus(*row);
        if (row->kind == TKind::Edit || row->kind == TKind::ComboBox) dialog_.SelectAll(*row);
        return;
    }
}

}  // namespace harimo::wizard
