// TForm1's primitives, what the core asks of the window (wizard::TDialog),
// with what a screen reader is told of a page as its texts change; and the
// boxes the core opens.
#include "ui/qt/form1.h"

#include "ui/qt/controls.h"
#include "ui/qt/fonts.h"
#include "ui/qt/motion.h"
#include "ui/qt/qt_paths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>

namespace harimo::ui::qt {

using form::TControlDef;
using form::TKind;
using logic::TPage;

std::string TForm1::Text(const TControlDef& control) const {
    QWidget* widget = Widget(control, {TKind::Edit, TKind::ComboBox});
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
    return static_cast<QLineEdit*>(widget)->text().toStdString();
}

void TForm1::SetText(const TControlDef& control, const std::string& text) {
    QWidget* widget = Widget(control, {TKind::Label, TKind::Edit, TKind::ComboBox, TKind::PushButton});
    const QString value = QString::fromStdString(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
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

void TForm1::ShowScanFrame(std::optional<int> row) {
    litRowShown_ = false;
    Image1->setPixmap(row ? picture_.WithFrame(*row) : picture_.AtRest());
}

// The core is told when the lit row was drawn (eventFilter, at Image1's
// paint, which repaint makes at once rather than at the event loop's next
// turn; a window hidden meanwhile paints it when it is shown again).
void TForm1::LightRow(std::optional<int> row) {
    litRowShown_ = false;
    Image1->setPixmap(picture_.WithLitRow(row));
    if (!row) return;
    litRowShown_ = true;
    Image1->repaint();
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
        static constexpr std::array<const char*, wizard::kTimerCount> kNames{"SwitchWaitTimer", "ScanTimer",
                                                                             "ReactionTimer"};
        qtimer->setObjectName(QString::fromLatin1(kNames[static_cast<std::size_t>(timer)]));
        qtimer->setSingleShot(true);
        qtimer->setTimerType(Qt::PreciseTimer);
        connect(qtimer, &QTimer::timeout, this, [this, timer] { core_.TimerElapsed(timer); });
    }
    qtimer->start(milliseconds);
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
