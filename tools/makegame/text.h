#pragma once

#include <string>

namespace halvorn {

// Report texts in Windows-1252; the degree sign is the single byte 0xB0.
std::string gravityText(int click);
std::string temperatureText(int click);
std::string radiationText(int click);
std::string percentText(int percent);
// A percentage given in hundredths, without trailing zeros: 4550 -> "45.5%".
std::string hundredthsPercentText(int hundredths);

int roundToHundreds(int value);

} // namespace halvorn
