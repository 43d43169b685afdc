#include "generation/install_folder.h"

#include "files/file_names.h"
#include "files/platform_paths.h"
#include "files/read_file.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace halvorn {

namespace {

constexpr std::string_view kInstallKey = "StarsInstallDir";

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The value of the first existing settings file of `iniPaths` ("" when none has the key).
template <typename Paths> std::string installValue(const Paths& iniPaths) {
    for (const std::string& path : iniPaths) {
        if (path.empty() || !FileExists(path))
            continue;
        Result<std::string> text = ReadWholeFile(path);
        return text ? InstallFolderFromIni(*text) : std::string();
    }
    return {};
}

#ifdef _WIN32

// The settings files, in the order they are looked for.
std::vector<std::string> settingsFiles(const InstallFolderEnv& env) {
    return {JoinPath(env.systemDrive, "WINDOWS\\STARS.INI"),
            JoinPath(env.systemDrive, "WINNT\\STARS.INI")};
}

// The folder of this system that the settings file names: the folder itself.
std::string hostFolder(const InstallFolderEnv&, const std::string& value) {
    return FolderExists(value) ? value : std::string();
}

#else

// The Wine prefix that runs the game: WINEPREFIX, else ~/.wine; "" when neither is known.
std::string winePrefix(const InstallFolderEnv& env) {
    if (!env.wineprefix.empty())
        return env.wineprefix;
    return env.home.empty() ? std::string() : env.home + "/.wine";
}

// The prefix's drive C: folder, "" when there is none.
std::string wineDriveC(const std::string& prefix) {
    return prefix.empty() ? prefix : FindPathIgnoringCase(prefix, "drive_c", EntryKind::Folder);
}

// The settings files in the prefix's Windows folders, "" for one that is missing.
std::vector<std::string> settingsFiles(const InstallFolderEnv& env) {
    std::string driveC = wineDriveC(winePrefix(env));
    auto settingsFile = [&](std::string_view relative) {
        return driveC.empty() ? driveC : FindPathIgnoringCase(driveC, relative, EntryKind::File);
    };
    return {settingsFile("windows/STARS.INI"), settingsFile("winnt/STARS.INI")};
}

// The folder of this system that the settings file's Windows folder names in the prefix.
std::string hostFolder(const InstallFolderEnv& env, const std::string& value) {
    return HostFolderFromWindows(winePrefix(env), value);
}

#endif

} // namespace

std::string InstallFolderFromIni(std::string_view iniText) {
    std::string value;
    std::size_t pos = 0;
    while (pos < iniText.size()) {
        std::size_t end = iniText.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = iniText.size();
        std::string_view line = iniText.substr(pos, end - pos);
        pos = end + (iniText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        std::size_t first = line.find_first_not_of(" \t");
        line.remove_prefix(first == std::string_view::npos ? line.size() : first);
        if (line.substr(0, kInstallKey.size()) == kInstallKey)
            value = line.size() > 16 ? std::string(line.substr(16)) : std::string();
    }
    return value;
}

std::string HostFolderFromWindows(const std::string& prefix, std::string_view windowsFolder) {
    if (windowsFolder.size() < 2 || windowsFolder[1] != ':')
        return {};
    char drive = asciiLower(windowsFolder[0]);
    if (drive < 'a' || drive > 'z')
        return {};
    std::string root;
    if (drive == 'c') {
        root = FindPathIgnoringCase(prefix, "drive_c", EntryKind::Folder);
    } else {
        std::string link = FindPathIgnoringCase(prefix, "dosdevices", EntryKind::Folder);
        link = link.empty()
                   ? link
                   : FindPathIgnoringCase(link, std::string(1, drive) + ":", EntryKind::Folder);
        // Show the folder the drive stands for rather than the link's name.
        std::error_code ec;
        root = link.empty() ? link : std::filesystem::canonical(link, ec).string();
        if (ec)
            return {};
    }
    if (root.empty())
        return {};
    return FindPathIgnoringCase(root, windowsFolder.substr(2), EntryKind::Folder);
}

std::string FindInstallFolder(const InstallFolderEnv& env) {
    std::string value = installValue(settingsFiles(env));
    std::string folder = value.empty() ? value : hostFolder(env, value);
    return !folder.empty() ? folder : FallbackFolder(env);
}

std::string FallbackFolder(const InstallFolderEnv& env) {
#ifdef _WIN32
    return env.systemDrive;
#else
    std::string driveC = wineDriveC(winePrefix(env));
    if (!driveC.empty())
        return driveC;
    return env.home.empty() ? std::string("/") : env.home;
#endif
}

InstallFolderEnv InstallEnvFromEnvironment() {
    auto text = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    return {text("WINEPREFIX"), text("HOME")};
}

} // namespace halvorn
