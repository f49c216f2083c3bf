#include "ui/qt/fonts.h"

#include "form/form1_definition.h"

#include <cstring>

namespace harimo::ui::qt {

using form::kGothic;
using form::kPGothic;
using form::kWindowFontPixels;

// Resolved here rather than with QFont::insertSubstitution: for a family
// that is not installed Qt first asks fontconfig for it and its fallbacks,
// which was measured at about 10 ms of the start-up.
QString InstalledFamily(const char* family) {
    if (std::strcmp(family, kPGothic) == 0) return QStringLiteral("IPAPGothic");
    if (std::strcmp(family, kGothic) == 0) return QStringLiteral("IPAGothic");
    return QString::fromUtf8(family);
}

QFont WindowFont() {
    QFont font(InstalledFamily(kPGothic));
    font.setPixelSize(kWindowFontPixels);
    return font;
}

}  // namespace harimo::ui::qt
