#pragma once

#include "model/tables.h"

#include <QImage>

#include <filesystem>
#include <string>

namespace halvorn::test {

// A fresh, empty folder under the system's temporary folder; removed by the destructor.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

Rgb PixelAt(const QImage& image, int x, int y);

} // namespace halvorn::test

namespace halvorn {
void PrintTo(const Rgb& colour, std::ostream* out);
}
