// A spinner beside a one-line edit, as a Windows up-down control is: its
// arrows, and the Up and Down keys in the edit, report a step of one; the
// wizard's core moves the number, writes it into the edit, which itself
// keeps accepting any text, and keeps the spinner's position. (A QSpinBox
// would reject text that is not a number.)
#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace harimo::ui::qt {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, QWidget* parent);

    // Binds the spinner to its edit; `onStep` is told of every step (+1 or
    // -1), `position` gives the spinner's position.
    void Bind(QLineEdit* associate, std::function<void(int)> onStep, std::function<int()> position);

    // The spinner's value for assistive technology.
    int position() const { return position_ ? position_() : minimum_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The spinner bound to `edit`, if any.
    static const TUpDown* Of(const QLineEdit* edit);

    void step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* associate_ = nullptr;
    std::function<void(int)> onStep_;
    std::function<int()> position_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_, maximum_;
};

}  // namespace harimo::ui::qt
