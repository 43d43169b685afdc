/*
 * Draws the map of a loaded game into an image without a window and writes it as a picture.
 * RunRenderCommand reads the arguments into a GameSelection and a RenderOptions, checks what can
 * be checked without the game, loads it, checks the overlays against it, and only then lets
 * renderGame draw. The drawing steps share one RenderContext, which ties the window state, the
 * program state and the picture together. Their order shapes the result: button overlays first,
 * then the zoom, then the data overlays on top. Checks return a message, empty when all is well,
 * and the later drawing code relies on them having passed.
 */
#include "cli/render_command.h"

#include "cli/game_selection.h"
#include "model/cell.h"
#include "model/encoding.h"
#include "render/data_overlays.h"
#include "render/fleet_overlay.h"
#include "render/redraw_map.h"
#include "render/stargate_network.h"
#include "render/zoom.h"
#include "surface/image_surface.h"
#include "surface/save_image.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>

namespace halvorn {

namespace {

// Printed in three parts: this text, the selection options from SelectionUsage(), then
// renderOptions.
constexpr const char* renderUsage =
    "Usage: halvorn-cli render MAPFILE [selection options] --out FILE.bmp|FILE.png|-\n"
    "                          [--size PX] [--overlays LIST] [--zoom X,Y,W] [--then LIST]\n"
    "Loads a game as \"Load Data\" would, draws the map as the overlay buttons and the\n"
    "Overlays menu would, and writes the picture (BMP or PNG, from the file's extension).\n"
    "Options:\n";

constexpr const char* renderOptions =
    "  --out FILE            the picture to write (.bmp or .png); - writes PNG to standard\n"
    "                        output\n"
    "  --size PX             the side of the square picture in pixels (default 1002)\n"
    "  --overlays LIST       overlay buttons ticked in this order, each redrawing the map:\n"
    "                        zoom, universe, borders, biggest, hab, owned, scanned, attack,\n"
    "                        growth, hvn, clear (a press on \"Clear Map\")\n"
    "  --zoom X,Y,W          ticks \"Zoom In\", then sets the zoom box: first corner at map\n"
    "                        point X,Y, W map units wide\n"
    "  --then LIST           overlays drawn afterwards, in order: names, iron, bora, germ,\n"
    "                        avgmc, age, terra, gates-safe, gates-all, esthab:RACENAME,\n"
    "                        fleets (the fleets of Game.fle, or of the turn file)\n";

// What the command line asked for. An empty `out` means that --out was not given, "-" means
// standard output, and an unset `zoom` keeps the view as the overlays left it. Both lists keep the
// order in which they were typed, since that is the order of drawing.
struct RenderOptions {
    std::string out;
    int size = 1002;
    std::vector<std::string> overlays;
    std::optional<std::array<double, 3>> zoom;
    std::vector<std::string> then;
};

// The --overlays name of each overlay button.
constexpr std::pair<const char*, int> OverlayNames[] = {{"clear", ov::ClearMap},
                                                        {"zoom", ov::ZoomIn},
                                                        {"universe", ov::Universe},
                                                        {"borders", ov::Borders},
                                                        {"biggest", ov::BiggestBorders},
                                                        {"hab", ov::HabValues},
                                                        {"owned", ov::Owned},
                                                        {"scanned", ov::Scanned},
                                                        {"attack", ov::Attack},
                                                        {"growth", ov::Growth},
                                                        {"hvn", ov::DisplayHVN}};
static_assert(std::size(OverlayNames) == ov::Count, "one --overlays name per overlay button");

// Built from OverlayNames on the first call and kept for later ones. checkOptions uses it to test
// names, and renderGame to turn them into button numbers.
const std::map<std::string, int>& overlayButtons() {
    static const std::map<std::string, int> buttons(std::begin(OverlayNames),
                                                    std::end(OverlayNames));
    return buttons;
}

// Empty items are dropped, so "hab,,owned," gives hab and owned, and an empty text gives an empty
// list.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

// Accepts the fixed names, or "esthab:" with at least one character after it; 7 is the length of
// that prefix. Whether the race exists can be told only once the game is loaded, in
// checkOverlaysForGame. A new name here also needs its branch in drawDataOverlay, whose last
// branch takes whatever is left as an esthab name.
bool isDataOverlay(const std::string& name) {
    static const char* names[] = {"names", "iron",  "bora",       "germ",      "avgmc",
                                  "age",   "terra", "gates-safe", "gates-all", "fleets"};
    for (const char* known : names)
        if (name == known)
            return true;
    return name.rfind("esthab:", 0) == 0 && name.size() > 7;
}

// Returns the first problem found, or an empty text. renderGame depends on this check:
// overlayButtons().at would throw for an unknown button name.
std::string checkOptions(const RenderOptions& options) {
    if (options.out.empty())
        return "--out FILE is required";
    for (const std::string& name : options.overlays)
        if (!overlayButtons().count(name))
            return "Unknown overlay button: " + name;
    for (const std::string& name : options.then)
        if (!isDataOverlay(name))
            return "Unknown overlay: " + name;
    return "";
}

// The overlays that checkOverlaysForGame refuses when the game's ReportFormat is not
// FormatPerPlayer.
bool needsPerPlayerReports(const std::string& name) {
    return name == "terra" || name == "gates-safe" || name == "gates-all" ||
           name.rfind("esthab:", 0) == 0;
}

// The race names, joined by commas, for the message about an unknown race. Races count from 1, and
// their names are converted because messages go out in UTF-8.
std::string raceList(const ProgramState& program, const MainWindowState& window) {
    std::string names;
    for (int r = 1; r <= window.RaceCount; ++r)
        names +=
            (r > 1 ? ", " : "") + Windows1252ToUtf8(program.races(field::RaceName, r).textForm());
    return names.empty() ? "(none)" : names;
}

// What the window would not offer for this game: the entries it disables for an old-report
// game, and an estimate for a race the game does not have, which would draw nothing.
std::string checkOverlaysForGame(const RenderOptions& options, const ProgramState& program,
                                 const MainWindowState& window) {
    for (const std::string& name : options.then) {
        if (program.ReportFormat != FormatPerPlayer && needsPerPlayerReports(name))
            return "--then " + name + " needs per-player reports; this game has one old report";
        // The name arrives in UTF-8 but the game's names are in Windows-1252, so it is converted
        // before the search. A result of 0 means no match, as race numbers start at 1.
        if (name.rfind("esthab:", 0) == 0 &&
            RaceNamed(program.races, Utf8ToWindows1252(name.substr(7))) == 0)
            return "No race is named " + name.substr(7) +
                   "; the races of this game are: " + raceList(program, window);
    }
    return "";
}

// Reads X,Y,W into a local array and stores it only when there are exactly three parts and each is
// a number, so a refused value leaves options.zoom as it was.
bool parseZoom(const std::string& text, RenderOptions& options) {
    std::vector<std::string> parts = splitList(text);
    std::array<double, 3> values{};
    if (parts.size() != 3)
        return false;
    for (int k = 0; k < 3; ++k)
        if (!IsPlainNumber(parts[k], &values[k]))
            return false;
    options.zoom = values;
    return true;
}

// Takes a render option at args[i]; returns false when it is none, sets error for a bad value.
bool parseRenderArgument(const std::vector<std::string>& args, std::size_t& i,
                         RenderOptions& options, std::string& error) {
    const std::string& arg = args[i];
    static const char* valued[] = {"--out", "--size", "--overlays", "--zoom", "--then"};
    // `i` has not moved at this point, so the caller can offer the same argument to
    // ParseSelectionArgument.
    if (std::find(std::begin(valued), std::end(valued), arg) == std::end(valued))
        return false;
    if (i + 1 >= args.size()) {
        // Still counts as taken: returning true with `error` set stops the command with this
        // message instead of "Unknown argument".
        error = arg + " needs a value";
        return true;
    }
    // Steps over the value, so that the caller's loop goes on with the next option.
    const std::string& value = args[++i];
    // In the chain below, an option with a bad value falls through to a second branch for the same
    // option, which sets the error. With --size 8 the range test fails and the next --size branch
    // reports it. The last branch needs no name, because --zoom is the only valued option left.
    double size = 0;
    if (arg == "--out" && (value == "-" || PictureFormatOfName(value)))
        options.out = value;
    else if (arg == "--out")
        error = "--out takes a picture file ending in .bmp or .png, or - for standard output";
    else if (arg == "--size" && IsPlainNumber(value, &size) && size >= 16 && size <= 20000)
        options.size = static_cast<int>(size);
    else if (arg == "--size")
        error = "--size takes a number of pixels from 16 to 20000";
    else if (arg == "--overlays")
        options.overlays = splitList(value);
    else if (arg == "--then")
        options.then = splitList(value);
    else if (!parseZoom(value, options))
        error = "--zoom takes X,Y,W in map units";
    return true;
}

// Ticks the button and redraws at once, so a list of overlays goes through one redraw per name, as
// a user's clicks would.
void tickOverlay(RenderContext& ctx, int button) {
    ctx.window.buttons.ticked[button] = true;
    RedrawMap(ctx);
}

// "Zoom In" ticked, then the two presses of the zoom box, in picture units of the full view.
void zoomTo(RenderContext& ctx, const std::array<double, 3>& box, std::ostream& err) {
    tickOverlay(ctx, ov::ZoomIn);
    // Read after the tick has redrawn the map. It turns map units into picture units: at a scale
    // of 2, the box 100,150,40 has its first corner at 200,300 and a width of 80.
    double scale = ctx.window.view.MapScale;
    ZoomFirstCorner(ctx.window, box[0] * scale, box[1] * scale);
    if (!FinishZoom(ctx, box[2] * scale))
        err << "Warning: the zoom box is narrower than one map unit; the full view is kept\n";
}

// Expects a name that passed isDataOverlay. The final branch takes the race name after the seven
// characters of "esthab:" and converts it to the game's encoding.
void drawDataOverlay(RenderContext& ctx, const std::string& name) {
    if (name == "names")
        DrawNames(ctx);
    else if (name == "iron")
        DrawConcentration(ctx, Mineral::Ironium);
    else if (name == "bora")
        DrawConcentration(ctx, Mineral::Boranium);
    else if (name == "germ")
        DrawConcentration(ctx, Mineral::Germanium);
    else if (name == "avgmc")
        DrawAverageConcentration(ctx);
    else if (name == "age")
        DrawReportAge(ctx);
    else if (name == "terra")
        DrawTerraformValue(ctx);
    else if (name == "gates-safe" || name == "gates-all")
        DrawStargateNetwork(ctx, name == "gates-safe");
    else if (name == "fleets")
        DrawFleets(ctx);
    else
        DrawEstimatedHab(ctx, Utf8ToWindows1252(name.substr(7)));
}

// Text needs Qt's font database, which lives in a GUI application; the batch tool needs no
// display, so it uses the offscreen platform unless the user chose one.
void ensureGuiApplication() {
    // Qt allows one application object per process, so one that already exists is used as it is.
    if (QGuiApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // setenv is POSIX only
    // QGuiApplication keeps references to argc and argv, so both must live as long as it does;
    // hence the statics. The name is a char array because argv holds pointers to non-const
    // characters.
    static int argc = 1;
    static char name[] = "halvorn-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

// The picture goes to the file named by --out, or as PNG to standard output for "-".
int writePicture(const QImage& image, const std::string& target, std::ostream& out,
                 std::ostream& err) {
    // A failure to save the file or to encode the picture gives its reason on `err` and returns
    // ExitUnreadable.
    if (target != "-") {
        if (Status saved = SavePicture(image, target); !saved) {
            err << saved.reason() << "\n";
            return ExitUnreadable;
        }
        return ExitOk;
    }
    Result<std::string> bytes = EncodePicture(image, PictureFormat::Png);
    if (!bytes) {
        err << "Could not make the picture: " << bytes.reason() << "\n";
        return ExitUnreadable;
    }
    // Written by length, since PNG data contains zero bytes.
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    return ExitOk;
}

// Draws in the fixed order and returns the exit code of writePicture. The options must have passed
// both checks. `window` is not const because ticking buttons and zooming change its state.
int renderGame(const RenderOptions& options, const ProgramState& program, MainWindowState& window,
               std::ostream& out, std::ostream& err) {
    // Comes before any drawing, because overlays that write text need the application object.
    ensureGuiApplication();
    ImageSurface picture(options.size, options.size);
    RenderContext ctx{window, program, picture};
    // The picture's width in twips at 96 dots per inch sets the grid's dot size.
    ctx.gridPenWidth = GridPenWidth(options.size * 15.0, options.size);
    // Drawing messages arrive in Windows-1252 and are converted for the error stream.
    ctx.message = [&err](const std::string& text) { err << Windows1252ToUtf8(text) << "\n"; };
    RedrawMap(ctx); // the cleared picture of a fresh generation
    for (const std::string& name : options.overlays)
        tickOverlay(ctx, overlayButtons().at(name));
    // The zoom follows the listed buttons, so it changes the view of a map on which they are
    // already ticked.
    if (options.zoom)
        zoomTo(ctx, *options.zoom, err);
    // Drawn last, because ticking a button or zooming redraws the map beneath them.
    for (const std::string& name : options.then)
        drawDataOverlay(ctx, name);
    return writePicture(picture.image(), options.out, out, err);
}

} // namespace

// Returns ExitOk, ExitRefused for arguments or overlays that cannot be used, or the status of a
// failed load or write. Nothing is drawn or written as a picture until both checks have passed.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameSelection selection;
    RenderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // Help ends the command as soon as it is met, even without a map file; a bad argument
        // before it is reported first.
        if (args[i] == "--help" || args[i] == "-h") {
            out << renderUsage << SelectionUsage() << renderOptions;
            return ExitOk;
        }
        // The selection parser sees only arguments that parseRenderArgument declined, as || stops
        // at the first true. Either parser may move `i` past a value.
        bool taken = parseRenderArgument(args, i, options, error) ||
                     ParseSelectionArgument(args, i, selection, error);
        // Two cases end here: an argument neither parser knows, with `error` still empty, and a
        // known option with a bad value.
        if (!taken || !error.empty()) {
            err << (error.empty() ? "Unknown argument: " + args[i] : error) << "\n";
            return ExitRefused;
        }
    }
    // A missing map file is reported ahead of problems with the options. These need no game, so
    // they are found before the load, and the full usage follows the message.
    std::string problem = selection.mapFile.empty() ? "No map file given" : checkOptions(options);
    if (!problem.empty()) {
        err << problem << "\n" << renderUsage << SelectionUsage() << renderOptions;
        return ExitRefused;
    }
    ProgramState program;
    MainWindowState window;
    int status = LoadGame(selection, program, window, err);
    if (status != ExitOk)
        return status;
    // Needs the loaded game for its report format and race names, so it cannot join the earlier
    // check. The usage is not repeated here, since the arguments were well formed and only do not
    // suit this game.
    problem = checkOverlaysForGame(options, program, window);
    if (!problem.empty()) {
        err << problem << "\n";
        return ExitRefused;
    }
    return renderGame(options, program, window, out, err);
}

} // namespace halvorn
