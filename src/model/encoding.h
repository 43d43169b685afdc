#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// The game's files are 8-bit Windows-1252 text; the window and the CLI speak UTF-8.
std::string Windows1252ToUtf8(std::string_view text);
// UTF-8 text (typed by the user) in the game's encoding; characters it lacks become "?".
std::string Utf8ToWindows1252(std::string_view text);

} // namespace halvorn
