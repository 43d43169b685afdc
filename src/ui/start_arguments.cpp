/*
 * Goes through the arguments once, left to right: a repeated --load overwrites the earlier map,
 * while a second file name is dropped.
 */
#include "ui/start_arguments.h"

namespace halvorn {

StartArguments ParseStartArguments(const QStringList& arguments) {
    StartArguments start;
    bool optionsEnded = false;
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QString& argument = arguments[k];
        if (!optionsEnded && argument == QStringLiteral("--load")) {
            // A --load at the very end is ignored; otherwise the next argument is consumed here,
            // even one starting with "-".
            if (k + 1 < arguments.size())
                start.loadMap = arguments[++k];
        } else if (!optionsEnded && argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if ((optionsEnded || !argument.startsWith(QLatin1Char('-'))) &&
                   start.openFile.isEmpty()) {
            start.openFile = argument;
        }
    }
    return start;
}

} // namespace halvorn
