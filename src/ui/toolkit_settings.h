#pragma once

#include <QString>

namespace halvorn {

// Where the toolkit's user settings would be kept: a place below a device, where no folder can
// be made, so that nothing is read from or written to it.
QString NoSettingsFolder();

// The toolkit's file dialogs keep their history (the last folder, the side bar) in a settings
// file in the user's configuration folder when they close. Halvorn keeps no settings file and
// writes nothing the user did not ask for, so the toolkit's user settings are pointed where
// nothing can be written; within a run a dialog still opens where the last one left off, which
// the toolkit keeps in memory. Called once, before the application and its first dialog.
void KeepNoToolkitSettings();

} // namespace halvorn
