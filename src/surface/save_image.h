#pragma once

#include <QImage>

#include <string>

namespace halvorn {

// Writes the picture to `path`, as PNG when the name ends in ".png" (any letter case) and as a
// Windows bitmap otherwise. The image goes to a temporary file beside the target that replaces
// it only when complete, so a failed save leaves an existing file whole. On failure returns
// false with "Could not save to <path>: <reason>" in *error (when given).
bool SaveBmp(const QImage& image, const std::string& path, std::string* error);

} // namespace halvorn
