/*
 * Turns a QImage into the bytes of a PNG or BMP file in memory, then hands them to the disk writer
 * in one piece. SavePicture picks the format from the path's ending and has EncodePicture build
 * the whole file first, so an encoding failure returns before the target path is touched. A
 * failure of either step comes back worded by saveFailure with the path in it.
 */
#include "surface/save_image.h"

#include "files/safe_write.h"
#include "surface/picture_encoding.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace halvorn {

namespace {

bool endsWithIgnoringCase(const std::string& text, const std::string& lowerEnd) {
    // Without this test the unsigned subtraction below would wrap around for a name shorter than
    // the ending.
    if (text.size() < lowerEnd.size())
        return false;
    // Compares the tail: for "map.PNG" and ".png" the offset is 7 - 4 = 3, and 'P' (80) + 32 gives
    // 'p' (112). lowerEnd must be in lower case already, as its letters are not folded.
    for (std::size_t k = 0; k < lowerEnd.size(); ++k) {
        char c = text[text.size() - lowerEnd.size() + k];
        if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != lowerEnd[k])
            return false;
    }
    return true;
}

Failure saveFailure(const std::string& path, const std::string& reason) {
    return Failure{"Could not save to " + path + ": " + reason};
}

} // namespace

std::optional<PictureFormat> PictureFormatOfName(const std::string& path) {
    if (endsWithIgnoringCase(path, ".png"))
        return PictureFormat::Png;
    if (endsWithIgnoringCase(path, ".bmp"))
        return PictureFormat::Bmp;
    return std::nullopt;
}

Result<std::string> EncodePicture(const QImage& image, PictureFormat format) {
    // The map's own pictures are encoded here, for speed; anything else by the toolkit.
    if (EncodesDirectly(image)) {
        std::string bytes =
            format == PictureFormat::Png ? EncodePngFast(image) : EncodeBmp24(image);
        // An empty string from the direct encoder counts as no result, and the toolkit's writer
        // takes over below.
        if (!bytes.empty())
            return bytes;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PictureFormat::Png ? "PNG" : "BMP");
    if (!writer.write(image))
        return Failure{writer.errorString().toStdString()};
    return bytes.toStdString();
}

Status SavePicture(const QImage& image, const std::string& path) {
    Result<std::string> bytes =
        EncodePicture(image, PictureFormatOfName(path).value_or(PictureFormat::Bmp));
    if (!bytes)
        return saveFailure(path, bytes.reason());
    if (Status written = WriteFileSafely(path, *bytes); !written)
        return saveFailure(path, written.reason());
    return {};
}

} // namespace halvorn
