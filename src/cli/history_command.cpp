/*
 * Records a game's turn in a history file, prints the recorded figures and compares two recorded
 * years. Recording loads the game as the other commands do and stores its tables under the loaded
 * game's year. The two reading commands share their argument parser and the way they open the
 * file, then differ in what they query. Formatting is kept apart in functions that return whole
 * JSON or CSV strings, so nothing reaches `out` before the queries have succeeded.
 */
#include "cli/history_command.h"

#include "cli/cell_json.h"
#include "cli/game_selection.h"
#include "generation/generate.h"
#include "history/history_file.h"
#include "history/turn_record.h"
#include "model/encoding.h"
#include "model/table_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace halvorn {

namespace {

// The last line is a heading without content: SelectionUsage is printed directly behind this text
// wherever it is shown.
constexpr const char* historyUsage =
    "Usage: halvorn-cli history record MAPFILE [selection options of tables] --year Y [--db FILE]\n"
    "       halvorn-cli history record MAPFILE --turn-file Game.mN [--year Y] [--db FILE] ...\n"
    "       halvorn-cli history show [--db FILE | MAPFILE] [--csv]\n"
    "       halvorn-cli history changes [--db FILE | MAPFILE] [--from Y1] [--to Y2] [--csv]\n"
    "Keeps a game's turns in its history file, by default <base name>-history.sqlite beside\n"
    "the map file.\n"
    "  record    reads the game as tables does and records it as the turn of year Y,\n"
    "            replacing a turn of that year; with --turn-file Y is the turn's year\n"
    "            unless --year is given\n"
    "  show      prints per year and race the planets, population, resources, mines,\n"
    "            factories, territory and score (JSON, or CSV with --csv)\n"
    "  changes   prints the planets colonised, lost and taken, the starbases built or gone,\n"
    "            the populations that grew or fell by more than a fifth and the fleets that\n"
    "            appeared or vanished from year Y1 to year Y2 (default: the last two\n"
    "            recorded years); Y1 after Y2 is refused\n"
    "Options:\n"
    "  --db FILE             the history file\n"
    "  --csv                 CSV instead of JSON\n"
    "  --from Y1, --to Y2    the years to compare\n"
    "Selection options of record:\n";

// What every subcommand of history takes besides its own options.
struct HistoryOptions {
    // When empty, the path is derived from `mapFile` instead.
    std::string db;
    std::string mapFile;
    bool csv = false;
    // Left unset until chooseYears fills the gap from the years in the file.
    std::optional<int> from;
    std::optional<int> to;
};

// A fleet that appeared or vanished, where it is or was: the turn that has it tells.
Json fleetChangesJson(const std::vector<FleetChange>& changes) {
    Json list = Json::array();
    for (const FleetChange& change : changes) {
        const FleetRow& fleet = change.fleet;
        Json row = Json::object();
        row["Name"] = Windows1252ToUtf8(fleet.name);
        row["Change"] = FleetChangeKindText(change.kind);
        // A default-constructed Json is null, so an unknown owner prints as null rather than as an
        // empty string; Planet below follows the same rule.
        row["Owner"] = fleet.owner.empty() ? Json() : Json(Windows1252ToUtf8(fleet.owner));
        row["X"] = fleet.x;
        row["Y"] = fleet.y;
        row["Planet"] = fleet.planet.empty() ? Json() : Json(Windows1252ToUtf8(fleet.planet));
        row["Ships"] = fleet.ships;
        list.push_back(std::move(row));
    }
    return list;
}

// For mistakes in the arguments: the reason comes first, then the full usage. Failures found after
// parsing print just their reason.
int refuse(std::ostream& err, const std::string& message) {
    err << message << "\n" << historyUsage << SelectionUsage();
    return ExitRefused;
}

// Takes --db, --csv, --from, --to (those `allowed`) at args[i]; false when args[i] is none.
bool takeHistoryOption(const std::vector<std::string>& args, std::size_t& i,
                       HistoryOptions& options, const std::string& allowed, std::string& error) {
    const std::string& arg = args[i];
    // `allowed` is a list with a space behind each option, the last one included. Show passes
    // "--db --csv ", so --from is not taken there and is left for the caller to refuse.
    if (allowed.find(arg + " ") == std::string::npos)
        return false;
    if (arg == "--csv") {
        options.csv = true;
        return true;
    }
    if (i + 1 >= args.size()) {
        // True is still returned, because the option was recognised; the caller learns of the
        // mistake from `error`.
        error = arg + " needs a value";
        return true;
    }
    // From here `i` stands on the value, while `arg` still refers to the option before it.
    const std::string& value = args[++i];
    if (arg == "--db") {
        options.db = value;
        return true;
    }
    // Only --from and --to get this far. A bad year leaves the member unset and sets `error`,
    // which the callers check before using the options.
    std::optional<int> year = ParseTurnYear(value);
    if (!year)
        error = arg + " takes a whole-number game year from " + TurnYearRange();
    (arg == "--from" ? options.from : options.to) = year;
    return true;
}

// The history file named by --db, or the one beside MAPFILE.
std::string historyPath(const HistoryOptions& options) {
    return options.db.empty() ? HistoryPathFor(options.mapFile) : options.db;
}

// Besides parsing, this requires a year that can be recorded: --year may be absent only when a
// turn file is given, and a year that was given must be valid even then.
int runRecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameSelection selection;
    HistoryOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // The history options are tried first and the selection options only when those do not
        // match. Neither parser moves `i` when it returns false, so args[i] is still the argument
        // to name in the message.
        if (!takeHistoryOption(args, i, options, "--db ", error) &&
            !ParseSelectionArgument(args, i, selection, error))
            return refuse(err, "Unknown argument: " + args[i]);
        if (!error.empty())
            return refuse(err, error);
    }
    if (selection.mapFile.empty())
        return refuse(err, "No map file given");
    // A turn file tells its own year.
    if (!ParseTurnYear(selection.gameYear) &&
        (selection.turnFile.empty() || !selection.gameYear.empty()))
        return refuse(err, "history record needs --year, the game year of the turn (" +
                               TurnYearRange() + ")");
    // LoadGame fills both; the turn's tables are later built from the pair together.
    ProgramState program;
    MainWindowState window;
    int status = LoadGame(selection, program, window, err);
    if (status != ExitOk)
        return status;
    // Asked before the history file is opened, so a turn that cannot be recorded never touches it.
    if (std::string reason = UnrecordableTurnReason(window); !reason.empty()) {
        err << reason << "\n";
        return ExitRefused;
    }
    // historyPath derives the default file from this member, which the selection parser filled
    // elsewhere.
    options.mapFile = selection.mapFile;
    std::string path = historyPath(options);
    Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Record);
    if (!opened) {
        err << opened.reason() << "\n";
        return ExitUnreadable;
    }
    // Taken from the loaded game and not from the options, because with a turn file --year may
    // have been left out.
    const int16_t year = window.loadedGame->GameYear;
    Result<Recorded> recorded = RecordTurn(**opened, TurnTablesOf(program, window, year));
    if (!recorded) {
        err << recorded.reason() << "\n";
        return ExitUnreadable;
    }
    // The wording tells the user whether a turn of the same year was overwritten.
    out << (*recorded == Recorded::Replaced ? "Replaced" : "Recorded") << " the turn of " << year
        << " in " << path << "\n";
    return ExitOk;
}

// Parses show's or changes' arguments; an exit status when they are refused.
std::optional<int> parseReading(const std::string& command, const std::vector<std::string>& args,
                                const std::string& allowed, HistoryOptions& options,
                                std::ostream& err) {
    // Accepts the allowed options in any order and a single bare argument, the map file. An
    // argument starting with a dash that was not taken as an option, or a second bare argument, is
    // refused.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (takeHistoryOption(args, i, options, allowed, error)) {
            if (!error.empty())
                return refuse(err, error);
            continue;
        }
        if (args[i].empty() || args[i][0] == '-' || !options.mapFile.empty())
            return refuse(err, "Unknown argument: " + args[i]);
        options.mapFile = args[i];
    }
    // Together with the next check this demands exactly one source: --db or the map file, but not
    // neither and not both.
    if (options.db.empty() && options.mapFile.empty())
        return refuse(err, "history " + command +
                               " needs the history file (--db FILE) or the game's MAPFILE");
    if (!options.db.empty() && !options.mapFile.empty())
        return refuse(err, "Give the history file with --db FILE or the game's MAPFILE, not both");
    // An empty result means the arguments are good and the command may go on.
    return std::nullopt;
}

// Prints the reason itself and returns null on failure, so a caller only has to test the pointer
// and return its status.
std::unique_ptr<HistoryFile> openForReading(const HistoryOptions& options, std::ostream& err) {
    Result<std::unique_ptr<HistoryFile>> opened =
        OpenHistory(historyPath(options), HistoryAccess::Read);
    if (!opened) {
        err << opened.reason() << "\n";
        return nullptr;
    }
    // The file is held by a unique_ptr, which cannot be copied, so it has to be moved out of the
    // result.
    return *std::move(opened);
}

// The queries finish before the output starts, so an unreadable history leaves `out` empty and the
// status tells the failure.
int runShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    HistoryOptions options;
    if (std::optional<int> refused = parseReading("show", args, "--db --csv ", options, err))
        return *refused;
    std::unique_ptr<HistoryFile> file = openForReading(options, err);
    if (!file)
        return ExitUnreadable;
    Result<std::vector<TurnSummary>> turns = ReadTurnSummaries(*file);
    if (!turns) {
        err << turns.reason() << "\n";
        return ExitUnreadable;
    }
    out << (options.csv ? TurnFiguresCsv(*turns) : TurnFiguresJson(file->path(), *turns));
    return ExitOk;
}

// --from and --to as given, the missing ones from the recorded years: by default the last two,
// with only --to the year recorded before it, with only --from the last year.
std::optional<std::string> chooseYears(const std::vector<int>& years, HistoryOptions& options,
                                       const std::string& path) {
    // `years` must be in ascending order, as back() and the binary searches rely on it. With 2400,
    // 2401 and 2405 recorded, no options compare 2401 with 2405, and --to 2401 compares 2400 with
    // 2401. The end year is settled first because the default start year depends on it.
    if (!options.to)
        options.to = years.empty() ? std::optional<int>() : std::optional<int>(years.back());
    if (!options.from) {
        // Finds the first recorded year that is not before the end year; the entry in front of it
        // is the latest earlier turn. The fallback 0 is reached only when `years` is empty, where
        // the search returns begin() for whatever value.
        auto before = std::lower_bound(years.begin(), years.end(), options.to.value_or(0));
        if (before != years.begin())
            options.from = *(before - 1);
    }
    if (!options.from || !options.to)
        return path + " holds fewer than two turns: there is nothing to compare";
    // Years given by the user may not be recorded. With 2400, 2401 and 2405, --to 2403 picks 2401
    // as its start and is then refused here for 2403.
    for (int year : {*options.from, *options.to})
        if (!std::binary_search(years.begin(), years.end(), year))
            return path + " holds no turn of the year " + std::to_string(year);
    if (std::string reversed = YearOrderProblem(*options.from, *options.to); !reversed.empty())
        return reversed;
    return std::nullopt;
}

int runChanges(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    HistoryOptions options;
    if (std::optional<int> refused =
            parseReading("changes", args, "--db --csv --from --to ", options, err))
        return *refused;
    std::unique_ptr<HistoryFile> file = openForReading(options, err);
    if (!file)
        return ExitUnreadable;
    Result<std::vector<int>> years = ReadTurnYears(*file);
    if (!years) {
        err << years.reason() << "\n";
        return ExitUnreadable;
    }
    // Once this passes, both years are set and recorded, which the dereferences below depend on.
    if (std::optional<std::string> refused = chooseYears(*years, options, file->path())) {
        err << *refused << "\n";
        return ExitRefused;
    }
    Result<TurnComparison> changes = ReadAllChanges(*file, *options.from, *options.to);
    if (!changes) {
        err << changes.reason() << "\n";
        return ExitUnreadable;
    }
    // The note goes to `err`, so that the JSON or CSV on `out` stays readable by other programs.
    if (std::string note = UnrecordedFleetsText(changes->fleets); !note.empty())
        err << note << "\n";
    out << (options.csv ? TurnChangesCsv(changes->planets, changes->fleets)
                        : TurnChangesJson(file->path(), *options.from, *options.to,
                                          changes->planets, changes->fleets));
    return ExitOk;
}

} // namespace

// The Json type keeps keys in the order they are inserted, so the order of the assignments is the
// order in the printed text. Each turn holds its own array of races, which may be empty.
std::string TurnFiguresJson(const std::string& historyPath, const std::vector<TurnSummary>& turns) {
    Json doc = Json::object();
    doc["History"] = historyPath;
    Json list = Json::array();
    for (const TurnSummary& turn : turns) {
        Json entry = Json::object();
        entry["Year"] = turn.year;
        entry["MapFile"] = turn.mapFile;
        // Game text is Windows-1252, and the library's dump throws on strings that are not valid
        // UTF-8, so the name is converted first.
        entry["OwnRaceName"] = Windows1252ToUtf8(turn.ownRaceName);
        entry["ReportFormat"] = turn.reportFormat;
        entry["PlanetCount"] = turn.planetCount;
        Json races = Json::array();
        for (const RecordedRace& race : turn.races) {
            Json row = Json::object();
            row["Race"] = race.race;
            row["RaceName"] = Windows1252ToUtf8(race.name());
            // The figures come from the same list the CSV header and rows use, so adding one there
            // extends both formats. NumberJson prints whole values without a decimal point.
            for (TurnFigure figure : TurnFigures)
                row[TurnFigureName(figure)] = NumberJson(TurnFigureValue(race, figure));
            row["Colour"] = Json::array({race.colour.red, race.colour.green, race.colour.blue});
            races.push_back(std::move(row));
        }
        entry["races"] = std::move(races);
        list.push_back(std::move(entry));
    }
    doc["turns"] = std::move(list);
    return doc.dump(2) + "\n";
}

// Flattens the turns to one line for each race and year, repeating the year. A turn without races
// therefore leaves no line here, although the JSON form still has an entry for it.
std::string TurnFiguresCsv(const std::vector<TurnSummary>& turns) {
    std::vector<std::string> header{"Year", "Race"};
    for (TurnFigure figure : TurnFigures)
        header.push_back(TurnFigureName(figure));
    std::string csv = CsvLine(header);
    for (const TurnSummary& turn : turns)
        for (const RecordedRace& race : turn.races) {
            std::vector<std::string> row{std::to_string(turn.year), Windows1252ToUtf8(race.name())};
            // Must run over the figures in the same order as the header loop, or values would land
            // under the wrong column names.
            for (TurnFigure figure : TurnFigures)
                row.push_back(CStr(TurnFigureValue(race, figure)));
            csv += CsvLine(row);
        }
    return csv;
}

std::string TurnChangesJson(const std::string& historyPath, int fromYear, int toYear,
                            const std::vector<PlanetChange>& changes,
                            const FleetComparison& fleets) {
    Json doc = Json::object();
    doc["History"] = historyPath;
    doc["From"] = fromYear;
    doc["To"] = toYear;
    Json list = Json::array();
    for (const PlanetChange& change : changes) {
        Json row = Json::object();
        row["Number"] = change.number;
        row["Name"] = Windows1252ToUtf8(change.name);
        row["Change"] = ChangeKindText(change.kind);
        row["Owner"] = Windows1252ToUtf8(change.owner);
        // What the two cells hold depends on the change, so their JSON type varies between null,
        // text and number.
        row["Before"] = CellJson(change.before);
        row["After"] = CellJson(change.after);
        list.push_back(std::move(row));
    }
    doc["changes"] = std::move(list);
    // Null says that the fleets were not compared, while an empty array says that they were and
    // nothing changed.
    doc["fleets"] = fleets.compared ? fleetChangesJson(fleets.changes) : Json();
    return doc.dump(2) + "\n";
}

// Planets and fleets share one table with six columns, so the fleet rows have to be fitted to the
// planets' header.
std::string TurnChangesCsv(const std::vector<PlanetChange>& changes,
                           const FleetComparison& fleets) {
    std::string csv = CsvLine({"Number", "Name", "Change", "Owner", "Before", "After"});
    for (const PlanetChange& change : changes)
        csv += CsvLine({std::to_string(change.number), Windows1252ToUtf8(change.name),
                        ChangeKindText(change.kind), Windows1252ToUtf8(change.owner),
                        Windows1252ToUtf8(change.before.textForm()),
                        Windows1252ToUtf8(change.after.textForm())});
    // A fleet has no planet number, so that column stays empty. Its place goes under After when it
    // appeared and under Before when it vanished, with the other column left empty.
    for (const FleetChange& change : fleets.changes) {
        std::string place = Windows1252ToUtf8(FleetPlaceText(change.fleet));
        bool appeared = change.kind == FleetChangeKind::Appeared;
        csv += CsvLine({"", Windows1252ToUtf8(change.fleet.name), FleetChangeKindText(change.kind),
                        Windows1252ToUtf8(change.fleet.owner), appeared ? "" : place,
                        appeared ? place : ""});
    }
    return csv;
}

// Checks for help before dispatching, so "record Game.map --help" prints the usage and records
// nothing. The word is looked for among all the arguments, even where an option would expect its
// value.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty())
        return refuse(err, "history needs record, show or changes");
    const std::string& command = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" ||
        std::find_if(rest.begin(), rest.end(), [](const std::string& arg) {
            return arg == "--help" || arg == "-h";
        }) != rest.end()) {
        out << historyUsage << SelectionUsage();
        return ExitOk;
    }
    if (command == "record")
        return runRecord(rest, out, err);
    if (command == "show")
        return runShow(rest, out, err);
    if (command == "changes")
        return runChanges(rest, out, err);
    return refuse(err, "Unknown history command: " + command);
}

} // namespace halvorn
