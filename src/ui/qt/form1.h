// TForm1, the wizard's one window, in Qt.
//
// The controls come from the rows of the window definition. What they do is
// the wizard core's (TWizardForm): TForm1 reports each click, key and
// spinner step to it by the control's name and carries out the primitives
// it calls (TDialog), and adds only what Qt needs to be told, such as what
// a screen reader reads.
#pragma once

#include "dialog.h"
#include "form1_definition.h"
#include "wizard_form.h"

#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <string>

class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace harimo::ui {

class TInputFilter;

class TForm1 : public QWidget, private wizard::TDialog {
    Q_OBJECT
public:
    // `mivoFolder` is where the settings file is written and the keyboard
    // files are installed; `input` gives the window the keys its core acts on.
    TForm1(std::string mivoFolder, TInputFilter& input, QWidget* parent = nullptr);
    // The window built from another control table, for tests of the builder.
    TForm1(std::string mivoFolder, TInputFilter& input, std::span<const form::TControlDef> controls,
           QWidget* parent = nullptr);
    ~TForm1() override;

    const TPageNavigator& Navigator() const { return FForm.Navigator(); }
    TWizardAnswers ReadAnswers(std::optional<TAnswerRefusal>& refusal) const { return FForm.ReadAnswers(refusal); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(std::span<const form::TControlDef> controls);
    void FormDestroy();

    // TDialog
    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, const std::string& text) override;
    bool Checked(std::string_view control) const override;
    void SetEnabled(std::string_view control, bool enabled) override;
    void SetTabStop(std::string_view control, bool tabStop) override;
    void Focus(std::string_view control) override;
    void SelectAll(std::string_view control) override;
    std::string FocusedControl() const override;
    void ShowPage(TPage page) override;
    void HidePage(TPage page) override;
    void MoveBevel(TPage page) override;
    void MoveImage(TPage page) override;
    void AnnouncePage(TPage page) override;
    void ShowError(const std::string& message) override;
    std::optional<std::string> ChooseFile(const std::string& startIn) override;
    void Close() override;

    void BuildControls(std::span<const form::TControlDef> controls);
    QWidget* CreateControl(const form::TControlDef& def, QWidget* page, bool spinnerEdit);
    void BindEvents(std::span<const form::TControlDef> controls);
    QWidget* Page(TPage page) const { return pages_[static_cast<std::size_t>(page)]; }
    void DescribePage(TPage page);
    QWidget* Control(std::string_view name) const;

    std::span<const form::TControlDef> controls_;
    TInputFilter& input_;
    wizard::TWizardForm FForm;
    QStackedWidget* PageControl1 = nullptr;
    QPushButton* btnBack = nullptr;
    QWidget* Announcer = nullptr;  // what a screen reader is told where the focus stays
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;  // made on first use: it is costly to build
    std::array<QWidget*, 13> pages_{};
    std::optional<TPage> showing_;
    bool started_ = false;
};

}  // namespace harimo::ui
