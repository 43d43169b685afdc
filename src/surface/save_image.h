#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace halvorn {

enum class PictureFormat { Bmp, Png };

// The format a picture file's name asks for: ".bmp" or ".png" in any letter case; nullopt
// for any other name.
std::optional<PictureFormat> PictureFormatOfName(const std::string& path);

// The bytes of a picture file of the image; on failure nullopt with the reason in *error.
std::optional<std::string> EncodePicture(const QImage& image, PictureFormat format,
                                         std::string* error);

// Writes the picture to `path`, as PNG when the name ends in ".png" (any letter case) and as a
// Windows bitmap otherwise, through WriteFileSafely: only a regular file (or a link to one) is
// replaced, and a failed save leaves an existing file whole. On failure returns false with
// "Could not save to <path>: <reason>" in *error (when given).
bool SaveBmp(const QImage& image, const std::string& path, std::string* error);

} // namespace halvorn
