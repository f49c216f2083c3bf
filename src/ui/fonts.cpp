/*
 * Registers an IPA font to stand in for each of the window's two font families.
 */
#include "fonts.h"

#include "form1_definition.h"

#include <QFont>

namespace harimo::ui {

void RegisterFontSubstitutes() {
    QFont::insertSubstitution(QString::fromUtf8(kPGothic), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QString::fromUtf8(kGothic), QStringLiteral("IPAGothic"));
}

}  // namespace harimo::ui
