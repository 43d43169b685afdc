#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// Where the game's settings file may be: on Windows on the system drive, elsewhere in the
// Wine prefix that runs the game.
struct InstallFolderEnv {
    std::string wineprefix;           // WINEPREFIX of the environment, "" when unset
    std::string home;                 // HOME of the environment
    std::string systemDrive = "C:\\"; // Windows: the drive holding WINDOWS and WINNT
};

// WINEPREFIX and HOME of the program's environment ("" when unset).
InstallFolderEnv InstallEnvFromEnvironment();

// The value of the last "StarsInstallDir" line of the game's settings file: the line (leading
// blanks passed over) from its 17th character to its end, commas included; "" when no line's
// first 15 characters are "StarsInstallDir" or the last such line holds no more than 16.
std::string InstallFolderFromIni(std::string_view iniText);

// The folder of this system that a Windows folder ("C:\Games\Stars", "d:\stars\") of the Wine
// prefix names: C: is the prefix's drive_c, other drives follow the prefix's dosdevices links;
// every component matched without regard to letter case. "" when it does not exist.
std::string HostFolderFromWindows(const std::string& prefix, std::string_view windowsFolder);

// The folder the file dialog first opens: the game's install folder from its settings file
// when that folder exists. Windows reads C:\WINDOWS\STARS.INI, or C:\WINNT\STARS.INI when the
// first is missing (on env.systemDrive, C:\ unless told otherwise); elsewhere the same two
// files are looked for in the Wine prefix (env.wineprefix, else env.home + "/.wine"), and the
// folder they name is found through the prefix. Otherwise FallbackFolder(env).
std::string FindInstallFolder(const InstallFolderEnv& env);

// Where the file dialog opens when there is no install folder or its last folder is gone:
// env.systemDrive ("C:\") on Windows; elsewhere the Wine prefix's drive_c, else env.home (or "/"
// when that is empty).
std::string FallbackFolder(const InstallFolderEnv& env);

} // namespace halvorn
