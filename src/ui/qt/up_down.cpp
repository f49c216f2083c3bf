/*
 * A pair of arrow buttons that holds no number of its own: it forwards steps of one to whatever
 * Bind gave it. Bind hooks the spinner to a line edit with an event filter and a dynamic property.
 * The arrows, and the Up and Down keys in that edit, call step, which runs the callback and then
 * reports the new position to accessibility. Of lets other code find the spinner from its edit.
 */
#include "ui/qt/up_down.h"

#include "wizard/messages.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace harimo::ui::qt {

TUpDown::TUpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)), minimum_(minimum), maximum_(maximum) {
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setArrowType(arrow == up_ ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow down repeats its clicked signal, so the value keeps stepping.
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);  // the edit keeps the focus, as with the Windows control
        arrow->setAccessibleName(QString::fromUtf8(arrow == up_ ? wizard::kSpinUpName : wizard::kSpinDownName));
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

namespace {
constexpr const char* kSpinnerProperty = "harimoUpDown";
}

void TUpDown::Bind(QLineEdit* associate, std::function<void(int)> onStep, std::function<int()> position) {
    // On a rebind the old edit is unhooked, so it no longer forwards keys or names this spinner.
    if (associate_) {
        associate_->removeEventFilter(this);
        associate_->setProperty(kSpinnerProperty, QVariant());
    }
    associate_ = associate;
    onStep_ = std::move(onStep);
    position_ = std::move(position);
    // `associate` must not be null.
    associate_->installEventFilter(this);
    // The edit is read as a spin button with the spinner's range and value.
    associate_->setProperty(kSpinnerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

const TUpDown* TUpDown::Of(const QLineEdit* edit) {
    return qobject_cast<const TUpDown*>(edit->property(kSpinnerProperty).value<QObject*>());
}

void TUpDown::step(int delta) {
    // Before Bind, steps do nothing.
    if (!associate_ || !onStep_) return;
    onStep_(delta);
    // Read after onStep_, so the event carries the value the step produced.
    QAccessibleValueChangeEvent event(associate_, position());
    QAccessible::updateAccessibility(&event);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            // The key is consumed, so the edit does not also move its cursor.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent*) {
    // With an odd height such as 21, the up arrow gets 10 and the down arrow 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace harimo::ui::qt
