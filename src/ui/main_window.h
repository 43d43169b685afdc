#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>

#include "generation/install_folder.h"
#include "model/state.h"
#include "render/render_context.h"
#include "ui/open_file_dialog.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace halvorn {

class RaceColourDialog;
class UniverseView;

// Asks a question with Yes and No buttons and a question icon; true for Yes.
using QuestionFn = std::function<bool(const QString& text, const QString& title)>;

// What the main window asks of its surroundings; tests replace the message boxes.
struct MainWindowHooks {
    MessageFn message;   // empty: a message box with OK and the application's title
    QuestionFn question; // empty: a question box
    InstallFolderEnv installEnv;
};

// The environment's WINEPREFIX and HOME, for finding the game's install folder.
InstallFolderEnv InstallEnvFromEnvironment();

// A text from the game's files (Windows-1252 bytes) for a label.
QString FromGameText(const std::string& text);

// The main window `Main`: menus, overlay buttons, the map picture `Universe`, the race column,
// the status row and the inspector tabs `Detail`. It owns no state: the program's and the
// window's state are passed in and outlive it.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(ProgramState& program, MainWindowState& window, MainWindowHooks hooks = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& program() { return m_program; }
    MainWindowState& windowState() { return m_window; }

    UniverseView* Universe() const { return m_universe; }
    QTabWidget* Detail() const { return m_detail; }
    QLabel* XYCoord() const { return m_xyCoord; }
    QLabel* theplanet() const { return m_thePlanet; }
    QProgressBar* ProgressBar1() const { return m_progressBar1; }
    QToolButton* OvButt(int k) const { return m_ovButt[k]; }
    QComboBox* Combo1() const { return m_combo1; }
    QPushButton* EstHab() const { return m_estHab; }
    QPushButton* ClearHVN() const { return m_clearHVN; }
    QLabel* Race(int k) const { return m_race[k]; }
    UniverseView* RaceC(int k) const { return m_raceC[k]; }
    QLabel* RName(int k) const { return m_rName[k]; }
    QLabel* RHab(int k) const { return m_rHab[k]; }
    QMenu* mnuOver() const { return m_mnuOver; }
    QAction* mnuMap() const { return m_mnuMap; }
    QAction* mnuSave() const { return m_mnuSave; }
    QAction* mnuExit() const { return m_mnuExit; }
    QAction* mnuTerra() const { return m_mnuTerra; }
    QAction* mnuStarGate() const { return m_mnuStarGate; }
    QAction* mnuGrid() const { return m_mnuGrid; }
    QAction* mnuGrid2() const { return m_mnuGrid2; }
    QAction* mnuAbout() const { return m_mnuAbout; }
    QAction* mnuKey() const { return m_mnuKey; }
    QAction* mnuThanks() const { return m_mnuThanks; }

    // The file dialog and the colour editor, made on first use and kept afterwards.
    OpenFileDialog* openFileDialog();
    RaceColourDialog* raceColourDialog();

    // What a redraw or an overlay needs: the state, the map picture, the progress bar and the
    // message box of this window.
    RenderContext renderContext();
    // RedrawMap on the map picture; the controls then follow the state.
    void redrawMap();
    // Runs one drawing over the current picture and shows it.
    void drawOnPicture(const std::function<void(RenderContext&)>& draw);
    // The overlay buttons take their ticks and enabled states from MainWindowState::buttons.
    void syncControls();
    // The message box of this window.
    void message(const QString& text);

    // For developers: chooses and confirms `mapFile` in the file dialog as a user would, then
    // generates. False when the dialog refused the choice or the generation failed.
    bool loadMapFile(const QString& mapFile);

  signals:
    // The main window was closed: the program ends.
    void closed();

  public slots:
    void mnuMap_Click();
    void mnuExit_Click();
    void OvButt_Click(int k);
    void EstHab_Click();
    void RaceC_Click(int k);
    void ClearHVN_Click();
    void mnuNames_Click();
    void mnuIron_Click();
    void mnuBora_Click();
    void mnuGerm_Click();
    void MnuAvgMC_Click();
    void mnuAge_Click();
    void mnuTerra_Click();
    void mnuStarGate_Click();

    // Filled in by the windows and tools that build on the main window; until then they do
    // nothing.
    void mnuSave_Click();
    void mnuGrid_Click();
    void mnuGrid2_Click();
    void mnuAbout_Click();
    void mnuKey_Click();
    void mnuThanks_Click();
    void Universe_MouseDown(float x, float y);
    void Universe_MouseMove(float x, float y);

  protected:
    // Resizes of the client area run the layout rule.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Form_Resize();
    void buildMenus();
    void buildOverlayMenu(QMenu* menu);
    void buildOverlayRow(QWidget* client);
    void buildRaceColumn(QWidget* client);
    void buildStatusRow(QWidget* client);
    void buildDetail(QWidget* client);
    QWidget* buildHabTab();
    QWidget* buildHvnTab();

    // The dialog's answer: generation runs only after a confirmed selection.
    void afterFileDialog(int dialogResult);
    bool GenerateUniverse();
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

    UniverseView* m_universe = nullptr;
    QTabWidget* m_detail = nullptr;
    QLabel* m_xyCoord = nullptr;
    QLabel* m_thePlanet = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    std::array<QToolButton*, 11> m_ovButt{};
    QComboBox* m_combo1 = nullptr;
    QPushButton* m_estHab = nullptr;
    QPushButton* m_clearHVN = nullptr;
    std::array<QLabel*, MaxRaces> m_race{};
    std::array<UniverseView*, MaxRaces> m_raceC{};
    std::array<QLabel*, MaxRaces> m_rName{};
    std::array<QLabel*, MaxRaces> m_rHab{};

    QMenu* m_mnuOver = nullptr;
    QAction* m_mnuMap = nullptr;
    QAction* m_mnuSave = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuTerra = nullptr;
    QAction* m_mnuStarGate = nullptr;
    QAction* m_mnuGrid = nullptr;
    QAction* m_mnuGrid2 = nullptr;
    QAction* m_mnuAbout = nullptr;
    QAction* m_mnuKey = nullptr;
    QAction* m_mnuThanks = nullptr;
};

} // namespace halvorn
