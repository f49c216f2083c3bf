#include "form1.h"

#include "accessibility.h"
#include "fonts.h"
#include "form1_definition.h"
#include "keyboard_sets.h"
#include "settings_file.h"
#include "up_down.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace harimo::ui {
namespace {

using namespace harimo::form;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Name(const char* latin1) { return QString::fromLatin1(latin1); }
QRect Rect(const TRect& r) { return {r.x, r.y, r.width, r.height}; }

// In a plain window a focused push button takes Enter only when it is an
// auto-default button; it takes Space in any case.
void SetUpPushButton(QPushButton* button) {
    button->setAutoDefault(true);
    button->setAccessibleName(button->text());
}

QFont FontOf(const TFontDef& def, QFont font) {
    if (def.family) font.setFamily(InstalledFamily(def.family));
    if (def.pixels) font.setPixelSize(def.pixels);
    font.setBold(def.bold);
    return font;
}

struct TTextControl {
    TAnswerField field;
    const char* name;
};
constexpr TTextControl kTextControls[] = {
    {TAnswerField::TimerInterval, "Edit1"}, {TAnswerField::MainWindowSize, "Edit2"},
    {TAnswerField::PressKey, "ComboBox1"},  {TAnswerField::MediumFontSize, "Edit3"},
    {TAnswerField::KeyCfgFile, "Edit4"},
};

}  // namespace

template <typename T>
T* TForm1::Control(const char* name) const {
    return findChild<T*>(Name(name));
}

TForm1::TForm1(std::string mivoFolder, QWidget* parent) : TForm1(std::move(mivoFolder), FormControls(), parent) {}

TForm1::TForm1(std::string mivoFolder, std::span<const form::TControlDef> controls, QWidget* parent)
    : QWidget(parent), mivoFolder_(std::move(mivoFolder)), controls_(controls) {
    FormCreate(controls);
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate(std::span<const TControlDef> controls) {
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Text(kWindowCaption));
    SetAccessibleRole(this, TAccessibleRole::Dialog);
    // A fixed dialog frame: title and close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    QFont windowFont(InstalledFamily(kPGothic));
    windowFont.setPixelSize(kWindowFontPixels);
    setFont(windowFont);

    BuildControls(controls);
    BindHandlers();
    FNavigator = std::make_unique<TPageNavigator>(static_cast<TNavigatorView*>(this));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm1::FormDestroy() { FNavigator.reset(); }

void TForm1::BuildControls(std::span<const TControlDef> controls) {
    // A table that refers to controls it does not have would build a window
    // with missing bindings: stop here, loudly, instead.
    if (const auto problems = ControlTableProblems(controls); !problems.empty()) {
        std::string all;
        for (const std::string& problem : problems) all += "\n  " + problem;
        qFatal("the window's control table is inconsistent:%s", all.c_str());
    }

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, kClientWidth, kClientHeight);
    PageControl1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PageControl1->setContentsMargins(3, 3, 3, 3);  // the container's border: pages sit 4 pixels in
    SetAccessibleRole(PageControl1, TAccessibleRole::Container);
    for (TPage page : kContainerOrder) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(PageName(page).data(), static_cast<qsizetype>(PageName(page).size())));
        SetAccessibleRole(sheet, TAccessibleRole::Page);
        pages_[static_cast<std::size_t>(page)] = sheet;
        PageControl1->addWidget(sheet);
    }

    btnBack = new QPushButton(Text(kBackCaption), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setGeometry(Rect(kBackRect));
    SetUpPushButton(btnBack);
    btnBack->setEnabled(false);
    btnBack->raise();  // above the page container, so it shows on every page

    Announcer = new QWidget(this);  // no size: it is only read, never seen
    Announcer->setObjectName(QStringLiteral("Announcer"));
    SetAccessibleRole(Announcer, TAccessibleRole::Announcer);
    Announcer->setGeometry(0, 0, 0, 0);

    Bevel1 = new QFrame(Page(kStartPage));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(Rect(kBevelRect));
    SetAccessibleRole(Bevel1, TAccessibleRole::Decoration);
    Image1 = new QLabel(Page(kStartPage));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/harimo/side.png")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // natural size, neither stretched nor centred
    Image1->setGeometry(Rect(kImageRect));
    SetAccessibleRole(Image1, TAccessibleRole::Decoration);

    // First every control, then what the rows say of each other: a row may
    // name a control that comes after it.
    std::map<std::string_view, QWidget*> byName;
    std::array<std::vector<std::pair<int, QWidget*>>, 13> tabStops;
    std::set<std::string_view> spinnerEdits;
    for (const TControlDef& def : controls) {
        if (def.spinnerEdit) spinnerEdits.insert(def.spinnerEdit);
    }
    for (const TControlDef& def : controls) {
        QWidget* widget = CreateControl(def, Page(def.page), spinnerEdits.contains(def.name));
        widget->setObjectName(Name(def.name));
        byName[def.name] = widget;
        if (def.font.family || def.font.pixels || def.font.bold) widget->setFont(FontOf(def.font, font()));
        if (def.flags & kDisabled) widget->setEnabled(false);
        if (def.width > 0) {
            int width = def.width;
            // A caption in the substitute font may need more room than laid out.
            if (def.kind == TKind::RadioButton) width = std::max(width, widget->sizeHint().width());
            widget->setGeometry(def.x, def.y, width, def.height);
        } else {
            widget->move(def.x, def.y);
            widget->adjustSize();
        }
        if (def.tabOrder >= 0 && def.kind != TKind::UpDown) tabStops[static_cast<std::size_t>(def.page)].push_back({def.tabOrder, widget});
    }
    for (const TControlDef& def : controls) {
        QWidget* widget = byName.at(def.name);
        // A label names the control whose question it asks, for assistive
        // technology, and gives it the focus on a mnemonic.
        if (def.buddy) static_cast<QLabel*>(widget)->setBuddy(byName.at(def.buddy));
        if (def.spinnerEdit) {
            auto* edit = static_cast<QLineEdit*>(byName.at(def.spinnerEdit));
            static_cast<TUpDown*>(widget)->Bind(edit);
        }
    }
    for (const TControlDef& def : controls) {
        if (def.kind == TKind::UpDown) byName.at(def.name)->setAccessibleName(byName.at(def.spinnerEdit)->accessibleName());
    }

    // One focus chain: each page's controls in their tab order, then btnBack.
    // Hidden pages are skipped by Tab, so it cycles within the page shown.
    QWidget* previous = nullptr;
    for (TPage page : kContainerOrder) {
        auto& stops = tabStops[static_cast<std::size_t>(page)];
        std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [order, widget] : stops) {
            tabOrder_[static_cast<std::size_t>(page)].push_back(widget);
            if (previous) setTabOrder(previous, widget);
            previous = widget;
        }
    }
    if (previous) setTabOrder(previous, btnBack);
    for (TPage page : kContainerOrder) DescribePage(page);
    btnBack->setAccessibleDescription(Page(kStartPage)->accessibleName());
}

void TForm1::KeepTypedText(QComboBox* combo) {
    // Qt's combo box completes a typed "A" to "Alt" as it is typed; the
    // user's text is to stay exactly as typed, so it gets no completer.
    combo->setCompleter(nullptr);
}

QWidget* TForm1::CreateControl(const TControlDef& def, QWidget* page, bool spinnerEdit) {
    const QString caption = Text(def.caption);
    switch (def.kind) {
    case TKind::Label:
        return new QLabel(caption, page);
    case TKind::RadioButton: {
        auto* radio = new QRadioButton(caption, page);
        radio->setChecked(def.flags & kChecked);
        radio->setAccessibleName(caption);
        return radio;
    }
    case TKind::CheckBox: {
        auto* check = new QCheckBox(page);
        check->setChecked(def.flags & kChecked);
        if (def.accessibleName) check->setAccessibleName(Text(def.accessibleName));
        return check;
    }
    case TKind::PushButton: {
        auto* button = new QPushButton(caption, page);
        SetUpPushButton(button);
        return button;
    }
    case TKind::Edit: {
        // The accessible role before anything of the edit is announced: the
        // first event makes its interface, once.
        auto* edit = new QLineEdit(page);
        if (spinnerEdit) SetAccessibleRole(edit, TAccessibleRole::SpinnerEdit);
        edit->setText(caption);
        if (def.accessibleName) edit->setAccessibleName(Text(def.accessibleName));
        return edit;
    }
    case TKind::UpDown:
        return new TUpDown(kUpDownMin, kUpDownMax, QString::fromLatin1(def.caption).toInt(), page);
    case TKind::ComboBox: {
        auto* combo = new QComboBox(page);
        SetAccessibleRole(combo, TAccessibleRole::NamedCombo);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);  // typed names stay typed, the list stays as it is
        QStringList keys;
        for (const char* key : KeyNames()) keys.append(QString::fromLatin1(key));
        combo->addItems(keys);
        KeepTypedText(combo);
        // The list opens at the item the edit shows.
        combo->setCurrentIndex(combo->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setEditText(caption);
        if (def.accessibleName) combo->setAccessibleName(Text(def.accessibleName));
        return combo;
    }
    }
    qFatal("unknown control kind");
}

void TForm1::BindHandlers() {
    using THandler = void (TForm1::*)();
    static constexpr std::pair<const char*, THandler> kClicks[] = {
        {"BtnNext1", &TForm1::BtnNext1Click}, {"Button1", &TForm1::Button1Click},   {"Button2", &TForm1::Button2Click},
        {"Button3", &TForm1::Button3Click},   {"Button4", &TForm1::Button4Click},   {"Button5", &TForm1::Button5Click},
        {"Button6", &TForm1::Button6Click},   {"Button7", &TForm1::Button7Click},   {"Button8", &TForm1::Button8Click},
        {"Button9", &TForm1::Button9Click},   {"Button10", &TForm1::Button10Click}, {"Button11", &TForm1::Button11Click},
        {"Button12", &TForm1::Button12Click}, {"Button13", &TForm1::Button13Click}, {"btnBack", &TForm1::btnBackClick},
    };
    for (const auto& [name, handler] : kClicks) {
        connect(Control<QPushButton>(name), &QPushButton::clicked, this, handler);
    }
    connect(Control<QCheckBox>("CheckBox1"), &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(Control<QCheckBox>("CheckBox2"), &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
}

void TForm1::GoForward() { FNavigator->Forward(Control<QRadioButton>("RadioButton1")->isChecked()); }

void TForm1::BtnNext1Click() { GoForward(); }
void TForm1::Button1Click() { GoForward(); }
void TForm1::Button2Click() { GoForward(); }
void TForm1::Button4Click() { GoForward(); }
void TForm1::Button5Click() { GoForward(); }
void TForm1::Button6Click() { GoForward(); }
void TForm1::Button7Click() { GoForward(); }
void TForm1::Button8Click() { GoForward(); }
void TForm1::Button9Click() { GoForward(); }
void TForm1::Button11Click() { GoForward(); }
void TForm1::Button12Click() { GoForward(); }
void TForm1::btnBackClick() { FNavigator->Back(); }

void TForm1::Button3Click() {
    std::optional<TAnswerRefusal> unused;
    const auto outcomes = InstallKeyboardSets(ReadAnswers(unused), mivoFolder_);
    if (const auto failure = InstallFailureMessage(outcomes)) {
        ShowError(*failure);
        return;
    }
    close();
}

void TForm1::Button10Click() {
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
    close();
}

void TForm1::Button13Click() {
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog1->setFileMode(QFileDialog::AnyFile);  // the chosen file need not exist
        OpenDialog1->setNameFilter(Text(kOpenDialogFilterName) + " (" + Text(kOpenDialogPattern) + ")");
        OpenDialog1->setDirectory(QString::fromStdString(mivoFolder_));
    }
    // Qt's dialog never changes the process's current folder; the settings
    // file is written to mivoFolder_ in any case.
    if (OpenDialog1->exec() != QDialog::Accepted) return;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (!chosen.isEmpty()) Control<QLineEdit>("Edit4")->setText(QFileInfo(chosen.first()).fileName());
}

void TForm1::CheckBox1Click() {
    Control<QLabel>("Label57")->setEnabled(Control<QCheckBox>("CheckBox1")->isChecked());
}

void TForm1::CheckBox2Click() {
    Control<QLabel>("Label58")->setEnabled(Control<QCheckBox>("CheckBox2")->isChecked());
}

void TForm1::TabSheet4Show() {
    std::optional<TAnswerRefusal> unused;
    const TWizardAnswers answers = ReadAnswers(unused);
    auto* label9 = Control<QLabel>("Label9");
    auto* label10 = Control<QLabel>("Label10");
    label9->setText(QString::fromStdString(DescribeKeyboardChoice(answers.HiraganaSet, TKeyboardPage::Hiragana)));
    label10->setText(QString::fromStdString(DescribeKeyboardChoice(answers.LetterSet, TKeyboardPage::Letter)));
    label9->adjustSize();
    label10->adjustSize();
    DescribePage(TPage::TabSheet4);
}

TWizardAnswers TForm1::ReadAnswers(std::optional<TAnswerRefusal>& refusal) const {
    TWizardAnswers answers;
    const auto checkedOf = [this](const auto& choices) {
        for (const TKeyboardChoiceDef& choice : choices) {
            if (Control<QRadioButton>(choice.radioButton)->isChecked()) return choice.value;
        }
        return TKeyboardSetChoice::ksNone;
    };
    answers.KeyboardPath = Control<QRadioButton>("RadioButton1")->isChecked();
    answers.HiraganaSet = checkedOf(kHiraganaChoices);
    answers.LetterSet = checkedOf(kLetterChoices);
    answers.TimerFlag = Control<QCheckBox>("CheckBox1")->isChecked();
    answers.FontBold = Control<QCheckBox>("CheckBox2")->isChecked();
    answers.MetricsMode = Control<QRadioButton>("RadioButton14")->isChecked() ? 2 : 1;

    refusal.reset();
    for (const TTextControl& text : kTextControls) {
        QString value;
        if (auto* combo = Control<QComboBox>(text.name)) {
            value = combo->currentText();
        } else {
            value = Control<QLineEdit>(text.name)->text();
        }
        auto refused = SetTextAnswer(answers, text.field, value.toStdString());
        if (refused && !refusal) refusal = refused;
    }
    return answers;
}

void TForm1::ShowPage(TPage page) {
    // The page's texts are complete before anything of it is read.
    if (page == TPage::TabSheet4) TabSheet4Show();
    const QWidget* focus = QApplication::focusWidget();
    const bool focusOnLeavingPage = focus && PageControl1->currentWidget()->isAncestorOf(focus);
    if (focusOnLeavingPage) {
        // The new page takes the focus before the old one is hidden: hidden
        // with the focus in it, the old page would pass the focus along the
        // chain to btnBack first, and a screen reader would follow it there.
        Page(page)->show();
        FocusFirstControl(page);
    }
    PageControl1->setCurrentWidget(Page(page));
    // btnBack tells the page shown when it takes the focus; where it keeps
    // the focus (after Back), the page is announced. (Qt 6.4's AT-SPI bridge
    // sends a changed description without its text, which Orca then does
    // not read; a notification that shows is read.) Back to the start page
    // moves the focus onto the page, which reads it.
    btnBack->setAccessibleDescription(Page(page)->accessibleName());
    if (!focusOnLeavingPage && btnBack->hasFocus() && page != kStartPage) {
        Announcer->setAccessibleName(Page(page)->accessibleName());
        QAccessibleEvent hidden(Announcer, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent shown(Announcer, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

// A page is read as a panel when the focus enters it. Screen readers speak
// the name of a panel entered, not its description: the name is the
// heading followed by the page's other texts; the description holds those
// texts alone.
void TForm1::DescribePage(TPage page) {
    const TPageTexts texts = PageTexts(controls_, page);
    QWidget* sheet = Page(page);
    QStringList explanation;
    for (const TControlDef* def : texts.explanation) explanation.append(Control<QLabel>(def->name)->text());
    const QString heading = texts.heading ? Control<QLabel>(texts.heading->name)->text() : QString();
    sheet->setAccessibleName((QStringList{heading} + explanation).join(QLatin1Char(' ')));
    sheet->setAccessibleDescription(explanation.join(QLatin1Char(' ')));
}


void TForm1::SetBackEnabled(bool enabled) {
    // Disabling the focused button would send the focus along the chain;
    // put it on the page's first control instead.
    if (!enabled && btnBack->hasFocus()) FocusFirstControl(FNavigator ? FNavigator->CurrentPage() : kStartPage);
    btnBack->setEnabled(enabled);
}

void TForm1::MoveBevel(TPage page) {
    Bevel1->setParent(Page(page));
    Bevel1->move(kBevelRect.x, kBevelRect.y);
    Bevel1->show();
}

void TForm1::MoveImage(TPage page) {
    Image1->setParent(Page(page));
    Image1->move(kImageRect.x, kImageRect.y);
    Image1->show();
}

void TForm1::FocusFirstControl(TPage page) {
    for (QWidget* widget : tabOrder_[static_cast<std::size_t>(page)]) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm1::ShowError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString::fromStdString(message),
                    QMessageBox::Ok, this);
    box.exec();
}

}  // namespace harimo::ui
