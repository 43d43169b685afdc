#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// The game's files are 8-bit Windows-1252 text; the window and the CLI speak UTF-8.
std::string Windows1252ToUtf8(std::string_view text);

} // namespace halvorn
