// The wizard's flow: the page shown and the way between pages, where the
// keyboard focus goes, what Enter and Space mean on a control, how a
// spinner steps and what the key list shows as it opens and closes. The
// other parts hear of each page change from it (TPageWatcher).
#pragma once

#include "logic/page_navigator.h"
#include "wizard/part.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace harimo::wizard {

// The keys that press a control, as a front-end reports them.
enum class TKey { Enter, Space, Other };
// What the front-end does with the key: let its toolkit have it, drop it,
// or click the focused control (and drop the key).
enum class TKeyOutcome { PassOn, Swallow, Click };

// Told of each page change: `Coming` before anything of the page is drawn
// or read (its texts and values made complete), `Shown` once it is shown
// and has the focus.
class TPageWatcher {
public:
    virtual ~TPageWatcher() = default;
    virtual void Coming(logic::TPage page) = 0;
    virtual void Shown(logic::TPage page) = 0;
};

class TFlow : private TPart, private logic::TNavigatorView {
public:
    TFlow(const TPartContext& context, TPageWatcher& watcher);
    ~TFlow() override;
    TFlow(const TFlow&) = delete;
    TFlow& operator=(const TFlow&) = delete;

    // The page history, made once every control exists and gone with the
    // window; then the focus on the start page's first control.
    void Create();
    void Start();
    void Destroy();

    const logic::TPageNavigator& Navigator() const { return *navigator_; }
    bool Created() const { return navigator_ != nullptr; }
    logic::TPage ShownPage() const { return navigator_->CurrentPage(); }

    // To the page after the one shown, given the path chosen on TabSheet1;
    // back to the page shown before.
    void Forward();
    void Back();

    TKeyOutcome Key(const TControlDef& control, TKey key, TKeyPhase phase);
    // A radio button chosen: its group's tab stop follows the choice.
    void Chosen(const TControlDef& radio);

    // A spinner's step (+1 or -1), given by its edit or by the up-down; its
    // position, the number the edit shows within the range or where it last
    // stood while the edit holds no number; and its position set anew from
    // what the edit holds now (a value given to the edit from outside).
    void Step(const TControlDef& control, int delta);
    int SpinnerPosition(const TControlDef& control) const;
    void PlaceSpinner(const TControlDef& upDown);

    // The key list opened: the index of the first key name that begins with
    // the typed text (case aside), -1 for none. Closed without a pick, the
    // edit shows the typed text again.
    int KeyListOpened(const TControlDef& list);
    void KeyListClosed(const TControlDef& list, bool picked);

    // The confirmation page's labels take the captions of the choices made.
    void ShowChoicesMade();

private:
    // TNavigatorView
    void ShowPage(logic::TPage page, logic::TPage leaving) override;
    void SetBackEnabled(bool enabled) override;
    void MoveBevel(logic::TPage page) override;
    void MoveImage(logic::TPage page) override;

    void FocusFirstControl(logic::TPage page);
    bool KeyboardPathChosen() const;

    TPageWatcher& watcher_;
    std::unique_ptr<logic::TPageNavigator> navigator_;
    std::vector<int> positions_;  // each spinner's last position, by its edit's row
    std::optional<std::string> typedBeforeList_;
};

}  // namespace harimo::wizard
