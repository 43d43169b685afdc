#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace halvorn {

// A text of the game's files (Windows-1252 bytes) as the window shows it.
QString FromGameText(std::string_view text);
// A text typed in the window in the game's encoding; characters it lacks become "?".
std::string ToGameText(const QString& text);

} // namespace halvorn
