#pragma once

#include "annotations/annotation_buffer.h"
#include "files/file_stamps.h"
#include "files/map_drop.h"
#include "generation/install_folder.h"
#include "generation/reload.h"
#include "model/state.h"
#include "render/picture_log.h"
#include "render/render_context.h"
#include "ui/message_boxes.h"
#include "ui/open_file_dialog.h"
#include "view/window_fit.h"

#include <QLineF>
#include <QMainWindow>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QMimeData;
class QTabWidget;
class QTimer;
class QToolButton;

namespace halvorn {

class AnnotationTools;
class GameFileWatcher;
class MineralPieBox;
class FleetInspector;
class PlanetInspector;
class ProgressPacer;
class RaceColourDialog;
class TurnHistoryActions;
class PictureBox;

// What the main window asks of its surroundings; tests replace the message boxes. An empty
// hook is the real box of message_boxes.h over the window asking.
struct MainWindowHooks {
    MessageFn message; // empty: OK boxes over the main window, and over the file dialog for its
                       // own messages
    QuestionFn question;
    YesNoCancelFn yesNoCancel;
    InputFn input;
    SaveFileFn saveFile; // empty: the platform's save dialog
    InstallFolderEnv installEnv;
    // The screen's area for the first size of the window; empty: the screen it opens on.
    std::function<ScreenSpace()> screenSpace;
};

// The main window `Main`: the program's one top-level window, the controls of the design
// (menus, overlay buttons, the map picture `Universe`, the race column, the status row and the
// inspector tabs `Detail`) and their handlers. A handler turns the user's command into calls on
// the core (selection, generation, drawing, annotations) and shows what they give back; the
// rules themselves live there. The window holds no game state: the program's and the window's
// state are passed in and outlive it. Its other windows (the file dialog, the colour editor,
// the data windows) are its children.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(ProgramState& program, MainWindowState& window, MainWindowHooks hooks = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& program() { return m_program; }
    MainWindowState& windowState() { return m_window; }

    PictureBox* Universe() const { return m_universe; }
    QTabWidget* Detail() const { return m_detail; }
    QLabel* XYCoord() const { return m_xyCoord; }
    // The name of the planet under the pointer.
    QLabel* theplanet() const { return m_thePlanet; }
    // The status row's note that the game's files changed on disk (hidden until they do).
    QLabel* filesChangedNote() const { return m_filesNote; }
    // The status row's note of what the last load read ("Game.map: 30 planets, 4 races, ..."),
    // or that a command needs a game loaded first; hidden while the files-changed note shows.
    QLabel* statusNote() const { return m_statusNote; }
    QProgressBar* ProgressBar1() const { return m_progressBar1; }
    // The overlay button k above the map (ov::Button).
    QToolButton* OvButt(int k) const { return m_ovButt[k]; }
    // The race list above the map that "Show Est Hab" draws for.
    QComboBox* Combo1() const { return m_combo1; }
    QPushButton* EstHab() const { return m_estHab; }
    QPushButton* ClearHVN() const;
    QLabel* Race(int k) const { return m_race[k]; }
    PictureBox* RaceC(int k) const { return m_raceC[k]; }
    QLabel* RName(int k) const;
    QLabel* RHab(int k) const;
    // The inspector tabs "Planet", "Minerals", "Pop." and "Hab", and the "HVN" tab.
    PlanetInspector* inspector() const { return m_inspector.get(); }
    AnnotationTools* annotationTools() const { return m_tools; }
    // The rubber band of the line and circle tools, and the zoom box, while shown (picture
    // units).
    std::optional<QLineF> DrawLine() const { return m_drawLine; }
    std::optional<QRectF> ZoomBox() const { return m_zoomBox; }
    Rgb zoomBoxColour() const { return m_zoomColour; }
    // The annotation file of the game on display (the selection's when no game is loaded).
    const std::string& annotationFile() const { return m_annotations.path(); }
    // True when the buffer differs from what was last loaded from or saved to that file.
    bool hasUnsavedAnnotations() const { return m_annotations.unsaved(); }
    QMenu* mnuOver() const { return m_mnuOver; }
    QAction* mnuMap() const { return m_mnuMap; }
    QAction* mnuReload() const { return m_mnuReload; }
    QAction* mnuSave() const { return m_mnuSave; }
    QAction* mnuSaveAs() const { return m_mnuSaveAs; }
    QAction* mnuSaveHvnAs() const { return m_mnuSaveHvnAs; }
    QAction* mnuExit() const { return m_mnuExit; }
    QAction* mnuTerra() const { return m_mnuTerra; }
    QAction* mnuStarGate() const { return m_mnuStarGate; }
    QAction* mnuGrid() const { return m_mnuGrid; }
    QAction* mnuGrid2() const { return m_mnuGrid2; }
    QAction* mnuFleetGrid() const { return m_mnuFleetGrid; }
    FleetInspector* fleetInspector() const { return m_fleetInspector.get(); }
    QAction* mnuRecordTurn() const { return m_mnuRecordTurn; }
    QAction* mnuTurnHistory() const { return m_mnuTurnHistory; }
    QAction* mnuAbout() const { return m_mnuAbout; }
    QAction* mnuKey() const { return m_mnuKey; }
    QAction* mnuThanks() const { return m_mnuThanks; }

    // How the window was fitted to its screen when it was made.
    const MainWindowFit& screenFit() const { return m_fit; }
    // The watch on the game's files, and the single-shot timer that redraws the map once a
    // resize has settled.
    GameFileWatcher* fileWatcher() const { return m_watcher; }
    QTimer* resizeSettle() const { return m_resizeSettle; }
    // What the map picture shows, to draw it again at another size.
    const PictureLog& pictureLog() const { return m_pictureLog; }

    // The file dialog and the colour editor, made on first use and kept afterwards.
    OpenFileDialog* openFileDialog();
    RaceColourDialog* raceColourDialog();
    // "Record This Turn" and "Turn History...", made on first use and kept afterwards.
    TurnHistoryActions* turnHistory();

    // What a redraw or an overlay needs: the state, the map picture, the progress bar and the
    // message box of this window.
    RenderContext renderContext();
    // RedrawMap on the map picture; the controls then follow the state.
    void redrawMap();
    // The overlay buttons take their ticks and enabled states from MainWindowState::buttons.
    void syncControls();
    // The message box of this window.
    void message(const QString& text);
    // The same for news of a command done ("Saved to ..."), with the information icon.
    void information(const QString& text);

    // For developers: chooses and confirms `mapFile` in the file dialog as a user would, then
    // generates. False when the dialog refused the choice or the generation failed.
    bool loadMapFile(const QString& mapFile);
    // `halvorn FILE`: "Load Data" shown in the folder of the map file, or of the first map file
    // of the folder, with that map chosen, as a drop does; anything else is said in a message.
    void openGivenFile(const QString& path);

  signals:
    // The main window was closed: the program ends.
    void closed();

  public slots:
    void mnuMap_Click();
    void mnuReload_Click();
    void mnuExit_Click();
    void OvButt_Click(int k);
    void EstHab_Click();
    void RaceC_Click(int k);
    void ClearHVN_Click();
    void SaveHVN_Click();
    void mnuNames_Click();
    void mnuIron_Click();
    void mnuBora_Click();
    void mnuGerm_Click();
    void MnuAvgMC_Click();
    void mnuAge_Click();
    void mnuTerra_Click();
    void mnuStarGate_Click();
    void mnuFleets_Click();

    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuSaveHvnAs_Click();
    void mnuGrid_Click();
    void mnuGrid2_Click();
    void mnuFleetGrid_Click();
    // A fleet chosen in the fleet grid: shown on the "Fleets" tab and ringed on the map.
    void showChosenFleet(std::size_t fleet);
    void mnuRecordTurn_Click();
    void mnuTurnHistory_Click();
    void mnuAbout_Click();
    void mnuKey_Click();
    void mnuThanks_Click();
    void Universe_MouseDown(float x, float y);
    void Universe_MouseMove(float x, float y);

  protected:
    // Resizes of the client area run the layout rule.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A map file, or a folder holding one, dropped on the window opens "Load Data" there.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void Form_Load();
    void Form_Resize();
    void buildMenus();
    void addShortcuts();
    // The first size from the screen; sets the window's twip scale.
    void fitToScreen();
    void placeOnScreen();
    void buildOverlayMenu(QMenu* menu);
    void buildOverlayRow(QWidget* client);
    void buildRaceColumn(QWidget* client);
    void buildStatusRow(QWidget* client);
    void buildDetail(QWidget* client);
    // The hooks left empty become the real boxes over this window.
    void useRealBoxesForEmptyHooks();

    // Pointer handling on the map.
    void inspectPlanetsAt(float x, float y);
    // The fleets whose marker the pointer is near (FleetsNearPointer, a few pixels' reach).
    std::vector<std::size_t> fleetsNear(float x, float y) const;
    void showHover(float x, float y);
    void rubberBandPress(float x, float y, bool circle);
    void textToolPress(float x, float y);
    void firstZoomCorner(float x, float y);
    void dragZoomBox(float x);
    void endZoom();
    void ensureMapScale();
    void showOverlayShapes();
    Rgb drawColour() const;
    // After a drawing of the map: the picture, the buttons and the buffer follow the state.
    void afterRedraw(const RedrawResult& redraw);
    // An Overlays-menu entry, "Show Est Hab" or a finished tool shape, noted for a redraw at
    // another size; false when the text tool drew nothing.
    bool drawStep(PictureStep step);
    // The map drawn again at its new size once a resize has settled.
    void replayAfterResize();

    // The annotation file follows the game on display, or the selection before any game.
    void followAnnotationFile();
    // The annotation buffer saved to its file. A failed save shows its message and returns false.
    bool saveAnnotationBuffer();
    // Offers to save a changed buffer before it is lost; false when the user cancels or the
    // save fails.
    bool settleUnsavedAnnotations();
    // Where "Save Map" writes: the game's folder, or the user's choice before any game ("" when
    // cancelled).
    QString mapImagePath();
    // Where "Save Map As..." proposes to write: the specified name in the game's folder, else
    // "Universe Map.bmp" in the home folder.
    QString proposedMapImagePath() const;
    void savePicture(const QString& path);

    // "Load Data" shown in the dropped map's folder with that map chosen.
    void openDroppedMap(const DroppedMap& map);
    // The game just generated is watched from the stamps its files had before it was read.
    void watchGame(const std::vector<FileStamp>& stamps);
    void showFilesChanged();
    void showStatus(const QString& text);
    // True when a game is loaded; otherwise the status row says that one must be loaded first.
    bool gameLoadedOrSay();
    QString loadSummary() const;

    // What a generation switches off while it runs, as it was before; a failed run puts it back.
    struct ControlsBeforeRun {
        bool overlaysMenu = false;
        bool estHab = false;
    };

    // The dialog's answer: generation runs only after a confirmed selection.
    void afterFileDialog(int dialogResult);
    bool GenerateUniverse(const ControlsBeforeRun& before);
    // A confirmed selection: unsaved annotations are settled, then the game is generated.
    bool confirmedGeneration();
    void resetWindowForGeneration();
    void showRaces();
    void finishGeneration();
    void drawSwatch(int k);
    void showProgress(int value, int maximum);

    ProgramState& m_program;
    MainWindowState& m_window;
    MainWindowHooks m_hooks;
    OpenFileDialog* m_openFile = nullptr;
    RaceColourDialog* m_raceColour = nullptr;
    TurnHistoryActions* m_turnHistory = nullptr;

    PictureBox* m_universe = nullptr;
    QTabWidget* m_detail = nullptr;
    QLabel* m_xyCoord = nullptr;
    QLabel* m_thePlanet = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    ProgressPacer* m_progressPacer = nullptr; // owned by the bar
    std::array<QToolButton*, ov::Count> m_ovButt{};
    QComboBox* m_combo1 = nullptr;
    QPushButton* m_estHab = nullptr;
    std::array<QLabel*, MaxRaces> m_race{};
    std::array<PictureBox*, MaxRaces> m_raceC{};
    std::unique_ptr<PlanetInspector> m_inspector;
    std::unique_ptr<FleetInspector> m_fleetInspector;
    AnnotationTools* m_tools = nullptr;
    QLabel* m_filesNote = nullptr;
    QLabel* m_statusNote = nullptr;
    MainWindowFit m_fit;
    GameFileWatcher* m_watcher = nullptr;
    QTimer* m_resizeSettle = nullptr;
    PictureLog m_pictureLog;
    // The selection the file dialog last accepted, for "Reload Data".
    std::optional<ConfirmedSelection> m_lastSelection;
    // The map file of the game on display.
    std::string m_loadedMapFile;
    bool m_generating = false;

    std::optional<QLineF> m_drawLine;
    // The fleet last chosen in the fleet grid, ringed on the map; none after a new game.
    std::optional<std::size_t> m_markedFleet;
    std::optional<QRectF> m_zoomBox;
    Rgb m_zoomColour{255, 255, 255};

    // The annotation buffer m_window.PlotBox with its file and saved copy.
    AnnotationBuffer m_annotations{m_window.PlotBox};

    QMenu* m_mnuOver = nullptr;
    QAction* m_mnuMap = nullptr;
    QAction* m_mnuReload = nullptr;
    QAction* m_mnuSave = nullptr;
    QAction* m_mnuSaveAs = nullptr;
    QAction* m_mnuSaveHvnAs = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuTerra = nullptr;
    QAction* m_mnuStarGate = nullptr;
    QAction* m_mnuGrid = nullptr;
    QAction* m_mnuGrid2 = nullptr;
    QAction* m_mnuFleetGrid = nullptr;
    QAction* m_mnuRecordTurn = nullptr;
    QAction* m_mnuTurnHistory = nullptr;
    QAction* m_mnuAbout = nullptr;
    QAction* m_mnuKey = nullptr;
    QAction* m_mnuThanks = nullptr;
};

} // namespace halvorn
