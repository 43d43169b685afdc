#include "generation/map_image.h"
#include "history/history_file.h"
#include "ui/fleet_grid_window.h"
#include "ui/main_window.h"
#include "ui/planet_grid_window.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The running text of a manual page's source: request names and quotes dropped, the escapes
// that stand for plain characters replaced, the lines joined by one space (none after "\c").
QString ManualText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString text;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('.')))
            line = line.section(QLatin1Char(' '), 1).remove(QLatin1Char('"'));
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"))
            .remove(QStringLiteral("\\&"))
            .remove(QStringLiteral("\\%"));
        bool joined = line.endsWith(QStringLiteral("\\c"));
        text += joined ? line.chopped(2) : line + QLatin1Char(' ');
    }
    return text.simplified();
}

// A menu entry's caption as shown: the access key's "&" dropped, "&&" kept as one "&".
QString Shown(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Every entry of the menus below `bar` and the key shown beside it.
QStringList MenuTexts(QMenuBar* bar) {
    QStringList texts;
    for (QAction* menu : bar->actions()) {
        texts << Shown(menu->text());
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            texts << Shown(entry->text());
            if (!entry->shortcut().isEmpty())
                texts << entry->shortcut().toString(QKeySequence::PortableText);
        }
    }
    return texts;
}

// What names a button to a reader: its caption, or its tooltip when the caption is one letter
// (empty for the numbered colour buttons, which their frame's title names).
QString ButtonName(const QAbstractButton* button) {
    return button->text().size() > 1 ? Shown(button->text()) : button->toolTip();
}

class ManualPage : public WindowFixture {};

// halvorn(1) names every menu entry, key, button and file the window offers.
TEST_F(ManualPage, NamesEverythingTheWindowOffers) {
    QString page = ManualText(QDir(QStringLiteral(HALVORN_EXAMPLES_DIR))
                                  .filePath(QStringLiteral("../data/man/halvorn.1.in")));
    ASSERT_FALSE(page.isEmpty());
    QStringList expected = MenuTexts(window->menuBar());
    PlanetGridWindow grid;
    expected << MenuTexts(grid.findChild<QMenuBar*>());
    for (int k = 0; k < ov::Count; ++k)
        expected << window->OvButt(k)->toolTip();
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (QString name = ButtonName(button); !name.isEmpty())
            expected << name;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        expected << frame->title();
    expected << QString::fromStdString(MapImageName(0))
             << QString::fromStdString(MapImageName(2483))
             << QString::fromStdString(PlanetGridCsvName(0))
             << QString::fromStdString(PlanetGridCsvName(2483))
             << QString::fromStdString(FleetGridCsvName(0))
             << QString::fromStdString(FleetGridCsvName(2483))
             << QString::fromStdString(HistoryPathFor("Game.map"));
    for (int k = 0; k < window->Detail()->count(); ++k)
        expected << window->Detail()->tabText(k);
    ASSERT_TRUE(expected.contains(QStringLiteral("Fleet Grid")) &&
                expected.contains(QStringLiteral("Fleets")));
    ASSERT_TRUE(expected.contains(QStringLiteral("F5")) &&
                expected.contains(QStringLiteral("Export CSV...")));
    for (const QString& text : expected)
        EXPECT_TRUE(page.contains(text))
            << "halvorn(1) does not name \"" << text.toStdString() << "\"";
}

TEST(ManualText, JoinsRunningTextAndDropsRequests) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path = folder.filePath(QStringLiteral("page.1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(".SH FILES\n.BR \"Save Map As...\\&\" ,\nthen\n.I \\%Game\\-history.sqlite\nis "
               "writ\\c\nten\n");
    file.close();
    EXPECT_EQ(ManualText(path),
              QStringLiteral("FILES Save Map As... , then Game-history.sqlite is written"));
    EXPECT_EQ(Shown(QStringLiteral("Load && Generate &Data")),
              QStringLiteral("Load & Generate Data"));
}

} // namespace
} // namespace halvorn
