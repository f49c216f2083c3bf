// Harimo: start-up. The application's name is the caption of every message
// box; the window is created, shown and run until it is closed.
#include "form1.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to the
    // window caption.
    QApplication::setApplicationName(QStringLiteral("Harimo"));
    QApplication::setApplicationVersion(QStringLiteral("0.2.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("harimo"));
    // The window carries the small sizes that a task bar and a title bar
    // show; the desktop's larger sizes are installed with the .desktop file.
    // Each size sent here is an X property the start-up has to upload.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/harimo/icons/harimo-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);

    harimo::ui::TForm1 form(QDir::currentPath().toStdString());
    form.show();
    return app.exec();
}
