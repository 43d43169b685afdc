/*
 * Lets the user choose a map file and the reports or turn files that go with it, by drive, folder
 * and file list. A widget's signal reaches a slot, the slot hands m_state to a function such as
 * ChooseMapFile() or ToggleReport(), and showState() copies m_state back to the widgets; typed
 * years go straight into m_state. m_folder is the folder on show and m_state.mapFolder that of the
 * chosen map, so the two can differ. Closing the window marks it unloaded, and loadIfUnloaded()
 * must then start it afresh before anything else changes the state.
 */
#include "ui/open_file_dialog.h"

#include "model/cell.h"
#include "ui/path_text.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <utility>

namespace halvorn {

namespace {

// The measures are twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the client area is
// 715 by 351 pixels.
constexpr double ClientWidth = 10725;
constexpr double ClientHeight = 5265;
constexpr double FirstRowTop = 960;
constexpr double RowPitch = 240;

// Rows count from 1: row 1 lies at 960 and row 3 at 960 + 240 * 2 = 1440. Row 0, the old report,
// is placed by buildPlayerRows() without this function.
double rowTop(int p) {
    return FirstRowTop + RowPitch * (p - 1);
}

// Check box captions are file names: an ampersand in them is not an access key.
QString literalCaption(const std::string& text) {
    return PathFromStd(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The drives of this system: drive letters on Windows, mounted volumes and the home folder
// elsewhere; each as the folder it opens.
QStringList driveRoots() {
    QStringList roots;
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives())
        roots << drive.absolutePath();
#else
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && QFileInfo(volume.rootPath()).isDir())
            roots << QDir::cleanPath(volume.rootPath());
    roots << QDir::homePath();
#endif
    // The home folder can be a mounted volume of its own and would then be listed twice.
    roots.removeDuplicates();
    roots.sort(Qt::CaseInsensitive);
    return roots;
}

// Matches whole folder names only: the root "/data/game" does not contain "/data/games", because
// the prefix tested is "/data/game/". A root such as "/" or "C:/" ends in its separator already,
// and a second one would match no path. Both paths must use forward slashes.
bool folderContains(const QString& root, const QString& folder) {
    if (folder.compare(root, Qt::CaseInsensitive) == 0)
        return true;
    QString withSeparator = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(withSeparator, Qt::CaseInsensitive);
}

// The folder and its parents, from the top down.
QStringList folderChain(const QString& folder) {
    QStringList chain;
    QDir dir(folder);
    chain.prepend(dir.absolutePath());
    // cdUp() fails at the root, which ends the loop. "/a/b" gives "/", "/a", "/a/b", so the folder
    // asked for is the last entry.
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

// A root such as "/" or "C:/" has no file name, so its whole path serves as the label.
QString folderLabel(const QString& path) {
    QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;
}

// The row of the label that the text typed so far leads to, ignoring letter case and the blanks
// that indent the labels; -1 when none starts with it. A longer text is looked for from the
// current row on; one letter, or the same letter typed again, moves on to the next label
// starting with it.
int rowStartingWith(const QStringList& labels, int current, const QString& typed) {
    // The typed text must not be empty, since front() is read from it; keyboardSearch() sees to
    // that. "ss" is cut to "s" and steps through the labels with that letter, while "sa" stays
    // whole.
    QString wanted = typed;
    if (typed.count(typed.front()) == typed.size())
        wanted = typed.left(1);
    qsizetype count = labels.size();
    // A longer text may stay on the current row if that still matches; a single letter starts one
    // row further, and the current row is tried last.
    qsizetype first = wanted.size() > 1 ? current : current + 1;
    for (qsizetype k = 0; k < count; ++k) {
        // The row wraps round the end, and adding count keeps it from being negative when there is
        // no current row. With 5 rows, a single letter typed on row 4 starts at 5 % 5 = row 0; a
        // longer text with current -1 starts at row 4. An empty list never gets here, so nothing
        // is divided by zero.
        qsizetype row = ((first + k) % count + count) % count;
        if (labels[row].trimmed().startsWith(wanted, Qt::CaseInsensitive))
            return static_cast<int>(row);
    }
    return -1;
}

// The folder list: its entries are indented by blanks, which type-ahead looks past.
class FolderList : public QListWidget {
  public:
    explicit FolderList(QWidget* parent) : QListWidget(parent) {
        // Moving to another row by mouse or arrow key ends the word being typed. The move
        // keyboardSearch() makes itself must not, or a second letter could never join the first.
        connect(this, &QListWidget::currentRowChanged, this, [this] {
            if (!m_searching)
                m_typed.clear();
        });
    }

    void keyboardSearch(const QString& search) override {
        if (search.isEmpty())
            return;
        // The timer restarts at each key, so the limit applies to the pause between two keys and
        // not to the whole word. Before the first key it is not valid, and the text starts new.
        bool continuing =
            m_sinceKey.isValid() && !m_sinceKey.hasExpired(QApplication::keyboardInputInterval());
        m_typed = continuing ? m_typed + search : search;
        m_sinceKey.start();
        QStringList labels;
        for (int row = 0; row < count(); ++row)
            labels << item(row)->text();
        // When nothing matches, the row stays but the typed text is kept, so further letters still
        // join it until the pause runs out or the row changes.
        int row = rowStartingWith(labels, currentRow(), m_typed);
        if (row < 0)
            return;
        m_searching = true;
        setCurrentRow(row);
        m_searching = false;
    }

  private:
    QString m_typed;
    QElapsedTimer m_sinceKey;
    bool m_searching = false;
};

// The item belongs to no list yet; addItem() takes ownership. The label holds only the last part
// of the path after two blanks per level, so the full path travels in UserRole, where
// Dir1_Activated() reads it.
QListWidgetItem* folderItem(const QString& path, int depth, const QIcon& icon) {
    auto* item =
        new QListWidgetItem(icon, QString(depth * 2, QLatin1Char(' ')) + folderLabel(path));
    item->setData(Qt::UserRole, path);
    return item;
}

} // namespace

OpenFileDialog::OpenFileDialog(ProgramState& program, MessageFn message,
                               InstallFolderEnv installEnv, QWidget* parent)
    : QDialog(parent), m_program(program), m_message(std::move(message)),
      m_installEnv(std::move(installEnv)) {
    setWindowTitle(QStringLiteral("Open Stars! game files"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    double dpi = LogicalDpi(this);
    setFixedSize(TwipsToPixels(ClientWidth, dpi), TwipsToPixels(ClientHeight, dpi));
    // Without a message function from the caller, messages appear in a warning box over this
    // dialog.
    if (!m_message)
        m_message = OkMessageBox(this);
    // The controls must exist before they are connected, and Form_Load() comes last because it
    // fills the lists and reads the drive box.
    buildControls();
    connectControls();
    Form_Load();
}

// The order of creation is also the order in which Tab visits the controls.
void OpenFileDialog::buildControls() {
    m_drive1 = new QComboBox(this);
    PlaceInTwips(m_drive1, {120, 120, 3690, 315});
    m_dir1 = new FolderList(this);
    PlaceInTwips(m_dir1, {120, 480, 3660, 3240});
    m_file1 = new QListWidget(this);
    PlaceInTwips(m_file1, {3840, 120, 3135, 3600});
    m_command1 = new QPushButton(QStringLiteral("Load && Generate Data"), this);
    PlaceInTwips(m_command1, {120, 3780, 2055, 615});
    m_command1->setEnabled(false);
    m_command1->setDefault(true);
    m_command2 = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceInTwips(m_command2, {4920, 3780, 2055, 615});
    // Return on "Cancel" cancels; anywhere else it is "Load && Generate Data".
    m_command2->setAutoDefault(true);
    m_label2 = new QLabel(QStringLiteral("Current Game Year:"), this);
    PlaceInTwips(m_label2, {7080, 180, 1455, 255});
    m_txtGameYear = new QLineEdit(this);
    PlaceInTwips(m_txtGameYear, {8580, 120, 1035, 315});
    m_label1 = new QLabel(
        QStringLiteral("Mark the option button next to the file which represents your race"), this);
    m_label1->setWordWrap(true);
    PlaceInTwips(m_label1, {7020, 540, 3555, 375});
    m_label1->hide();
    m_turnLabel = new QLabel(QStringLiteral("Turn files:"), this);
    PlaceInTwips(m_turnLabel, {120, 4515, 1035, 255});
    m_turnFiles = new QComboBox(this);
    PlaceInTwips(m_turnFiles, {1200, 4455, 5775, 315});
    m_useTurnFile = new QPushButton(QStringLiteral("Use Turn File"), this);
    PlaceInTwips(m_useTurnFile, {7080, 4440, 1695, 345});
    m_mapToLoad = new QLabel(this);
    m_mapToLoad->setTextFormat(Qt::PlainText);
    PlaceInTwips(m_mapToLoad, {120, 4875, 10485, 300});
    // This fills the turn file box and sets its button, so both must have been made. No map is
    // chosen yet, and the box says so.
    listTurnFiles();
    buildPlayerRows();
}

// Row 0 uses only its check box, for the old report. Its option button and year box are made all
// the same and stay hidden, so that connectControls() can run over the rows from 0 without meeting
// a null pointer.
void OpenFileDialog::buildPlayerRows() {
    m_check1[0] = new QCheckBox(this);
    PlaceInTwips(m_check1[0], {7080, FirstRowTop, 4215, 375});
    m_check1[0]->setEnabled(false);
    m_check1[0]->hide();
    m_player[0] = new QRadioButton(this);
    m_txtPxYear[0] = new QLineEdit(this);
    m_player[0]->hide();
    m_txtPxYear[0]->hide();
    for (int p = 1; p <= MaxPlayers; ++p) {
        m_player[p] = new QRadioButton(this);
        // The rows are kept exclusive by the selection state, which can also select none.
        m_player[p]->setAutoExclusive(false);
        PlaceInTwips(m_player[p], {7080, rowTop(p), 315, 255});
        m_check1[p] = new QCheckBox(this);
        PlaceInTwips(m_check1[p], {7440, rowTop(p), 2055, 255});
        m_txtPxYear[p] = new QLineEdit(this);
        PlaceInTwips(m_txtPxYear[p], {9540, rowTop(p), 1095, 285});
        // Children hidden explicitly stay hidden when the dialog is shown; showState() brings up
        // those that m_state asks for.
        m_player[p]->hide();
        m_check1[p]->hide();
        m_txtPxYear[p]->hide();
    }
}

// activated and clicked come from the user alone, so code may set an index or a check mark without
// reaching these slots. itemSelectionChanged and textChanged also come from changes made by code,
// which is why the code blocks signals where it fills those widgets.
void OpenFileDialog::connectControls() {
    connect(m_drive1, &QComboBox::activated, this, &OpenFileDialog::Drive1_Change);
    connect(m_dir1, &QListWidget::itemActivated, this, &OpenFileDialog::Dir1_Activated);
    // Choosing a map by the arrow keys is choosing it, as a click is.
    connect(m_file1, &QListWidget::itemSelectionChanged, this,
            &OpenFileDialog::File1_SelectionChanged);
    connect(m_file1, &QListWidget::itemClicked, this, &OpenFileDialog::File1_ItemClicked);
    // Mouse presses on a list arrive at its viewport, keys at the list itself, so the two filters
    // sit on different objects.
    m_file1->viewport()->installEventFilter(this);
    m_dir1->installEventFilter(this);
    connect(m_command1, &QPushButton::clicked, this, &OpenFileDialog::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &OpenFileDialog::Command2_Click);
    connect(m_useTurnFile, &QPushButton::clicked, this, &OpenFileDialog::UseTurnFile_Click);
    connect(m_txtGameYear, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_state.gameYearText = text.toStdString(); });
    for (int p = 0; p <= MaxPlayers; ++p) {
        connect(m_check1[p], &QCheckBox::clicked, this, [this, p] { Check1_Click(p); });
        connect(m_player[p], &QRadioButton::clicked, this, [this, p] { Player_Click(p); });
        connect(m_txtPxYear[p], &QLineEdit::textChanged, this,
                [this, p](const QString& text) { m_state.rows[p].yearText = text.toStdString(); });
    }
}

void OpenFileDialog::Form_Load() {
    fillDriveList();
    // The remembered folder may be blank or may have been removed since, and then the fallback is
    // opened.
    QString folder = PathFromStd(m_program.LastFolder);
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        folder = PathFromStd(FallbackFolder(m_installEnv));
    Dir1_Change(folder);
}

void OpenFileDialog::fillDriveList() {
    QSignalBlocker block(m_drive1);
    m_drive1->clear();
    // The text shown has the system's separators, while the data keeps the root with forward
    // slashes, as folderContains() needs it.
    for (const QString& root : driveRoots())
        m_drive1->addItem(QDir::toNativeSeparators(root), root);
}

// The longest root that contains the folder wins, since volumes nest: for "/mnt/data/stars",
// "/mnt/data" with length 9 beats "/" with length 1. If none contains it, the index stays -1 and
// the box shows no drive.
void OpenFileDialog::selectDriveFor(const QString& folder) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < m_drive1->count(); ++i) {
        QString root = m_drive1->itemData(i).toString();
        if (folderContains(root, folder) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    QSignalBlocker block(m_drive1);
    m_drive1->setCurrentIndex(best);
}

void OpenFileDialog::Drive1_Change(int index) {
    if (index >= 0)
        Dir1_Change(m_drive1->itemData(index).toString());
}

void OpenFileDialog::Dir1_Change(const QString& folder) {
    // Set first, because the listings and showMapToLoad() read it. The cleaned absolute form lets
    // Dir1_Activated() tell by plain comparison whether a folder is already open.
    m_folder = QDir::cleanPath(QDir(folder).absolutePath());
    ChangeDialogFolder(m_program, m_state, PathToStd(m_folder));
    selectDriveFor(m_folder);
    listFolders();
    listMapFiles();
}

void OpenFileDialog::Dir1_Activated(QListWidgetItem* item) {
    if (item == nullptr)
        return;
    // The path is copied out before Dir1_Change(), whose listFolders() deletes every item, this
    // one included.
    QString folder = QDir::cleanPath(QDir(item->data(Qt::UserRole).toString()).absolutePath());
    // The folder already open: nothing changes, the listed reports stay.
    if (folder != m_folder)
        Dir1_Change(folder);
}

void OpenFileDialog::listFolders() {
    m_dir1->clear();
    QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QStringList chain = folderChain(m_folder);
    for (int depth = 0; depth < chain.size(); ++depth)
        m_dir1->addItem(folderItem(chain[depth], depth, open));
    // The open folder is the last of the chain, and its subfolders follow one level deeper. For
    // "/a/b" the chain takes rows 0 to 2, row 2 is current, and subfolders start at row 3 behind
    // six blanks.
    m_dir1->setCurrentRow(static_cast<int>(chain.size()) - 1);
    // A folder that cannot be read lists no subfolders.
    const QFileInfoList subfolders = QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders)
        m_dir1->addItem(folderItem(sub.absoluteFilePath(), static_cast<int>(chain.size()), closed));
}

void OpenFileDialog::listMapFiles() {
    // Listing is no choice of a map file.
    QSignalBlocker block(m_file1);
    // The item is about to be deleted. A new one could get the same address, and its first click
    // would then be ignored.
    m_fileChosenBySelection = nullptr;
    m_file1->clear();
    QDir dir(m_folder);
    dir.setNameFilters({QStringLiteral("*.map")});
    dir.setFilter(QDir::Files); // name filters match without regard to letter case
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString& name : dir.entryList()) {
        auto* item = new QListWidgetItem(name, m_file1);
        item->setData(Qt::UserRole, name);
    }
    // The label says whether the chosen map lies outside the folder shown, which may have changed
    // just now.
    showMapToLoad();
}

void OpenFileDialog::File1_Click(QListWidgetItem* item) {
    if (item == nullptr)
        return;
    std::string folder = PathToStd(m_folder);
    std::string fileName = PathToStd(item->data(Qt::UserRole).toString());
    // The year typed belongs to the game chosen before; the same map again keeps it.
    if (!m_state.mapFileName.empty() &&
        (m_state.mapFolder != folder || m_state.mapFileName != fileName))
        m_state.gameYearText.clear();
    // The comparison above needs the map chosen before, so it must stay ahead of this call.
    std::string message = ChooseMapFile(m_program, m_state, folder, fileName);
    listTurnFiles();
    showState();
    // The message comes last, so that the dialog behind the box already shows the new state.
    if (!message.empty())
        showMessages({message});
}

void OpenFileDialog::File1_SelectionChanged() {
    const QList<QListWidgetItem*> selected = m_file1->selectedItems();
    if (selected.isEmpty())
        return;
    // Remembered so that File1_ItemClicked() knows the click ending this same press. On a map not
    // yet selected, the press chooses it here and the release is ignored; on a selected map no
    // selection changes, and the release chooses it again.
    m_fileChosenBySelection = selected.front();
    File1_Click(selected.front());
}

void OpenFileDialog::File1_ItemClicked(QListWidgetItem* item) {
    // The press of this click chose the map already by selecting it. A click on the map that
    // was selected before chooses it again, which lists its reports afresh.
    if (item != nullptr && item == std::exchange(m_fileChosenBySelection, nullptr))
        return;
    File1_Click(item);
}

// Each press forgets the earlier choice. Otherwise a map chosen by arrow key would stay
// remembered, and the next click on it would be ignored instead of choosing it again.
bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_file1->viewport() && event->type() == QEvent::MouseButtonPress)
        m_fileChosenBySelection = nullptr;
    if (watched == m_dir1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return in the folder list opens the folder; it confirms nothing.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Dir1_Activated(m_dir1->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool OpenFileDialog::chooseListedMap(const QString& fileName) {
    // MatchFixedString alone ignores letter case, but some file systems hold "Game.map" and
    // "game.map" side by side.
    const QList<QListWidgetItem*> found =
        m_file1->findItems(fileName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return false;
    // The press selects the map, which chooses it; the click that ends it chooses it again only
    // when it was selected already.
    m_file1->setCurrentItem(found.front());
    emit m_file1->itemClicked(found.front());
    return true;
}

RerunResult OpenFileDialog::rerunSelection(const ConfirmedSelection& selection) {
    // This must come first: a dialog still marked unloaded would wipe the rerun selection at its
    // next showing.
    loadIfUnloaded();
    Dir1_Change(PathFromStd(selection.mapFolder));
    {
        QSignalBlocker block(m_file1);
        const QList<QListWidgetItem*> found = m_file1->findItems(
            PathFromStd(selection.mapFileName), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // With signals blocked this only highlights the map; RerunSelection() sets the state. A
        // map no longer listed leaves nothing highlighted, and the result goes to the caller
        // either way.
        if (!found.isEmpty())
            m_file1->setCurrentItem(found.front());
    }
    RerunResult result = RerunSelection(m_program, m_state, selection);
    listTurnFiles();
    showState();
    return result;
}

// Qt has already changed the clicked button by now. showState() sets every row again from m_state,
// so SelectOwnRace() decides which one is marked, if any.
void OpenFileDialog::Player_Click(int p) {
    SelectOwnRace(m_program, m_state, p);
    showState();
}

void OpenFileDialog::Check1_Click(int p) {
    ToggleReport(m_program, m_state, p);
    showState();
}

void OpenFileDialog::Command1_Click() {
    // An empty list means success. With any message the dialog stays open, so that the user can
    // correct the choice.
    std::vector<std::string> messages = ConfirmSelection(m_program, m_state);
    showState();
    showMessages(messages);
    if (messages.empty())
        accept();
}

// Row i of the box stands for m_foundTurnFiles[i], and UseTurnFile_Click() relies on it: add no
// row without an entry. The one exception is the hint shown when the list is empty, whose index 0
// that method refuses.
void OpenFileDialog::listTurnFiles() {
    m_foundTurnFiles = m_state.mapFileName.empty()
                           ? std::vector<FoundTurnFile>{}
                           : FindTurnFiles(JoinPath(m_state.mapFolder, m_state.mapFileName));
    m_turnFiles->clear();
    int first = -1;
    for (const FoundTurnFile& found : m_foundTurnFiles) {
        QString name = QFileInfo(PathFromStd(found.path)).fileName();
        // A file that cannot be taken is listed with the reason, greyed out.
        QString text =
            found.problem.empty()
                ? name + QStringLiteral(": player %1, year %2").arg(found.player).arg(found.year)
                : PathFromStd(found.problem);
        // For a file with a problem, the role Qt::UserRole - 1, where the box's standard model
        // keeps an item's flags, is set to 0 next; that makes the row grey and not selectable.
        m_turnFiles->addItem(text);
        if (!found.problem.empty())
            m_turnFiles->setItemData(m_turnFiles->count() - 1, 0, Qt::UserRole - 1);
        else if (first < 0)
            first = m_turnFiles->count() - 1;
    }
    if (m_foundTurnFiles.empty())
        m_turnFiles->addItem(m_state.mapFileName.empty() ? QStringLiteral("choose a map file first")
                                                         : QStringLiteral("none beside ") +
                                                               PathFromStd(m_state.mapFileName));
    // Starts on the first usable file. If every file has a problem, row 0 shows its reason and the
    // box stays enabled for reading the others, but the button is off.
    m_turnFiles->setCurrentIndex(std::max(first, 0));
    m_turnFiles->setEnabled(!m_foundTurnFiles.empty());
    m_useTurnFile->setEnabled(first >= 0);
}

void OpenFileDialog::UseTurnFile_Click() {
    const int index = m_turnFiles->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_foundTurnFiles.size()))
        return;
    const FoundTurnFile& found = m_foundTurnFiles[static_cast<std::size_t>(index)];
    // Greyed-out rows cannot normally be picked; should one be current, its reason is shown and
    // m_state stays as it was.
    if (!found.problem.empty()) {
        showMessages({found.problem});
        return;
    }
    TakeTurnFile(m_program, m_state, found.player, found.path, found.year);
    showState();
}

void OpenFileDialog::Command2_Click() {
    reject();
}

void OpenFileDialog::loadIfUnloaded() {
    if (!m_unloaded)
        return;
    m_unloaded = false;
    // The state is replaced first, since the two calls below draw from it. Clearing m_placed has
    // showEvent() centre the window again.
    m_state = FileDialogState{};
    listTurnFiles();
    showState(); // rows hidden, year boxes emptied, Command1 disabled
    m_placed = false;
    Form_Load();
}

// The map is chosen at the next showing and only then, because showEvent() empties the name as it
// uses it. A name that is not listed is dropped without a message.
void OpenFileDialog::chooseWhenShown(const QString& fileName) {
    m_chooseWhenShown = fileName;
}

void OpenFileDialog::showEvent(QShowEvent* event) {
    // This comes before the waiting map is chosen, as the reset would discard that choice.
    loadIfUnloaded();
    QDialog::showEvent(event);
    if (!m_chooseWhenShown.isEmpty())
        chooseListedMap(std::exchange(m_chooseWhenShown, QString()));
    if (m_placed)
        return;
    m_placed = true;
    // Centres once, and later showings keep the place the user gave the window. With 1920 by 1040
    // pixels free and a window of 715 by 351, the corner goes to (959 - 357, 519 - 175) = (602,
    // 344).
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void OpenFileDialog::closeEvent(QCloseEvent* event) {
    // Read beforehand, because the base class hides the window by rejecting. Only closing marks it
    // unloaded; after "Cancel" or a confirmed choice the state is kept for the next showing.
    bool shown = isVisible();
    QDialog::closeEvent(event); // rejects, as "Cancel" does
    if (shown && event->isAccepted())
        m_unloaded = true;
}

// "Cancel", Escape and closing the window all end here, so CancelSelection() needs no other call.
void OpenFileDialog::reject() {
    CancelSelection(m_program);
    QDialog::reject();
}

void OpenFileDialog::showMessages(const std::vector<std::string>& messages) {
    for (const std::string& text : messages)
        m_message(QString::fromStdString(text));
}

void OpenFileDialog::showMapToLoad() {
    if (m_state.mapFileName.empty()) {
        m_mapToLoad->setText(QStringLiteral("Map to load: none chosen yet"));
        m_mapToLoad->setToolTip(QString());
        return;
    }
    QString folder = PathFromStd(m_state.mapFolder);
    QString file = PathFromStd(m_state.mapFileName);
    bool elsewhere = folder != m_folder;
    QString tail = elsewhere ? QStringLiteral(", not the folder shown") : QString();
    QString head = QStringLiteral("Map to load: ") + file + QStringLiteral(" in ");
    QFont font = m_mapToLoad->font();
    font.setBold(elsewhere);
    // Bold text is wider, so the font is settled before anything is measured.
    m_mapToLoad->setFont(font);
    // A long folder loses its middle, never the map's name or the note after it.
    QFontMetrics metrics(font);
    // The folder gets what the fixed parts leave: at 96 dpi the label is 699 pixels wide, and if
    // head and tail take 250, the folder has 449.
    int room = m_mapToLoad->width() - metrics.horizontalAdvance(head + tail);
    QString shown = metrics.elidedText(QDir::toNativeSeparators(folder), Qt::ElideMiddle, room);
    m_mapToLoad->setText(head + shown + tail);
    m_mapToLoad->setToolTip(QDir::toNativeSeparators(QDir(folder).filePath(file)));
}

// Draws everything from m_state and changes nothing in it, so it may be called after any change,
// even when nothing differs.
void OpenFileDialog::showState() {
    showMapToLoad();
    m_command1->setEnabled(m_state.confirmEnabled);
    m_label1->setVisible(m_state.label1Visible);
    // setText() would send the cursor to the end, so equal text is left alone. The blocked signal
    // keeps the box from writing back into m_state.
    if (m_txtGameYear->text().toStdString() != m_state.gameYearText) {
        QSignalBlocker block(m_txtGameYear);
        m_txtGameYear->setText(QString::fromStdString(m_state.gameYearText));
    }
    m_check1[0]->setText(literalCaption(m_state.oldReportCaption));
    m_check1[0]->setChecked(m_state.rows[0].ticked);
    m_check1[0]->setVisible(m_state.oldReportVisible);
    for (int p = 1; p <= MaxPlayers; ++p) {
        const PlayerRowState& row = m_state.rows[p];
        QSignalBlocker blockCheck(m_check1[p]);
        QSignalBlocker blockYear(m_txtPxYear[p]);
        m_check1[p]->setText(literalCaption(row.caption));
        m_check1[p]->setChecked(row.ticked);
        m_check1[p]->setVisible(row.checkVisible);
        // Auto-exclusion is off for these buttons, so each one takes its mark from its own row,
        // and all of them can be unmarked.
        m_player[p]->setChecked(row.optionSelected);
        m_player[p]->setVisible(row.optionVisible);
        if (m_txtPxYear[p]->text().toStdString() != row.yearText)
            m_txtPxYear[p]->setText(QString::fromStdString(row.yearText));
        m_txtPxYear[p]->setVisible(row.yearVisible);
        // A turn file's year is the file's own.
        const bool turnFile = m_program.PlayerFiles[p].turnFile;
        // Set both ways on each call, so that a row which no longer holds a turn file can be
        // edited again.
        m_txtPxYear[p]->setReadOnly(turnFile);
        m_txtPxYear[p]->setToolTip(turnFile ? QStringLiteral("The year of the turn file")
                                            : QString());
    }
}

} // namespace halvorn
