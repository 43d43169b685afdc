#pragma once

#include <QString>
#include <QStringList>

namespace halvorn {

// What the command line asks of the window at start-up.
struct StartArguments {
    // "--load MAPFILE": the map file chosen and confirmed, as "Load Data" would.
    QString loadMap;
    // FILE: a map file, or a folder holding one, to open "Load Data" at.
    QString openFile;
};

// `arguments` as the application leaves them: the program first, Qt's own options taken out.
// "--load" takes the argument after it; the first other argument not starting with "-", or
// the first after "--", is the file to open. Other options are passed over.
StartArguments ParseStartArguments(const QStringList& arguments);

} // namespace halvorn
