/*
 * Rebuilds one of the game's text dumps from a player's turn file and writes it to `out`. The turn
 * is read first, then the universe dump beside it is found and parsed, and both go to the maker of
 * the planet or fleet text. Each step returns a result that is checked before the next one uses
 * it, and `out` receives nothing until the whole text exists.
 */
#include "cli/dump_command.h"

#include "cli/game_selection.h"
#include "dumps/map_file.h"
#include "files/file_names.h"
#include "files/read_file.h"
#include "turnfiles/fleet_dump.h"
#include "turnfiles/planet_dump.h"
#include "turnfiles/player_turn.h"

#include <filesystem>
#include <ostream>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

constexpr const char* dumpUsage =
    "Usage: halvorn-cli dump TURNFILE planets|fleets\n"
    "Writes to standard output the text that the game's own \"dump to text file\" writes for\n"
    "the turn of a player's turn file (Game.m1 to Game.m16), byte for byte: planets in the\n"
    "layout of Game.pla, fleets in that of Game.fle (tab-separated, CR LF line ends). The\n"
    "universe dump Game.map and the universe file Game.xy must lie beside the turn file; the\n"
    "player's history file Game.hN and order file Game.xN are read when they are there.\n";

// The turn file's messages name the system's files, whose names are printed as they are; they
// hold no game text.
int refuse(std::ostream& err, const std::string& message, int status = ExitRefused) {
    err << message << "\n";
    return status;
}

} // namespace

int RunDumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the sole argument; other argument lists must be exactly a file
    // and one of the two words.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << dumpUsage;
        return ExitOk;
    }
    if (args.size() != 2 || (args[1] != "planets" && args[1] != "fleets")) {
        err << dumpUsage;
        return ExitRefused;
    }
    const std::string& turnFile = args[0];
    std::error_code ec;
    if (!fs::is_regular_file(turnFile, ec))
        return refuse(err, "Could not read " + turnFile + ": not a file", ExitUnreadable);
    Result<PlayerTurn> turn = ReadPlayerTurn(turnFile);
    if (!turn)
        return refuse(err, turn.reason());
    // Notes do not stop the dump; they go to `err` so that `out` holds only the dump's text.
    for (const std::string& note : turn->notes)
        err << "Warning: " << note << "\n";
    // Only the last extension is exchanged: Game.m1 leads to Game.map in the same folder.
    fs::path mapPath = fs::path(turnFile).replace_extension(".map");
    // The name on disk may differ in case, such as GAME.MAP, so the path found is the one read
    // from here on.
    std::string found = FindFileIgnoringCase(mapPath.string());
    if (found.empty())
        return refuse(err, turn->names.turn + " needs the universe dump " +
                               mapPath.filename().string() + " beside it");
    Result<std::string> mapText = ReadWholeFile(found);
    if (!mapText)
        return refuse(err, "Could not read " + found + ": " + mapText.reason(), ExitUnreadable);
    const MapFile map = ReadMapFile(*mapText);
    const std::string mapName = fs::path(found).filename().string();
    // The argument check above leaves only "planets" and "fleets", so the other branch can only
    // mean fleets.
    Result<std::string> text = args[1] == "planets" ? MakePlanetDumpText(*turn, map, mapName)
                                                    : MakeFleetDumpText(*turn, map, mapName);
    if (!text)
        return refuse(err, text.reason());
    out << *text;
    return ExitOk;
}

} // namespace halvorn
