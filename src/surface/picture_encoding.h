#pragma once

#include <QImage>

#include <string>

namespace halvorn {

// Whether the two encoders below take the image: a picture of the map's own kind (RGB32, not
// empty).
bool EncodesDirectly(const QImage& image);

// The image as a Windows bitmap of 24 bits a pixel, rows bottom-up and padded to four bytes, the
// resolution taken from the image: the bytes the toolkit's BMP writer gives for such an image.
std::string EncodeBmp24(const QImage& image);

// The image as a PNG of 8-bit red, green and blue with its resolution; every row unfiltered and
// the whole deflated at zlib level 1, which keeps the encoding close to the cost of compressing
// the rows at all. Empty when zlib fails.
std::string EncodePngFast(const QImage& image);

} // namespace halvorn
