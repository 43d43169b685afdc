/*
 * Turns a dropped path into a folder and a map file name by names and file types alone, without
 * opening a map. The path is tidied first; a folder is then searched, and anything else must
 * itself pass the test its entries would.
 */
#include "files/map_drop.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
}

bool isMapFile(const fs::path& path) {
    std::error_code ec;
    return lowerAscii(path.extension().string()) == ".map" && fs::is_regular_file(path, ec);
}

std::optional<std::string> firstMapFileIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isMapFile(it->path()))
            names.push_back(it->path().filename().string());
    if (names.empty())
        return std::nullopt;
    auto byFolded = [](const std::string& a, const std::string& b) {
        std::string la = lowerAscii(a), lb = lowerAscii(b);
        // Names equal once folded fall back to byte order, so "A.map" beats "a.map" whatever order
        // the folder is listed in.
        return la != lb ? la < lb : a < b;
    };
    return *std::min_element(names.begin(), names.end(), byFolded);
}

} // namespace

std::optional<DroppedMap> MapFileOfDrop(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    fs::path dropped = fs::path(path).lexically_normal();
    // A trailing separator survives normalizing and leaves the file name empty: "maps/" becomes
    // "maps" here.
    if (dropped.has_filename() == false)
        dropped = dropped.parent_path();
    std::error_code ec;
    if (fs::is_directory(dropped, ec)) {
        std::optional<std::string> name = firstMapFileIn(dropped);
        if (!name)
            return std::nullopt;
        return DroppedMap{dropped.string(), *name};
    }
    if (!isMapFile(dropped))
        return std::nullopt;
    // A bare "x.map" gives an empty folder.
    return DroppedMap{dropped.parent_path().string(), dropped.filename().string()};
}

} // namespace halvorn
