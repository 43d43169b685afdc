#pragma once

#include <QIcon>

namespace halvorn {

// The icon of overlay button `button` (0 "Clear Map" to 10 "Display HVN"), drawn at start-up.
QIcon OverlayIcon(int button);

} // namespace halvorn
