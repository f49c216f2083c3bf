#include "form1.h"

#include "accessibility.h"
#include "fonts.h"
#include "input_filter.h"
#include "key_list.h"
#include "line_edit.h"
#include "qt_paths.h"
#include "up_down.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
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

QString Utf8Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Name(std::string_view latin1) { return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())); }
QRect Rect(const TRect& r) { return {r.x, r.y, r.width, r.height}; }

QFont FontOf(const TFontDef& def, QFont font) {
    if (def.family) font.setFamily(InstalledFamily(def.family));
    if (def.pixels) font.setPixelSize(def.pixels);
    font.setBold(def.bold);
    return font;
}

wizard::TKey KeyOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return wizard::TKey::Enter;
    case Qt::Key_Space: return wizard::TKey::Space;
    default: return wizard::TKey::Other;
    }
}

}  // namespace

TForm1::TForm1(std::string mivoFolder, TInputFilter& input, QWidget* parent)
    : TForm1(std::move(mivoFolder), input, FormControls(), parent) {}

TForm1::TForm1(std::string mivoFolder, TInputFilter& input, std::span<const form::TControlDef> controls, QWidget* parent)
    : QWidget(parent), controls_(controls), input_(input), FForm(*this, input.Guard(), std::move(mivoFolder), controls) {
    FormCreate(controls);
}

// The controls outlive the core by a moment (QWidget deletes them after
// TForm1's members, and hides the key list's popup on the way): nothing they
// do then may reach it.
TForm1::~TForm1() {
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
    for (TKeyList* list : findChildren<TKeyList*>()) list->OnList({}, {});
    FormDestroy();
}

void TForm1::FormCreate(std::span<const TControlDef> controls) {
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Utf8Text(kWindowCaption));
    SetAccessibleRole(this, TAccessibleRole::Dialog);
    // A fixed dialog frame: title and close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    setFont(WindowFont());

    BuildControls(controls);
    BindEvents(controls);
    FForm.FormCreate();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm1::FormDestroy() { FForm.FormDestroy(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) {
        started_ = true;
        FForm.Start();
    }
}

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
        sheet->setObjectName(Name(PageName(page)));
        SetAccessibleRole(sheet, TAccessibleRole::Page);
        pages_[static_cast<std::size_t>(page)] = sheet;
        PageControl1->addWidget(sheet);
    }

    btnBack = new QPushButton(Utf8Text(kBackCaption), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setGeometry(Rect(kBackRect));
    btnBack->setAccessibleName(btnBack->text());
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
            const std::string_view name = def.name;
            static_cast<TUpDown*>(widget)->Bind(
                edit, [this, name](int delta) { FForm.Step(name, delta); }, [this, name] { return FForm.SpinnerPosition(name); });
            widget->setAccessibleName(edit->accessibleName());
        }
    }

    // One focus chain: each page's controls in their tab order, then btnBack.
    // Hidden pages are skipped by Tab, so it cycles within the page shown.
    QWidget* previous = nullptr;
    for (TPage page : kContainerOrder) {
        auto& stops = tabStops[static_cast<std::size_t>(page)];
        std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& stop : stops) {
            if (previous) setTabOrder(previous, stop.second);
            previous = stop.second;
        }
    }
    if (previous) setTabOrder(previous, btnBack);
    for (TPage page : kContainerOrder) DescribePage(page);
    btnBack->setAccessibleDescription(Page(kStartPage)->accessibleName());
}

QWidget* TForm1::CreateControl(const TControlDef& def, QWidget* page, bool spinnerEdit) {
    const QString caption = Utf8Text(def.caption);
    const bool inputMethod = !(def.flags & kNoInputMethod);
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
        if (def.accessibleName) check->setAccessibleName(Utf8Text(def.accessibleName));
        return check;
    }
    case TKind::PushButton: {
        auto* button = new QPushButton(caption, page);
        button->setAccessibleName(caption);
        return button;
    }
    case TKind::Edit: {
        // The accessible role before anything of the edit is announced: the
        // first event makes its interface, once.
        auto* edit = new TLineEdit(inputMethod, page);
        if (spinnerEdit) SetAccessibleRole(edit, TAccessibleRole::SpinnerEdit);
        edit->setText(caption);
        if (def.accessibleName) edit->setAccessibleName(Utf8Text(def.accessibleName));
        return edit;
    }
    case TKind::UpDown:
        return new TUpDown(kUpDownMin, kUpDownMax, page);
    case TKind::ComboBox: {
        auto* combo = new TKeyList(page);
        SetAccessibleRole(combo, TAccessibleRole::NamedCombo);
        combo->setEditable(true);
        combo->setLineEdit(new TLineEdit(inputMethod, combo));
        combo->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);  // the list's own, as its edit's
        combo->setInsertPolicy(QComboBox::NoInsert);  // typed names stay typed, the list stays as it is
        QStringList keys;
        for (const char* key : KeyNames()) keys.append(QString::fromLatin1(key));
        combo->addItems(keys);
        // Qt's combo box completes a typed "A" to "Alt" as it is typed; the
        // user's text is to stay exactly as typed, so it gets no completer.
        combo->setCompleter(nullptr);
        combo->setCurrentIndex(combo->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setEditText(caption);
        if (def.accessibleName) combo->setAccessibleName(Utf8Text(def.accessibleName));
        return combo;
    }
    }
    qFatal("unknown control kind");
}

// Every event goes to the core by the control's name.
void TForm1::BindEvents(std::span<const TControlDef> controls) {
    const auto report = [this](QAbstractButton* button, std::string_view name) {
        button->installEventFilter(this);
        if (qobject_cast<QPushButton*>(button)) {
            connect(button, &QAbstractButton::clicked, this, [this, name] { FForm.Click(name); });
        } else {
            connect(button, &QAbstractButton::toggled, this, [this, name] { FForm.Click(name); });
        }
    };
    report(btnBack, "btnBack");
    for (const TControlDef& def : controls) {
        QWidget* widget = Control(def.name);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) report(button, def.name);
        if (auto* list = qobject_cast<TKeyList*>(widget)) {
            const std::string_view name = def.name;
            list->OnList([this, name] { return FForm.KeyListOpened(name); }, [this, name] { FForm.KeyListClosed(name, false); });
        }
    }
}

// Enter and Space on a push button, check box or radio button are the
// core's to judge, once the guard has let them through.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return QWidget::eventFilter(watched, event);
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto phase = input_.Judge(key);
    if (!phase) return true;
    switch (FForm.Key(button->objectName().toStdString(), KeyOf(key), *phase)) {
    case wizard::TKeyOutcome::PassOn: return false;
    case wizard::TKeyOutcome::Swallow: return true;
    case wizard::TKeyOutcome::Click: button->click(); return true;
    }
    return false;
}

QWidget* TForm1::Control(std::string_view name) const {
    if (name == "btnBack") return btnBack;
    return findChild<QWidget*>(Name(name));
}

std::string TForm1::Text(std::string_view control) const {
    QWidget* widget = Control(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return {};
}

void TForm1::SetText(std::string_view control, const std::string& text) {
    QWidget* widget = Control(control);
    const QString value = QString::fromStdString(text);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(value);
        label->adjustSize();
        if (const TControlDef* row = FForm.Row(control)) DescribePage(row->page);
    }
}

bool TForm1::Checked(std::string_view control) const {
    const auto* button = qobject_cast<QAbstractButton*>(Control(control));
    return button && button->isChecked();
}

void TForm1::SetEnabled(std::string_view control, bool enabled) {
    if (QWidget* widget = Control(control)) widget->setEnabled(enabled);
}

void TForm1::SetTabStop(std::string_view control, bool tabStop) {
    if (QWidget* widget = Control(control)) widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm1::Focus(std::string_view control) {
    if (QWidget* widget = Control(control)) widget->setFocus(Qt::TabFocusReason);
}

void TForm1::SelectAll(std::string_view control) {
    QWidget* widget = Control(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

std::string TForm1::FocusedControl() const {
    // The key list's own edit has the focus when the list has: the name is
    // that of the nearest widget the table knows.
    for (const QWidget* widget = QApplication::focusWidget(); widget && widget != this; widget = widget->parentWidget()) {
        if (widget == btnBack) return "btnBack";
        const std::string name = widget->objectName().toStdString();
        if (FForm.Row(name)) return name;
    }
    return {};
}

void TForm1::ShowPage(TPage page) {
    showing_ = page;
    Page(page)->show();
    Page(page)->raise();
    // btnBack tells the page shown when it takes the focus.
    btnBack->setAccessibleDescription(Page(page)->accessibleName());
}

void TForm1::HidePage(TPage) {
    // The container shows one page: making the new one current hides the rest.
    if (showing_) PageControl1->setCurrentWidget(Page(*showing_));
}

// Qt 6.4's AT-SPI bridge sends a changed description without its text,
// which Orca then does not read; a notification that shows is read.
void TForm1::AnnouncePage(TPage page) {
    Announcer->setAccessibleName(Page(page)->accessibleName());
    QAccessibleEvent hidden(Announcer, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(Announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// A page is read as a panel when the focus enters it. Screen readers speak
// the name of a panel entered, not its description: the name is the
// heading followed by the page's other texts; the description holds those
// texts alone.
void TForm1::DescribePage(TPage page) {
    const TPageTexts texts = PageTexts(controls_, page);
    QWidget* sheet = Page(page);
    QStringList explanation;
    for (const TControlDef* def : texts.explanation) explanation.append(QString::fromStdString(Text(def->name)));
    const QString heading = texts.heading ? QString::fromStdString(Text(texts.heading->name)) : QString();
    sheet->setAccessibleName((QStringList{heading} + explanation).join(QLatin1Char(' ')));
    sheet->setAccessibleDescription(explanation.join(QLatin1Char(' ')));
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

void TForm1::ShowError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString::fromStdString(message),
                    QMessageBox::Ok, this);
    box.setFont(WindowFont());
    box.exec();
}

// Qt's dialog never changes the process's current folder; the settings
// file is written to Mivo's folder in any case.
std::optional<std::string> TForm1::ChooseFile(const std::string& startIn) {
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setFont(WindowFont());
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog1->setFileMode(QFileDialog::AnyFile);  // the chosen file need not exist
        OpenDialog1->setNameFilter(Utf8Text(kOpenDialogFilterName) + " (" + Utf8Text(kOpenDialogPattern) + ")");
        OpenDialog1->setDirectory(QtPath(NearestQtFolder(startIn)));
    }
    if (OpenDialog1->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first().toStdString();
}

void TForm1::Close() { close(); }

}  // namespace harimo::ui
