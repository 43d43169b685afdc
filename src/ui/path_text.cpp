/*
 * Converts paths between Qt's text and the file system's bytes; only PathToStd changes the
 * separators.
 */
#include "ui/path_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace halvorn {

std::string PathToStd(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

QString PathFromStd(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace halvorn
