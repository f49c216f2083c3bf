// The editable key list: a QComboBox that tells of its list opening and
// closing, so that the wizard's core can mark the item the typed text
// begins and give the typed text back when nothing was picked. It takes the
// wheel only while it has the focus, as Windows' list does: a wheel turned
// while the pointer merely passes over it would change the switch's key
// unseen.
#pragma once

#include <QComboBox>

#include <functional>

namespace harimo::ui::qt {

class TKeyList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // `opened` returns the item to mark (-1: none); `closed` is told when
    // the list closes, before a picked item, if any, is taken.
    void OnList(std::function<int()> opened, std::function<void()> closed);

    void showPopup() override;
    void hidePopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    std::function<int()> opened_;
    std::function<void()> closed_;
};

}  // namespace harimo::ui::qt
