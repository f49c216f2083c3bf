// TForm1, the wizard's one window, in Qt.
//
// The controls come from the rows of the window definition (controls.h
// makes each). form1.cpp builds the window and its pages and takes their
// events; form1_primitives.cpp carries out what the core asks. What they do is the wizard core's (TWizardCore): TForm1
// reports each click, key and spinner step to it by the control's row and
// carries out the primitives it calls (TDialog), and adds only what Qt needs
// to be told, such as what a screen reader reads.
//
// Only the start page is built before the window is first drawn; each other
// page is built when it is first needed (shown, or one of its controls
// reached by the core).
#pragma once

#include "form/form1_definition.h"
#include "wizard/dialog.h"
#include "wizard/wizard_core.h"

#include "ui/qt/side_picture.h"

#include <QWidget>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QFileDialog;
class QFrame;
class QLabel;
class QStackedWidget;
class QTimer;

namespace harimo::ui::qt {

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

    const wizard::TWizardCore& Core() const { return core_; }
    // Whether a page is built yet.
    bool Built(logic::TPage page) const;
    // The widget of the row named `name`, its page built first if it is not
    // yet, as the core would have it built; nullptr for a name of no row.
    QWidget* Control(std::string_view name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();

    // TDialog
    std::string Text(const form::TControlDef& control) const override;
    void SetText(const form::TControlDef& control, const std::string& text) override;
    bool Checked(const form::TControlDef& control) const override;
    void SetChecked(const form::TControlDef& control, bool checked) override;
    void SetEnabled(const form::TControlDef& control, bool enabled) override;
    void SetTabStop(const form::TControlDef& control, bool tabStop) override;
    void Focus(const form::TControlDef& control) override;
    void SelectAll(const form::TControlDef& control) override;
    const form::TControlDef* FocusedControl() const override;
    void ShowPage(logic::TPage page) override;
    void HidePage(logic::TPage page) override;
    void MoveBevel(logic::TPage page) override;
    void MoveImage(logic::TPage page) override;
    void AnnouncePage(logic::TPage page) override;
    void ShowScanFrame(std::optional<int> row) override;
    void LightRow(std::optional<int> row) override;
    bool MotionReduced() const override;
    void SetTimer(wizard::TTimer timer, int milliseconds) override;
    void ShowError(const std::string& message) override;
    std::optional<std::string> ChooseFile(const std::string& startIn) override;
    void Close() override;

    // The widget of a row, its page built first if it is not yet; `kinds`
    // as form::IndexOf checks them.
    QWidget* Widget(const form::TControlDef& row, std::initializer_list<form::TKind> kinds = {}) const;
    void BuildPage(std::optional<logic::TPage> page);
    void Bind(const form::TControlDef& row, QWidget* widget);
    void ChainFocus();
    const form::TControlDef* RowOf(const QObject* widget) const;
    QWidget* Page(logic::TPage page) const { return pages_[static_cast<std::size_t>(page)]; }
    void DescribePage(logic::TPage page);
    void TellPageShown(logic::TPage page);
    void Announce(const QString& text);
    bool TakePress(const QEvent& event);
    void TellRowDrawn();

    std::span<const form::TControlDef> controls_;
    TInputFilter& input_;
    wizard::TWizardCore core_;
    QStackedWidget* PageControl1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;                  // made on first use: it is costly to build
    QWidget* announcer_ = nullptr;                       // what a screen reader is told where the focus stays
    TSidePicture picture_;                               // what Image1 shows
    std::array<QTimer*, wizard::kTimerCount> timers_{};  // by wizard::TTimer, made when first set
    // Image1 shows the reaction test's lit row, whose drawing the core has
    // not been told of yet.
    bool litRowShown_ = false;
    std::array<QWidget*, 13> pages_{};
    std::array<bool, 13> built_{};
    std::vector<QWidget*> widgets_;  // by row; nullptr until its page is built
    bool started_ = false, drawn_ = false;
    bool settingChecked_ = false;  // within SetChecked: the toggles are the core's own, not the user's
};

}  // namespace harimo::ui::qt
