/*
 * Drives the annotation tools through a whole window: clicks on buttons and presses on the map
 * become text records in state.PlotBox, which are then checked there, in the text box, in the
 * picture and in the saved file. Picture points are turned into map units when a shape is
 * recorded, and back again when "Display HVN" replays it. The later tests follow the buffer
 * through saving, clearing, loading and exit, where unsaved shapes lead to a question. Answers to
 * questions and file choices are set in the fixture before the action that asks, and the messages
 * and questions are read from its lists afterwards.
 */
#include "annotations/records.h"
#include "ui/annotation_tools.h"
#include "ui/main_window.h"
#include "ui/path_text.h"
#include "ui/picture_box.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace halvorn {

// Readable names of the answers in the parameterised tests.
void PrintTo(Answer answer, std::ostream* out) {
    *out << (answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Cancel");
}

namespace {

// A file that cannot be opened gives "<missing>", so that it does not compare equal to an empty
// one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// qRgb sets the alpha byte to 255. It is masked off here, so the colour compared with the result
// must be masked too.
QRgb rgb(Rgb c) {
    return qRgb(c.red, c.green, c.blue) & 0xffffff;
}

class AnnotationToolsTest : public WindowFixture {
  protected:
    // The game folder behind annotationPath(). A test that loads a game without loadScale2 sets it
    // itself before asking for the path.
    QString folder;

    AnnotationTools* tools() const { return window->annotationTools(); }
    QString annotationPath() const { return QDir(folder).filePath(QStringLiteral("Game.HVN")); }
    // At MapScale 2 one map unit is two picture points. A failed ASSERT leaves this helper but not
    // the test that called it.
    void loadScale2() {
        folder = copyOfSampleAtScale2();
        load(folder);
        ASSERT_EQ(state.view.MapScale, 2);
    }
    void chooseTool(int k) { QTest::mouseClick(tools()->Draw(k), Qt::LeftButton); }
    void chooseColour(int k) { QTest::mouseClick(tools()->DColour(k), Qt::LeftButton); }
    // The worked example: a line from picture (201, 401) to (1001, 599) at MapScale 2.
    void drawExampleLine() {
        // Two presses make the line; the move between them just stretches the band. Halves are
        // dropped on recording: 201 / 2 gives 100 and 599 / 2 gives 299, so the record reads
        // L,100,200,500,299 and then the colour.
        chooseTool(2);
        pressAt(QPointF(201, 401));
        moveTo(QPointF(600, 500));
        pressAt(QPointF(1001, 599));
    }
    // Looks at five inner points and leaves out the ends. For the example line, t = 0.5 is the
    // point (601, 500). One point of another colour is enough for false.
    bool lineDrawn(QPointF from, QPointF to, QRgb colour) const {
        QImage image = picture();
        for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            QPoint at = imagePixel(from + (to - from) * t);
            if (!ColourNear(image, at.x(), at.y(), colour, 1))
                return false;
        }
        return true;
    }
    void exit() { window->mnuExit()->trigger(); }
};

TEST_F(AnnotationToolsTest, TheHvnTabHoldsToolsColoursBufferAndButtons) {
    EXPECT_EQ(window->Detail()->tabText(4), QStringLiteral("HVN"));
    EXPECT_EQ(window->Detail()->widget(4), tools());
    const char* captions[] = {"X", "C", "L", "T"};
    const char* tooltips[] = {"Stop Drawing", "Draw a Circle", "Draw a Line", "Add text"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(tools()->Draw(k)->text(), QString::fromLatin1(captions[k]));
        EXPECT_EQ(tools()->Draw(k)->toolTip(), QString::fromLatin1(tooltips[k]));
        EXPECT_EQ(tools()->Draw(k)->isChecked(), k == 0) << k;
    }
    EXPECT_EQ(tools()->Frame1()->title(), QStringLiteral("Draw Colour"));
    // Buttons count from 0 but colours from 1: button 0 has the caption "1", shows DrawColours[1]
    // and stands for DrawColourIndex 1.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(tools()->DColour(k)->text(), QString::number(k + 1));
        EXPECT_EQ(tools()->DColour(k)->palette().color(QPalette::Button).rgb() & 0xffffff,
                  rgb(state.DrawColours[k + 1]))
            << k;
        EXPECT_EQ(tools()->DColour(k)->isChecked(), k == 0) << k;
    }
    EXPECT_EQ(state.DrawColourIndex, 1);
    EXPECT_EQ(tools()->SaveHVN()->text(), QStringLiteral("Save HVN"));
    EXPECT_EQ(tools()->SaveHVN()->toolTip(),
              QStringLiteral("You need to save for the lines to redraw"));
    EXPECT_EQ(window->ClearHVN()->text(), QStringLiteral("Clear HVN"));
    // The quotients are 262 and 97 pixels; one pixel either way is allowed.
    EXPECT_NEAR(tools()->PlotBox()->width(), 3930 / 15, 1);
    EXPECT_NEAR(tools()->PlotBox()->height(), 1455 / 15, 1);
}

TEST_F(AnnotationToolsTest, ColourButtonCaptionsAreDarkOnLightAndLightOnDark) {
    // White, red, green, blue, yellow, cyan, magenta: only blue is dark enough for white.
    const QColor expected[7] = {Qt::black, Qt::black, Qt::black, Qt::white,
                                Qt::black, Qt::black, Qt::black};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(tools()->DColour(k)->palette().color(QPalette::ButtonText), expected[k]) << k;
    // The blue button shows its caption in white.
    QImage shot = tools()->DColour(3)->grab().toImage();
    // Bright pixels are counted over the whole button, so the test does not depend on the font or
    // on where the caption lies.
    int whitish = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            QColor c = shot.pixelColor(x, y);
            whitish += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
        }
    EXPECT_GT(whitish, 3);
}

TEST_F(AnnotationToolsTest, ToolAndColourButtonsSetTheState) {
    // Tool 0 is chosen at the start, so beginning with 3 makes each click a real change.
    for (int k : {3, 1, 2, 0}) {
        chooseTool(k);
        EXPECT_EQ(state.drawTools.selected, k);
    }
    for (int k : {6, 2, 0, 4}) {
        chooseColour(k);
        EXPECT_EQ(state.DrawColourIndex, k + 1);
        // Choosing a colour must also release the button chosen before.
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(tools()->DColour(j)->isChecked(), j == k);
    }
}

TEST_F(AnnotationToolsTest, TheWorkedLineIsRecordedInMapUnits) {
    loadScale2();
    chooseColour(2);
    chooseTool(2);
    pressAt(QPointF(201, 401));
    ASSERT_TRUE(window->DrawLine().has_value());
    // The first press starts the band with both ends on the same point, in picture coordinates and
    // not yet in map units.
    EXPECT_EQ(*window->DrawLine(), QLineF(201, 401, 201, 401));
    moveTo(QPointF(640, 480));
    EXPECT_EQ(window->DrawLine()->p2(), QPointF(640, 480));
    OverlayShapes band = window->Universe()->overlayShapes();
    ASSERT_TRUE(band.line.has_value());
    EXPECT_EQ(band.lineColour, QColor(0, 255, 0));
    // A colour chosen while the band is out recolours it.
    chooseColour(3);
    EXPECT_EQ(window->Universe()->overlayShapes().lineColour, QColor(0, 0, 255));
    chooseColour(2);
    // Nothing is recorded while the band is out; the record comes with the second press.
    EXPECT_TRUE(state.PlotBox.empty());

    // The end is taken from this press, not from the last move, which was to (640, 480).
    pressAt(QPointF(1001, 599));
    EXPECT_FALSE(window->DrawLine().has_value());
    EXPECT_FALSE(window->Universe()->overlayShapes().line.has_value());
    // The last field is the colour, counted from 1: button 2 gives 3.
    EXPECT_EQ(state.PlotBox, "L,100,200,500,299,3\r\n");
    // The buffer ends its records with CR LF, while the text box gives back a single newline.
    EXPECT_EQ(tools()->PlotBox()->toPlainText(), QStringLiteral("L,100,200,500,299,3\n"));
    EXPECT_TRUE(lineDrawn(QPointF(201, 401), QPointF(1001, 599), qRgb(0, 255, 0)));
    EXPECT_TRUE(window->hasUnsavedAnnotations());
}

TEST_F(AnnotationToolsTest, CirclesTakeTheBandAsRadiusAndTheSecondToolDecides) {
    loadScale2();
    chooseTool(1);
    pressAt(QPointF(1000, 1000));
    moveTo(QPointF(1020, 1020));
    pressAt(QPointF(1030, 1040));
    // The band runs 30 across and 40 down, so it is 50 picture points long, which is 25 map units
    // at MapScale 2. The centre (1000, 1000) becomes (500, 500).
    EXPECT_EQ(state.PlotBox, "C,500,500,25,1\r\n");
    // The band starts as a line and ends as a circle.
    chooseTool(2);
    pressAt(QPointF(2000, 2000));
    chooseTool(1);
    pressAt(QPointF(2000, 2100));
    EXPECT_EQ(state.PlotBox, "C,500,500,25,1\r\nC,1000,1000,50,1\r\n");
    QImage image = picture();
    // The second circle has its centre at picture (2000, 2000) and a radius of 100 picture points,
    // so its rim passes through (2100, 2000).
    QPoint rim = imagePixel(QPointF(2100, 2000));
    EXPECT_TRUE(ColourNear(image, rim.x(), rim.y(), qRgb(255, 255, 255), 1));
}

TEST_F(AnnotationToolsTest, TheTextToolAsksTwiceAndRecordsWhatWasTyped) {
    loadScale2();
    struct Case {
        const char* text;
        const char* size;
        const char* record; // "" when nothing is drawn
    };
    const Case cases[] = {
        {"Home", "12", "T,1000,1000,Home,12\r\n"},
        {"Home", "8", "T,1000,1000,Home,8\r\n"},
        {"Home", "7.9", ""},
        {"Home", "12.6", "T,1000,1000,Home,12.6\r\n"},
        {"Home", "12pt", "T,1000,1000,Home,12\r\n"},
        {"Home", "big", ""},
        {"Home", "", ""},
        {"", "12", ""},
        {"Home, sweet", "10", "T,1000,1000,\"Home, sweet\",10\r\n"},
        {"\u00c6r\u00f8", "9", "T,1000,1000,\xc6r\xf8,9\r\n"},
    };
    chooseTool(3);
    for (const Case& c : cases) {
        // Records are added to the end of the buffer, so it is emptied to let each case be
        // compared alone.
        state.PlotBox.clear();
        inputQuestions.clear();
        // The answers are used up in the order of the questions: first the text, then the size.
        inputAnswers = {QString::fromUtf8(c.text), QString::fromUtf8(c.size)};
        pressAt(QPointF(2001, 2001));
        EXPECT_EQ(state.PlotBox, c.record) << c.text << " " << c.size;
        // Both questions are asked even when the first answer is empty.
        ASSERT_EQ(inputQuestions.size(), 2u);
        EXPECT_EQ(inputQuestions[0],
                  (QStringList{QStringLiteral("Enter text to add here"),
                               QStringLiteral("Enter Text"), QStringLiteral("")}));
        EXPECT_EQ(inputQuestions[1],
                  (QStringList{QStringLiteral("Enter size of font (minimum 8)"),
                               QStringLiteral("Enter size"), QStringLiteral("8")}));
    }
    // A fractional size reads back as a whole one.
    std::vector<AnnotationRecord> back = ReadAnnotationRecords("T,1000,1000,Home,12.6\r\n");
    ASSERT_EQ(back.size(), 1u);
    // The buffer keeps 12.6 as typed; reading the record rounds it to 13.
    EXPECT_EQ(back[0].size, 13);
}

TEST_F(AnnotationToolsTest, SavedShapesReplayAtAnotherZoom) {
    loadScale2();
    chooseColour(2);
    drawExampleLine();
    chooseTool(1);
    pressAt(QPointF(1000, 1000));
    pressAt(QPointF(1030, 1040));
    chooseTool(3);
    inputAnswers = {QStringLiteral("Home, sweet"), QStringLiteral("10")};
    pressAt(QPointF(2000, 2000));
    const std::string expected =
        "L,100,200,500,299,3\r\nC,500,500,25,3\r\nT,1000,1000,\"Home, sweet\",10\r\n";
    ASSERT_EQ(state.PlotBox, expected);

    QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              QStringLiteral("Saved to ") + QDir::toNativeSeparators(annotationPath()));
    EXPECT_EQ(fileBytes(annotationPath()).toStdString(), expected);
    EXPECT_EQ(state.PlotBox, expected);
    EXPECT_FALSE(window->hasUnsavedAnnotations());

    // A window 2500 map units wide from (50, 0): MapScale 4.
    click(ov::ZoomIn);
    // Tool 0 stops the drawing, so the presses that follow mark the zoom window and add no shape
    // to the buffer.
    chooseTool(0);
    pressAt(QPointF(100, 0));
    moveTo(QPointF(5100, 10));
    pressAt(QPointF(5100, 10));
    ASSERT_EQ(state.view.MapScale, 4);
    ASSERT_EQ(state.view.ViewLeft, 50);
    ASSERT_EQ(state.view.ViewTop, 0);
    // Map (100, 200) now lies at ((100 - 50) * 4, 200 * 4) = (200, 800), and (500, 299) at (1800,
    // 1196). The line must be absent before the replay, or finding it afterwards would prove
    // nothing.
    EXPECT_FALSE(lineDrawn(QPointF(200, 800), QPointF(1800, 1196), qRgb(0, 255, 0)));
    // A colour other than that of the records: the shapes must still come out green, and the
    // choice must be back at the first colour afterwards.
    chooseColour(4);
    click(ov::DisplayHVN);
    EXPECT_TRUE(lineDrawn(QPointF(200, 800), QPointF(1800, 1196), qRgb(0, 255, 0)));
    QImage image = picture();
    // The centre is at (500 - 50) * 4 = 1800 across and 500 * 4 = 2000 down. The radius of 25 map
    // units is 100 picture points here, which puts the rim at 1900.
    QPoint rim = imagePixel(QPointF((500 - 50) * 4 + 100, 2000));
    EXPECT_TRUE(ColourNear(image, rim.x(), rim.y(), qRgb(0, 255, 0), 1));
    EXPECT_EQ(state.PlotBox, expected);
    EXPECT_FALSE(window->hasUnsavedAnnotations());
    // The replay ends with the first colour: new shapes are white.
    EXPECT_EQ(state.DrawColourIndex, 1);
    EXPECT_TRUE(tools()->DColour(0)->isChecked());
    // Still the one message from the save: the replay reports nothing.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(AnnotationToolsTest, AFailedSaveReportsAndKeepsTheBuffer) {
    loadScale2();
    drawExampleLine();
    // A folder where the file would be: the write fails even for root.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Game.HVN")));
    QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not save to ") +
                                       QDir::toNativeSeparators(annotationPath()) +
                                       QStringLiteral(": ")))
        << messages[0].toStdString();
    // A failed save must lose nothing: the records stay in the buffer and still count as unsaved,
    // so a later save can write them.
    EXPECT_EQ(state.PlotBox, "L,100,200,500,299,1\r\n");
    EXPECT_TRUE(window->hasUnsavedAnnotations());
}

// A game folder where "Save HVN" cannot write: "Save HVN As..." saves elsewhere, and the file
// chosen is the game's annotation file from then on, for "Save HVN", "Display HVN" and a reload.
TEST_F(AnnotationToolsTest, SaveHvnAsWritesTheChosenFileWhichTheGameThenUses) {
    loadScale2();
    drawExampleLine();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Game.HVN")));
    QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].endsWith(
        QStringLiteral("\n\"Save HVN As...\" in the File menu saves them elsewhere.")))
        << messages[0].toStdString();

    messages.clear();
    QString chosen = games.filePath(QStringLiteral("notes.HVN"));
    // The path that the file dialog will give back; it has to be set before the menu item is
    // triggered.
    saveAnswerPath = chosen;
    EXPECT_EQ(window->mnuSaveHvnAs()->text(), QStringLiteral("Save HVN As..."));
    window->mnuSaveHvnAs()->trigger();
    // The dialog proposes the game's present annotation file, even though saving to it has just
    // failed.
    EXPECT_EQ(saveProposals, std::vector<QString>{QDir::toNativeSeparators(annotationPath())});
    EXPECT_EQ(messages,
              std::vector<QString>{QStringLiteral("Saved to ") + QDir::toNativeSeparators(chosen)});
    EXPECT_EQ(fileBytes(chosen), QByteArray("L,100,200,500,299,1\r\n"));
    EXPECT_FALSE(window->hasUnsavedAnnotations());
    EXPECT_EQ(PathFromStd(window->annotationFile()), QDir::toNativeSeparators(chosen));

    // "Save HVN" now writes there.
    chooseTool(2);
    // Recorded as L,100,100,200,100,1. The save that follows writes the whole buffer, so the
    // chosen file then holds both lines.
    pressAt(QPointF(201, 201));
    pressAt(QPointF(401, 201));
    QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
    EXPECT_EQ(fileBytes(chosen), QByteArray("L,100,200,500,299,1\r\nL,100,100,200,100,1\r\n"));
    // A reload of the same map reads it back, and "Display HVN" replays it.
    window->mnuReload()->trigger();
    EXPECT_EQ(state.PlotBox, "L,100,200,500,299,1\r\nL,100,100,200,100,1\r\n");
    click(ov::DisplayHVN);
    EXPECT_TRUE(lineDrawn(QPointF(201, 401), QPointF(1001, 599), qRgb(255, 255, 255)));
    // The folder is still in the way, so what was read back can only have come from the chosen
    // file.
    EXPECT_TRUE(QFileInfo(annotationPath()).isDir());

    // Another game has its own file again.
    load(copyOfSample(QStringLiteral("other")));
    // The chosen file belongs to the game it was chosen for; loading another game goes back to the
    // Game.HVN in that game's folder.
    EXPECT_EQ(PathFromStd(window->annotationFile()),
              QDir::toNativeSeparators(games.filePath(QStringLiteral("other/Game.HVN"))));
}

TEST_F(AnnotationToolsTest, SaveHvnAsWritesOnlyARegularFileAndACancelWritesNothing) {
    loadScale2();
    drawExampleLine();
    // An empty path stands for a cancelled dialog.
    saveAnswerPath.clear();
    window->mnuSaveHvnAs()->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->hasUnsavedAnnotations());
    EXPECT_FALSE(QFileInfo::exists(annotationPath()));

    std::vector<QString> inTheWay{games.filePath(QStringLiteral("taken.HVN"))};
    ASSERT_TRUE(QDir(games.path()).mkdir(QStringLiteral("taken.HVN")));
#ifndef _WIN32
    inTheWay.push_back(games.filePath(QStringLiteral("pipe.HVN")));
    // Opening a pipe for writing normally waits until something reads from it, so a save that did
    // not look at the kind of file first could hang here.
    ASSERT_EQ(mkfifo(inTheWay.back().toLocal8Bit().constData(), 0600), 0);
#endif
    for (const QString& path : inTheWay) {
        messages.clear();
        saveAnswerPath = path;
        window->mnuSaveHvnAs()->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not save to ") +
                                           QDir::toNativeSeparators(path) + QStringLiteral(": ")))
            << messages[0].toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_TRUE(window->hasUnsavedAnnotations());
        // A failed "Save HVN As..." must not change which file the game uses.
        EXPECT_EQ(PathFromStd(window->annotationFile()),
                  QDir::toNativeSeparators(annotationPath()));
    }
}

// Another spelling of the chosen name beside it is not the file chosen.
TEST_F(AnnotationToolsTest, SaveHvnAsWritesExactlyTheNameChosen) {
    loadScale2();
    drawExampleLine();
    QFile other(games.filePath(QStringLiteral("NOTES.HVN")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("C,1,2,3,4\r\n");
    other.close();
    saveAnswerPath = games.filePath(QStringLiteral("notes.HVN"));
    // Only NOTES.HVN has been written so far. If notes.HVN exists as well, both names mean one
    // file and there is nothing to tell apart.
    if (QFileInfo::exists(saveAnswerPath))
        GTEST_SKIP() << "the file system folds letter case";
    window->mnuSaveHvnAs()->trigger();
    EXPECT_EQ(fileBytes(saveAnswerPath), QByteArray("L,100,200,500,299,1\r\n"));
    EXPECT_EQ(fileBytes(games.filePath(QStringLiteral("NOTES.HVN"))), QByteArray("C,1,2,3,4\r\n"));
}

TEST_F(AnnotationToolsTest, WithoutAGameThereIsNoFileToSaveTo) {
    chooseTool(2);
    pressAt(QPointF(100, 100));
    pressAt(QPointF(300, 100));
    // With no game loaded, picture points and map units are the same here, so the numbers are
    // recorded as pressed.
    EXPECT_EQ(state.PlotBox, "L,100,100,300,100,1\r\n");
    QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral(
                            "Could not save the annotations: no game has been loaded")});
    // Nothing to offer on exit either.
    EXPECT_FALSE(window->hasUnsavedAnnotations());
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(saveQuestions.empty());
}

TEST_F(AnnotationToolsTest, ClearHvnEmptiesTheBufferAndTheMap) {
    loadScale2();
    click(ov::Universe);
    drawExampleLine();
    // Ticked through the state, because a click on the button would replay the annotations.
    // syncControls carries the tick to the button, which gives "Clear HVN" something to release.
    state.buttons.ticked[ov::DisplayHVN] = true;
    window->syncControls();
    QTest::mouseClick(window->ClearHVN(), Qt::LeftButton);
    EXPECT_TRUE(state.PlotBox.empty());
    EXPECT_TRUE(tools()->PlotBox()->toPlainText().isEmpty());
    EXPECT_FALSE(window->OvButt(ov::DisplayHVN)->isChecked());
    EXPECT_FALSE(lineDrawn(QPointF(201, 401), QPointF(1001, 599), qRgb(255, 255, 255)));
    EXPECT_TRUE(messages.empty());
}

// "Clear HVN" leaves the file alone, and what comes after asks nothing that could empty it:
// "Display HVN" shows the saved annotations again and the program ends without a question.
TEST_F(AnnotationToolsTest, AfterClearHvnTheSavedFileIsNeitherOfferedForSavingNorEmptied) {
    loadScale2();
    drawExampleLine();
    QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
    QFile hvn(annotationPath());
    ASSERT_TRUE(hvn.open(QIODevice::ReadOnly));
    const QByteArray saved = hvn.readAll();
    hvn.close();
    ASSERT_FALSE(saved.isEmpty());
    QTest::mouseClick(window->ClearHVN(), Qt::LeftButton);
    ASSERT_TRUE(state.PlotBox.empty());
    // An empty buffer after clearing does not count as a change. If it did, a Yes to the question
    // on exit would write the empty buffer over the saved file.
    EXPECT_FALSE(window->hasUnsavedAnnotations());
    click(ov::DisplayHVN);
    EXPECT_TRUE(saveQuestions.empty());
    // The buffer was empty, so "Display HVN" has filled it from the file again.
    EXPECT_EQ(state.PlotBox, "L,100,200,500,299,1\r\n");
    // Cleared once more, so that the exit happens with an empty buffer beside a file that has
    // content.
    QTest::mouseClick(window->ClearHVN(), Qt::LeftButton);
    // The spy counts signals from its creation on, so it has to exist before exit().
    QSignalSpy closed(window.get(), &MainWindow::closed);
    exit();
    EXPECT_TRUE(saveQuestions.empty());
    EXPECT_EQ(closed.count(), 1);
    ASSERT_TRUE(hvn.open(QIODevice::ReadOnly));
    EXPECT_EQ(hvn.readAll(), saved);
}

TEST_F(AnnotationToolsTest, TheUserMayEditTheBuffer) {
    tools()->PlotBox()->setPlainText(QString::fromUtf8("L,1,2,3,4,5\nT,1,1,\u00c6r\u00f8,8\n"));
    // Typed text goes into the buffer in the form of the file: newlines become CR LF and each
    // accented letter one Latin-1 byte.
    EXPECT_EQ(state.PlotBox, "L,1,2,3,4,5\r\nT,1,1,\xc6r\xf8,8\r\n");
    QTest::keyClicks(tools()->PlotBox(), QStringLiteral("C"));
    // Neither record contains a capital C, so finding one shows that the key press reached the
    // buffer. Where it was put is left open.
    EXPECT_NE(state.PlotBox.find('C'), std::string::npos);
}

TEST_F(AnnotationToolsTest, DisplayHvnCountsTheAnnotationsItReadAsSaved) {
    folder = copyOfSample();
    load(folder);
    // The sample has no annotations of its own, so what the buffer holds later comes from the file
    // written below.
    ASSERT_TRUE(state.PlotBox.empty());
    // The file appears after the game was loaded; "Display HVN" reads it into the buffer.
    QFile hvn(annotationPath());
    ASSERT_TRUE(hvn.open(QIODevice::WriteOnly));
    hvn.write("L,1,2,3,4,5\r\n");
    hvn.close();
    click(ov::DisplayHVN);
    EXPECT_EQ(state.PlotBox, "L,1,2,3,4,5\r\n");
    EXPECT_FALSE(window->hasUnsavedAnnotations());
}

TEST_F(AnnotationToolsTest, LoadingAGameCountsItsAnnotationsAsSaved) {
    folder = copyOfSample();
    QFile hvn(annotationPath());
    ASSERT_TRUE(hvn.open(QIODevice::WriteOnly));
    // The fields before the L are dropped on loading. The buffer then differs from the bytes of
    // the file, and must still count as saved.
    hvn.write("X,1,2,L,1,2,3,4,5\r\n");
    hvn.close();
    load(folder);
    EXPECT_EQ(state.PlotBox, "L,1,2,3,4,5\r\n");
    EXPECT_EQ(tools()->PlotBox()->toPlainText(), QStringLiteral("L,1,2,3,4,5\n"));
    EXPECT_FALSE(window->hasUnsavedAnnotations());
    QSignalSpy closed(window.get(), &MainWindow::closed);
    exit();
    EXPECT_TRUE(saveQuestions.empty());
    EXPECT_EQ(closed.count(), 1);
}

// One answer to the question on exit and what must follow: whether the window closes, and whether
// a regular annotation file is there afterwards.
struct ExitCase {
    Answer answer;
    bool folderInTheWay; // a folder where the annotation file would be: the save fails
    bool closes;
    bool written;
};

class ExitWithUnsavedAnnotations : public AnnotationToolsTest,
                                   public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitWithUnsavedAnnotations, AsksAndFollowsTheAnswer) {
    const ExitCase& c = GetParam();
    loadScale2();
    drawExampleLine();
    if (c.folderInTheWay) {
        ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Game.HVN")));
    }
    saveAnswer = c.answer;
    QSignalSpy closed(window.get(), &MainWindow::closed);
    exit();
    // Exactly one question: leaving through the menu must not ask a second time when the window
    // closes.
    ASSERT_EQ(saveQuestions.size(), 1u);
    EXPECT_EQ(saveQuestions[0].toStdString(),
              (QStringLiteral("Save annotations to ") + QDir::toNativeSeparators(annotationPath()) +
               QStringLiteral("?"))
                  .toStdString());
    EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
    EXPECT_EQ(window->isVisible(), !c.closes);
    // isFile() is false for a folder too, so the case with the folder in the way expects written
    // to be false.
    EXPECT_EQ(QFileInfo(annotationPath()).isFile(), c.written);
    if (c.written) {
        EXPECT_EQ(fileBytes(annotationPath()), "L,100,200,500,299,1\r\n");
    }
    // A save that fails on the way out is reported, and the window stays open so that the shapes
    // are not lost.
    ASSERT_EQ(messages.size(), c.folderInTheWay ? 1u : 0u);
    if (c.folderInTheWay) {
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not save to ")))
            << messages[0].toStdString();
    }
}

// The window stays open for Cancel and for a Yes whose save fails. No closes it without writing,
// and a Yes that can be carried out writes first and then closes.
INSTANTIATE_TEST_SUITE_P(Answers, ExitWithUnsavedAnnotations,
                         ::testing::Values(ExitCase{Answer::Cancel, false, false, false},
                                           ExitCase{Answer::No, false, true, false},
                                           ExitCase{Answer::Yes, false, true, true},
                                           ExitCase{Answer::Yes, true, false, false}));

TEST_F(AnnotationToolsTest, ClosingByTheFrameAsksToo) {
    loadScale2();
    drawExampleLine();
    saveAnswer = Answer::Cancel;
    // close() gives false when the window refuses to close, as it must after Cancel. The question
    // comes again at the next attempt, where No lets it go.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(saveQuestions.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    saveAnswer = Answer::No;
    EXPECT_TRUE(window->close());
}

TEST_F(AnnotationToolsTest, TheSaveQuestionShowsThePathAsItIsWritten) {
    MainWindowHooks hooks = recordingHooks();
    hooks.yesNoCancel = nullptr; // the real question box
    // The window is made anew with the changed hooks, so this has to come before the game is
    // loaded.
    remakeWindow(hooks);
    // A folder name that looks like markup: shown as rich text, the "<b>" would vanish from the
    // path, which is why the format must be PlainText.
    folder = copyOfSample(QStringLiteral("<b>bold"));
    load(folder);
    tools()->PlotBox()->setPlainText(QStringLiteral("L,1,2,3,4,5\n"));
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    // Set up before close(), because the question box holds up that call until it is answered. A
    // failed ASSERT in here leaves the lambda, not the test.
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        format = box->textFormat();
        title = box->windowTitle();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(text, QStringLiteral("Save annotations to ") +
                        QDir::toNativeSeparators(annotationPath()) + QStringLiteral("?"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title, QStringLiteral("Halvorn for Stars!"));
    EXPECT_TRUE(window->isVisible());
    // The recording hook was not used, so the question above came from the real box.
    EXPECT_TRUE(saveQuestions.empty());
}

class LoadWithUnsavedAnnotations : public AnnotationToolsTest,
                                   public ::testing::WithParamInterface<Answer> {};

TEST_P(LoadWithUnsavedAnnotations, AsksBeforeTheNewGameReplacesTheBuffer) {
    const Answer answer = GetParam();
    loadScale2();
    // `folder` keeps pointing to the first game, so annotationPath() below means the file of the
    // game being left, not of this one.
    QString other = copyOfSample();
    drawExampleLine();
    saveAnswer = answer;
    load(other);
    ASSERT_EQ(saveQuestions.size(), 1u);
    // The question names the file of the game on display, not the one just chosen.
    EXPECT_EQ(saveQuestions[0].toStdString(),
              (QStringLiteral("Save annotations to ") + QDir::toNativeSeparators(annotationPath()) +
               QStringLiteral("?"))
                  .toStdString());
    bool loads = answer != Answer::Cancel;
    // The scale tells which game is on display: 25 after the new one has loaded, 2 while the first
    // is still there.
    EXPECT_EQ(state.view.MapScale, loads ? 25 : 2);
    // The new game brings no annotations, so the buffer is empty after a load; after Cancel it
    // keeps the drawn line.
    EXPECT_EQ(state.PlotBox.empty(), loads);
    // The shapes are written just for Yes, and to the folder of the old game. No drops them and
    // still loads the new game.
    EXPECT_EQ(QFileInfo(annotationPath()).isFile(), answer == Answer::Yes);
    // A cancelled load keeps the game's own annotation file for the next save.
    if (!loads) {
        QTest::mouseClick(tools()->SaveHVN(), Qt::LeftButton);
        EXPECT_EQ(fileBytes(annotationPath()), "L,100,200,500,299,1\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LoadWithUnsavedAnnotations,
                         ::testing::Values(Answer::Cancel, Answer::No, Answer::Yes));

} // namespace
} // namespace halvorn
