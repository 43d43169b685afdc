/*
 * Builds the window caption and the status-row summary as plain strings from the values passed in,
 * with no state kept between calls. GameCaption takes a finished version caption and adds the map
 * name, shortened by CaptionMapName, and the year. LoadSummary is independent of these and builds
 * its text from LoadFigures alone.
 */
#include "generation/caption.h"

#include "halvorn_version.h"
#include "model/cell.h"

#include <filesystem>

namespace halvorn {

namespace {

bool endsWithSeparator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

// "1 race", "4 races".
std::string counted(int count, const std::string& noun) {
    // Zero takes the plural, "0 planets"; the noun must be one that forms it with a plain "s".
    return CStr(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

std::string VersionCaption(int major, int minor, int revision) {
    return "Halvorn for Stars!   Version " + CStr(major) + "." + CStr(minor) + "." + CStr(revision);
}

std::string VersionCaption() {
    return VersionCaption(HALVORN_VERSION_MAJOR, HALVORN_VERSION_MINOR, HALVORN_VERSION_REVISION);
}

std::string CaptionMapName(const std::string& mapFilePath, const std::string& gameFolder) {
    // Without this return the prefix would be a lone separator, and every separator would vanish
    // from the path.
    if (gameFolder.empty())
        return mapFilePath;
    std::string prefix = gameFolder;
    // The cast is needed on Windows, where the preferred separator is a wchar_t.
    if (!endsWithSeparator(prefix))
        prefix += static_cast<char>(std::filesystem::path::preferred_separator);
    std::string name = mapFilePath;
    // The prefix is never empty here, so each pass shortens the name and the loop ends. With
    // folder "/g", "/g/A.map" becomes "A.map".
    for (std::size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
        name.erase(at, prefix.size());
    return name;
}

std::string GameCaption(const std::string& versionCaption, const std::string& mapFilePath,
                        const std::string& gameFolder, int16_t gameYear) {
    std::string caption = versionCaption + "  { " + CaptionMapName(mapFilePath, gameFolder);
    if (gameYear > 0)
        caption += "  Year:" + Str(gameYear);
    return caption + " }";
}

std::string LoadSummary(const LoadFigures& figures) {
    std::string summary = figures.mapFileName + ": " + counted(figures.planets, "planet") + ", " +
                          counted(figures.races, "race");
    if (figures.gameYear > 0)
        summary += ", year " + CStr(figures.gameYear);
    if (figures.oldReport && !figures.turnFile.empty())
        return summary + ", turn file " + figures.turnFile;
    // An old report reaches this line only without a turn file, and its report count is not shown.
    summary += ", " + (figures.oldReport ? "old report" : counted(figures.reports, "report"));
    return figures.turnFile.empty() ? summary : summary + ", turn file " + figures.turnFile;
}

} // namespace halvorn
