#include "ui/main_window.h"

#include "analysis/fleet_places.h"
#include "analysis/fleet_readout.h"
#include "analysis/inspector.h"
#include "files/safe_write.h"
#include "generation/caption.h"
#include "generation/generate.h"
#include "generation/map_image.h"
#include "generation/selection.h"
#include "model/cell.h"
#include "render/annotation_drawing.h"
#include "render/race_swatch.h"
#include "render/redraw_map.h"
#include "render/zoom.h"
#include "surface/save_image.h"
#include "ui/annotation_tools.h"
#include "ui/colours.h"
#include "ui/data_windows.h"
#include "ui/fleet_inspector.h"
#include "ui/game_file_watcher.h"
#include "ui/game_text.h"
#include "ui/overlay_icons.h"
#include "ui/path_text.h"
#include "ui/picture_box.h"
#include "ui/plain_label.h"
#include "ui/planet_inspector.h"
#include "ui/progress_pacer.h"
#include "ui/race_colour_dialog.h"
#include "ui/save_dialogs.h"
#include "ui/screen_fit.h"
#include "ui/turn_history_actions.h"
#include "ui/twips.h"
#include "view/main_layout.h"
#include "view/pointer.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace halvorn {

namespace {

// The layout rule counts the outer size, while Qt reports the client area below the menu bar.
constexpr double NonClientHeight = MainNonClientHeight;
constexpr double NonClientWidth = MainNonClientWidth;
constexpr double ButtonSide = 550;
// How long the map waits after the last step of a resize before it is drawn again.
constexpr int ResizeSettleMilliseconds = 250;

constexpr const char* OverlayTooltips[] = {
    "Clear Map",
    "Zoom In (Keeps existing Overlays)",
    "Show Universe",
    "Show Borders",
    "Show Biggest is Best Borders",
    "Show Hab values for your Race",
    "Show Planets Owned",
    "Show Current Scanned Planets",
    "Show Difficulty of Attack",
    "Show Growth",
    "Display HVN",
};
static_assert(std::size(OverlayTooltips) == ov::Count, "one tooltip per overlay button");

// A command button whose caption wraps onto a second line when it is wider than the button.
class WrappingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws only the button itself; with the text left in, the caption would be
        // painted twice.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // The caption is painted by hand, so the greyed colour of a disabled button has to be
        // chosen here.
        QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(palette().color(group, QPalette::ButtonText));
        painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// The platform's standard shortcuts for a command, and `extra` where the platform has not got it.
QList<QKeySequence> standardShortcuts(QKeySequence::StandardKey key, QKeySequence extra = {}) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // The extra key is left out when the platform's list has it already, so a command does not
    // hold the same key twice.
    if (!extra.isEmpty() && !keys.contains(extra))
        keys << extra;
    return keys;
}

// The map file named by the first local file or folder of a drop that names one.
std::optional<DroppedMap> droppedMapOf(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls())
        return std::nullopt;
    // The first entry that yields a map wins; addresses that are not local and files that name no
    // map are passed over.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            if (std::optional<DroppedMap> map = MapFileOfDrop(PathToStd(url.toLocalFile())))
                return map;
    return std::nullopt;
}

// A tooltip shown as plain text whatever characters a planet's name holds.
QString plainTooltipHtml(const QString& text) {
    // Qt guesses whether a tooltip is rich text. Markup around escaped text settles the guess, and
    // white-space:pre keeps line breaks and runs of spaces.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace

// The order of the steps matters. The hooks are filled before anything can ask a question. The
// menus come before fitToScreen, which counts the menu bar's height, and the fit comes before the
// other controls, because it may store a twip scale on the window. Form_Load and Form_Resize come
// last, as they work on the controls made above them.
MainWindow::MainWindow(ProgramState& program, MainWindowState& window, MainWindowHooks hooks,
                       QWidget* parent)
    : QMainWindow(parent), m_program(program), m_window(window), m_hooks(std::move(hooks)) {
    useRealBoxesForEmptyHooks();
    buildMenus();
    fitToScreen();
    setFont(ScaledFont(this, QStringLiteral("Arial"), 8));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    buildOverlayRow(client);
    buildRaceColumn(client);
    buildStatusRow(client);
    buildDetail(client);
    m_universe = new PictureBox(PictureUnits, PictureUnits, client);
    m_universe->setFocusPolicy(Qt::StrongFocus);
    // eventFilter shows the picture's tooltips and notices when its size changes.
    m_universe->installEventFilter(this);
    connect(m_universe, &PictureBox::pressed, this, &MainWindow::Universe_MouseDown);
    connect(m_universe, &PictureBox::moved, this, &MainWindow::Universe_MouseMove);
    m_watcher = new GameFileWatcher(this);
    connect(m_watcher, &GameFileWatcher::changedOnDisk, this, &MainWindow::showFilesChanged);
    m_resizeSettle = new QTimer(this);
    // Starting a running single-shot timer begins its wait again, so dragging the frame ends in
    // one replay instead of one per step.
    m_resizeSettle->setSingleShot(true);
    m_resizeSettle->setInterval(ResizeSettleMilliseconds);
    connect(m_resizeSettle, &QTimer::timeout, this, &MainWindow::replayAfterResize);
    setAcceptDrops(true);
    double dpi = LogicalDpi(this);
    QSize clientSize(TwipsToPixels(m_fit.outerWidth - NonClientWidth, dpi),
                     TwipsToPixels(m_fit.outerHeight - NonClientHeight, dpi));
    client->resize(clientSize);
    // The menu bar takes its height out of the window, so that height is added to the client's.
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    placeOnScreen();
    // A hidden widget gets its resize event only when it is shown, so the first layout does not
    // wait for this filter: Form_Resize is called directly below.
    client->installEventFilter(this);
    Form_Load();
    Form_Resize();
}

void MainWindow::fitToScreen() {
    // An installed hook stands in for the real screen; placeOnScreen then leaves the window's
    // position alone as well.
    ScreenSpace screen = m_hooks.screenSpace ? m_hooks.screenSpace() : ScreenSpaceOf(this);
    WindowPixels chrome{FrameAllowance.width,
                        FrameAllowance.height + menuBar()->sizeHint().height()};
    m_fit = FitMainWindow(screen, LogicalDpi(this), chrome);
    // The property is set only on a window that had to shrink; at full scale it stays absent.
    if (m_fit.twipScale < 1)
        setProperty(TwipScaleProperty, m_fit.twipScale);
}

void MainWindow::placeOnScreen() {
    // A window made smaller than its design starts at the top of the screen's area, where all
    // of it is seen; otherwise the window system places it.
    bool shrunk = m_fit.outerHeight < MainStartHeight || m_fit.outerWidth < MainStartWidth ||
                  m_fit.twipScale < 1;
    QScreen* shown = screen();
    if (!shrunk || m_hooks.screenSpace || shown == nullptr)
        return;
    QRect area = shown->availableGeometry();
    int outerWidth = width() + static_cast<int>(FrameAllowance.width);
    // Centred across the area: with 1366 pixels available and an outer width of 1000, the window
    // starts 183 pixels in. The max keeps the left edge inside the area when the window is wider
    // than it.
    move(area.left() + std::max(0, (area.width() - outerWidth) / 2), area.top());
}

MainWindow::~MainWindow() = default;

// After this call question, yesNoCancel and input are set, and the methods below call them without
// a test. The message and saveFile hooks may stay empty, so whoever uses them has to allow for
// that.
void MainWindow::useRealBoxesForEmptyHooks() {
    // The message hook stays empty: the file dialog then shows its messages over itself.
    if (!m_hooks.question)
        m_hooks.question = QuestionBox(this);
    if (!m_hooks.yesNoCancel)
        m_hooks.yesNoCancel = YesNoCancelBox(this);
    if (!m_hooks.input)
        m_hooks.input = InputBox(this);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    m_mnuMap = file->addAction(QStringLiteral("Load Data"), this, &MainWindow::mnuMap_Click);
    m_mnuReload =
        file->addAction(QStringLiteral("Reload Data"), this, &MainWindow::mnuReload_Click);
    m_mnuReload->setEnabled(false);
    m_mnuSave = file->addAction(QStringLiteral("Save Map"), this, &MainWindow::mnuSave_Click);
    m_mnuSaveAs =
        file->addAction(QStringLiteral("Save Map As..."), this, &MainWindow::mnuSaveAs_Click);
    m_mnuSaveHvnAs =
        file->addAction(QStringLiteral("Save HVN As..."), this, &MainWindow::mnuSaveHvnAs_Click);
    file->addSeparator();
    m_mnuExit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::mnuExit_Click);
    m_mnuOver = menuBar()->addMenu(QStringLiteral("&Overlays"));
    buildOverlayMenu(m_mnuOver);
    QMenu* dataMenu = menuBar()->addMenu(QStringLiteral("&Data"));
    m_mnuGrid =
        dataMenu->addAction(QStringLiteral("Planet &Grid"), this, &MainWindow::mnuGrid_Click);
    m_mnuFleetGrid =
        dataMenu->addAction(QStringLiteral("&Fleet Grid"), this, &MainWindow::mnuFleetGrid_Click);
    m_mnuGrid2 = dataMenu->addAction(QStringLiteral("&Empire Statistics"), this,
                                     &MainWindow::mnuGrid2_Click);
    dataMenu->addSeparator();
    m_mnuRecordTurn = dataMenu->addAction(QStringLiteral("Record This Turn"), this,
                                          &MainWindow::mnuRecordTurn_Click);
    m_mnuRecordTurn->setEnabled(false);
    m_mnuTurnHistory = dataMenu->addAction(QStringLiteral("Turn History..."), this,
                                           &MainWindow::mnuTurnHistory_Click);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    m_mnuAbout = help->addAction(QStringLiteral("&About"), this, &MainWindow::mnuAbout_Click);
    m_mnuKey = help->addAction(QStringLiteral("&Key"), this, &MainWindow::mnuKey_Click);
    m_mnuThanks =
        help->addAction(QStringLiteral("&Thanks to..."), this, &MainWindow::mnuThanks_Click);
    addShortcuts();
}

void MainWindow::addShortcuts() {
    m_mnuMap->setShortcuts(QKeySequence::Open);
    m_mnuReload->setShortcuts(standardShortcuts(QKeySequence::Refresh, QKeySequence(Qt::Key_F5)));
    m_mnuSave->setShortcuts(QKeySequence::Save);
    m_mnuSaveAs->setShortcuts(
        standardShortcuts(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    m_mnuExit->setShortcuts(QKeySequence::Quit);
    m_mnuKey->setShortcuts(standardShortcuts(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
}

void MainWindow::buildOverlayMenu(QMenu* menu) {
    menu->addAction(QStringLiteral("Show Names"), this, &MainWindow::mnuNames_Click);
    menu->addAction(QStringLiteral("Ironium Concentration"), this, &MainWindow::mnuIron_Click);
    menu->addAction(QStringLiteral("Boranium Concentration"), this, &MainWindow::mnuBora_Click);
    menu->addAction(QStringLiteral("Germanium Concentration"), this, &MainWindow::mnuGerm_Click);
    menu->addAction(QStringLiteral("Average Mineral MC"), this, &MainWindow::MnuAvgMC_Click);
    menu->addAction(QStringLiteral("Report Age"), this, &MainWindow::mnuAge_Click);
    m_mnuTerra = menu->addAction(QStringLiteral("Value after Terraforming"), this,
                                 &MainWindow::mnuTerra_Click);
    m_mnuStarGate =
        menu->addAction(QStringLiteral("Stargate Network"), this, &MainWindow::mnuStarGate_Click);
    menu->addAction(QStringLiteral("Fleets"), this, &MainWindow::mnuFleets_Click);
    // The menu bar entry itself is switched, so the whole menu is unavailable without a game.
    menu->menuAction()->setEnabled(false);
    m_mnuTerra->setEnabled(false);
}

void MainWindow::buildOverlayRow(QWidget* client) {
    // The style's own checked look is a shade apart from the unchecked one; the overlays on the
    // map must be seen at a glance.
    const QString tickedLook =
        QStringLiteral("QToolButton:checked { background-color: palette(highlight); "
                       "border: 1px solid palette(shadow); border-radius: 3px; }");
    for (int k = 0; k < ov::Count; ++k) {
        auto* button = new QToolButton(client);
        button->setCheckable(true);
        button->setIcon(OverlayIcon(k));
        button->setToolTip(QString::fromLatin1(OverlayTooltips[k]));
        // In the Tab order, toggled by Space; a click still leaves the focus to the map.
        button->setFocusPolicy(Qt::TabFocus);
        button->setEnabled(false);
        double left = k == ov::DisplayHVN ? 5565 : ButtonSide * k;
        PlaceInTwips(button, {left, 0, ButtonSide, ButtonSide});
        button->setIconSize(button->size() * 0.7);
        button->setStyleSheet(tickedLook);
        connect(button, &QToolButton::clicked, this, [this, k] { OvButt_Click(k); });
        // A press while no game is loaded is answered in the status row.
        button->installEventFilter(this);
        m_ovButt[k] = button;
    }
    QToolButton* hvn = m_ovButt[ov::DisplayHVN];
    hvn->setText(QStringLiteral("HVN"));
    hvn->setFont(ScaledFont(this, QStringLiteral("Tahoma"), 7));
    hvn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    hvn->setIconSize(hvn->size() * 0.42);
    m_combo1 = new QComboBox(client);
    m_combo1->setFont(ScaledFont(this, QStringLiteral("Arial"), 8));
    m_combo1->setToolTip(QStringLiteral("Select a Race, then click Show Boundary"));
    m_combo1->setEnabled(false);
    PlaceInTwips(m_combo1, {6705, 90, 1770, 330});
    m_estHab = new WrappingButton(QStringLiteral("Show Est Hab"), client);
    m_estHab->setEnabled(false);
    m_estHab->installEventFilter(this);
    PlaceInTwips(m_estHab, {8505, 0, 915, ButtonSide});
    connect(m_estHab, &QPushButton::clicked, this, &MainWindow::EstHab_Click);
}

void MainWindow::buildRaceColumn(QWidget* client) {
    for (int k = 0; k < MaxRaces; ++k) {
        m_race[k] = PlainLabel(client);
        m_raceC[k] = new PictureBox(645, 330, client);
        m_raceC[k]->setToolTip(QStringLiteral("Click to Change Colour"));
        m_raceC[k]->setCursor(Qt::PointingHandCursor);
        // Reached by Tab as well, so that a race's colour can be changed without the mouse.
        m_raceC[k]->setClickableByKeys();
        m_raceC[k]->hide();
        connect(m_raceC[k], &PictureBox::clicked, this, [this, k] { RaceC_Click(k); });
    }
}

void MainWindow::buildStatusRow(QWidget* client) {
    m_xyCoord = PlainLabel(client);
    m_thePlanet = PlainLabel(client);
    m_progressBar1 = new QProgressBar(client);
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_filesNote = PlainLabel(client);
    m_filesNote->hide();
    m_statusNote = PlainLabel(client);
    m_progressPacer = new ProgressPacer(m_progressBar1);
}

void MainWindow::buildDetail(QWidget* client) {
    m_detail = new QTabWidget(client);
    m_inspector = std::make_unique<PlanetInspector>(m_detail);
    m_tools = new AnnotationTools(m_window, m_detail);
    m_detail->addTab(m_tools, QStringLiteral("HVN"));
    m_fleetInspector = std::make_unique<FleetInspector>(m_detail);
    connect(m_tools, &AnnotationTools::saveClicked, this, &MainWindow::SaveHVN_Click);
    connect(m_tools, &AnnotationTools::clearClicked, this, &MainWindow::ClearHVN_Click);
    connect(m_tools, &AnnotationTools::drawColourChanged, this, &MainWindow::showOverlayShapes);
}

QPushButton* MainWindow::ClearHVN() const {
    return m_tools->ClearHVN();
}

QLabel* MainWindow::RName(int k) const {
    return m_inspector->labels().RName[k];
}

QLabel* MainWindow::RHab(int k) const {
    return m_inspector->labels().RHab[k];
}

void MainWindow::Form_Load() {
    m_window.view.ZoomStage = zoom::NoBox;
    m_window.view.ZoomArmed = 0;
    m_program.LastFolder = FindInstallFolder(m_hooks.installEnv);
    setWindowTitle(QString::fromStdString(VersionCaption()));
    // Set before the call below, which shows the colours held in this state.
    m_window.DrawColours = DefaultDrawColours;
    m_tools->showDrawColours();
    m_tools->Draw_Click(0);
    m_tools->DColour_Click(0);
    m_inspector->clearRaces();
    m_window.DrawColourIndex = 1;
    m_inspector->clearValues();
    m_window.buttons.enabled.fill(false);
    m_window.buttons.ticked.fill(false);
    // Comes last, so that the tools show the state as all the steps above have left it.
    m_tools->syncFromState();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The overlay controls stay disabled until a game is loaded; a press on one says why.
    if (event->type() == QEvent::MouseButtonPress && !m_window.loadedGame && !m_generating &&
        (watched == m_estHab ||
         std::find(m_ovButt.begin(), m_ovButt.end(), watched) != m_ovButt.end()))
        gameLoadedOrSay();
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    // The picture keeps its old pixels until the resize has settled; then it is drawn anew.
    if (watched == m_universe && event->type() == QEvent::Resize && m_pictureLog.redrawn)
        m_resizeSettle->start();
    if (watched == m_universe && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_universe->toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainTooltipHtml(m_universe->toolTip()),
                               m_universe);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Form_Resize() {
    QWidget* client = centralWidget();
    double dpi = LogicalDpi(this);
    double h = PixelsToTwips(client->height(), dpi) + NonClientHeight;
    double w = PixelsToTwips(client->width(), dpi) + NonClientWidth;
    std::optional<MainLayout> layout = LayoutMainWindow(h, w);
    if (!layout)
        return;
    PlaceInTwips(m_universe, layout->Universe);
    PlaceInTwips(m_xyCoord, layout->XYCoord);
    PlaceInTwips(m_thePlanet, layout->theplanet);
    PlaceInTwips(m_progressBar1, layout->ProgressBar1);
    for (int k = 0; k < MaxRaces; ++k) {
        PlaceInTwips(m_race[k], layout->Race[k]);
        PlaceInTwips(m_raceC[k], layout->RaceC[k]);
    }
    PlaceInTwips(m_detail, layout->Detail);
    // The note stands in the status row's line below the inspector, inside the client area.
    const TwipRect& detail = layout->Detail;
    double clientHeight = h - NonClientHeight;
    double noteTop = std::min(std::max(layout->XYCoord.top, detail.top + detail.height),
                              clientHeight - StatusRowHeight);
    PlaceInTwips(m_filesNote, {detail.left, noteTop, detail.width, StatusRowHeight});
    PlaceInTwips(m_statusNote, {detail.left, noteTop, detail.width, StatusRowHeight});
    m_filesNote->raise();
}

// The Exit command, the frame's close button and ExternalCloseFilter all come through here. An
// ignored event makes close() return false, which the filter takes as the sign to show the window
// again.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!settleUnsavedAnnotations()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The signal ends the application, so it is sent only when the base class has accepted the
    // close too.
    if (event->isAccepted())
        emit closed();
}

// One dialog, made on first use, serves the menu, drops, the start-up option and the reload, so
// they share its state.
OpenFileDialog* MainWindow::openFileDialog() {
    if (m_openFile == nullptr)
        m_openFile = new OpenFileDialog(m_program, m_hooks.message, m_hooks.installEnv, this);
    return m_openFile;
}

RaceColourDialog* MainWindow::raceColourDialog() {
    if (m_raceColour == nullptr) {
        m_raceColour = new RaceColourDialog(m_program, this);
        // Connected once, when the dialog is made; connecting at each opening would draw the
        // swatch several times for one stored colour.
        connect(m_raceColour, &RaceColourDialog::colourStored, this, &MainWindow::drawSwatch);
    }
    return m_raceColour;
}

TurnHistoryActions* MainWindow::turnHistory() {
    if (m_turnHistory == nullptr) {
        TurnHistoryHooks hooks;
        hooks.message = [this](const QString& text) { message(text); };
        hooks.information = [this](const QString& text) { information(text); };
        hooks.question = m_hooks.question;
        hooks.input = m_hooks.input;
        hooks.saveFile = m_hooks.saveFile;
        m_turnHistory = new TurnHistoryActions(this, std::move(hooks));
    }
    return m_turnHistory;
}

void MainWindow::message(const QString& text) {
    if (m_hooks.message)
        m_hooks.message(text);
    else
        OkMessageBox(this)(text);
}

// Like message(), but the real box is of the information kind; with a hook installed the two
// behave alike.
void MainWindow::information(const QString& text) {
    if (m_hooks.message)
        m_hooks.message(text);
    else
        OkMessageBox(this, MessageKind::Information)(text);
}

RenderContext MainWindow::renderContext() {
    RenderContext ctx(m_window, m_program, m_universe->surface());
    // The territory dots must close the gaps between cells at the image's own resolution.
    ctx.gridPenWidth = GridPenWidth(m_universe->pixelWidth() * 15.0, m_universe->pixelWidth());
    ctx.progress = [this](int value, int maximum) { showProgress(value, maximum); };
    ctx.message = [this](const std::string& text) { message(PathFromStd(text)); };
    ctx.annotationPath = m_annotations.path();
    return ctx;
}

void MainWindow::redrawMap() {
    RenderContext ctx = renderContext();
    afterRedraw(RedrawMapLogged(ctx, m_pictureLog));
}

void MainWindow::afterRedraw(const RedrawResult& redraw) {
    // A buffer just read from the file is the saved one.
    if (redraw.annotationsReloaded)
        m_annotations.markSaved();
    if (m_window.view.ZoomStage != zoom::AwaitSecondCorner)
        m_zoomBox.reset();
    showOverlayShapes();
    m_universe->update();
    syncControls();
}

// Adds one step to the picture as it stands, without redrawing the map. The step goes through the
// log, so that a later resize can repeat it. The result tells whether anything was drawn.
bool MainWindow::drawStep(PictureStep step) {
    RenderContext ctx = renderContext();
    bool drawn = DrawPictureStepLogged(ctx, m_pictureLog, std::move(step));
    m_universe->update();
    return drawn;
}

void MainWindow::replayAfterResize() {
    // A generation under way leaves a fresh picture of the new size anyway.
    if (m_generating || m_universe->image().width() == m_universe->pixelWidth())
        return;
    RenderContext ctx = renderContext();
    // The log is replayed because it also holds what drawStep added, such as planet names, which
    // the ticked buttons do not record.
    ReplayPicture(ctx, m_pictureLog);
    m_universe->update();
}

void MainWindow::syncControls() {
    for (int k = 0; k < ov::Count; ++k) {
        QSignalBlocker block(m_ovButt[k]);
        m_ovButt[k]->setChecked(m_window.buttons.ticked[k]);
        m_ovButt[k]->setEnabled(m_window.buttons.enabled[k]);
    }
    m_tools->syncFromState();
}

void MainWindow::showProgress(int value, int maximum) {
    // Every value is set; the bar paints at most once a frame while the work goes on.
    m_progressPacer->show(value, maximum);
}

void MainWindow::OvButt_Click(int k) {
    bool ticked = m_ovButt[k]->isChecked();
    // The replay of "Display HVN" replaces the buffer with the file: annotations not yet saved
    // are settled first, and a cancel leaves the button unticked.
    if (k == ov::DisplayHVN && ticked && !settleUnsavedAnnotations()) {
        QSignalBlocker block(m_ovButt[k]);
        m_ovButt[k]->setChecked(false);
        return;
    }
    m_window.buttons.ticked[k] = ticked;
    // A click hands the focus to the map. Space on the button that has the focus keeps it
    // there, so that Tab goes on to the next button.
    if (!m_ovButt[k]->hasFocus())
        m_universe->setFocus();
    redrawMap();
}

void MainWindow::ClearHVN_Click() {
    m_window.PlotBox.clear();
    // Unticked before the redraw, which would otherwise read the file back into the emptied
    // buffer. Neither the file nor m_savedPlotBox is touched, so clearing annotations that were
    // saved counts as an unsaved change.
    m_window.buttons.ticked[ov::DisplayHVN] = false;
    redrawMap();
}

void MainWindow::EstHab_Click() {
    // With no race loaded the combo is empty: the overlay sets its drawing state and finds no
    // race, so nothing is drawn.
    PictureStep step{PictureStep::Kind::EstimatedHab};
    // The item's data holds the race name in the game's own bytes, while its visible text was
    // converted for display; the overlay searches with the former.
    step.raceName = m_combo1->currentData().toByteArray().toStdString();
    drawStep(std::move(step));
}

// This and the other menu overlays add a step on top of the present picture. Unlike the buttons
// they have no ticked state, so choosing one again does not take it away.
void MainWindow::mnuNames_Click() {
    drawStep({PictureStep::Kind::Names});
}

void MainWindow::mnuIron_Click() {
    drawStep({PictureStep::Kind::Ironium});
}

void MainWindow::mnuBora_Click() {
    drawStep({PictureStep::Kind::Boranium});
}

void MainWindow::mnuGerm_Click() {
    drawStep({PictureStep::Kind::Germanium});
}

void MainWindow::MnuAvgMC_Click() {
    drawStep({PictureStep::Kind::AverageMC});
}

void MainWindow::mnuAge_Click() {
    drawStep({PictureStep::Kind::ReportAge});
}

void MainWindow::mnuTerra_Click() {
    drawStep({PictureStep::Kind::Terraform});
}

void MainWindow::mnuStarGate_Click() {
    QString text = QStringLiteral("Show Safe gating distance only?");
    QString title = QStringLiteral("Stargate Network");
    PictureStep step{PictureStep::Kind::StargateNetwork};
    // The answer is stored in the step, so that a replay after a resize need not ask again.
    step.safeOnly = m_hooks.question(text, title);
    drawStep(std::move(step));
}

void MainWindow::mnuFleets_Click() {
    drawStep({PictureStep::Kind::Fleets});
}

void MainWindow::RaceC_Click(int k) {
    RaceColourDialog* dialog = raceColourDialog();
    dialog->editSwatch(k);
    dialog->exec();
    // The swatch follows the dialog's colourStored signal; the map is redrawn once the dialog has
    // closed, whatever its result.
    redrawMap();
}

void MainWindow::drawSwatch(int k) {
    Surface& swatch = m_raceC[k]->surface();
    swatch.clear();
    DrawRaceSwatch(swatch, m_program.RaceColours[k + 1]);
    m_raceC[k]->update();
}

void MainWindow::mnuExit_Click() {
    close();
}

void MainWindow::mnuMap_Click() {
    OpenFileDialog* dialog = openFileDialog();
    afterFileDialog(dialog->exec());
}

void MainWindow::afterFileDialog(int dialogResult) {
    followAnnotationFile();
    // Only a confirmed selection starts a generation; the frame's close button cancels.
    if (dialogResult != QDialog::Accepted || m_program.DialogCancelled == 1)
        return;
    confirmedGeneration();
}

bool MainWindow::confirmedGeneration() {
    followAnnotationFile();
    m_lastSelection = RememberSelection(m_program, openFileDialog()->state());
    // The new game replaces the buffer: annotations not yet saved are settled first.
    if (!settleUnsavedAnnotations())
        return false;
    // The map on display loaded again keeps its ticked overlays, its zoom while the map keeps
    // its size, and the annotation file it was last saved to.
    bool sameMap = m_window.loadedGame && m_program.MapFilePath == m_loadedMapFile;
    if (sameMap)
        m_program.AnnotationPath = m_window.loadedGame->AnnotationPath;
    OverlaySnapshot overlays = TakeOverlaySnapshot(m_window);
    ControlsBeforeRun before{m_mnuOver->menuAction()->isEnabled(), m_estHab->isEnabled()};
    m_mnuOver->menuAction()->setEnabled(false);
    // Stamped before they are read: a turn written while the game loads is noticed too.
    std::vector<FileStamp> stamps = StampFiles(WatchedGameFiles(m_program));
    m_generating = true;
    bool generated = GenerateUniverse(before);
    m_generating = false;
    if (!generated)
        return false;
    watchGame(stamps);
    m_loadedMapFile = m_program.MapFilePath;
    showStatus(loadSummary());
    if (sameMap && RestoreOverlays(m_window, overlays))
        redrawMap();
    return true;
}

void MainWindow::mnuReload_Click() {
    if (!m_lastSelection || !m_window.loadedGame)
        return;
    RerunResult rerun = openFileDialog()->rerunSelection(*m_lastSelection);
    for (const std::string& text : rerun.messages)
        message(QString::fromStdString(text));
    if (rerun.accepted)
        confirmedGeneration();
}

void MainWindow::watchGame(const std::vector<FileStamp>& stamps) {
    m_watcher->watch(stamps);
    m_filesNote->hide();
    m_filesNote->clear();
    m_statusNote->show();
    m_mnuReload->setEnabled(true);
}

void MainWindow::showFilesChanged() {
    m_filesNote->setText(QStringLiteral("Game files changed on disk: F5 reloads"));
    m_statusNote->hide();
    m_filesNote->show();
    m_filesNote->raise();
}

void MainWindow::showStatus(const QString& text) {
    m_statusNote->setText(text);
    m_statusNote->setToolTip(text);
}

bool MainWindow::gameLoadedOrSay() {
    if (m_window.loadedGame)
        return true;
    showStatus(QStringLiteral("A game must be loaded first: File, Load Data"));
    return false;
}

QString MainWindow::loadSummary() const {
    LoadFigures figures;
    figures.mapFileName = PathToStd(QFileInfo(PathFromStd(m_program.MapFilePath)).fileName());
    figures.planets = m_window.PlanetCount;
    figures.races = m_window.RaceCount;
    figures.gameYear = m_window.loadedGame ? m_window.loadedGame->GameYear : 0;
    figures.oldReport = LoadedReportFormat(m_window) == FormatOldReport;
    // The reports read, a turn file as one though its universe and history files are read too.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (!m_program.PlayerFiles[p].path.empty() && Val(m_program.PlayerFiles[p].selected) != 0)
            ++figures.reports;
    if (m_window.loadedGame && !m_window.loadedGame->turnFile.empty())
        figures.turnFile =
            PathToStd(QFileInfo(PathFromStd(m_window.loadedGame->turnFile)).fileName());
    return PathFromStd(LoadSummary(figures));
}

void MainWindow::openGivenFile(const QString& path) {
    QString absolute = QFileInfo(path).absoluteFilePath();
    if (std::optional<DroppedMap> map = MapFileOfDrop(PathToStd(absolute))) {
        openDroppedMap(*map);
        return;
    }
    QString why = QFileInfo::exists(absolute)
                      ? QStringLiteral(": it is neither a map file nor a folder holding one")
                      : QStringLiteral(": there is no such file or folder");
    message(QStringLiteral("Could not open ") + QDir::toNativeSeparators(absolute) + why);
}

// Uses the same test as dropEvent, so a drag is accepted only if its drop would lead to a map.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedMapOf(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::optional<DroppedMap> map = droppedMapOf(event->mimeData());
    if (!map)
        return;
    // Accepted at once, while the map found is copied into the queued call: the event and its data
    // are gone when that call runs.
    event->acceptProposedAction();
    // The dialog opens once the drop is over, so that the program it came from is not kept
    // waiting.
    QMetaObject::invokeMethod(
        this, [this, map = *map] { openDroppedMap(map); }, Qt::QueuedConnection);
}

void MainWindow::openDroppedMap(const DroppedMap& map) {
    OpenFileDialog* dialog = openFileDialog();
    dialog->loadIfUnloaded();
    dialog->Dir1_Change(PathFromStd(map.folder));
    // The file is only preselected and the user still has to confirm, unlike in loadMapFile, which
    // presses the button itself.
    dialog->chooseWhenShown(PathFromStd(map.fileName));
    afterFileDialog(dialog->exec());
}

bool MainWindow::loadMapFile(const QString& mapFile) {
    OpenFileDialog* dialog = openFileDialog();
    dialog->loadIfUnloaded();
    QFileInfo info(mapFile);
    // A relative file name is resolved against the current folder here.
    dialog->Dir1_Change(info.absolutePath());
    // The dialog is not run with exec, so its result is reset by hand; an Accepted left from an
    // earlier use would otherwise pass for the answer to the click below.
    dialog->setResult(QDialog::Rejected);
    if (!dialog->chooseListedMap(info.fileName()))
        return false;
    // Clicking the dialog's own button runs the same handling as a user's confirmation, and the
    // result shows whether it was accepted.
    dialog->Command1()->click();
    if (dialog->result() != QDialog::Accepted)
        return false;
    return confirmedGeneration();
}

bool MainWindow::GenerateUniverse(const ControlsBeforeRun& before) {
    for (QToolButton* button : m_ovButt)
        button->setEnabled(false);
    m_estHab->setEnabled(false);
    GeneratedUniverse universe;
    GenerationResult result = BuildUniverse(
        m_program, universe, [this](int value, int maximum) { showProgress(value, maximum); });
    if (!result.ok) {
        // The previous game, its map and its controls stay as they were.
        syncControls();
        m_estHab->setEnabled(before.estHab);
        m_mnuOver->menuAction()->setEnabled(before.overlaysMenu);
        message(PathFromStd(result.error));
        return false;
    }
    resetWindowForGeneration();
    CommitUniverse(std::move(universe), m_program, m_window);
    turnHistory()->gameLoaded(m_program, m_window);
    m_mnuRecordTurn->setEnabled(true);
    followAnnotationFile();
    m_annotations.markSaved();
    showRaces();
    finishGeneration();
    for (const std::string& warning : result.warnings)
        message(FromGameText(warning));
    return true;
}

void MainWindow::resetWindowForGeneration() {
    OverlayButtons& buttons = m_window.buttons;
    bool anyTicked =
        std::find(buttons.ticked.begin(), buttons.ticked.end(), true) != buttons.ticked.end();
    buttons.ticked.fill(false);
    // Unticking redraws as a click would: the zoom goes back to the full view.
    if (anyTicked)
        redrawMap();
    buttons.enabled.fill(false);
    syncControls();
    m_combo1->clear();
    m_mnuTerra->setEnabled(false);
    m_mnuStarGate->setEnabled(false);
    m_estHab->setEnabled(false);
    m_universe->surface().clear();
    m_universe->update();
    // A pending line, circle or zoom box belongs to the previous game.
    m_drawLine.reset();
    m_zoomBox.reset();
    m_markedFleet.reset();
    showOverlayShapes();
    m_window.PlanetCount = 0;
    for (int k = 0; k < MaxRaces; ++k)
        m_raceC[k]->hide();
    m_inspector->clearRaces();
    m_inspector->clearPlanet();
    m_fleetInspector->clear();
    // The read-out and the hover name spoke of the game before; the pointer's next move fills
    // them for this one.
    m_xyCoord->clear();
    m_thePlanet->clear();
    m_universe->setToolTip(QString());
    setWindowTitle(PathFromStd(GameCaption(VersionCaption(), m_program.MapFilePath,
                                           m_program.GameFolder, m_program.GameYear)));
}

void MainWindow::showRaces() {
    // The combo lists only the races of this game. Each item keeps the name in the game's bytes as
    // data, which EstHab_Click needs.
    for (int r = 1; r <= m_window.RaceCount; ++r) {
        std::string name = m_program.races(field::RaceName, r).textForm();
        m_combo1->addItem(FromGameText(name), QByteArray::fromStdString(name));
    }
    // Goes over all slots, not just RaceCount, so that unused ones lose the previous game's name.
    for (int r = 1; r <= MaxRaces; ++r) {
        const Cell& name = m_program.races(field::RaceName, r);
        m_race[r - 1]->setText(FromGameText(name.textForm()));
        drawSwatch(r - 1);
        // The reset has hidden every swatch, so a slot without a name simply stays hidden.
        if (name.isSet()) {
            m_raceC[r - 1]->show();
            RName(r - 1)->setText(FromGameText(name.textForm()));
        }
    }
}

void MainWindow::finishGeneration() {
    if (m_combo1->count() > 0)
        m_combo1->setCurrentIndex(0);
    // The cleared picture is recorded in the log too, so that a replay starts from it and not from
    // the previous game.
    LogClearedPicture(m_window, m_universe->surface(), m_pictureLog);
    m_window.buttons.enabled.fill(true);
    syncControls();
    m_combo1->setEnabled(true);
    m_mnuOver->menuAction()->setEnabled(true);
    // Terraforming, the stargate network and the estimated hab are offered only for per-player
    // reports; with any other format they stay disabled.
    bool perPlayer = LoadedReportFormat(m_window) == FormatPerPlayer;
    m_mnuTerra->setEnabled(perPlayer);
    m_mnuStarGate->setEnabled(perPlayer);
    m_estHab->setEnabled(perPlayer);
}

// The "&Data" and "&Help" menus.

void MainWindow::mnuGrid_Click() {
    ShowPlanetGrid(this, m_window, m_program, {m_hooks.saveFile, m_hooks.message});
}

void MainWindow::mnuFleetGrid_Click() {
    ShowFleetGrid(this, m_window, m_program, {m_hooks.saveFile, m_hooks.message},
                  [this](std::size_t fleet) { showChosenFleet(fleet); });
}

void MainWindow::showChosenFleet(std::size_t fleet) {
    m_fleetInspector->showFleets(m_window.fleets, {fleet});
    m_markedFleet = fleet;
    showOverlayShapes();
}

void MainWindow::mnuGrid2_Click() {
    ShowEmpireStatistics(this, m_program, m_window);
}

void MainWindow::mnuRecordTurn_Click() {
    turnHistory()->recordTurn(m_program, m_window);
}

void MainWindow::mnuTurnHistory_Click() {
    turnHistory()->showHistory();
}

void MainWindow::mnuAbout_Click() {
    ShowAbout(this);
}

void MainWindow::mnuKey_Click() {
    ShowKey(this);
}

void MainWindow::mnuThanks_Click() {
    ShowThanks(this);
}

// Pointer handling on the map picture: every mouse button acts alike.

void MainWindow::Universe_MouseDown(float x, float y) {
    // Without a game the scale is still 0; the annotation tools divide by it.
    ensureMapScale();
    // The selected drawing tool gets the press first. The zoom stage matters only with StopDrawing
    // selected, so a zoom in progress waits while a tool is in use.
    switch (m_window.drawTools.selected) {
    case tool::Line:
        rubberBandPress(x, y, false);
        return;
    case tool::Circle:
        rubberBandPress(x, y, true);
        return;
    case tool::Text:
        textToolPress(x, y);
        return;
    case tool::StopDrawing:
        break;
    default:
        return;
    }
    switch (m_window.view.ZoomStage) {
    case zoom::NoBox:
        inspectPlanetsAt(x, y);
        break;
    case zoom::AwaitFirstCorner:
        firstZoomCorner(x, y);
        break;
    case zoom::AwaitSecondCorner:
        // The second press ends the zoom wherever it lands: the size comes from the box as last
        // dragged, not from this position.
        endZoom();
        break;
    default:
        break;
    }
}

void MainWindow::Universe_MouseMove(float x, float y) {
    ensureMapScale();
    if (m_window.view.ZoomStage == zoom::NoBox)
        showHover(x, y);
    if (m_window.view.ZoomStage == zoom::AwaitSecondCorner && m_zoomBox)
        dragZoomBox(x);
    // The band follows the pointer between its two presses, with no button held down.
    if (m_drawLine) {
        m_drawLine->setP2(QPointF(x, y));
        showOverlayShapes();
    }
    m_xyCoord->setText(QString::fromStdString(CoordinateReadout(m_window.view, x, y)));
}

void MainWindow::ensureMapScale() {
    if (m_window.view.MapScale == 0)
        m_window.view.MapScale = 1;
}

void MainWindow::inspectPlanetsAt(float x, float y) {
    // Every hit is shown in turn, so the highest-numbered planet stays on display.
    for (int i : PlanetsUnderPointer(m_window.view, m_window.planets, x, y))
        m_inspector->showPlanet(InspectPlanet(m_program, m_window, i), m_window.planets[i],
                                m_window.RaceCount);
    if (std::vector<std::size_t> fleets = fleetsNear(x, y); !fleets.empty())
        m_fleetInspector->showFleets(m_window.fleets, fleets);
}

std::vector<std::size_t> MainWindow::fleetsNear(float x, float y) const {
    // A fleet marker is 13 pixels across: within 8 pixels of its centre counts as on it.
    constexpr double ReachPixels = 8;
    double reach = ReachPixels * PictureUnits / std::max(1, m_universe->width());
    return FleetsNearPointer(m_window, PicturePoint{x, y}, reach);
}

void MainWindow::showHover(float x, float y) {
    HoverText hover = HoverOver(m_window.view, m_window.planets, x, y);
    QString name = FromGameText(hover.name);
    if (m_thePlanet->text() != name)
        m_thePlanet->setText(name);
    // Fleets near the pointer follow the planet's line in the tooltip, each as the "Fleets"
    // tab would show it.
    std::string fleets = FleetsReadout(m_window.fleets, fleetsNear(x, y));
    if (!fleets.empty())
        hover.tooltip +=
            (hover.tooltip.empty() ? "" : "\n\n") + fleets.substr(0, fleets.size() - 1);
    QString tooltip = FromGameText(hover.tooltip);
    if (m_universe->toolTip() != tooltip)
        m_universe->setToolTip(tooltip);
}

Rgb MainWindow::drawColour() const {
    int index = m_window.DrawColourIndex;
    // Indexes 1 to 7 are used as they are; any other, such as 0 or 8, falls back to colour 1.
    return m_window.DrawColours[index >= 1 && index <= 7 ? index : 1];
}

void MainWindow::showOverlayShapes() {
    OverlayShapes shapes;
    shapes.line = m_drawLine;
    // The band always shows the selected colour: a colour button recolours it.
    shapes.lineColour = ToQColor(drawColour());
    shapes.rectangle = m_zoomBox;
    shapes.rectangleColour = ToQColor(m_zoomColour);
    if (m_markedFleet && *m_markedFleet < m_window.fleets.size()) {
        PicturePoint at = FleetMarkerPoint(m_window.view, m_window.fleets[*m_markedFleet]);
        shapes.fleetMark = QPointF(at.x, at.y);
    }
    m_universe->setOverlayShapes(shapes);
}

void MainWindow::rubberBandPress(float x, float y, bool circle) {
    if (!m_drawLine) {
        // The first press only starts a band of zero length; the second press turns it into a
        // drawing step.
        m_drawLine = QLineF(x, y, x, y);
        showOverlayShapes();
        return;
    }
    // The end is taken from the press itself, since the last move reported may have been at
    // another point.
    m_drawLine->setP2(QPointF(x, y));
    PicturePoint start{static_cast<float>(m_drawLine->x1()), static_cast<float>(m_drawLine->y1())};
    PicturePoint end{x, y};
    // The tool selected now decides: a band started as a line may end as a circle.
    PictureStep step{circle ? PictureStep::Kind::CircleTool : PictureStep::Kind::LineTool};
    step.start = start;
    step.end = end;
    drawStep(std::move(step));
    m_drawLine.reset();
    showOverlayShapes();
    m_tools->syncFromState();
}

void MainWindow::textToolPress(float x, float y) {
    // Both boxes are always shown; a cancelled box answers "".
    QString text = m_hooks.input(QStringLiteral("Enter text to add here"),
                                 QStringLiteral("Enter Text"), QString());
    QString size = m_hooks.input(QStringLiteral("Enter size of font (minimum 8)"),
                                 QStringLiteral("Enter size"), QStringLiteral("8"));
    PictureStep step{PictureStep::Kind::TextTool};
    step.start = PicturePoint{x, y};
    // The text goes into the step in the game's encoding, as annotations are kept. The size is
    // passed on just as it was typed, not checked here.
    step.text = ToGameText(text);
    step.sizeAnswer = size.toStdString();
    if (!drawStep(std::move(step)))
        return;
    m_tools->syncFromState();
}

void MainWindow::firstZoomCorner(float x, float y) {
    ZoomFirstCorner(m_window, x, y);
    // The box starts one unit wide; endZoom falls back to the same size when there is no box.
    m_zoomBox = QRectF(x, y, 1, 1);
    m_zoomColour = Rgb{255, 255, 255};
    showOverlayShapes();
    syncControls();
}

void MainWindow::dragZoomBox(float x) {
    // Only the horizontal distance counts; the square grows right and down from the corner.
    double side = std::abs(x - m_zoomBox->left());
    // With the corner at x = 100, a pointer at 160 and one at 40 both give a side of 60. setSize
    // leaves the top-left corner where it is.
    m_zoomBox->setSize(QSizeF(side, side));
    ZoomBoxColourStep(m_zoomColour, SecondsSinceMidnight());
    showOverlayShapes();
}

void MainWindow::endZoom() {
    double side = m_zoomBox ? m_zoomBox->width() : 1;
    RenderContext ctx = renderContext();
    // A refused box (narrower than one map unit) waits for a new first corner.
    RedrawResult redraw;
    // When the box is refused, the result keeps its defaults and still goes to afterRedraw, which
    // brings the shapes and buttons up to date.
    if (ZoomSecondCorner(m_window, side))
        redraw = RedrawMapLogged(ctx, m_pictureLog);
    // afterRedraw would keep the box while a second corner is awaited; here it has to go in any
    // case.
    m_zoomBox.reset();
    afterRedraw(redraw);
}

// The annotation buffer and its file.

void MainWindow::followAnnotationFile() {
    m_annotations.setPath(ShownAnnotationPath(m_program, m_window));
}

bool MainWindow::saveAnnotationBuffer() {
    if (Status saved = m_annotations.save(); !saved) {
        QString reason = PathFromStd(saved.reason());
        // A game folder that cannot be written to has the other way out.
        if (m_window.loadedGame)
            reason += QStringLiteral("\n\"Save HVN As...\" in the File menu saves them elsewhere.");
        message(reason);
        return false;
    }
    return true;
}

void MainWindow::SaveHVN_Click() {
    if (saveAnnotationBuffer())
        information(QStringLiteral("Saved to ") + PathFromStd(m_annotations.path()));
}

bool MainWindow::settleUnsavedAnnotations() {
    if (!m_annotations.unsaved())
        return true;
    QString path = PathFromStd(m_annotations.path());
    Answer answer =
        m_hooks.yesNoCancel(QStringLiteral("Save annotations to ") + path + QStringLiteral("?"));
    switch (answer) {
    case Answer::Yes:
        return saveAnnotationBuffer();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

// "Save Map".

QString MainWindow::mapImagePath() {
    std::string inGame = MapImagePathOfGame(m_window.loadedGame);
    if (!inGame.empty())
        return PathFromStd(inGame);
    // No game folder yet: the user says where.
    QString proposed = proposedMapImagePath();
    if (m_hooks.saveFile)
        return m_hooks.saveFile(proposed);
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save Map"), proposed,
                                        QStringLiteral("Windows bitmap (*.bmp)"));
}

void MainWindow::mnuSave_Click() {
    // Without a game the picture is black: nothing to save.
    if (!gameLoadedOrSay())
        return;
    QString path = mapImagePath();
    if (!path.isEmpty())
        savePicture(path);
}

QString MainWindow::proposedMapImagePath() const {
    std::string inGame = MapImagePathOfGame(m_window.loadedGame);
    if (!inGame.empty())
        return PathFromStd(inGame);
    return QDir::home().filePath(QString::fromStdString(MapImageName(0)));
}

void MainWindow::mnuSaveAs_Click() {
    if (!gameLoadedOrSay())
        return;
    QString proposed = proposedMapImagePath();
    QString path = m_hooks.saveFile ? m_hooks.saveFile(proposed)
                                    : AskSavePath(this, QStringLiteral("Save Map As"), proposed,
                                                  PictureFilters());
    if (!path.isEmpty())
        savePicture(path);
}

void MainWindow::mnuSaveHvnAs_Click() {
    if (!gameLoadedOrSay())
        return;
    QString proposed = PathFromStd(annotationFile());
    QString path = m_hooks.saveFile ? m_hooks.saveFile(proposed)
                                    : AskSavePath(this, QStringLiteral("Save HVN As"), proposed,
                                                  AnnotationFilters());
    if (path.isEmpty())
        return;
    // Exactly the file chosen, which the save dialog asked about replacing: not another
    // spelling of its name, as "Save HVN" may find beside the map.
    QString native = QDir::toNativeSeparators(path);
    if (Status saved = WriteFileSafely(PathToStd(path), m_window.PlotBox); !saved) {
        message(QStringLiteral("Could not save to ") + native + QStringLiteral(": ") +
                PathFromStd(saved.reason()));
        return;
    }
    // From now on the game's annotations are in that file: "Save HVN", "Display HVN" and a
    // reload of this map use it.
    m_window.loadedGame->AnnotationPath = PathToStd(path);
    followAnnotationFile();
    m_annotations.markSaved();
    information(QStringLiteral("Saved to ") + native);
}

// Both save commands end here, so they report success and failure in the same way.
void MainWindow::savePicture(const QString& path) {
    // The path goes to the core, and its failure comes back, in the file system's own text,
    // as every other path does. Success is told only once the picture is on disk.
    if (Status saved = SavePicture(m_universe->image(), PathToStd(path)); saved)
        information(QStringLiteral("Map saved to ") + QDir::toNativeSeparators(path));
    else
        message(PathFromStd(saved.reason()));
}

} // namespace halvorn
