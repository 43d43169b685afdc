#pragma once

#include "model/state.h"
#include "ui/main_window.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace halvorn {

class OpenFileDialog;

// Copies of the sample game of the examples folder and of its old-report twin, made once per
// test program.
QString SampleGameFolder();
QString SampleOldGameFolder();

// Loads the sample game's map and generates its universe into `program` and `window`, as
// "Load Data" then "Generate" do; a fatal failure when a step refuses.
void GenerateSampleGame(ProgramState& program, MainWindowState& window);

// Copies every file of `from` into `to`; false when a copy fails.
bool CopyGameFiles(const QString& from, const QString& to);

// Appends a planet line to the map file (CR LF ended); the last line decides MapExtent.
bool AppendMapLine(const QString& mapFile, int number, int x, int y, const QString& name);

// Acts on the modal window once its event loop runs; closes it if the act left it open. A
// watchdog closes whatever modal window is still open some seconds later and fails the test, so
// a failed assertion inside the act cannot leave an exec() waiting for ever.
void WhenModal(std::function<void(QWidget*)> act);

// Pointer events on a widget at a widget position given exactly (fractions kept).
void SendPress(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton);
void SendMove(QWidget* widget, QPointF at);

// Pixels of `image` equal to `colour` (alpha ignored).
int PixelsOf(const QImage& image, QRgb colour);
// True when a pixel of `colour` lies within `radius` pixels of (x, y).
bool ColourNear(const QImage& image, int x, int y, QRgb colour, int radius = 2);

// A main window over fresh state whose boxes and dialogs answer from the fixture and record
// what they were asked.
class WindowFixture : public ::testing::Test {
  protected:
    QTemporaryDir home;
    QTemporaryDir games;
    ProgramState program;
    MainWindowState state;
    std::vector<QString> messages;
    std::vector<QString> questions;
    bool answerYes = true;
    std::vector<QString> saveQuestions;
    Answer saveAnswer = Answer::Cancel;
    // The answers of the input boxes in turn ("" once they run out), and their questions.
    std::deque<QString> inputAnswers;
    std::vector<QStringList> inputQuestions;
    std::vector<QString> saveProposals;
    QString saveAnswerPath;
    std::function<void(const QString&)> onMessage;
    std::unique_ptr<MainWindow> window;

    void SetUp() override;
    void TearDown() override;

    // Hooks that answer from the fixture and record what they were asked.
    MainWindowHooks recordingHooks();
    // A new main window over the same state with other hooks (an empty hook: the real box).
    void remakeWindow(const MainWindowHooks& hooks);

    // A copy of the sample game in a folder of its own below `games`.
    QString copyOfSample(const QString& name = QStringLiteral("sample"));
    // A copy of the sample game whose map ends with a planet at X 5999: MapExtent 6000 and a
    // full-view MapScale of 2.
    QString copyOfSampleAtScale2();
    // "Load Data": in the dialog shown, chooses `mapFile` in `folder`, types the game year and
    // confirms.
    void load(const QString& folder, const QString& gameYear = QString(),
              const QString& mapFile = QStringLiteral("Game.map"));
    // "Load Data": in the dialog shown, browses to `folder` and clicks `mapFile`, then `act`
    // goes on in the dialog (and ends it, or the dialog is closed after it).
    void inLoadDialog(const QString& folder, const std::function<void(OpenFileDialog*)>& act,
                      const QString& mapFile = QStringLiteral("Game.map"));

    void click(int overlayButton);
    // A press (and release) or a move on the map at a point in picture units.
    void pressAt(QPointF picture, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(QPointF picture);
    QImage picture() const;
    // The image pixel under a point in picture units.
    QPoint imagePixel(QPointF picture) const;
    // The picture position of planet number `number` (1-based) in the current view.
    QPointF planetAt(int number) const;
};

} // namespace halvorn
