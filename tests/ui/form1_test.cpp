// The real TForm1, driven by object name with mouse clicks and key presses,
// on real files in a temporary Mivo folder.
#include "ui/qt/form1.h"
#include "wizard/messages.h"

#include "form/form1_definition.h"
#include "form/scan_frames.h"
#include "logic/keyboard_sets.h"
#include "platform/file_ops.h"
#include "support/temp_folder.h"
#include "ui/qt/input_filter.h"
#include "ui/qt/motion.h"
#include "ui/qt/side_picture.h"
#include "ui/qt/system_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using harimo::testing::ReadBytes;
using harimo::testing::TTempFolder;
using harimo::testing::WriteBytes;
using harimo::ui::qt::TForm1;

namespace {

// Runs `handle` on the next modal window (a message box or the file dialog)
// once it is open; the caller then starts what opens it.
class TModalHandler : public QObject {
public:
    // The timer is parented to the handler and polls every 10 ms; it still fires while the
    // caller's click sits blocked in the modal window's own event loop.
    explicit TModalHandler(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                timer->stop();
                // Set before handle_ runs, so handled is already true when the callback returns
                // early.
                handled = true;
                handle_(modal);
            }
        });
        timer->start(10);
    }
    bool handled = false;

private:
    std::function<void(QWidget*)> handle_;
};

// The box's title, text and icon, copied while the box is still open.
struct TBoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

}  // namespace

// Every test gets a fresh temporary folder and a fresh window from init, and cleanup destroys them
// again; initTestCase makes the input filter once for all of them.
class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTempFolder> folder;
    // The guard the input filter is built on; as a member it outlives every window.
    harimo::wizard::TPressGuard guard;
    std::unique_ptr<harimo::ui::qt::TInputFilter> input;
    std::unique_ptr<TForm1> form;
    // The time of the last input event a window was given (the window
    // system's clock, which QTest's events carry too).
    quint64 lastInputTime = 0;
    // Installed on the whole application, it keeps the largest input timestamp seen and never
    // takes an event, since it always returns false.
    struct TInputClock : QObject {
        quint64* last;
        explicit TInputClock(quint64* time) : last(time) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // Only input events carry a timestamp; max keeps the value from going back when events
            // arrive out of order.
            if (event->isInputEvent()) *last = std::max(*last, static_cast<QInputEvent*>(event)->timestamp());
            return false;
        }
    } inputClock{&lastInputTime};

    // A control of a row, its page built as the core would build it; or
    // another widget of the window (PageControl1, Bevel1 ...).
    template <typename T = QWidget> T* C(const char* name) const {
        // Control is called for its side effect of building the row's page; its result is not
        // used, and the widget is then found by object name.
        form->Control(name);
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    // PageControl1 is a stacked widget, and its current widget's object name is the page's name,
    // such as "TabSheet2".
    QString CurrentPage() const { return C<QStackedWidget>("PageControl1")->currentWidget()->objectName(); }
    void Click(const char* name) { QTest::mouseClick(C(name), Qt::LeftButton); }
    // ReadBytes throws when settings.txt does not exist.
    std::string Settings() const { return ReadBytes(*folder / "settings.txt"); }

    // Presses `button` and answers the error box it must open with OK.
    TBoxSeen PressExpectingErrorBox(const char* button) {
        // The handler is made before the click, so its timer is already running inside the box's
        // event loop.
        TBoxSeen seen;
        TModalHandler handler([&seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A modal window that is not a message box is left open, but handled is still true,
            // and seen stays empty.
            if (!box) return;
            seen = {box->windowTitle(), box->text(), box->icon()};
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        Click(button);
        // Only a warning: seen keeps its defaults, so the caller's comparisons report the failure.
        if (!handler.handled) qWarning("no message box appeared");
        return seen;
    }

    // Chooses the environment path, then presses the buttons in order up to and including
    // lastButton; "Button7" presses BtnNext1 and Button4 to Button7, and a name not in the list
    // presses all nine.
    void WalkEnvironmentPathTo(const char* lastButton) {
        Click("RadioButton2");
        for (const char* b :
             {"BtnNext1", "Button4", "Button5", "Button6", "Button7", "Button8", "Button11", "Button9", "Button12"}) {
            Click(b);
            if (qstrcmp(b, lastButton) == 0) return;
        }
    }

private slots:
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Harimo"));
        // Without native dialogs the file dialog is a QFileDialog widget, which the handlers can
        // find and drive.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        qputenv("LC_ALL", "ja_JP.UTF-8");
        // One filter serves every window; the guard it is given is a member of the test object, so
        // it outlives the filter.
        input = std::make_unique<harimo::ui::qt::TInputFilter>(guard);
    }

    void init() {
        qApp->installEventFilter(&inputClock);
        // The folder comes first, because the window is given its path.
        folder = std::make_unique<TTempFolder>();
        form = std::make_unique<TForm1>(folder->path().string(), *input);
        form->show();
        // Waits until the window is active, so key presses and focus checks act on it.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() {
        // The window goes before the folder, so no file is removed while the window still uses it.
        form.reset();
        folder.reset();
        // A window or box left visible by the test fails here.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
    }

    // Only the start page is built before the window is first drawn, and
    // each other page when it is first shown - by a press at once, before
    // any event was processed, too - whole; drawn and idle, the window
    // builds no page it has not shown.
    void buildsEachPageWhenFirstShown() {
        using harimo::logic::TPage;
        // Lists the built pages in container order, so the comparisons below do not depend on the
        // order in which pages were built.
        const auto builtPages = [this] {
            QStringList built;
            for (TPage page : harimo::logic::kContainerOrder) {
                if (form->Built(page)) built << QString::fromLatin1(harimo::logic::PageName(page));
            }
            return built;
        };
        // Made again and not shown yet, so nothing has been drawn before the first check.
        form.reset();
        form = std::make_unique<TForm1>(folder->path().string(), *input);
        QCOMPARE(builtPages(), QStringList{"TabSheet1"});
        // findChild is used directly here because C would build the page it asks about.
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("RadioButton1")));
        QVERIFY(!form->findChild<QWidget*>(QStringLiteral("Button1")));
        form->show();
        // The press comes straight after show, before any event is processed.
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("BtnNext1")), Qt::LeftButton);
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet2"));
        QCOMPARE(builtPages(), (QStringList{"TabSheet1", "TabSheet2"}));
        // The new page is built whole at once: its focus and its default radio choice are already
        // in place.
        QCOMPARE(form->focusWidget(), form->findChild<QWidget*>(QStringLiteral("Button1")));
        QVERIFY(form->findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->isChecked());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Drawn and idle for 200 ms, the window must not build TabSheet3.
        QTest::qWait(200);
        QCOMPARE(builtPages(), (QStringList{"TabSheet1", "TabSheet2"}));
        QVERIFY(!form->findChild<QWidget*>(QStringLiteral("Edit1")));
        // Click goes through C, which is harmless here because Button1's page is already built.
        Click("Button1");
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet3"));
        QCOMPARE(builtPages(), (QStringList{"TabSheet1", "TabSheet2", "TabSheet3"}));
    }

    // Once drawn, the window carries the icon the desktop shows: the sizes a
    // task bar and a title bar take, each with the pixels of its PNG file.
    void carriesTheDesktopsIcon() {
        // Polls until the icon has been set once the window was drawn.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        for (const QSize& size : icon.availableSizes()) {
            // One PNG per width, such as harimo-16.png; both sides are converted to ARGB32, so
            // differing storage formats do not count as a difference.
            const QImage png(QStringLiteral(HARIMO_ICONS_SOURCE "/harimo-%1.png").arg(size.width()));
            QVERIFY(!png.isNull());
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     png.convertToFormat(QImage::Format_ARGB32));
        }
    }

    void startsOnTheFirstPageCentredAndFixed() {
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet1"));
        QCOMPARE(form->size(), QSize(592, 373));
        // Minimum equal to maximum: the window cannot be resized.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!C("btnBack")->isEnabled());
        // The bevel starts on the first page and is moved from page to page.
        QCOMPARE(C("Bevel1")->parentWidget(), C("TabSheet1"));
        QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // Forward through a path: page, Back state, decoration and focus after
    // each press; then Back to the start with the focus staying on btnBack.
    void walkForwardAndBack_data() {
        // For each press, the page shown after it and the widget that has the focus after it.
        QTest::addColumn<bool>("environment");
        QTest::addColumn<QStringList>("buttons");  // pressed in order
        QTest::addColumn<QStringList>("pages");    // shown after each press
        QTest::addColumn<QStringList>("focus");    // focused after each press
        QTest::newRow("keyboard path") << false << QStringList{"BtnNext1", "Button1", "Button2"}
                                       << QStringList{"TabSheet2", "TabSheet3", "TabSheet4"}
                                       << QStringList{"Button1", "RadioButton8", "Button3"};
        QTest::newRow("environment path")
            << true << QStringList{"BtnNext1", "Button4",  "Button5", "Button6", "Button7",
                                   "Button8",  "Button11", "Button9", "Button12"}
            << QStringList{"TabSheet5",  "TabSheet6",  "TabSheet7",  "TabSheet8", "TabSheet9",
                           "TabSheet11", "TabSheet10", "TabSheet12", "TabSheet13"}
            << QStringList{"Button4",  "Edit1",   "Button6",  "Button7", "Button8",
                           "Button11", "Button9", "Button12", "Button10"};
    }

    void walkForwardAndBack() {
        QFETCH(bool, environment);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, focus);
        if (environment) Click("RadioButton2");
        // The decoration stands where it stood on the start page.
        const QRect image = C("Image1")->geometry(), bevel = C("Bevel1")->geometry();
        for (int i = 0; i < buttons.size(); ++i) {
            C(buttons[i].toLatin1())->setFocus();
            // Even presses use Space and odd presses Return, so both keys are seen to press a
            // button.
            QTest::keyClick(C(buttons[i].toLatin1()), i % 2 ? Qt::Key_Return : Qt::Key_Space);
            QCOMPARE(CurrentPage(), pages[i]);
            QVERIFY(C("btnBack")->isEnabled());
            QCOMPARE(C("Bevel1")->parentWidget()->objectName(), pages[i]);
            QCOMPARE(C("Image1")->parentWidget()->objectName(), pages[i]);
            QCOMPARE(C("Image1")->geometry(), image);
            QCOMPARE(C("Bevel1")->geometry(), bevel);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus[i]);
            // Each forward press adds one page to the history, so after press i there are i + 1
            // entries.
            QCOMPARE(static_cast<int>(form->Core().Navigator().FPageHistory().size()), i + 1);
        }
        // With the start page put first, pages[i] is the page shown before press i.
        pages.prepend(QStringLiteral("TabSheet1"));
        // The first Back by mouse; then the focus stays on btnBack, which
        // takes Return and Space in turn.
        for (int i = static_cast<int>(buttons.size()) - 1; i >= 0; --i) {
            // Only the first Back finds the focus elsewhere; after that btnBack keeps it while it
            // is enabled.
            if (QApplication::focusWidget() == C("btnBack")) {
                QTest::keyClick(C("btnBack"), i % 2 ? Qt::Key_Return : Qt::Key_Space);
            } else {
                Click("btnBack");
            }
            QCOMPARE(CurrentPage(), pages[i]);
            QCOMPARE(C("Bevel1")->parentWidget()->objectName(), pages[i]);
            QCOMPARE(C("btnBack")->isEnabled(), i > 0);
            if (i > 0) QCOMPARE(QApplication::focusWidget(), C("btnBack"));
        }
        // With btnBack greyed the focus goes to the start page's chosen path,
        // as Tab would put it on the checked button of a radio group.
        QCOMPARE(QApplication::focusWidget(), C(environment ? "RadioButton2" : "RadioButton1"));
    }

    // The Windows families of the layout must reach the installed IPA fonts,
    // at the sizes the layout gives.
    void fontsResolveToTheInstalledGothics_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("window font") << "Label6"
                                     << "IPAPGothic" << 12 << false;
        QTest::newRow("start heading") << "Label5"
                                       << "IPAPGothic" << 27 << false;
        QTest::newRow("fixed-pitch choice") << "RadioButton1"
                                            << "IPAGothic" << 19 << false;
        QTest::newRow("confirmation heading") << "Label7"
                                              << "IPAPGothic" << 15 << true;
        QTest::newRow("edit") << "Edit1"
                              << "IPAPGothic" << 16 << false;
    }

    void fontsResolveToTheInstalledGothics() {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        // Stops with a clear message when the fonts are missing, instead of failing the
        // comparisons below.
        QVERIFY2(QFontDatabase::hasFamily(family), "the IPA fonts are not installed");
        const QFontInfo info(C(control.toLatin1())->font());
        // Qt names the family in the locale's language ("IPA Pゴシック").
        QCOMPARE(info.family(), QFontInfo(QFont(family)).family());
        QCOMPARE(info.pixelSize(), pixels);
        QCOMPARE(info.bold(), bold);
    }

    void escapeClosesNothing() {
        // Sent to the window itself; it must stay open and stay on the same page.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet1"));
    }

    void confirmationTexts_data() {
        QTest::addColumn<QString>("hiragana");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("label9");
        QTest::addColumn<QString>("label10");
        // The hiragana radio button clicked on TabSheet2, the letter radio button clicked on
        // TabSheet3, and the texts TabSheet4 then shows.
        QTest::newRow("defaults") << "RadioButton3"
                                  << "RadioButton8"
                                  << "標準"
                                  << "標準（ＪＩＳ規格）";
        QTest::newRow("none twice") << "RadioButton7"
                                    << "RadioButton12"
                                    << "選択しない"
                                    << "選択しない";
        QTest::newRow("type 2 and 4") << "RadioButton4"
                                      << "RadioButton11"
                                      << "数字キーボード追加（改行キーが小さくなる。）"
                                      << "ＡＢＣ順（右からスキャン）";
    }

    void confirmationTexts() {
        QFETCH(QString, hiragana);
        QFETCH(QString, letter);
        QFETCH(QString, label9);
        QFETCH(QString, label10);
        // BtnNext1 leads to TabSheet2, Button1 to TabSheet3 and Button2 to the confirmation page.
        Click("BtnNext1");
        Click(hiragana.toLatin1());
        Click("Button1");
        Click(letter.toLatin1());
        Click("Button2");
        QCOMPARE(C<QLabel>("Label9")->text(), label9);
        QCOMPARE(C<QLabel>("Label10")->text(), label10);
    }

    void confirmationTextsRefreshAfterGoingBack() {
        // Goes as far as the confirmation page and back twice to TabSheet2, where a new hiragana
        // choice is made.
        for (const char* b : {"BtnNext1", "Button1", "Button2", "btnBack", "btnBack"}) Click(b);
        Click("RadioButton5");
        Click("Button1");
        Click("Button2");
        // The new choice shows, and the letter set keeps its default.
        QCOMPARE(C<QLabel>("Label9")->text(), QStringLiteral("５０音が右から表示＆スキャン"));
        QCOMPARE(C<QLabel>("Label10")->text(), QStringLiteral("標準（ＪＩＳ規格）"));
    }

    void spinner_data() {
        QTest::addColumn<QString>("typed");    // replaces the edit's text first; "-" keeps it
        QTest::addColumn<QString>("presses");  // u, d: Up/Down keys; U, D: the arrows
        QTest::addColumn<QString>("expected");
        // Edit1 starts at 6, so one Up gives 7 and two Down arrows give 4.
        QTest::newRow("default up") << "-"
                                    << "u"
                                    << "7";
        QTest::newRow("arrow down twice") << "-"
                                          << "DD"
                                          << "4";
        // From 99, the first Up reaches 100, and the next Up and the arrow stay there.
        QTest::newRow("stops at 100") << "99"
                                      << "uuU"
                                      << "100";
        QTest::newRow("stops at 0") << "1"
                                    << "ddD"
                                    << "0";
        QTest::newRow("typed number is the start") << "42"
                                                   << "U"
                                                   << "43";
        // Text above the range is limited to 100 by the first press.
        QTest::newRow("typed above the range is limited") << "250"
                                                          << "u"
                                                          << "100";
        // Text that is no number makes the press start from the last position, 6.
        QTest::newRow("no number starts from the last position") << "abc"
                                                                 << "u"
                                                                 << "7";
        QTest::newRow("empty edit starts from the last position") << ""
                                                                  << "D"
                                                                  << "5";
        QTest::newRow("typed text is kept without a press") << "250"
                                                            << ""
                                                            << "250";
    }

    void spinner() {
        QFETCH(QString, typed);
        QFETCH(QString, presses);
        QFETCH(QString, expected);
        WalkEnvironmentPathTo("Button4");
        auto* edit = C<QLineEdit>("Edit1");
        if (typed != "-") {
            // Select all, then Backspace: the edit is empty before the typing, as a user would
            // leave it.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
        }
        // The spinner's own buttons; which one is up is not assumed but taken from each button's
        // arrow type.
        const auto arrows = C("UpDown1")->findChildren<QToolButton*>();
        QCOMPARE(arrows.size(), 2);
        for (QChar p : presses) {
            if (p == 'u') QTest::keyClick(edit, Qt::Key_Up);
            if (p == 'd') QTest::keyClick(edit, Qt::Key_Down);
            if (p == 'U' || p == 'D') {
                QToolButton* arrow =
                    arrows[0]->arrowType() == (p == 'U' ? Qt::UpArrow : Qt::DownArrow) ? arrows[0] : arrows[1];
                QTest::mouseClick(arrow, Qt::LeftButton);
            }
        }
        QCOMPARE(edit->text(), expected);
    }

    void greyedCaptions_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lastButton");
        QTest::newRow("scan at start") << "CheckBox1"
                                       << "Label57"
                                       << "Button5";
        QTest::newRow("bold") << "CheckBox2"
                              << "Label58"
                              << "Button11";
    }

    void greyedCaptions() {
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, lastButton);
        // Walks to the page that holds the box.
        WalkEnvironmentPathTo(lastButton.toLatin1());
        auto* check = C<QCheckBox>(box.toLatin1());
        auto* caption = C<QLabel>(label.toLatin1());
        // The caption is greyed while its box is unchecked.
        QVERIFY(!caption->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QVERIFY(caption->isEnabled());
        check->setFocus();
        // Space on the focused box unchecks it and greys the caption again.
        QTest::keyClick(check, Qt::Key_Space);
        QVERIFY(!check->isChecked());
        QVERIFY(!caption->isEnabled());
        // A click on the greyed caption must not toggle the box.
        QTest::mouseClick(caption, Qt::LeftButton);
        QVERIFY(!check->isChecked());
    }

    void keyListAndTypedKey() {
        auto* combo = C<QComboBox>("ComboBox1");
        // Reached through C, which builds the list's page before the walk; it holds 116 names,
        // with NonConvert at index 16 as the default.
        QCOMPARE(combo->count(), 116);
        QCOMPARE(combo->itemText(0), QStringLiteral("Lbutton"));
        QCOMPARE(combo->itemText(16), QStringLiteral("NonConvert"));
        QCOMPARE(combo->itemText(115), QStringLiteral("9"));
        QCOMPARE(combo->currentText(), QStringLiteral("NonConvert"));
        WalkEnvironmentPathTo("Button7");
        // The whole edit text is selected, so the typing replaces it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "Hyper");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        Click("Button8");
        // Return must not have added the typed name to the list.
        QCOMPARE(combo->count(), 116);
        // The core reads the typed name as it stands.
        QCOMPARE(QString::fromStdString(form->Core().ReadAnswers().answers.PressKey), QStringLiteral("Hyper"));
    }

    // Whatever is typed stays exactly as typed, also where it is the start
    // of a listed name or a listed name in other letters; leaving the edit
    // by Tab or pressing Return must not replace it.
    void typedKeyNameStaysAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("returnFirst");
        QTest::newRow("A, a list item and the start of Alt") << "A" << false;
        QTest::newRow("B, the start of Break and Back") << "B" << true;
        QTest::newRow("Nu, the start of Num0 and NumLock") << "Nu" << false;
        QTest::newRow("Spac, the start of Space") << "Spac" << true;
        QTest::newRow("alt, Alt in small letters") << "alt" << false;
        QTest::newRow("NONCONVERT, in capitals") << "NONCONVERT" << true;
        QTest::newRow("Hyper, not in the list") << "Hyper" << false;
        QTest::newRow("a listed name") << "F13" << true;
        QTest::newRow("empty") << "" << false;
    }

    void typedKeyNameStaysAsTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, returnFirst);
        WalkEnvironmentPathTo("Button7");
        auto* combo = C<QComboBox>("ComboBox1");
        // First in the page's tab order, so one Tab reaches the combo box.
        QCOMPARE(QApplication::focusWidget(), C("Button8"));  // first in the page's tab order
        QTest::keyClick(C("Button8"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), combo);
        // Ctrl+A and Backspace empty the edit before typing.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Backspace);
        QTest::keyClicks(combo, typed);
        // No completion: the text is exactly the keys typed.
        QCOMPARE(combo->currentText(), typed);
        if (returnFirst) QTest::keyClick(combo, Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Tab);  // the edit loses the focus, to the switch button
        QCOMPARE(QApplication::focusWidget(), C("Button14"));
        QCOMPARE(combo->currentText(), typed);
        QTest::keyClick(C("Button14"), Qt::Key_Tab);
        // Tab moves on from Button14 to btnBack and then around to Button8, whose Space leaves the
        // page.
        QTest::keyClick(C("btnBack"), Qt::Key_Tab);
        QTest::keyClick(C("Button8"), Qt::Key_Space);
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet11"));
        QCOMPARE(QString::fromStdString(form->Core().ReadAnswers().answers.PressKey), typed);
        // Nothing typed is added to the list.
        QCOMPARE(combo->count(), 116);
    }

    // The wheel over the key list turns it only while it has the focus, as
    // Windows' list: a turn while the pointer passes over changes nothing.
    void wheelTurnsTheKeyListOnlyWithTheFocus() {
        WalkEnvironmentPathTo("Button7");
        auto* combo = C<QComboBox>("ComboBox1");
        const auto turn = [combo] {
            // One notch down (-120) at the centre of the combo box, sent straight to it.
            const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
            QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
        };
        // The focus is still on Button8, so the two turns must change nothing.
        QCOMPARE(QApplication::focusWidget(), C("Button8"));
        turn();
        turn();
        QCOMPARE(combo->currentText(), QStringLiteral("NonConvert"));
        QTest::keyClick(C("Button8"), Qt::Key_Tab);
        QVERIFY(combo->hasFocus());
        turn();
        // With the focus, one notch moves to the next name, Accept.
        QCOMPARE(combo->currentText(), QStringLiteral("Accept"));
    }

    void keyChosenFromTheListIsTaken() {
        WalkEnvironmentPathTo("Button7");
        auto* combo = C<QComboBox>("ComboBox1");
        // The list opens asynchronously, so QTRY waits for it.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);  // from NonConvert to Accept
        QTest::keyClick(list, Qt::Key_Return);
        // Return takes the item and closes the list.
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("Accept"));
    }

    // Every radio button of the keyboard pages: what TabSheet4 confirms is
    // the caption the button shows.
    void confirmationRepeatsEachRadioButtonsCaption_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("label");
        // A row for each radio button answering HiraganaSet or LetterSet; hiragana choices are
        // confirmed by Label9, letter choices by Label10.
        for (const auto& row : harimo::form::FormControls()) {
            if (row.kind != harimo::form::TKind::RadioButton || !row.answer.field) continue;
            const auto field = *row.answer.field;
            if (field != harimo::logic::TAnswerField::HiraganaSet && field != harimo::logic::TAnswerField::LetterSet)
                continue;
            QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                    << (field == harimo::logic::TAnswerField::HiraganaSet ? QStringLiteral("Label9")
                                                                                          : QStringLiteral("Label10"));
        }
    }

    void confirmationRepeatsEachRadioButtonsCaption() {
        QFETCH(QString, radio);
        QFETCH(QString, label);
        const QByteArray name = radio.toLatin1();
        Click("BtnNext1");
        // The button is clicked only on its own page; the other page keeps its default. C builds
        // that page first, so its parent can be read.
        if (C(name.constData())->parentWidget()->objectName() == QLatin1String("TabSheet2")) Click(name.constData());
        Click("Button1");
        if (C(name.constData())->parentWidget()->objectName() == QLatin1String("TabSheet3")) Click(name.constData());
        Click("Button2");
        // The confirmation shows exactly the caption the button itself shows.
        QCOMPARE(C<QLabel>(label.toLatin1().constData())->text(), C<QRadioButton>(name.constData())->text());
    }

    // The builder resolves what rows say of each other once all controls
    // exist: a table with the spinner before its edit builds the same window.
    void controlTableInAnyOrder() {
        using harimo::form::TControlEntry;
        // A copy of the entries, so they can be reordered without changing the table the other
        // tests use.
        std::vector<TControlEntry> entries(harimo::form::FormControlEntries().begin(),
                                           harimo::form::FormControlEntries().end());
        const auto at = [&entries](const char* name) {
            return std::find_if(entries.begin(), entries.end(),
                                [name](const TControlEntry& d) { return qstrcmp(d.row.name, name) == 0; });
        };
        // The spinner comes before its edit and the label before its buddy, and then the whole
        // order is reversed.
        std::iter_swap(at("Edit1"), at("UpDown1"));
        std::iter_swap(at("Label25"), at("ComboBox1"));
        std::reverse(entries.begin(), entries.end());
        form.reset();
        static const harimo::form::TControlTable table(entries);  // outlives the window
        form = std::make_unique<TForm1>(folder->path().string(), *input, table.Rows());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        WalkEnvironmentPathTo("Button4");
        // The edit still gets the focus, the spinner still steps it from 6 to 7, they share an
        // accessible name, and the label's buddy is the combo box.
        QCOMPARE(QApplication::focusWidget(), C("Edit1"));
        QTest::keyClick(C("Edit1"), Qt::Key_Up);
        QCOMPARE(C<QLineEdit>("Edit1")->text(), QStringLiteral("7"));
        QCOMPARE(C("UpDown1")->accessibleName(), C("Edit1")->accessibleName());
        QCOMPARE(C<QLabel>("Label25")->buddy(), C("ComboBox1"));
    }

    void fileDialog_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirmed") << true << "ひらがな２.cfg";
        QTest::newRow("cancelled") << false << "ひらがな.cfg";
    }

    void fileDialog() {
        QFETCH(bool, confirm);
        QFETCH(QString, expected);
        // The keys folder and a file in it to choose.
        std::filesystem::create_directory(folder->path() / "keys");
        const std::string chosen = *folder / "keys/ひらがな２.cfg";
        WriteBytes(chosen, "layout");
        // Choosing a file must leave the process's current folder as it was.
        const QString before = QDir::currentPath();
        WalkEnvironmentPathTo("Button9");
        TModalHandler handler([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // The dialog offers exactly the cfg filter.
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("キーボード設定ファイル (*.cfg)")});
            if (confirm) {
                dialog->selectFile(QString::fromStdString(chosen));
                // accept is called through the meta-object, as a slot, from inside the handler.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        Click("Button13");
        QVERIFY(handler.handled);
        // The edit takes only the chosen file's name; cancelling keeps the default name.
        QCOMPARE(C<QLineEdit>("Edit4")->text(), expected);
        QCOMPARE(QDir::currentPath(), before);
    }

    void readOnlySettingsShowsTheErrorBoxAndStays() {
        WriteBytes(*folder / "settings.txt", "old");
        // The old file is made read-only before the walk, so the write has to fail.
        chmod((*folder / "settings.txt").c_str(), 0444);
        WalkEnvironmentPathTo("Button12");
        // The finishing button must open a critical box and leave the window, the page and the
        // file as they were.
        const TBoxSeen box = PressExpectingErrorBox("Button10");
        QCOMPARE(box.title, QStringLiteral("Harimo"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("ファイルへのアクセスが拒否されました."));
        QVERIFY(form->isVisible());
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet13"));
        QCOMPARE(Settings(), std::string("old"));
    }

    void refusedTextShowsTheErrorBoxAndWritesNothing() {
        WalkEnvironmentPathTo("Button8");
        // The emoji cannot be written to the settings file, and the box names the character and
        // its code point.
        C<QComboBox>("ComboBox1")->setEditText(QStringLiteral("キー😀"));
        for (const char* b : {"Button11", "Button9", "Button12"}) Click(b);
        const TBoxSeen box = PressExpectingErrorBox("Button10");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text,
                 QStringLiteral("「キーの選択」に設定ファイルに書き込めない文字「😀」（U+1F600）が含まれています。"));
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet13"));
        // Nothing is written, not even a part of the file.
        QVERIFY(!std::filesystem::exists(folder->path() / "settings.txt"));
    }

    // The answers are read when "決定" is pressed, not when a page is left.
    void answersAreReadAtTheFinishingButton() {
        WalkEnvironmentPathTo("Button12");
        // Seven Backs from TabSheet13 go through 12, 10, 11, 9, 8 and 7 back to TabSheet6.
        for (int i = 0; i < 7; ++i) Click("btnBack");
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet6"));
        auto* edit = C<QLineEdit>("Edit1");
        // Selected, so typing "12" replaces the 6.
        edit->selectAll();
        QTest::keyClicks(edit, "12");
        // Forward again to TabSheet12, where a radio button is chosen; the finishing button then
        // writes the file and closes the window.
        for (const char* b : {"Button5", "Button6", "Button7", "Button8", "Button11", "Button9"}) Click(b);
        Click("RadioButton13");
        Click("Button12");
        Click("Button10");
        QVERIFY(!form->isVisible());
        const std::string text = Settings();
        // The file shows the interval typed on a page left long before the finish.
        QVERIFY(text.find("\r\nTimerInterval = 12\r\n") != std::string::npos);
        QVERIFY(text.find("\r\nMetricsMode = 1\r\n") != std::string::npos);
        QVERIFY(text.find("\r\nTimerFlag = False\r\n") != std::string::npos);
    }

    void keyboardPathInstallsAndCloses() {
        // The keys folder holds just the two sources the choices below need.
        std::filesystem::create_directory(folder->path() / "keys");
        WriteBytes(*folder / "keys/ひらがな３.cfg", "h3");
        WriteBytes(*folder / "keys/Win操作.cfg", "win");
        Click("BtnNext1");
        Click("RadioButton5");
        Click("Button1");
        Click("RadioButton12");
        Click("Button2");
        Click("Button3");
        QVERIFY(!form->isVisible());
        // The installed layouts now hold the content of their sources.
        QCOMPARE(ReadBytes(*folder / "ひらがな.cfg"), std::string("h3"));
        QCOMPARE(ReadBytes(*folder / "Win操作.cfg"), std::string("win"));
    }

    void failedCopiesShowTheErrorBoxAndStay() {
        // Without a keys folder every copy fails on the keyboard path with its default choices.
        for (const char* b : {"BtnNext1", "Button1", "Button2"}) Click(b);
        const TBoxSeen box = PressExpectingErrorBox("Button3");
        QCOMPARE(box.title, QStringLiteral("Harimo"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The box lists each failed copy with its source and the reason.
        QVERIFY(box.text.contains(QStringLiteral("・ひらがな.cfg（keys/ひらがな１.cfg から）：不正なファイル名です.")));
        QVERIFY(box.text.contains(QStringLiteral("・Win操作.cfg")));
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet4"));
        QVERIFY(form->isVisible());
    }

    // A dark scheme (light text on a dark face, as a high-contrast theme
    // gives): the window follows it, and its texts stay readable.
    // The desktop's animations switch among its other XSETTINGS, in either
    // byte order; a property cut short or of an unknown type is not read.
    void animationsSettingIsReadFromXSettings_data() {
        // Each row holds a whole property laid out by hand and the value expected for
        // Gtk/EnableAnimations.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("animations");  // -1: not there
        // One setting: a type byte, a pad byte, the name's length in two bytes, the name padded to
        // four bytes, a four-byte serial, then the value.
        const auto setting = [](bool msb, char type, const QByteArray& name, const QByteArray& value) {
            QByteArray bytes;
            // Writes the n lowest bytes of v, most significant first when msb is set, least
            // significant first otherwise.
            const auto card = [&bytes, msb](quint32 v, int n) {
                for (int i = 0; i < n; ++i) bytes.append(char(v >> (8 * (msb ? n - 1 - i : i)) & 0xff));
            };
            bytes.append(type);
            bytes.append('\0');
            card(quint32(name.size()), 2);
            bytes.append(name);
            while (bytes.size() % 4) bytes.append('\0');
            card(7, 4);  // the serial of its last change
            bytes.append(value);
            return bytes;
        };
        const auto number = [](bool msb, qint32 v) {
            QByteArray bytes;
            for (int i = 0; i < 4; ++i) bytes.append(char(quint32(v) >> (8 * (msb ? 3 - i : i)) & 0xff));
            return bytes;
        };
        const auto property = [&](bool msb, const QList<QByteArray>& settings) {
            // The header: a byte-order byte, 1 for most significant first, three pad bytes, a
            // serial and the number of settings.
            QByteArray bytes(1, msb ? '\1' : '\0');
            bytes.append(3, '\0');
            bytes.append(number(msb, 1));  // serial
            bytes.append(number(msb, qint32(settings.size())));
            for (const QByteArray& one : settings) bytes.append(one);
            return bytes;
        };
        for (const bool msb : {false, true}) {
            // A string value is its length followed by its bytes padded to a multiple of four: 7
            // and then eight bytes.
            const QByteArray string = number(msb, 7) + QByteArray("Adwaita\0", 8);
            const QByteArray colour(8, '\x7f');
            const QByteArray off = setting(msb, 0, "Gtk/EnableAnimations", number(msb, 0));
            const QList<QByteArray> others{setting(msb, 1, "Net/ThemeName", string),
                                           setting(msb, 2, "Gtk/Colour", colour),
                                           setting(msb, 0, "Net/DoubleClickTime", number(msb, 400))};
            const char* order = msb ? "MSB first" : "LSB first";
            // The wanted setting comes after one setting of each other type, so the reader has to
            // step over them.
            QTest::addRow("%s: off, after other settings", order) << property(msb, others + QList{off}) << 0;
            QTest::addRow("%s: on", order)
                << property(msb, {setting(msb, 0, "Gtk/EnableAnimations", number(msb, 1))}) << 1;
            QTest::addRow("%s: not there", order) << property(msb, others) << -1;
            // Dropping the last two bytes cuts the wanted value short, so it is not read.
            QTest::addRow("%s: cut short", order) << property(msb, others + QList{off}).chopped(2) << -1;
            // A setting of an unknown type cannot be stepped over, so the reader gives up before
            // the wanted one.
            QTest::addRow("%s: an unknown type before it", order)
                << property(msb, {setting(msb, 5, "X/Y", number(msb, 0)), off}) << -1;
        }
        // An empty property gives nothing.
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void animationsSettingIsReadFromXSettings() {
        QFETCH(QByteArray, property);
        QFETCH(int, animations);
        const auto read = harimo::ui::qt::XSettingsInteger(
            std::string_view(property.constData(), static_cast<std::size_t>(property.size())), "Gtk/EnableAnimations");
        // An empty result stands as -1, so every row compares as one number.
        QCOMPARE(read ? *read : -1, animations);
    }

    void darkSchemeKeepsTheTextsReadable() {
        const QPalette normal = QApplication::palette();
        QPalette dark = normal;
        // Dark faces and white texts are set application-wide before the window is made; the
        // palette is restored right after the grab.
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) dark.setColor(role, Qt::black);
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, Qt::white);
        QApplication::setPalette(dark);
        TForm1 shown(folder->path().string(), *input);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        // Renders the whole window into an image.
        const QImage image = shown.grab().toImage();
        QApplication::setPalette(normal);
        // Percentages of light (gray above 160) and dark (gray below 60) pixels in a widget's
        // rectangle: 100 light pixels in 100 by 20 make 5.
        const auto lightShare = [&image, &shown](const char* name) {
            auto* widget = shown.findChild<QWidget*>(QString::fromLatin1(name));
            const QRect area(widget->mapTo(&shown, QPoint(0, 0)), widget->size());
            int light = 0, shade = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int v = qGray(image.pixel(x, y));
                    light += v > 160;
                    shade += v < 60;
                }
            }
            return std::pair(light * 100 / area.width() / area.height(), shade * 100 / area.width() / area.height());
        };
        for (const char* name : {"Label6", "RadioButton2", "Label19"}) {
            const auto [light, darkShare] = lightShare(name);
            // A mostly dark face with some light text shows that the window follows the scheme.
            QVERIFY2(darkShare > 50 && light > 3,
                     qPrintable(QStringLiteral("%1: %2 % light, %3 % dark").arg(name).arg(light).arg(darkShare)));
        }
    }

    // A text pasted into a one-line edit keeps its first line, as Windows'
    // edit keeps it: inserted where the cursor stood, over the selection,
    // with what followed kept.
    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("lastButton");  // of the walk to its page
        QTest::addColumn<QString>("text");        // the edit's text before; | the cursor, [ ] a selection
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");  // | where the cursor then stands
        // "[6]" selects the 6; pasting "15\n16\n" leaves "15" with the cursor after it.
        QTest::newRow("number over the selection") << "Edit1"
                                                   << "Button4"
                                                   << "[6]"
                                                   << "15\n16\n"
                                                   << "15|";
        QTest::newRow("file name in the middle") << "Edit4"
                                                 << "Button9"
                                                 << "ab|.cfg"
                                                 << "２\r\nc"
                                                 << "ab２|.cfg";
        // A text that starts with a line break has an empty first line: nothing is inserted.
        QTest::newRow("a line break first") << "Edit4"
                                            << "Button9"
                                            << "ab|.cfg"
                                            << "\nc"
                                            << "ab|.cfg";
        QTest::newRow("key list") << "ComboBox1"
                                  << "Button7"
                                  << "[NonConvert]"
                                  << "Space\nEnter"
                                  << "Space|";
    }

    void pasteKeepsTheFirstLine() {
        QFETCH(QString, control);
        QFETCH(QString, lastButton);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        WalkEnvironmentPathTo(lastButton.toLatin1());
        QWidget* widget = C(control.toLatin1());
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
        QVERIFY(edit);
        widget->setFocus();
        QString plain = text;
        // The markers are removed to get the text the edit starts with.
        plain.remove(QRegularExpression(QStringLiteral("[|\\[\\]]")));
        edit->setText(plain);
        if (text.contains('[')) {
            // The selection starts at '[' and is as long as the text between the brackets: for
            // "[6]" that is start 0, length 2 - 0 - 1 = 1.
            edit->setSelection(static_cast<int>(text.indexOf('[')),
                               static_cast<int>(text.indexOf(']') - text.indexOf('[') - 1));
        } else {
            // The cursor stands where '|' stood: in "ab|.cfg" that is 2.
            edit->setCursorPosition(static_cast<int>(text.indexOf('|')));
        }
        QGuiApplication::clipboard()->setText(clipboard);
        // Sent to the focused widget, which is the inner edit when a combo box was focused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString(expected).remove('|'));
        // The cursor ends where '|' stands in the expected text: in "ab２|.cfg" that is 3.
        QCOMPARE(edit->cursorPosition(), static_cast<int>(expected.indexOf('|')));
    }

    // A text dropped into the file name edit: its first line, where it fell.
    void dropKeepsTheFirstLine() {
        WalkEnvironmentPathTo("Button9");
        auto* edit = C<QLineEdit>("Edit4");
        // Emptied, so the result holds only what is dropped.
        edit->clear();
        QMimeData dragged;
        dragged.setText(QStringLiteral("ひらがな２.cfg\nひらがな３.cfg"));
        const QPoint at(edit->width() / 2, edit->height() / 2);
        // An enter event comes first, as in a real drag; the drop then falls at the edit's centre.
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(edit->text(), QStringLiteral("ひらがな２.cfg"));
    }

    // What an input method asks of the focused control before it takes
    // the keys: the number edits and the key list say no, the file name's
    // edit yes.
    void onlyTheFileNameTakesAnInputMethod_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("lastButton");
        QTest::addColumn<bool>("inputMethod");
        QTest::newRow("scan interval") << "Edit1"
                                       << "Button4" << false;
        QTest::newRow("window height") << "Edit2"
                                       << "Button6" << false;
        QTest::newRow("key list") << "ComboBox1"
                                  << "Button7" << false;
        QTest::newRow("font size") << "Edit3"
                                   << "Button8" << false;
        QTest::newRow("file name") << "Edit4"
                                   << "Button9" << true;
    }

    void onlyTheFileNameTakesAnInputMethod() {
        QFETCH(QString, control);
        QFETCH(QString, lastButton);
        QFETCH(bool, inputMethod);
        WalkEnvironmentPathTo(lastButton.toLatin1());
        C(control.toLatin1())->setFocus();
        QObject* focus = QGuiApplication::focusObject();
        QVERIFY(focus);
        // The same query an input method sends; only the file name's edit answers yes.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QGuiApplication::sendEvent(focus, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), inputMethod);
    }

    // Every box of Harimo's, before the window and in it, is drawn in the
    // window's font (Qt would give a window of its own the application's).
    void boxesUseTheWindowsFont() {
        // The reference font is Label6's; the check stops early when the IPA fonts are missing.
        const QFontInfo window(C("Label6")->font());
        QVERIFY2(window.family() == QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family(),
                 "the IPA fonts are not installed");
        harimo::ui::qt::TQtSystemDialogs dialogs;
        const std::vector<std::string> proposed = {folder->Utf8()};
        const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
            {"yes/no", [&] { dialogs.AskYesNo("?"); }},
            {"what to do",
             [&] {
                 // A box that offers the single choice End.
                 const harimo::wizard::TFolderAction end[] = {harimo::wizard::TFolderAction::End};
                 dialogs.AskWhatToDo("!", "...", end);
             }},
            {"which",
             [&] {
                 dialogs.AskWhich("?", "...", {"a", "b"});
             }},
            {"chooser", [&] { dialogs.ChooseFolder("?", folder->Utf8(), {}); }},
            {"chooser proposing", [&] { dialogs.ChooseFolder("?", folder->Utf8(), proposed); }},
            {"error",
             [&] {
                 // The error box: a walk to the last page and the finishing button, whose write
                 // fails.
                 WalkEnvironmentPathTo("Button12");
                 Click("Button10");
             }},
            {"file",
             [&] {
                 // The file dialog: back to TabSheet12, whose Button13 opens it.
                 Click("btnBack");
                 Click("Button13");
             }},
        };
        // No settings.txt can be written for the error box.
        std::filesystem::create_directory(folder->path() / "settings.txt");
        for (const auto& [name, open] : boxes) {
            QString seen;
            TModalHandler handler([&seen](QWidget* modal) {
                // The message text by Qt's object name for it, or else the file dialog's name
                // edit; neither gives "no text".
                QWidget* text = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                if (!text) text = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                seen = text ? QFontInfo(text->font()).family() +
                                  QStringLiteral(" %1").arg(QFontInfo(text->font()).pixelSize())
                            : QStringLiteral("no text");
                // Boxes with OK are answered with it; the others, question boxes and the file
                // dialog, are rejected.
                if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Ok)) {
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                } else {
                    static_cast<QDialog*>(modal)->reject();
                }
            });
            open();
            QVERIFY2(handler.handled, name);
            // Family and pixel size both have to match the window's.
            QCOMPARE(seen, window.family() + QStringLiteral(" %1").arg(window.pixelSize()));
        }
    }

    // The box that tells several folders apart: a button for each choice,
    // in order, one below the other; the one clicked, or the last when the
    // box is closed.
    void whichBoxGivesTheChoiceMade() {
        harimo::ui::qt::TQtSystemDialogs dialogs;
        // The ampersand would be taken as a mnemonic if the box did not double it.
        const std::vector<std::string> choices = {"Wine（~/.wine）の C:\\Program Files (x86)\\Mivo",
                                                  "ドライブ「A&B」の Mivo", "別のフォルダーを選ぶ", "終了する"};
        for (const int press : {1, -1}) {
            QStringList shown;
            TModalHandler handler([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                QList<QAbstractButton*> buttons = box->buttons();
                // Sorted by screen position, top first, so the order compared is the one the user
                // sees.
                std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
                    return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
                });
                for (QAbstractButton* button : buttons)
                    shown << button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
                if (press >= 0) {
                    QTest::mouseClick(buttons[press], Qt::LeftButton);
                } else {
                    // Escape closes the box without a choice, and AskWhich then gives the last
                    // one.
                    QTest::keyClick(box, Qt::Key_Escape);
                }
            });
            const std::size_t chosen = dialogs.AskWhich("?", "...", choices);
            QVERIFY(handler.handled);
            QStringList expected;
            for (const std::string& choice : choices) expected << QString::fromStdString(choice);
            QCOMPARE(shown, expected);
            // Press 1 gives 1; Escape gives size - 1, here 3.
            QCOMPARE(chosen, press >= 0 ? static_cast<std::size_t>(press) : choices.size() - 1);
        }
    }

    // While the switch button waits, the window gives the core the press
    // that reached it: a key by the keysym the keyboard gave (not by Qt's
    // key, which has none for F13 on many layouts), a mouse button with the
    // control under it; the wheel is taken and names nothing.
    void switchPressIsNamedByItsKeysymOrButton_data() {
        // "key" and a hexadecimal keysym, "button right", or "wheel".
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("named");
        QTest::newRow("F13, a key Qt has no key for") << "key 0xffca"
                                                      << "F13";
        QTest::newRow("the Henkan key") << "key 0xff23"
                                        << "Convert";
        QTest::newRow("a letter, in either case") << "key 0x61"
                                                  << "A";
        QTest::newRow("the right button") << "button right"
                                          << "Rbutton";
        QTest::newRow("the wheel: names nothing") << "wheel"
                                                  << "";
    }
    void switchPressIsNamedByItsKeysymOrButton() {
        QFETCH(QString, press);
        QFETCH(QString, named);
        WalkEnvironmentPathTo("Button7");
        auto* combo = C<QComboBox>("ComboBox1");
        const QString before = combo->currentText();
        QTest::keyClick(C("Button8"), Qt::Key_Tab);
        QTest::keyClick(combo, Qt::Key_Tab);
        // Tab from Button8 through the combo box reaches the switch button.
        QCOMPARE(QApplication::focusWidget(), C("Button14"));
        Click("Button14");
        // Clicking Button14 makes the core wait for a press.
        QVERIFY(form->Core().WaitingForSwitch());
        // The press comes well after the one that started the wait, on the
        // window system's clock the guard judges by.
        const quint64 later = lastInputTime + 5000;
        QWindow* window = form->windowHandle();
        const QStringList words = press.split(QLatin1Char(' '));
        if (words[0] == "key") {
            // Qt's key is unknown and the native virtual key carries the keysym, so the name can
            // come only from the keysym.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, words[1].toUInt(nullptr, 16), 0);
            key.setTimestamp(later);
            QApplication::sendEvent(window, &key);
        } else if (words[0] == "button") {
            // A right press on Label64 at (2, 2), in window coordinates, sent to the window, so it
            // takes the window's own input path.
            const QPointF at = C("Label64")->mapTo(form.get(), QPointF(2, 2));
            QMouseEvent click(QEvent::MouseButtonPress, at, form->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                              Qt::NoModifier);
            click.setTimestamp(later);
            QApplication::sendEvent(window, &click);
        } else {
            // A wheel notch over the combo box.
            const QPointF at = combo->mapTo(form.get(), QPointF(combo->width() / 2.0, combo->height() / 2.0));
            QWheelEvent wheel(at, form->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            wheel.setTimestamp(later);
            QApplication::sendEvent(window, &wheel);
        }
        // The wait ends only when the press named something; the wheel leaves it waiting and the
        // list unchanged.
        QCOMPARE(form->Core().WaitingForSwitch(), named.isEmpty());
        QCOMPARE(combo->currentText(), named.isEmpty() ? before : named);
    }

    // The side picture shows where the scan stands on TabSheet6, a row a
    // step, drawn on the keyboard alone, and rests with its marks when the
    // page is left.
    void sidePictureShowsTheScansFrame() {
        // The expected pictures come from the same drawing code; at first the picture rests.
        const harimo::ui::qt::TSidePicture expected;
        const auto shown = [this] { return C<QLabel>("Image1")->pixmap().toImage(); };
        QCOMPARE(shown(), expected.AtRest().toImage());
        WalkEnvironmentPathTo("Button4");
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet6"));
        harimo::ui::qt::TSidePicture frames;
        // With less motion the scan stays at rest, so the frame checks cannot run.
        if (harimo::ui::qt::DesktopAsksForLessMotion()) QSKIP("the desktop asks for less motion: the scan rests");
        // The first row is framed on arrival and the second within 2 s; going back restores the
        // resting picture.
        QCOMPARE(shown(), frames.WithFrame(0).toImage());
        QTRY_COMPARE_WITH_TIMEOUT(shown(), frames.WithFrame(1).toImage(), 2000);
        QVERIFY(shown() != expected.AtRest().toImage());
        Click("btnBack");
        QCOMPARE(shown(), expected.AtRest().toImage());
    }

    // TabSheet6's reaction test in the real window: the row lit on Image1,
    // presses at known delays after it was painted, timed to within 20 ms
    // (the label tells hundredths); a press before the lighting is early;
    // five timed presses give the suggestion, which the take button puts into
    // Edit1 without writing settings.txt.
    void reactionTestTimesPressesFromTheDrawnRow() {
        WalkEnvironmentPathTo("Button4");
        QCOMPARE(CurrentPage(), QStringLiteral("TabSheet6"));
        auto* picture = C<QLabel>("Image1");
        auto* told = C<QLabel>("Label78");
        // The row lit in a picture, -1 for none: the middle of each row's
        // keys in the marked key's colour.
        const auto litRow = [](const QImage& image) {
            // For each row, the centre of its first key, with alpha masked off, is compared with
            // the marked key's colour.
            for (std::size_t row = 0; row < harimo::form::kRowKeys.size(); ++row) {
                const harimo::form::TScanFrame& k = harimo::form::kRowKeys[row][0];
                if ((image.pixel((k.x0 + k.x1) / 2, (k.y0 + k.y1) / 2) & 0xffffffu) == harimo::form::kMarkedKeyColour)
                    return static_cast<int>(row);
            }
            return -1;
        };
        // When Image1 was last painted with a lit row, on the steady clock.
        struct TPaintClock : QObject {
            // The first paint that shows a lit row since the last reset; each round resets it.
            std::function<int(const QImage&)> lit;
            std::optional<std::chrono::steady_clock::time_point> painted;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Paint && !painted &&
                    lit(static_cast<QLabel*>(watched)->pixmap().toImage()) >= 0)
                    painted = std::chrono::steady_clock::now();
                return false;
            }
        } paintClock;
        paintClock.lit = litRow;
        picture->installEventFilter(&paintClock);

        QWindow* window = form->windowHandle();
        // Starts at the last real input time and grows by 3000 with each press.
        quint64 later = lastInputTime;
        const auto press = [&] {
            later += 3000;  // on the window system's clock, well after the last press
            // A key press with keysym 0xffca and native code 65, then its release 80 ms later on
            // the window system's clock, both sent to the window.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 65, 0xffca, 0);
            down.setTimestamp(later);
            QApplication::sendEvent(window, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, 65, 0xffca, 0);
            up.setTimestamp(later + 80);
            QApplication::sendEvent(window, &up);
        };

        Click("Button15");
        QVERIFY(form->Core().ReactionTestRunning());
        // Starting changes the button to "やめる", shows the start text and lights no row yet.
        QCOMPARE(C<QPushButton>("Button15")->text(), QStringLiteral("やめる"));
        QCOMPARE(told->text(), QString::fromUtf8(harimo::wizard::kReactionStartText));
        QCOMPARE(litRow(picture->pixmap().toImage()), -1);
        // Before the row lights: early (the first wait is at least 1.5 s).
        QTest::qWait(200);
        press();
        QCOMPARE(told->text(), QStringLiteral("1 回目 早すぎ"));

        // Milliseconds after the lit row was painted; these presses are rounds 2 to 6, since the
        // first one was early.
        const int delays[] = {250, 600, 600, 600, 950};
        int worst = 0;
        for (std::size_t i = 0; i < std::size(delays); ++i) {
            paintClock.painted.reset();
            // Waits up to 6 s for the next lit paint.
            QTRY_VERIFY_WITH_TIMEOUT(paintClock.painted.has_value(), 6000);
            // What is left of the delay: for 600 ms with the paint seen 30 ms ago, the wait is 570
            // ms.
            const auto remaining =
                std::chrono::milliseconds(delays[i]) - (std::chrono::steady_clock::now() - *paintClock.painted);
            QTest::qWait(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count()));
            const auto pressed = std::chrono::steady_clock::now();
            press();
            const auto actual =
                std::chrono::duration_cast<std::chrono::milliseconds>(pressed - *paintClock.painted).count();
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^%1 回目 (\\d+)\\.(\\d\\d) 秒$").arg(i + 2)).match(told->text());
            QVERIFY2(m.hasMatch(), qPrintable(told->text()));
            // Seconds times 1000 plus hundredths times 10: "0.61" gives 610 ms.
            const int measured = m.captured(1).toInt() * 1000 + m.captured(2).toInt() * 10;
            worst = std::max(worst, static_cast<int>(std::abs(measured - actual)));
            QVERIFY2(
                std::abs(measured - actual) <= 20,
                qPrintable(QStringLiteral("pressed %1 ms after the drawing, timed %2 ms").arg(actual).arg(measured)));
            // A press puts the row out.
            QCOMPARE(litRow(picture->pixmap().toImage()), -1);
        }
        qInfo("the reaction test's timing: at most %d ms from the delays (10 ms steps)", worst);
        Click("Button15");
        QVERIFY(!form->Core().ReactionTestRunning());
        // Stopping shows the count: 5 timed presses, 1 early, 0 missed.
        QVERIFY2(told->text().contains(QStringLiteral("（5回、早すぎ 1回、見逃し 0回）")), qPrintable(told->text()));
        QVERIFY2(told->text().contains(QStringLiteral("おすすめは ")), qPrintable(told->text()));
        auto* take = C<QPushButton>("Button16");
        QVERIFY(take->isEnabled());
        QVERIFY(take->text().endsWith(QStringLiteral(" にする")));
        // The take button reads "<number> にする"; the number is its first word.
        const QString number = take->text().section(QLatin1Char(' '), 0, 0);
        Click("Button16");
        QCOMPARE(C<QLineEdit>("Edit1")->text(), number);
        // Taking the suggestion fills the edit without writing settings.txt.
        QVERIFY(!std::filesystem::exists(folder->path() / "settings.txt"));
        // Removed before paintClock goes out of scope.
        picture->removeEventFilter(&paintClock);
    }

    // Every control a user can reach has a name that a screen reader speaks.
    void focusableControlsHaveAccessibleNames() {
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            // Every widget that takes the focus by Tab, apart from the stacked pages.
            if (!(widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QStackedWidget*>(widget)) continue;
            if (widget->window() != form.get()) continue;                    // the drop-down list's popup
            if (qobject_cast<QComboBox*>(widget->parentWidget())) continue;  // the combo's own edit
            // The failure names the widget, its class and its parent's class.
            QVERIFY2(!widget->accessibleName().isEmpty(),
                     qPrintable(widget->objectName() + " " + widget->metaObject()->className() + " in " +
                                widget->parentWidget()->metaObject()->className()));
        }
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
