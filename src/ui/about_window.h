#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;

namespace halvorn {

// "Version " followed by major.minor.revision as plain whole numbers (1, 6, 3 -> "Version 1.6.3").
QString VersionLine(int major, int minor, int revision);

// Where this system holds the program's licence: LICENSE in the documentation folder that
// make install fills beside the program's folder, else `systemLicence` (Debian's copy of the
// GPL version 3, which its package points to); empty when neither is a file.
QString
InstalledLicence(const QString& programFolder,
                 const QString& systemLicence = QStringLiteral("/usr/share/common-licenses/GPL-3"));

// The About box's description, naming the licence file found (or the LICENSE file in general).
QString AboutDescription(const QString& licence);

// The program's picture for the About box: a ringed planet against a few stars, `side` pixels.
QPixmap AboutPicture(int side);

// The About box (form About): title, version, picture, description, where to send questions,
// and the disclaimer. Unloaded by OK.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* picIcon() const { return m_picIcon; }
    QLabel* lblDescription() const { return m_lblDescription; }
    QLabel* lblContact() const { return m_lblContact; }
    QLabel* lblDisclaimer() const { return m_lblDisclaimer; }
    QPushButton* cmdOK() const { return m_cmdOK; }

  private:
    // The caption and the version line, set as the window loads.
    void Form_Load();

    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_picIcon = nullptr;
    QLabel* m_lblDescription = nullptr;
    QLabel* m_lblContact = nullptr;
    QLabel* m_lblDisclaimer = nullptr;
    QPushButton* m_cmdOK = nullptr;
};

// "&About": shows a new About box over `parent` modally; it is destroyed when closed.
void ShowAbout(QWidget* parent);

} // namespace halvorn
