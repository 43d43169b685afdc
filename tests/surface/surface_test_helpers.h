/*
 * Lets surface tests compare single pixels as Rgb values with readable failure messages.
 */
#pragma once

#include "common/temporary_folder.h"
#include "model/tables.h"

#include <QImage>

#include <iosfwd>

namespace halvorn::test {

Rgb PixelAt(const QImage& image, int x, int y);

} // namespace halvorn::test

namespace halvorn {
void PrintTo(const Rgb& colour, std::ostream* out);
}
