#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

#include "generation/selection.h"
#include "model/state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace halvorn {

// The application's title, shown on every message box.
inline const QString ApplicationTitle = QStringLiteral("Halvorn for Stars!");

// Shows a message with an OK button under the application's title.
using MessageFn = std::function<void(const QString& text)>;
// The standard message box for `parent`.
MessageFn OkMessageBox(QWidget* parent);

// Text of the file system (bytes of the platform's encoding) for a path shown by Qt, and back.
std::string PathToStd(const QString& path);
QString PathFromStd(const std::string& path);

// "Open Stars! game files": the map file and the report files of one game. The rules live in
// the selection functions; this window shows their state and passes the user's actions on.
// It is hidden, never destroyed, by its buttons and by its window frame (which counts as
// "Cancel"), so it keeps its folder, rows and years from one "Load Data" to the next.
class OpenFileDialog : public QDialog {
    Q_OBJECT
  public:
    OpenFileDialog(ProgramState& program, MessageFn message, QWidget* parent = nullptr);

    // Form_Load: opens in LastFolder, or in the fallback folder when that does not exist.
    void Form_Load();
    // Dir1 change: the folder shown and listed.
    void Dir1_Change(const QString& folder);
    QString currentFolder() const { return m_folder; }

    const FileDialogState& state() const { return m_state; }

    QComboBox* Drive1() const { return m_drive1; }
    QListWidget* Dir1() const { return m_dir1; }
    QListWidget* File1() const { return m_file1; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }
    QLineEdit* txtGameYear() const { return m_txtGameYear; }
    QLabel* Label1() const { return m_label1; }
    QCheckBox* Check1(int p) const { return m_check1[p]; }
    QRadioButton* Player(int p) const { return m_player[p]; }
    QLineEdit* TxtPxYear(int p) const { return m_txtPxYear[p]; }

    // The folder the dialog falls back to: "C:\" on Windows, the home folder elsewhere.
    static QString FallbackFolder();

  public slots:
    // Closing by the frame or Escape: the same as "Cancel".
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void buildPlayerRows();
    void connectControls();
    void fillDriveList();
    void selectDriveFor(const QString& folder);
    void listFolders();
    void listMapFiles();
    void showState();
    void showMessages(const std::vector<std::string>& messages);

    void Drive1_Change(int index);
    void Dir1_Activated(QListWidgetItem* item);
    void File1_Click(QListWidgetItem* item);
    void Player_Click(int p);
    void Check1_Click(int p);
    void Command1_Click();
    void Command2_Click();

    ProgramState& m_program;
    FileDialogState m_state;
    MessageFn m_message;
    QString m_folder;
    bool m_placed = false;

    QComboBox* m_drive1 = nullptr;
    QListWidget* m_dir1 = nullptr;
    QListWidget* m_file1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_txtGameYear = nullptr;
    QLabel* m_label1 = nullptr;
    std::array<QCheckBox*, MaxPlayers + 1> m_check1{};
    std::array<QRadioButton*, MaxPlayers + 1> m_player{};
    std::array<QLineEdit*, MaxPlayers + 1> m_txtPxYear{};
};

} // namespace halvorn
