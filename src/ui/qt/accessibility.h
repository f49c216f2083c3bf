// What a screen reader is told of the window beyond Qt's own accessible
// interfaces: the window as a dialog, each page as a panel named by its
// heading and described by its text, the edits with a spinner as spin
// buttons with a value, the key list named by its question, and the
// decoration kept out of what is read. A widget asks for one of these by
// the role it is given here; all others keep Qt's interfaces.
#pragma once

class QWidget;

namespace harimo::ui::qt {

enum class TAccessibleRole {
    Dialog,       // the window
    Container,    // the pages' container: an unnamed panel, passed over
    Page,         // one page of the wizard
    Decoration,   // the bevel and the picture: not read
    SpinnerEdit,  // an edit bound to a spinner (TUpDown)
    NamedCombo,   // an editable list named by its question, not by its text
    Announcer,    // a notification, read when it shows: what changed where the focus did not move
};

// Installs the factory that gives widgets marked below their interfaces;
// once, after the QApplication is made (the window tests call it too).
void InstallAccessibleInterfaces();

// Before the widget's first accessibility event: its interface is made at
// that event, once.
void SetAccessibleRole(QWidget* widget, TAccessibleRole role);

}  // namespace harimo::ui::qt
