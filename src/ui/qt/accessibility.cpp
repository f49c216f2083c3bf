#include "ui/qt/accessibility.h"

#include "ui/qt/up_down.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace harimo::ui::qt {
namespace {

constexpr const char* kRoleProperty = "harimoAccessibleRole";

// The bevel and the picture only frame the page: they are left out of what
// a screen reader presents (not showing), though they stay in the tree.
class TDecorationAccessible : public QAccessibleWidget {
public:
    explicit TDecorationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// An edit with a spinner beside it, as the Windows up-down pair is read: a
// spin button whose value the arrow keys move, and whose text stays
// editable (Qt's own line-edit interface is private, so the text interface
// is given here over the edit's public API).
class TSpinnerEditAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleValueInterface {
public:
    explicit TSpinnerEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return edit()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleValueInterface: the spinner's position, which is the
    // number the edit shows, or where it last stood while the edit holds
    // other text.
    QVariant currentValue() const override { return upDown() ? upDown()->position() : 0; }
    void setCurrentValue(const QVariant& value) override { edit()->setText(QString::number(value.toInt())); }
    QVariant maximumValue() const override { return upDown() ? upDown()->maximum() : 0; }
    QVariant minimumValue() const override { return upDown() ? upDown()->minimum() : 0; }
    QVariant minimumStepSize() const override { return 1; }

    // QAccessibleTextInterface, over the edit.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + static_cast<int>(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    const TUpDown* upDown() const { return TUpDown::Of(edit()); }
};

// The editable key list. Qt names a combo box on Linux by its current
// text; this one is named by its question, and tells its text as its value.
// (A change of the choice still reaches the screen reader as Qt sends it
// for every combo box: as a change of the name to the new text.)
class TNamedComboAccessible : public QAccessibleWidget {
public:
    explicit TNamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == combo()->view()) return 0;
        if (child->object() == combo()->lineEdit()) return 1;
        return -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    switch (static_cast<TAccessibleRole>(role.toInt())) {
    case TAccessibleRole::Dialog: return new QAccessibleWidget(widget, QAccessible::Dialog);
    case TAccessibleRole::Container:
    case TAccessibleRole::Page: return new QAccessibleWidget(widget, QAccessible::Pane);
    case TAccessibleRole::Decoration: return new TDecorationAccessible(widget);
    case TAccessibleRole::SpinnerEdit:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new TSpinnerEditAccessible(edit);
        return nullptr;
    case TAccessibleRole::Announcer: return new QAccessibleWidget(widget, QAccessible::Notification);
    case TAccessibleRole::NamedCombo:
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return new TNamedComboAccessible(combo);
        return nullptr;
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void SetAccessibleRole(QWidget* widget, TAccessibleRole role) {
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace harimo::ui::qt
