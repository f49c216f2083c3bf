#include "ui/qt/key_list.h"

#include <QAbstractItemView>
#include <QWheelEvent>

namespace harimo::ui::qt {

void TKeyList::OnList(std::function<int()> opened, std::function<void()> closed) {
    opened_ = std::move(opened);
    closed_ = std::move(closed);
}

void TKeyList::showPopup() {
    const int mark = opened_ ? opened_() : currentIndex();
    QComboBox::showPopup();
    // Marked in the list only: the edit keeps what was typed until an item
    // is picked.
    const QModelIndex item = mark >= 0 ? model()->index(mark, modelColumn(), rootModelIndex()) : QModelIndex();
    view()->setCurrentIndex(item);
    if (item.isValid()) view()->scrollTo(item, QAbstractItemView::PositionAtCenter);
}

void TKeyList::hidePopup() {
    QComboBox::hidePopup();
    if (closed_) closed_();
}

void TKeyList::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace harimo::ui::qt
