#pragma once

#include "model/outcome.h"

#include <QImage>

#include <optional>
#include <string>

namespace halvorn {

enum class PictureFormat { Bmp, Png };

// The format a picture file's name asks for: ".bmp" or ".png" in any letter case; nullopt
// for any other name.
std::optional<PictureFormat> PictureFormatOfName(const std::string& path);

// The bytes of a picture file of the image.
Result<std::string> EncodePicture(const QImage& image, PictureFormat format);

// Writes the picture to `path`, as PNG when the name ends in ".png" (any letter case) and as a
// Windows bitmap otherwise, through WriteFileSafely: only a regular file (or a link to one) is
// replaced, and a failed save leaves an existing file whole. On failure the reason is
// "Could not save to <path>: <reason>".
Status SavePicture(const QImage& image, const std::string& path);

} // namespace halvorn
