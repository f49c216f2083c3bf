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

QRect Rect(const form::TRect& r) { return {r.x, r.y, r.width, r.height}; }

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
    input_.TakePresses([this](const QEvent& event) { return TakePress(event); });
    input_.WatchKeys([this](const QKeyEvent& key, wizard::TKeyPhase phase) {
        if (const auto virtualKey = VirtualKeyOfKeysym(key.nativeVirtualKey()))
            core_.SwitchKeyEvent(*virtualKey, phase, wizard::TEventTime(key.timestamp()));
    });
}

// The controls outlive the core by a moment (QWidget deletes them after
// TForm1's members, and hides the key list's popup on the way): nothing they
// do then may reach it.
TForm1::~TForm1() {
    input_.TakePresses({});
    input_.WatchKeys({});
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
    Image1->setPixmap(picture_.AtRest());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // natural size, neither stretched nor centred
    Image1->setGeometry(Rect(form::kImageRect));
    Image1->installEventFilter(this);  // the reaction test's lit row, once drawn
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
    if (watched == Image1 && event->type() == QEvent::Paint && litRowShown_) {
        QMetaObject::invokeMethod(this, &TForm1::TellRowDrawn, Qt::QueuedConnection);
        return false;
    }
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
// While the switch button waits or the reaction test runs, a press is the
// core's: a key by the keysym the keyboard gave it (X11 and Wayland alike), a
// mouse button with the control it was pressed over, each with the moment
// it reached the window, on the clock the lit row's drawing is told on.
bool TForm1::TakePress(const QEvent& event) {
    const wizard::TEventTime reached = wizard::SteadyNow();
    if (!core_.TakesPresses()) return false;
    if (event.type() == QEvent::Wheel) return true;
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {  // a release: alone
        const auto& key = static_cast<const QKeyEvent&>(event);
        const std::uint32_t keysym = key.nativeVirtualKey();
        core_.Pressed(keysym ? VirtualKeyOfKeysym(keysym) : std::nullopt, nullptr, reached);
        return true;
    }
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    const std::optional<wizard::TMouseButton> button = MouseButtonOf(mouse.button());
    const TControlDef* over = RowOf(QApplication::widgetAt(mouse.globalPosition().toPoint()));
    core_.Pressed(button ? std::optional(wizard::VirtualKeyOf(*button)) : std::nullopt, over, reached);
    return true;
}

// The lit row is on the screen once Image1's paint has been flushed to the
// window system, which Qt does right after the paint, before the event loop
// turns again: a call queued at the paint runs after it.
void TForm1::TellRowDrawn() {
    if (!litRowShown_) return;
    litRowShown_ = false;
    core_.RowDrawn(wizard::SteadyNow());
}

}  // namespace harimo::ui::qt
