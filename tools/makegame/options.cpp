/*
 * Turns the command line into a checked Options value, a help request or an error message.
 * parseArguments hands the words to readArguments, which walks them once with a shared index;
 * takeOption and its helpers move that index past a flag's value. Errors travel as strings, where
 * empty means success, and the first one ends the walk. Ranges are checked only after the last
 * word, because the planet limit depends on the player count and flags may come in either order.
 */
#include "options.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace halvorn {

namespace {

constexpr int kMaxPlanets = 20000;

// The whole text must be used up: "12x" fails because from_chars stops before the end, and "+5" or
// " 5" fails at once. A number too big for the type fails through ec, and an unsigned target such
// as the seed refuses a minus sign.
template <class Number> bool parseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the value after a flag into `target`; returns an error message or an empty string.
template <class Number>
std::string takeNumber(const std::vector<std::string_view>& args, std::size_t& i, Number& target) {
    if (i + 1 >= args.size()) {
        return std::string(args[i]) + " needs a value";
    }
    // Leaves i on the value, so the caller's ++i lands on the next flag: for "--planets 50 out", i
    // goes from 0 to 1 here and to 2 in the loop.
    ++i;
    if (!parseNumber(args[i], target)) {
        return "not a whole number: " + std::string(args[i]);
    }
    return {};
}

std::string takeText(const std::vector<std::string_view>& args, std::size_t& i,
                     std::string& target) {
    // An empty value is refused too, but one that starts with "-" is taken as text.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        return std::string(args[i]) + " needs a value";
    }
    target = std::string(args[++i]);
    return {};
}

std::string takeOption(const std::vector<std::string_view>& args, std::size_t& i, Options& o) {
    const std::string_view arg = args[i];
    if (arg == "--planets") {
        return takeNumber(args, i, o.planets);
    }
    if (arg == "--players") {
        return takeNumber(args, i, o.players);
    }
    if (arg == "--width") {
        return takeNumber(args, i, o.width);
    }
    if (arg == "--seed") {
        return takeNumber(args, i, o.seed);
    }
    if (arg == "--fleets") {
        // takeNumber needs a plain int, so the optional is filled from a local. It is set even on
        // an error, but parseArguments then drops the options.
        int fleets = 0;
        std::string error = takeNumber(args, i, fleets);
        o.fleetsPerPlayer = fleets;
        return error;
    }
    if (arg == "--base") {
        return takeText(args, i, o.base);
    }
    if (arg == "--old-report") {
        o.oldReport = true;
        return {};
    }
    if (arg == "--turn-files") {
        o.turnFiles = true;
        return {};
    }
    if (arg == "--year") {
        return takeNumber(args, i, o.year);
    }
    if (arg == "--all-populated") {
        o.allPopulated = true;
        return {};
    }
    return "unknown option " + std::string(arg);
}

std::string checkRanges(const Options& o) {
    if (o.outDir.empty()) {
        return "missing OUTDIR";
    }
    if (o.players < 1 || o.players > kMaxPlayers) {
        return "--players must be 1 to " + std::to_string(kMaxPlayers);
    }
    // The players check above comes first, so doubling the count cannot overflow here. The default
    // 4 players need at least 8 planets, 16 need 32.
    if (o.planets < 2 * o.players || o.planets > kMaxPlanets) {
        return "--planets must be 2 per player up to " + std::to_string(kMaxPlanets);
    }
    if (o.width < 100 || o.width > 10000) {
        return "--width must be 100 to 10000";
    }
    if (o.fleetsPerPlayer && (*o.fleetsPerPlayer < 0 || *o.fleetsPerPlayer > 10000)) {
        return "--fleets must be 0 to 10000";
    }
    // Year minus 2400 is the turn number, so this keeps it within 1 to 65535, the largest 16-bit
    // value.
    if (o.year < 2401 || o.year > 2400 + 0xFFFF) {
        return "--year must be 2401 to " + std::to_string(2400 + 0xFFFF);
    }
    if (o.base.find_first_of("/\\") != std::string::npos) {
        return "--base must be a plain file name";
    }
    return {};
}

std::string readArguments(const std::vector<std::string_view>& args, Options& o, bool& help) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Help ends the walk before the range checks, so it needs no OUTDIR. An error in an
        // earlier argument still wins.
        if (args[i] == "--help" || args[i] == "-h") {
            help = true;
            return {};
        }
        if (args[i].starts_with("-")) {
            if (auto error = takeOption(args, i, o); !error.empty()) {
                return error;
            }
        } else if (o.outDir.empty()) {
            o.outDir = std::filesystem::path(std::string(args[i]));
        } else {
            return "more than one OUTDIR given";
        }
    }
    return checkRanges(o);
}

} // namespace

ParsedArguments parseArguments(int argc, const char* const* argv) {
    // Skips the program name, so argc must be at least 1. The views point into argv; Options keeps
    // its own copies.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    ParsedArguments parsed;
    Options options;
    parsed.error = readArguments(args, options, parsed.help);
    if (parsed.error.empty() && !parsed.help) {
        parsed.options = options;
    }
    return parsed;
}

std::string usageText() {
    // The defaults and limits are typed out here, so a change to Options or kMaxPlayers must be
    // repeated in this text.
    return "Usage: halvorn-makegame OUTDIR [options]\n"
           "Writes a deterministic sample game: OUTDIR/<base>.map and one report per player\n"
           "(<base>.p1 .. <base>.p<players>), or <base>.map and <base>.pla with --old-report,\n"
           "and the fleet dump <base>.fle with the fleets of every player.\n"
           "\n"
           "Options:\n"
           "  --planets N       number of planets (default 30)\n"
           "  --players P       number of players, 1 to 16 (default 4)\n"
           "  --width W         universe width in light-years, at least 100 (default 400)\n"
           "  --seed S          random seed; equal arguments give identical files (default 1)\n"
           "  --old-report      write one old-style report, <base>.pla, for player 1 only\n"
           "  --all-populated   give every owned planet a population\n"
           "  --fleets N        fleets per player in <base>.fle, 0 for no fleet dump (default:\n"
           "                    2 to 250, more for more planets per player)\n"
           "  --turn-files      also write the game's own files of the turn: <base>.xy, and\n"
           "                    <base>.mN and <base>.hN of each player with a report; with\n"
           "                    --old-report, <base>.pla is the dump of player 1's turn file\n"
           "  --year Y          the year of the turn files, after 2400 (default 2420)\n"
           "  --base NAME       base file name (default Game)\n"
           "  --help            show this text\n";
}

} // namespace halvorn
