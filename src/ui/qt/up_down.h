// A spinner bound to a one-line edit, as a Windows up-down control is: its
// arrows, and the Up and Down keys in the edit, move a number by one within
// a range and write it into the edit as digits, while the edit itself keeps
// accepting any text. (A QSpinBox would reject text that is not a number.)
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace harimo::ui {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, int position, QWidget* parent);

    // Binds the spinner to its edit; until then its arrows do nothing.
    void Bind(QLineEdit* associate);

    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QLineEdit* associate() const { return associate_; }
    // The spinner bound to `edit`, if any.
    static const TUpDown* Of(const QLineEdit* edit);

    // Moves by `delta` from the number in the edit (limited to the range),
    // or from the last position when the edit holds no number.
    void step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_, maximum_, position_;
};

}  // namespace harimo::ui
