#pragma once

#include "galaxy.h"

namespace halvorn {

// Gives every planet a unique made-up star name. Two names test readers on purpose: one with a
// comma (on one of player 1's colonies) and one with Windows-1252 letters above 127 (on the
// planet of player 2 nearest to player 1's home, which player 1 always knows).
inline constexpr const char* kCommaName = "Nova, Minor";
inline constexpr const char* kAccentName = "\xC6r\xF8"; // "Ærø" in Windows-1252

void nameGalaxy(Galaxy& galaxy, Rng& rng);

} // namespace halvorn
