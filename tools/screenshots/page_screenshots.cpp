// Walks the real wizard window through every page and saves a picture of
// each: docs/screenshots/TabSheetN.png, on the Mivo folder given (by
// default the temporary folder). Run it on a real X server (Xvfb) so that
// the pictures show the fonts a user sees; scripts/screenshots does.
//   harimo_page_screenshots [OUT_FOLDER [MIVO_FOLDER]]
#include "ui/qt/form1.h"
#include "ui/qt/input_filter.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>

namespace {

void Save(QWidget& form, const QString& folder) {
    QTest::qWait(50);
    const QString page = form.findChild<QStackedWidget*>("PageControl1")->currentWidget()->objectName();
    const QString path = folder + "/" + page + ".png";
    if (!form.grab().save(path)) std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    std::printf("%s\n", qPrintable(path));
}

void Press(QWidget& form, const char* button) {
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Harimo"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(folder);

    harimo::wizard::TPressGuard guard;
    harimo::ui::qt::TInputFilter input(guard);
    const QString mivo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    harimo::ui::qt::TForm1 form(mivo.toStdString(), input);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    Save(form, folder);
    for (const char* button : {"BtnNext1", "Button1", "Button2"}) {
        Press(form, button);
        Save(form, folder);
    }
    for (int i = 0; i < 3; ++i) Press(form, "btnBack");
    QTest::mouseClick(form.findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
    for (const char* button :
         {"BtnNext1", "Button4", "Button5", "Button6", "Button7", "Button8", "Button11", "Button9", "Button12"}) {
        Press(form, button);
        Save(form, folder);
    }
    return 0;
}
