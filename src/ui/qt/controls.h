// A row of the window definition made into its Qt widget: the kind's
// widget with the row's caption or first text, font, first state, place and
// size, and what Qt needs to know to tell a screen reader about it.
#pragma once

#include "form/form1_definition.h"

#include <span>

class QString;
class QWidget;

namespace harimo::ui::qt {

// The widget of `row`, a child of `parent`, named by the row's name. Its
// events are bound, and its buddies set, by the window.
QWidget* CreateControl(const form::TControlDef& row, QWidget* parent);

// A text of the window definition (UTF-8; none is empty).
QString Utf8Text(const char* utf8);

}  // namespace harimo::ui::qt
