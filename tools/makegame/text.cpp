#include "text.h"

namespace halvorn {

namespace {

// Gravity grows slowly below 1g and quickly above it: 0.12g at click 0, 1.00g at 50, 8.00g at 100.
int gravityHundredths(int click) {
    if (click <= 50) {
        return 12 + 88 * click / 50;
    }
    const int over = click - 50;
    return 100 + 700 * over * over / 2500;
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

} // namespace

std::string gravityText(int click) {
    const int g = gravityHundredths(click);
    return std::to_string(g / 100) + "." + twoDigits(g % 100) + "g";
}

// "\260" is the degree sign, 0xB0, in octal so the following "C" cannot join the escape.
std::string temperatureText(int click) {
    return std::to_string(-200 + 4 * click) + "\260C";
}

std::string radiationText(int click) {
    return std::to_string(click) + "mR";
}

std::string percentText(int percent) {
    return std::to_string(percent) + "%";
}

std::string hundredthsPercentText(int hundredths) {
    std::string text = std::to_string(hundredths / 100);
    // The game always shows a decimal: "0.0%", "12.5%", "9.56%".
    const int fraction = hundredths % 100;
    text += '.';
    text += fraction % 10 == 0 ? std::to_string(fraction / 10) : twoDigits(fraction);
    return text + "%";
}

int roundToHundreds(int value) {
    return (value + 50) / 100 * 100;
}

} // namespace halvorn
