#include "ui/qt/application_icon.h"

#include <QApplication>
#include <QIcon>

namespace harimo::ui::qt {

// The windows carry the small sizes that a task bar and a title bar show;
// the desktop's larger sizes are installed with the .desktop file. Each size
// given is an X property the window has to upload.
void GiveApplicationIcon() {
    static bool given = false;
    if (given) return;
    given = true;
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/harimo/icons/harimo-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace harimo::ui::qt
