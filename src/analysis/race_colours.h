#pragma once

#include "model/tables.h"

namespace halvorn {

// The sixteen default race colours, race r at element r (element 0 stays black).
RaceColourTable DefaultRaceColours();
// Brings every race back to its default colour.
void ResetRaceColours(RaceColourTable& colours);
// A colour can be accepted when red + green + blue is at least 192; darker ones would not
// show on the black map.
bool ColourAcceptable(int red, int green, int blue);

} // namespace halvorn
