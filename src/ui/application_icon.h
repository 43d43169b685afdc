#pragma once

#include <QIcon>

namespace halvorn {

// The program's icon in every size it is drawn in, from the program's resources; the same
// pictures the desktop shows from the installed icon theme.
QIcon ApplicationIcon();

// The name of the installed desktop entry, without ".desktop".
inline constexpr const char* DesktopFileName = "halvorn";

} // namespace halvorn
