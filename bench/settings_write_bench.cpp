// "決定" to settings.txt durable on disk: presses Button10 of the real
// window and times until the handler returns, which is after the fsync of
// the file and of its folder. Prints the median and quartiles in ms.
#include "ui/qt/form1.h"
#include "ui/qt/input_filter.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Harimo"));
    const std::string folder = argc > 1 ? argv[1] : ".";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 200;
    std::vector<double> ms;
    harimo::wizard::TPressGuard guard;
    harimo::ui::qt::TInputFilter input(guard);
    for (int i = 0; i < runs; ++i) {
        harimo::ui::qt::TForm1 form(folder, input);
        form.show();
        QTest::mouseClick(form.findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
        for (const char* b :
             {"BtnNext1", "Button4", "Button5", "Button6", "Button7", "Button8", "Button11", "Button9", "Button12"}) {
            QTest::mouseClick(form.findChild<QPushButton*>(b), Qt::LeftButton);
        }
        auto* decide = form.findChild<QPushButton*>("Button10");
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(decide, Qt::LeftButton);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (form.isVisible()) {
            std::fprintf(stderr, "the write failed\n");
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f %.3f %.3f\n", ms[ms.size() / 4], ms[ms.size() / 2], ms[ms.size() * 3 / 4]);
    return 0;
}
