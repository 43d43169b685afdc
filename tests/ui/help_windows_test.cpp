/*
 * Checks the key, about and thanks windows, both for their contents and for what happens to them
 * when OK is pressed. The key's legend is rendered to an image and sampled at positions given in
 * twips, so the checks hold at different screen resolutions. Licence lookup is tried against a
 * temporary folder tree laid out like an installation. The modal tests register a handler first
 * and then open the window, since the handler is what presses OK. The key window survives closing
 * and is reused, while the other two are destroyed.
 */
#include "halvorn_version.h"
#include "ui/about_window.h"
#include "ui/data_windows.h"
#include "ui/key_window.h"
#include "ui/thanks_window.h"
#include "ui/twips.h"
#include "window_fixture_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace halvorn {
namespace {

// Accepts white and the lighter greys of smoothed text: 160 in all three channels passes, 159 does
// not. Requiring equal channels keeps out the legend's colours, such as yellow with its blue of 0.
bool IsLightGrey(const QColor& c) {
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 160;
}

// Gives the first button whose text is exactly OK, or null when there is none, so callers check
// before clicking. A mnemonic mark in the text would prevent the match.
QPushButton* OkButton(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            return button;
    return nullptr;
}

TEST(KeyWindow, LegendDrawsEverySymbolInItsColourOnBlack) {
    KeyWindow key;
    EXPECT_EQ(key.windowTitle(), QStringLiteral("Key"));
    QImage legend = key.legend()->grab().toImage();
    // Positions are in twips, 1440 to the inch, so at 96 dots per inch 15 twips make one pixel.
    // The label's own resolution is used to match the image grabbed from it.
    double dpi = LogicalDpi(key.legend());
    auto pixel = [&](QPointF twips) {
        return QColor(legend.pixel(TwipsToPixels(twips.x(), dpi), TwipsToPixels(twips.y(), dpi)));
    };
    struct Expected {
        const char* label;
        QColor centre;
    };
    // The entries stand in the legend's own order, because the loop pairs them with the symbols by
    // index.
    const Expected expected[KeyEntryCount] = {
        {"-45%", QColor(255, 0, 0)},
        {"-20%", QColor(255, 0, 0)},
        {"-10% to -1%", QColor(255, 0, 255)},
        {"0% to 10%", QColor(255, 255, 0)},
        {"45%", QColor(0, 255, 0)},
        {"High Death", QColor(0, 0, 255)},
        {"Low Death", QColor(255, 0, 255)},
        {"Low Growth", QColor(255, 0, 0)},
        {"Average Growth", QColor(255, 128, 0)},
        {"High Growth", QColor(0, 255, 0)},
        {"Planet with a Starbase or Orbital Fort", QColor(0, 192, 192)},
        {"Boundary for a Race", QColor(0, 192, 192)},
    };
    for (int n = 0; n < KeyEntryCount; ++n) {
        EXPECT_STREQ(KeyEntries()[n].label, expected[n].label);
        EXPECT_EQ(pixel(KeySymbolCentre(n)), expected[n].centre) << expected[n].label;
        // Some white text in the label's place (its edges may be smoothed to grey).
        QRect label = QRectF(KeyLabelRect(n).topLeft() * dpi / TwipsPerInch,
                             KeyLabelRect(n).size() * dpi / TwipsPerInch)
                          .toRect();
        // One light pixel is enough, and both loops stop at the first. A label drawn outside its
        // rectangle, or not at all, leaves this false.
        bool white = false;
        for (int y = label.top(); y <= label.bottom() && !white; ++y)
            for (int x = label.left(); x <= label.right() && !white; ++x)
                white = IsLightGrey(QColor(legend.pixel(x, y)));
        EXPECT_TRUE(white) << expected[n].label;
    }
    // The starbase's yellow ring, 555 twips across, around its 375 twips teal disc.
    QPointF starbase = KeySymbolCentre(10);
    // Half the ring's width is 277.5 twips, so this point lies on the ring itself. Going 60 twips
    // further out, 4 pixels at 96 dots per inch, must already reach the black ground.
    EXPECT_EQ(pixel(starbase + QPointF(555 / 2.0, 0)), QColor(255, 255, 0));
    EXPECT_EQ(pixel(starbase + QPointF(555 / 2.0 + 60, 0)), QColor(0, 0, 0));
    EXPECT_EQ(pixel(QPointF(60, KeyLegendRect().height() - 60)), QColor(0, 0, 0));
    // The std::string on one side makes this a comparison of the characters and not of two
    // pointers.
    EXPECT_EQ(KeyRowTitles()[0], std::string("Hab Ranges"));
    EXPECT_EQ(KeyRowTitles()[1], std::string("Growth"));
}

// Opens the key twice under one parent. A single KeyWindow child at the end shows that the second
// opening took the hidden window again and did not make another.
TEST(KeyWindow, OkHidesTheLegendWhichIsKeptForTheNextOpening) {
    QWidget main;
    int shown = 0;
    for (int opening = 0; opening < 2; ++opening) {
        // Registered anew for each opening; the counter proves that the handler really ran both
        // times, as its checks would otherwise be skipped silently.
        WhenModal([&shown](QWidget* modal) {
            auto* key = qobject_cast<KeyWindow*>(modal);
            ASSERT_NE(key, nullptr);
            ++shown;
            EXPECT_EQ(key->Command1()->text(), QStringLiteral("OK"));
            QTest::mouseClick(key->Command1(), Qt::LeftButton);
            EXPECT_FALSE(key->isVisible());
        });
        ShowKey(&main);
    }
    EXPECT_EQ(shown, 2);
    QList<KeyWindow*> kept = main.findChildren<KeyWindow*>();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(kept[0]->isVisible());
}

TEST(AboutWindow, ShowsTitleVersionAndNotices) {
    AboutWindow about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Halvorn for Stars!"));
    EXPECT_EQ(about.lblTitle()->text(), QStringLiteral("Halvorn for Stars!"));
    EXPECT_EQ(about.lblVersion()->text(), QStringLiteral("Version %1.%2.%3")
                                              .arg(HALVORN_VERSION_MAJOR)
                                              .arg(HALVORN_VERSION_MINOR)
                                              .arg(HALVORN_VERSION_REVISION));
    EXPECT_FALSE(about.picIcon()->pixmap().isNull());
    EXPECT_TRUE(about.lblDescription()->text().contains(QStringLiteral("commercial")));
    // The program is shared under the licence of the LICENSE file.
    EXPECT_TRUE(about.lblDescription()->text().contains(
        QStringLiteral("GNU General Public License, version 3")));
    EXPECT_TRUE(about.lblDescription()->text().contains(QStringLiteral("any later version")));
    EXPECT_TRUE(about.lblDisclaimer()->text().contains(QStringLiteral("as is")));
    EXPECT_TRUE(about.lblDisclaimer()->text().contains(QStringLiteral("others have changed")));
}

TEST(AboutWindow, NamesTheLicenceAsInstalled) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("doc-folder")) &&
                dir.mkpath(QStringLiteral("share/doc/halvorn")));
    // Succeeds only when all four bytes were written, so a failed setup stops the test before the
    // lookups are judged.
    auto write = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("GPL\n") == 4;
    };
    ASSERT_TRUE(write(QStringLiteral("GPL-3")));
    QString bin = dir.filePath(QStringLiteral("bin"));
    QString system = dir.filePath(QStringLiteral("GPL-3"));
    // The folder for this file exists from the start but the file does not, so the first lookup
    // must fall back to the system's copy. Writing the file later is the one change that turns the
    // result.
    QString installed = dir.filePath(QStringLiteral("share/doc/halvorn/LICENSE"));
    // The system's copy until make install has put one beside the program; a folder is no copy.
    EXPECT_EQ(InstalledLicence(bin, system), system);
    // An existing folder and a missing path give the same empty result, which the description then
    // has to cope with.
    EXPECT_EQ(InstalledLicence(bin, dir.filePath(QStringLiteral("doc-folder"))), QString());
    EXPECT_EQ(InstalledLicence(bin, dir.filePath(QStringLiteral("none"))), QString());
    ASSERT_TRUE(write(QStringLiteral("share/doc/halvorn/LICENSE")));
    EXPECT_EQ(InstalledLicence(bin, system), installed);

    EXPECT_TRUE(
        AboutDescription(system).endsWith(QStringLiteral("its text is in %1.").arg(system)));
    // With no licence file found, the text refers to the LICENSE file in general and names no
    // path.
    EXPECT_TRUE(AboutDescription(QString()).endsWith(
        QStringLiteral("the LICENSE file that came with it.")));
    AboutWindow about;
    // The lookup is repeated for the running program's own folder, so the comparison holds whether
    // or not a licence is installed on the machine.
    QString shown = InstalledLicence(QCoreApplication::applicationDirPath());
    EXPECT_EQ(about.lblDescription()->text(), AboutDescription(shown));
}

TEST(AboutWindow, VersionLineJoinsPlainNumbers) {
    EXPECT_EQ(VersionLine(1, 6, 3), QStringLiteral("Version 1.6.3"));
    // The 10 keeps its zero and no part is padded: 0, 10, 0 gives 0.10.0.
    EXPECT_EQ(VersionLine(0, 10, 0), QStringLiteral("Version 0.10.0"));
}

TEST(ThanksWindow, ShowsTheHeadingAndThanks) {
    ThanksWindow thanks;
    EXPECT_EQ(thanks.windowTitle(), QStringLiteral("Special Thanks to"));
    EXPECT_EQ(thanks.heading()->text(), QStringLiteral("My Thanks to..."));
    EXPECT_TRUE(thanks.line(0)->text().contains(QStringLiteral("testing the program")));
    EXPECT_TRUE(thanks.line(1)->text().contains(QStringLiteral("improving the code")));
    EXPECT_EQ(thanks.line(2)->text(),
              QStringLiteral("And to you, for using my program, and giving me feedback."));
}

TEST(HelpWindows, AboutAndThanksAreUnloadedByOk) {
    struct Case {
        const char* caption;
        std::function<void(QWidget*)> show;
    };
    const Case cases[] = {{"About Halvorn for Stars!", ShowAbout},
                          {"Special Thanks to", ShowThanks}};
    for (const Case& c : cases) {
        // A new parent for each case, so that a dialog left behind by one cannot be counted
        // against the other.
        QWidget main;
        QString seen;
        WhenModal([&seen](QWidget* modal) {
            seen = modal->windowTitle();
            QPushButton* ok = OkButton(modal);
            ASSERT_NE(ok, nullptr);
            // The click happens while the show function is still running its modal window; hiding
            // the window is what lets that function return.
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_FALSE(modal->isVisible());
        });
        c.show(&main);
        EXPECT_EQ(seen, QString::fromLatin1(c.caption));
        // No dialog may remain as a child after closing, in contrast to the key window, which is
        // kept for the next opening.
        EXPECT_TRUE(main.findChildren<QDialog*>().isEmpty()) << c.caption;
    }
}

} // namespace
} // namespace halvorn
