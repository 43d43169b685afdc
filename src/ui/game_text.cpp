/*
 * Converts text between the game's Windows-1252 bytes and QString, with UTF-8 as the step between.
 */
#include "ui/game_text.h"

#include "model/encoding.h"

namespace halvorn {

QString FromGameText(std::string_view text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

std::string ToGameText(const QString& text) {
    return Utf8ToWindows1252(text.toStdString());
}

} // namespace halvorn
