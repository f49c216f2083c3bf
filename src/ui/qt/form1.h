// TForm1, the wizard's one window.
//
// The controls come from the rows of the window definition; TForm1 binds them
// by object name to its handlers. Navigation is TPageNavigator's: TForm1 is
// its view and only shows what it is told. The finishing handlers read the
// answers from the controls at that moment and hand them to the logic.
#pragma once

#include "form1_definition.h"
#include "page_navigator.h"
#include "wizard_answers.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace harimo::ui {

class TForm1 : public QWidget, private TNavigatorView {
    Q_OBJECT
public:
    // `mivoFolder` is where the settings file is written and the keyboard
    // files are installed: the folder Harimo was started in.
    explicit TForm1(std::string mivoFolder, QWidget* parent = nullptr);
    // The window built from another control table, for tests of the builder.
    TForm1(std::string mivoFolder, std::span<const form::TControlDef> controls, QWidget* parent = nullptr);
    ~TForm1() override;

    const TPageNavigator& Navigator() const { return *FNavigator; }

    // The answers as the controls hold them now; `refusal` tells of a text
    // that the settings file cannot hold (the answers then keep that
    // field's default).
    TWizardAnswers ReadAnswers(std::optional<TAnswerRefusal>& refusal) const;

private:
    void FormCreate(std::span<const form::TControlDef> controls);
    void FormDestroy();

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

    // TNavigatorView
    void ShowPage(TPage page) override;
    void SetBackEnabled(bool enabled) override;
    void MoveBevel(TPage page) override;
    void MoveImage(TPage page) override;

    void BuildControls(std::span<const form::TControlDef> controls);
    static QWidget* CreateControl(const form::TControlDef& def, QWidget* page, bool spinnerEdit);
    static void KeepTypedText(QComboBox* combo);
    void BindHandlers();
    void GoForward();
    QWidget* Page(TPage page) const { return pages_[static_cast<std::size_t>(page)]; }
    void FocusFirstControl(TPage page);
    void DescribePage(TPage page);
    void ShowError(const std::string& message);
    template <typename T> T* Control(const char* name) const;

    std::string mivoFolder_;
    std::span<const form::TControlDef> controls_;
    std::unique_ptr<TPageNavigator> FNavigator;
    QStackedWidget* PageControl1 = nullptr;
    QPushButton* btnBack = nullptr;
    QWidget* Announcer = nullptr;  // what a screen reader is told where the focus stays
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;  // made on first use: it is costly to build
    std::array<QWidget*, 13> pages_{};
    std::array<std::vector<QWidget*>, 13> tabOrder_;  // each page's controls in tab order
};

}  // namespace harimo::ui
