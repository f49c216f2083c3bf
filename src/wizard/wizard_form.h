// The wizard's behaviour, written once for every window: TForm1's handlers
// (what each button, check box and page change does), where the keyboard
// focus goes, what a key press means, how a spinner steps and which
// control feeds which answer. A front-end creates the controls from the
// window definition, reports its toolkit's events here and implements the
// primitives of TDialog; it decides nothing itself.
#pragma once

#include "dialog.h"
#include "form1_definition.h"
#include "page_navigator.h"
#include "press_guard.h"
#include "wizard_answers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace harimo::wizard {

// The keys that press a control, as a front-end reports them.
enum class TKey { Enter, Space, Other };
// What the front-end does with the key: let its toolkit have it, drop it,
// or click the focused control (and drop the key).
enum class TKeyOutcome { PassOn, Swallow, Click };

class TWizardForm : private TNavigatorView {
public:
    // `mivoFolder` (UTF-8) is where the settings file is written and the
    // keyboard files are installed. `guard` is the front-end's, which sees
    // every press first; the core tells it what appears.
    TWizardForm(TDialog& dialog, TPressGuard& guard, std::string mivoFolder,
                std::span<const form::TControlDef> controls = form::FormControls());
    ~TWizardForm() override;
    TWizardForm(const TWizardForm&) = delete;
    TWizardForm& operator=(const TWizardForm&) = delete;

    // Once every control exists: the radio groups' tab stops, the page
    // history. Then Start() when the window is shown: the focus on the
    // start page's first control.
    void FormCreate();
    void Start();
    void FormDestroy();

    // Events. `Click`: a push button was clicked, or a check box or radio
    // button changed by the user. `Key`: a key on the focused control, in
    // the phase the guard took it for (after the guard let it through).
    // `Step`: a spinner's arrow, or Up/Down in its edit (+1 or -1), named
    // by the edit or by the spinner.
    void Click(std::string_view control);
    TKeyOutcome Key(std::string_view control, TKey key, TKeyPhase phase);
    void Step(std::string_view control, int delta);
    // A spinner's position, named by the spinner or its edit: the number the
    // edit shows, within the range, or where it last stood while the edit
    // holds no number.
    int SpinnerPosition(std::string_view control) const;
    // The key list opened: it marks the first key name that begins with the
    // typed text (case aside), whose index this returns, -1 for none. Closed
    // without a pick, the edit shows the typed text again.
    int KeyListOpened(std::string_view control);
    void KeyListClosed(std::string_view control, bool picked);

    const TPageNavigator& Navigator() const { return *FPageNavigator; }
    TPage ShownPage() const { return shown_; }
    // The row of a control, or nullptr ("btnBack" has none).
    const form::TControlDef* Row(std::string_view control) const;
    // The answers as the controls hold them now; `refusal` tells of a text
    // that the settings file cannot hold (that field keeps its default).
    TWizardAnswers ReadAnswers(std::optional<TAnswerRefusal>& refusal) const;

    // TForm1's handlers, by the names the window binds them to.
    void BtnNext1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void btnBackClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void TabSheet4Show();

private:
    // TNavigatorView
    void ShowPage(TPage page) override;
    void SetBackEnabled(bool enabled) override;
    void MoveBevel(TPage page) override;
    void MoveImage(TPage page) override;

    void GoForward();
    void GreyCaptionsOf(std::string_view checkBox);
    void KeepRadioGroupTabStops(const form::TControlDef& radio);
    void FocusFirstControl(TPage page);
    std::optional<TPage> PageOf(std::string_view control) const;
    const form::TControlDef* SpinnerEditOf(std::string_view control) const;

    void ShowError(const std::string& message);

    TDialog& dialog_;
    TPressGuard& guard_;
    std::string mivoFolder_;
    std::span<const form::TControlDef> controls_;
    std::map<std::string_view, const form::TControlDef*> rows_;
    std::map<std::string, int, std::less<>> positions_;  // each spinner's last position, by its edit
    std::unique_ptr<TPageNavigator> FPageNavigator;
    TPage shown_ = kStartPage;
    std::optional<std::string> typedBeforeList_;
};

}  // namespace harimo::wizard
