#include "ui/toolkit_settings.h"

#include <QSettings>

namespace halvorn {

QString NoSettingsFolder() {
    return QStringLiteral("/dev/null/halvorn-keeps-no-settings");
}

void KeepNoToolkitSettings() {
    // Native and INI are the same files on this system; both are pointed away.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, NoSettingsFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, NoSettingsFolder());
}

} // namespace halvorn
