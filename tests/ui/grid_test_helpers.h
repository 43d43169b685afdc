#pragma once

#include "ui/grid_window.h"

#include <QString>

#include <string>

namespace halvorn {

// "Export CSV..." of `grid` as a user meets it: cancelled (nothing written or said, the file
// `proposed` offered), to a new file (`bytes` written, "<savedWhat> saved to <file>" said), and
// to a folder standing in the file's place (refused with the file named, the folder kept).
void CheckGridExport(GridWindow& grid, const QString& proposed, const QString& savedWhat,
                     const std::string& bytes);

} // namespace halvorn
