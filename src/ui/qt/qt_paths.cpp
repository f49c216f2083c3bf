/*
 * Converts between a path's system bytes and a QString through Qt's file name encoding. A path
 * counts as nameable when it comes back through both conversions unchanged, and NearestQtFolder
 * climbs to parents until one does.
 */
#include "ui/qt/qt_paths.h"

#include "platform/file_ops.h"

#include <QFile>

namespace harimo::ui::qt {

QString QtPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string SystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool QtCanName(const std::string& path) { return SystemPath(QtPath(path)) == path; }

std::string NearestQtFolder(const std::string& folder) {
    std::string nearest = folder;
    while (!QtCanName(nearest)) {
        const std::string parent = platform::ParentOf(nearest);
        // The loop stops where ParentOf gives the path back unchanged, so that path is returned
        // even if Qt cannot name it.
        if (parent == nearest) break;
        nearest = parent;
    }
    return nearest;
}

}  // namespace harimo::ui::qt
