/*
 * Builds the About box with its texts and its picture. The constructor looks up the licence file
 * so that the description can name it, creates the controls and lays them out on a grid that fixes
 * the window's size. It then calls Form_Load for the caption and the version. The free functions
 * keep no state and work from their arguments and the constants here.
 */
#include "ui/about_window.h"

#include "halvorn_version.h"
#include "ui/message_boxes.h"
#include "ui/modal_window.h"
#include "ui/plain_label.h"
#include "ui/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace halvorn {

namespace {

constexpr double PictureSideTwips = 720;
constexpr double TextWidthTwips = 5400;

// Ends in "; " because AboutDescription adds the closing clause that says where the licence text
// is.
constexpr const char* Description =
    "Halvorn draws a map of your Stars! game from the game's dump files and helps you study its "
    "planets and empires. It is free software, which its developers give away free of charge "
    "and not commercially. What you may do with it is set by the GNU General Public License, "
    "version 3 or (at your option) any later version: copy it, share it and change it; ";
constexpr const char* Contact =
    "Questions and comments are welcome: please raise them on the project's issue tracker.";
constexpr const char* Disclaimer =
    "Halvorn belongs to its developers and is provided as is, without warranty of any kind. "
    "The Halvorn developers are not responsible for any damage caused by copies of the program "
    "that others have changed.";

} // namespace

QString VersionLine(int major, int minor, int revision) {
    // Each arg() fills the lowest-numbered marker left, so the order of the calls must stay major,
    // minor, revision.
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString InstalledLicence(const QString& programFolder, const QString& systemLicence) {
    // The macro must be a string literal, since it is joined to "/LICENSE" at compile time.
    // cleanPath then folds any ".." in the text: "../doc" seen from "/opt/bin" would give
    // "/opt/doc/LICENSE".
    QString installed = QDir::cleanPath(
        QDir(programFolder).filePath(QString::fromUtf8(HALVORN_DOC_FROM_PROGRAM "/LICENSE")));
    // The installed copy is tried first; a folder of that name does not count as a licence.
    for (const QString& candidate : {installed, systemLicence})
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

QString AboutDescription(const QString& licence) {
    QString where = licence.isEmpty() ? QStringLiteral("see the LICENSE file that came with it.")
                                      : QStringLiteral("its text is in %1.").arg(licence);
    return QString::fromLatin1(Description) + where;
}

QPixmap AboutPicture(int side) {
    QPixmap picture(side, side);
    // A new pixmap's contents are undefined until it is filled, so this comes before any drawing.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Star positions are fractions of the side. At 48 pixels the first lies at (5.76, 9.6) with
    // radius 48 / 60 + 0.5 = 1.3; the added half pixel keeps stars visible in small pictures.
    for (QPointF star : {QPointF(0.12, 0.2), QPointF(0.85, 0.15), QPointF(0.2, 0.85),
                         QPointF(0.9, 0.8), QPointF(0.55, 0.08)})
        painter.drawEllipse(QPointF(star.x() * side, star.y() * side), side / 60.0 + 0.5,
                            side / 60.0 + 0.5);
    QPointF centre(side / 2.0, side / 2.0);
    painter.setBrush(QColor(0, 128, 255));
    painter.drawEllipse(centre, side * 0.25, side * 0.25);
    // The ring is drawn after the planet and without a brush, or its ellipse would be filled and
    // hide the planet's middle. At 48 pixels the planet's radius is 12 and the ring's radii are
    // 20.16 and 5.76.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 0), side / 24.0));
    painter.drawEllipse(centre, side * 0.42, side * 0.12);
    return picture;
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    double dpi = LogicalDpi(this);
    m_lblTitle = PlainLabel(this, ApplicationTitle);
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblVersion = PlainLabel(this);
    m_picIcon = new QLabel(this);
    m_picIcon->setPixmap(AboutPicture(TwipsToPixels(PictureSideTwips, dpi)));
    m_lblDescription = PlainLabel(
        this, AboutDescription(InstalledLicence(QCoreApplication::applicationDirPath())));
    m_lblDescription->setWordWrap(true);
    m_lblContact = PlainLabel(this, QString::fromLatin1(Contact));
    m_lblContact->setWordWrap(true);
    m_lblDisclaimer = PlainLabel(this, QString::fromLatin1(Disclaimer));
    m_lblDisclaimer->setWordWrap(true);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    // The window keeps to the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_lblTitle, 0, 1);
    grid->addWidget(m_lblVersion, 1, 1);
    grid->addWidget(m_lblDescription, 2, 1);
    grid->addWidget(m_lblContact, 3, 1);
    grid->addWidget(m_lblDisclaimer, 4, 0, 1, 2);
    grid->addWidget(m_cmdOK, 5, 1, Qt::AlignRight);
    // Gives the word-wrapped labels in this column a width to break their lines at.
    grid->setColumnMinimumWidth(1, TwipsToPixels(TextWidthTwips, dpi));
    // Needs m_lblVersion, so it must run after the labels are made.
    Form_Load();
}

void AboutWindow::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + ApplicationTitle);
    m_lblVersion->setText(
        VersionLine(HALVORN_VERSION_MAJOR, HALVORN_VERSION_MINOR, HALVORN_VERSION_REVISION));
}

// With a new window each time, the licence file is looked up again at each opening.
void ShowAbout(QWidget* parent) {
    ShowModalWindow<AboutWindow>(parent, Opening::MadeAnew);
}

} // namespace halvorn
