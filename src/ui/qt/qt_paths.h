// Paths between Harimo and Qt. Harimo keeps a Linux path as the bytes the
// system names it with; a QString holds text, and Qt turns a name whose
// bytes are no UTF-8 (code page 932, as an archive made on Windows unpacks)
// into U+FFFD, which names nothing. Qt has no way to give such a path back,
// so a dialog is opened where Qt can name the folder, and a path it returns
// is taken as bytes again.
#pragma once

#include <QString>

#include <string>

namespace harimo::ui::qt {

// `path` as Qt names files.
QString QtPath(const std::string& path);

// A path from Qt, in the bytes the system names it with.
std::string SystemPath(const QString& path);

// Whether Qt names `path` without loss.
bool QtCanName(const std::string& path);

// `folder`, or the nearest folder above it that Qt can name: where one of
// Qt's dialogs can open on or near it.
std::string NearestQtFolder(const std::string& folder);

}  // namespace harimo::ui::qt
