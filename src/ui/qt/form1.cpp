#include "ui/qt/form1.h"

#include "form/scan_marks.h"

#include "ui/qt/accessibility.h"
#include "ui/qt/application_icon.h"
#include "ui/qt/controls.h"
#include "ui/qt/fonts.h"
#include "ui/qt/input_filter.h"
#include "ui/qt/key_list.h"
#include "ui/qt/keysyms.h"
#include "ui/qt/motion.h"
#include "ui/qt/qt_paths.h"
#include "ui/qt/up_down.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

namespace harimo::ui::qt {
namespace {

using form::TControlDef;
using form::TKind;
using logic::TPage;

constexpr const char* kRowProperty = "harimoRow";

QString Utf8Text(const char* utf8) { return QString::fromUtf8(utf8); }
QRect Rect(const form::TRect& r) { return {r.x, r.y, r.width, r.height}; }

// A side picture at its natural size, from its pixels as they are: an image
// reader would first scan Qt's image plugins, a cost of the start-up.
QImage PictureOf(const QString& resource) {
    constexpr int kWidth = form::kImageRect.width, kHeight = form::kImageRect.height;
    const QByteArray data = QResource(resource).uncompressedData();
    if (data.size() != kWidth * kHeight * 3) return {};
    return QImage(reinterpret_cast<const uchar*>(data.constData()), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888)
        .copy();
}
// The scan's frame on `row`, or the marks of the picture at rest, drawn on
// `picture` (stored as the keyboard alone).
QImage WithScanMarks(QImage picture, std::optional<int> row) {
    QPainter painter(&picture);
    for (const form::TPictureFill& fill : form::ScanMarks(row))
        painter.fillRect(fill.x0, fill.y0, fill.x1 - fill.x0, fill.y1 - fill.y0, QColor::fromRgb(fill.colour));
    painter.end();
    return picture;
}
QPixmap SidePicture() {
    return QPixmap::fromImage(WithScanMarks(PictureOf(QStringLiteral(":/harimo/side-keys.rgb")), std::nullopt));
}

// Qt's button of a mouse event as the key list names it.
std::optional<wizard::TMouseButton> MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return wizard::TMouseButton::Left;
    case Qt::RightButton: return wizard::TMouseButton::Right;
    case Qt::MiddleButton: return wizard::TMouseButton::Middle;
    case Qt::BackButton: return wizard::TMouseButton::Back;
    case Qt::ForwardButton: return wizard::TMouseButton::Forward;
    default: return std::nullopt;
    }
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
    : TForm1(std::move(mivoFolder), input, form::FormControls(), parent) {}

TForm1::TForm1(std::string mivoFolder, TInputFilter& input, std::span<const TControlDef> controls, QWidget* parent)
    : QWidget(parent),
      controls_(controls),
      input_(input),
      core_(*this, input.Guard(), std::move(mivoFolder), controls),
      widgets_(controls.size(), nullptr) {
    FormCreate();
    input_.TakePresses([this](const QEvent& event) { return TakeSwitchPress(event); });
}

// The controls outlive the core by a moment (QWidget deletes them after
// TForm1's members, and hides the key list's popup on the way): nothing they
// do then may reach it.
TForm1::~TForm1() {
    input_.TakePresses({});
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
    for (TKeyList* list : findChildren<TKeyList*>()) list->OnList({}, {});
    FormDestroy();
}

void TForm1::FormCreate() {
    // A table that refers to controls it does not have would build a window
    // with missing bindings: it stops here, loudly, instead.
    form::RequireConsistent(controls_);
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Utf8Text(form::kWindowCaption));
    SetAccessibleRole(this, TAccessibleRole::Dialog);
    // A fixed dialog frame: title and close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(form::kClientWidth, form::kClientHeight);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    setFont(WindowFont());

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, form::kClientWidth, form::kClientHeight);
    PageControl1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PageControl1->setContentsMargins(3, 3, 3, 3);  // the container's border: pages sit 4 pixels in
    SetAccessibleRole(PageControl1, TAccessibleRole::Container);
    for (TPage page : logic::kContainerOrder) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(logic::PageName(page)));
        SetAccessibleRole(sheet, TAccessibleRole::Page);
        pages_[static_cast<std::size_t>(page)] = sheet;
        PageControl1->addWidget(sheet);
    }

    announcer_ = new QWidget(this);  // no size: it is only read, never seen
    announcer_->setObjectName(QStringLiteral("Announcer"));
    SetAccessibleRole(announcer_, TAccessibleRole::Announcer);
    announcer_->setGeometry(0, 0, 0, 0);

    Bevel1 = new QFrame(Page(logic::kStartPage));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(Rect(form::kBevelRect));
    SetAccessibleRole(Bevel1, TAccessibleRole::Decoration);
    Image1 = new QLabel(Page(logic::kStartPage));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SidePicture());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // natural size, neither stretched nor centred
    Image1->setGeometry(Rect(form::kImageRect));
    SetAccessibleRole(Image1, TAccessibleRole::Decoration);

    BuildPage(std::nullopt);  // the window's own controls: btnBack
    BuildPage(logic::kStartPage);
    core_.FormCreate();
    TellPageShown(logic::kStartPage);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm1::FormDestroy() { core_.FormDestroy(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) {
        started_ = true;
        core_.Start();
    }
}

// Once the window has been drawn, it is given its icon. The other pages are
// built when they are first shown or the core first reaches one of their
// controls (Widget): a page costs its widgets and the toolkit's code for
// them - the key list alone about 1.8 MiB of memory - and a walk through the
// wizard shows only some of the pages.
void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!drawn_) {
        drawn_ = true;
        QTimer::singleShot(0, this, [] { GiveApplicationIcon(); });
    }
}

bool TForm1::Built(TPage page) const { return built_[static_cast<std::size_t>(page)]; }

QWidget* TForm1::Control(std::string_view name) {
    const TControlDef* row = form::RowNamed(controls_, name);
    return row ? Widget(*row) : nullptr;
}

// A page's controls (or, for no page, the window's own), what their rows
// say of each other, and their events.
void TForm1::BuildPage(std::optional<TPage> page) {
    if (page) {
        if (built_[static_cast<std::size_t>(*page)]) return;
        built_[static_cast<std::size_t>(*page)] = true;
    }
    QWidget* parent = page ? Page(*page) : this;
    std::vector<const TControlDef*> rows;
    for (const TControlDef& row : controls_) {
        if (row.page != page) continue;
        QWidget* widget = CreateControl(row, parent);
        widget->setProperty(kRowProperty, static_cast<qulonglong>(form::IndexOf(controls_, row)));
        widgets_[form::IndexOf(controls_, row)] = widget;
        // The window's own controls lie above the page container, so that
        // they show on every page.
        if (!page) widget->raise();
        rows.push_back(&row);
    }
    for (const TControlDef* row : rows) Bind(*row, widgets_[form::IndexOf(controls_, *row)]);
    ChainFocus();
    if (page) DescribePage(*page);
}

// What a row says of others, and each event to the core by the row.
void TForm1::Bind(const TControlDef& row, QWidget* widget) {
    // A label names the control whose question it asks, for assistive
    // technology, and gives it the focus on a mnemonic.
    if (row.buddy) static_cast<QLabel*>(widget)->setBuddy(Widget(*row.buddy));
    if (row.spinnerEdit) {
        auto* edit = static_cast<QLineEdit*>(Widget(*row.spinnerEdit));
        static_cast<TUpDown*>(widget)->Bind(
            edit, [this, &row](int delta) { core_.Step(row, delta); },
            [this, &row] { return core_.SpinnerPosition(row); });
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->installEventFilter(this);
        if (qobject_cast<QPushButton*>(button)) {
            connect(button, &QAbstractButton::clicked, this, [this, &row] { core_.Click(row); });
        } else {
            connect(button, &QAbstractButton::toggled, this, [this, &row] {
                if (!settingChecked_) core_.Click(row);
            });
        }
    }
    if (row.kind == TKind::Edit) {
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this,
                [this, &row] { core_.TextChanged(row); });
    }
    if (auto* list = qobject_cast<TKeyList*>(widget)) {
        list->OnList([this, &row] { return core_.KeyListOpened(row); },
                     [this, &row] { core_.KeyListClosed(row, false); });
        connect(list, &QComboBox::editTextChanged, this, [this, &row] { core_.TextChanged(row); });
    }
}

// One focus chain: each built page's controls in their tab order, then the
// window's own. Hidden pages are skipped by Tab, so it cycles within the
// page shown.
void TForm1::ChainFocus() {
    QWidget* previous = nullptr;
    const auto link = [&previous, this](QWidget* next) {
        if (previous) setTabOrder(previous, next);
        previous = next;
    };
    for (TPage page : logic::kContainerOrder) {
        if (!built_[static_cast<std::size_t>(page)]) continue;
        for (const TControlDef* row : form::TabChain(controls_, page)) {
            if (row->page) link(widgets_[form::IndexOf(controls_, *row)]);
        }
    }
    for (const TControlDef& row : controls_) {
        if (!row.page && widgets_[form::IndexOf(controls_, row)]) link(widgets_[form::IndexOf(controls_, row)]);
    }
}

QWidget* TForm1::Widget(const TControlDef& row, std::initializer_list<TKind> kinds) const {
    const std::size_t index = form::IndexOf(controls_, row, kinds);
    // Building a page on demand changes nothing the core can see: the page
    // is as its rows say, whenever it is made.
    if (!widgets_[index] && row.page) const_cast<TForm1*>(this)->BuildPage(row.page);
    return widgets_[index];
}

const TControlDef* TForm1::RowOf(const QObject* widget) const {
    for (; widget && widget != this; widget = widget->parent()) {
        const QVariant row = widget->property(kRowProperty);
        if (row.isValid()) return &controls_[static_cast<std::size_t>(row.toULongLong())];
    }
    return nullptr;
}

// Enter and Space on a push button, check box or radio button are the
// core's to judge, once the guard has let them through.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const TControlDef* row = RowOf(watched);
    if (!button || !row) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto phase = input_.Judge(key);
    if (!phase) return true;
    switch (core_.Key(*row, KeyOf(key), *phase)) {
    case wizard::TKeyOutcome::PassOn: return false;
    case wizard::TKeyOutcome::Swallow: return true;
    case wizard::TKeyOutcome::Click: button->click(); return true;
    }
    return false;
}

std::string TForm1::Text(const TControlDef& control) const {
    QWidget* widget = Widget(control, {TKind::Edit, TKind::ComboBox});
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
    return static_cast<QLineEdit*>(widget)->text().toStdString();
}

void TForm1::SetText(const TControlDef& control, const std::string& text) {
    QWidget* widget = Widget(control, {TKind::Label, TKind::Edit, TKind::ComboBox});
    const QString value = QString::fromStdString(text);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A name of the list is that item, so that the arrows and the wheel
        // step from it; any other text stands in the edit alone.
        if (const int item = combo->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive); item >= 0) {
            combo->setCurrentIndex(item);
        }
        combo->setEditText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value);
    } else {
        auto* label = static_cast<QLabel*>(widget);
        label->setText(value);
        label->adjustSize();
        if (control.flags & form::kLive) {
            if (!value.isEmpty()) Announce(value);
        } else if (control.page) {
            DescribePage(*control.page);
        }
    }
}

bool TForm1::Checked(const TControlDef& control) const {
    return static_cast<QAbstractButton*>(Widget(control, {TKind::CheckBox, TKind::RadioButton}))->isChecked();
}

// The radio buttons of a page are exclusive in Qt's own way: checking one
// unchecks the one checked before, which toggles too.
void TForm1::SetChecked(const TControlDef& control, bool checked) {
    auto* button = static_cast<QAbstractButton*>(Widget(control, {TKind::CheckBox, TKind::RadioButton}));
    settingChecked_ = true;
    button->setChecked(checked);
    settingChecked_ = false;
}

void TForm1::SetEnabled(const TControlDef& control, bool enabled) { Widget(control)->setEnabled(enabled); }

void TForm1::SetTabStop(const TControlDef& control, bool tabStop) {
    Widget(control)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm1::Focus(const TControlDef& control) { Widget(control)->setFocus(Qt::TabFocusReason); }

void TForm1::SelectAll(const TControlDef& control) {
    QWidget* widget = Widget(control, {TKind::Edit, TKind::ComboBox});
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

// The key list's own edit has the focus when the list has: the row is that
// of the nearest widget the table knows.
const TControlDef* TForm1::FocusedControl() const { return RowOf(QApplication::focusWidget()); }

void TForm1::ShowPage(TPage page) {
    BuildPage(page);
    Page(page)->show();
    Page(page)->raise();
    TellPageShown(page);
}

// The window's own controls (btnBack) tell the page shown when they take
// the focus.
void TForm1::TellPageShown(TPage page) {
    for (const TControlDef& row : controls_) {
        if (!row.page) Widget(row)->setAccessibleDescription(Page(page)->accessibleName());
    }
}

void TForm1::HidePage(TPage) {
    // The container shows one page: making the one shown current hides the rest.
    PageControl1->setCurrentWidget(Page(core_.ShownPage()));
}

// Qt 6.4's AT-SPI bridge sends a changed description without its text,
// which Orca then does not read; a notification that shows is read.
void TForm1::AnnouncePage(TPage page) { Announce(Page(page)->accessibleName()); }

void TForm1::Announce(const QString& text) {
    announcer_->setAccessibleName(text);
    QAccessibleEvent hidden(announcer_, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(announcer_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// A page is read as a panel when the focus enters it. Screen readers speak
// the name of a panel entered, not its description: the name is the
// heading followed by the page's other texts; the description holds those
// texts alone.
void TForm1::DescribePage(TPage page) {
    const form::TPageTexts texts = form::PageTexts(controls_, page);
    const auto textOf = [this](const TControlDef* label) {
        return static_cast<QLabel*>(widgets_[form::IndexOf(controls_, *label)])->text();
    };
    QStringList explanation;
    for (const TControlDef* label : texts.explanation) {
        if (const QString text = textOf(label); !text.isEmpty())
            explanation.append(text);  // a line with nothing to tell
    }
    const QString heading = texts.heading ? textOf(texts.heading) : QString();
    QWidget* sheet = Page(page);
    sheet->setAccessibleName((QStringList{heading} + explanation).join(QLatin1Char(' ')));
    sheet->setAccessibleDescription(explanation.join(QLatin1Char(' ')));
}

void TForm1::MoveBevel(TPage page) {
    Bevel1->setParent(Page(page));
    Bevel1->move(form::kBevelRect.x, form::kBevelRect.y);
    Bevel1->show();
}

void TForm1::MoveImage(TPage page) {
    Image1->setParent(Page(page));
    Image1->move(form::kImageRect.x, form::kImageRect.y);
    Image1->show();
}

// The keyboard alone is read again at the first step of the scan, and the
// frame drawn on a copy of it at each step.
void TForm1::ShowScanFrame(std::optional<int> row) {
    if (!row) {
        if (!restPicture_.isNull()) Image1->setPixmap(restPicture_);
        return;
    }
    if (keyboardPicture_.isNull()) {
        restPicture_ = Image1->pixmap();
        keyboardPicture_ = PictureOf(QStringLiteral(":/harimo/side-keys.rgb"));
    }
    Image1->setPixmap(QPixmap::fromImage(WithScanMarks(keyboardPicture_, *row)));
}

bool TForm1::MotionReduced() const { return DesktopAsksForLessMotion(); }

void TForm1::SetTimer(wizard::TTimer timer, int milliseconds) {
    QTimer*& qtimer = timers_[static_cast<std::size_t>(timer)];
    if (milliseconds <= 0) {
        if (qtimer) qtimer->stop();
        return;
    }
    if (!qtimer) {
        qtimer = new QTimer(this);
        qtimer->setObjectName(timer == wizard::TTimer::Scan ? QStringLiteral("ScanTimer")
                                                            : QStringLiteral("SwitchWaitTimer"));
        qtimer->setSingleShot(true);
        qtimer->setTimerType(Qt::PreciseTimer);
        connect(qtimer, &QTimer::timeout, this, [this, timer] { core_.TimerElapsed(timer); });
    }
    qtimer->start(milliseconds);
}

// While the switch button waits, a press is the core's: a key by the keysym
// the keyboard gave it (X11 and Wayland alike), a mouse button with the
// control it was pressed over.
bool TForm1::TakeSwitchPress(const QEvent& event) {
    if (!core_.WaitingForSwitch()) return false;
    if (event.type() == QEvent::Wheel) return true;
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {  // a release: alone
        const auto& key = static_cast<const QKeyEvent&>(event);
        const std::uint32_t keysym = key.nativeVirtualKey();
        core_.SwitchPressed(keysym ? VirtualKeyOfKeysym(keysym) : std::nullopt, nullptr);
        return true;
    }
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    const std::optional<wizard::TMouseButton> button = MouseButtonOf(mouse.button());
    const TControlDef* over = RowOf(QApplication::widgetAt(mouse.globalPosition().toPoint()));
    core_.SwitchPressed(button ? std::optional(wizard::VirtualKeyOf(*button)) : std::nullopt, over);
    return true;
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
        OpenDialog1->setNameFilter(Utf8Text(form::kOpenDialogFilterName) + " (" + Utf8Text(form::kOpenDialogPattern) +
                                   ")");
        OpenDialog1->setDirectory(QtPath(NearestQtFolder(startIn)));
    }
    const int result = OpenDialog1->exec();
    // Qt 6.4 leaves the file name's completion list shown over the window
    // when Enter takes a name while it is open; the next click anywhere only
    // closes it (a popup takes the press that closes it), so that 開く did
    // nothing until Escape. It goes with the dialog.
    for (QCompleter* completer : OpenDialog1->findChildren<QCompleter*>()) {
        if (completer->popup()->isVisible()) completer->popup()->hide();
    }
    if (result != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first().toStdString();
}

void TForm1::Close() { close(); }

}  // namespace harimo::ui::qt
