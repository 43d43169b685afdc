#include "ui/application_icon.h"

#include <QString>

// The pictures live in this static library's resources, which the linker would leave out of a
// program that names nothing in them.
static void linkIconResources() {
    Q_INIT_RESOURCE(resources);
}

namespace halvorn {

QIcon ApplicationIcon() {
    linkIconResources();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/halvorn/icons/halvorn-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace halvorn
