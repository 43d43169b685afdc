#pragma once

#include <cstdint>
#include <string>

namespace halvorn {

// "Halvorn for Stars!   Version " & major.minor.revision, the numbers without leading blanks.
std::string VersionCaption(int major, int minor, int revision);
// The same with this program's own version numbers.
std::string VersionCaption();

// The map file's name as the caption shows it: `mapFilePath` with every occurrence of
// `gameFolder` followed by a path separator removed (a folder that already ends in a
// separator is taken as it is).
std::string CaptionMapName(const std::string& mapFilePath, const std::string& gameFolder);

// The caption of a generated game: VersionCaption() & "  { " & map file name &
// ("  Year:" & Str(gameYear) when gameYear > 0) & " }".
std::string GameCaption(const std::string& versionCaption, const std::string& mapFilePath,
                        const std::string& gameFolder, int16_t gameYear);

// What a game just loaded holds, for the status row.
struct LoadFigures {
    std::string mapFileName;
    int planets = 0;
    int races = 0;
    int gameYear = 0;
    bool oldReport = false;
    // The reports read (the old report counts as one).
    int reports = 0;
    // The turn file the own report was made from ("Game.m1"), "" for a planet dump.
    std::string turnFile;
};

// "Game.map: 540 planets, 1 race, year 2483, old report"; with per-player reports their number
// ("3 reports") stands last, and without a game year (0 or less) the year is left out. A turn
// file read as the own report is named last ("3 reports, turn file Game.m1"); it is the old
// report's place when it was the only report ("year 2420, turn file Game.m1").
std::string LoadSummary(const LoadFigures& figures);

} // namespace halvorn
