#pragma once

#include "generation/install_folder.h"
#include "generation/reload.h"
#include "generation/selection.h"
#include "model/state.h"
#include "turnfiles/turn_file_list.h"
#include "ui/message_boxes.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace halvorn {

// "Open Stars! game files": the map file and the report files of one game. The rules live in
// the selection functions; this window shows their state and passes the user's actions on.
// It is hidden, never destroyed. "Cancel" (or Escape) and "Load && Generate Data" keep its
// folder, rows and years for the next "Load Data"; closing it by its window frame counts as
// "Cancel" too, but unloads it: the next showing starts afresh, as the first one did.
// Return presses "Load && Generate Data" when it is enabled (in the folder list it opens the
// folder instead); typing in the folder and file lists moves to the entry starting with it.
// The chosen map stays chosen while the user browses other folders, so a line under the
// buttons names it with its folder; choosing another map empties the game year typed for the
// one before. The players' turn files found beside the chosen map are listed under the buttons
// with their players and years; "Use Turn File" takes the one shown in place of its player's
// planet dump, and its row then names the turn file with the turn's year (which the user does
// not type). Choosing the map again lists its planet dumps as before.
class OpenFileDialog : public QDialog {
    Q_OBJECT
  public:
    // `message` shows the dialog's messages; empty: message boxes over the dialog.
    // `installEnv` locates the fallback folder, as at start-up.
    OpenFileDialog(ProgramState& program, MessageFn message, InstallFolderEnv installEnv,
                   QWidget* parent = nullptr);

    // Form_Load: opens in LastFolder, or in FallbackFolder (install_folder.h) when that does
    // not exist.
    void Form_Load();
    // After a close by the window frame: every control as new, then Form_Load. Showing the
    // dialog does this itself; nothing happens while the dialog is loaded.
    void loadIfUnloaded();
    // Dir1 change: the folder shown and listed (listed again when it is the folder shown).
    void Dir1_Change(const QString& folder);
    QString currentFolder() const { return m_folder; }
    // A click on the map file `fileName` of the folder shown, as the user gives it; false when
    // the folder lists no such file.
    bool chooseListedMap(const QString& fileName);
    // The same at the next showing, once the dialog is on the screen, so that what choosing
    // the map says stands over it.
    void chooseWhenShown(const QString& fileName);
    // "Reload Data": the folder of the selection shown, then RerunSelection; the controls
    // show the outcome. The messages are the caller's to show.
    RerunResult rerunSelection(const ConfirmedSelection& selection);

    const FileDialogState& state() const { return m_state; }

    QComboBox* Drive1() const { return m_drive1; }
    QListWidget* Dir1() const { return m_dir1; }
    QListWidget* File1() const { return m_file1; }
    // "Load & Generate Data" and "Cancel".
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }
    QLineEdit* txtGameYear() const { return m_txtGameYear; }
    QLabel* Label1() const { return m_label1; }
    QCheckBox* Check1(int p) const { return m_check1[p]; }
    QRadioButton* Player(int p) const { return m_player[p]; }
    QLineEdit* TxtPxYear(int p) const { return m_txtPxYear[p]; }
    // The line under the buttons naming the map that "Load && Generate Data" loads, with its
    // folder, and saying so when that is not the folder shown.
    QLabel* mapToLoad() const { return m_mapToLoad; }
    // The turn files found beside the chosen map, and "Use Turn File".
    QComboBox* turnFiles() const { return m_turnFiles; }
    QPushButton* useTurnFile() const { return m_useTurnFile; }

  public slots:
    // "Cancel" and Escape; also the frame's close.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    // The window frame's close: cancels and unloads.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildPlayerRows();
    void connectControls();
    void fillDriveList();
    void selectDriveFor(const QString& folder);
    void listFolders();
    void listMapFiles();
    void showState();
    void showMapToLoad();
    void showMessages(const std::vector<std::string>& messages);
    void listTurnFiles();
    void UseTurnFile_Click();

    void Drive1_Change(int index);
    void Dir1_Activated(QListWidgetItem* item);
    void File1_Click(QListWidgetItem* item);
    void File1_SelectionChanged();
    void File1_ItemClicked(QListWidgetItem* item);
    void Player_Click(int p);
    void Check1_Click(int p);
    void Command1_Click();
    void Command2_Click();

    ProgramState& m_program;
    FileDialogState m_state;
    MessageFn m_message;
    InstallFolderEnv m_installEnv;
    QString m_folder;
    // The map file just chosen by its selection changing, until the next press in the list:
    // the click that ends the press which selected it is not a second choice.
    QListWidgetItem* m_fileChosenBySelection = nullptr;
    bool m_placed = false;
    QString m_chooseWhenShown;
    // Closed by the frame since Form_Load last ran.
    bool m_unloaded = false;

    QComboBox* m_drive1 = nullptr;
    QListWidget* m_dir1 = nullptr;
    QListWidget* m_file1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_txtGameYear = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_mapToLoad = nullptr;
    QLabel* m_turnLabel = nullptr;
    QComboBox* m_turnFiles = nullptr;
    QPushButton* m_useTurnFile = nullptr;
    std::vector<FoundTurnFile> m_foundTurnFiles;
    std::array<QCheckBox*, MaxPlayers + 1> m_check1{};
    std::array<QRadioButton*, MaxPlayers + 1> m_player{};
    std::array<QLineEdit*, MaxPlayers + 1> m_txtPxYear{};
};

} // namespace halvorn
