#include "surface/save_image.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QString>

namespace halvorn {

namespace {

const char* imageFormat(const QString& path) {
    return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
}

bool fail(std::string* error, const std::string& path, const QString& reason) {
    if (error)
        *error = "Could not save to " + path + ": " + reason.toStdString();
    return false;
}

} // namespace

bool SaveBmp(const QImage& image, const std::string& path, std::string* error) {
    QString name = QString::fromStdString(path);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, path, file.errorString());
    QImageWriter writer(&file, imageFormat(name));
    if (!writer.write(image)) {
        QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return fail(error, path, reason);
    }
    if (!file.commit())
        return fail(error, path, file.errorString());
    return true;
}

} // namespace halvorn
