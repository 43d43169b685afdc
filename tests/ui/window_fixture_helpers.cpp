/*
 * Drives the main window for the widget tests as a user would. Sample games are copied to
 * temporary folders, modal dialogs are handled by an action queued before the dialog opens, and
 * mouse events go straight to the widgets. The fixture builds the window with hooks that note each
 * message or question and give the answer the test has set, so those prompts don't block. Its
 * remaining helpers translate between planets, picture coordinates, widget positions and image
 * pixels.
 */
#include "window_fixture_helpers.h"

#include "common/sample_game.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "ui/open_file_dialog.h"
#include "ui/path_text.h"
#include "ui/picture_box.h"
#include "view/pointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace halvorn {

namespace {

// Each sample is copied once per test program into a folder removed at exit: tests never read
// or write examples/ in place.
QString copiedSample(const std::string& sample) {
    static QTemporaryDir copies;
    QString folder = copies.path() + QStringLiteral("/") + QString::fromStdString(sample);
    // The folder itself marks the sample as already copied. Later callers share that copy, so a
    // test that changes files should take one from copyOfSample instead.
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        test::CopySample(sample, folder.toStdString());
    }
    return folder;
}

} // namespace

QString SampleGameFolder() {
    return copiedSample("sample");
}

QString SampleOldGameFolder() {
    return copiedSample("sample-old");
}

// The steps build on each other: choose the map, confirm the selection, generate. A failed
// assertion leaves only this helper, and the calling test goes on unless it checks for it.
void GenerateSampleGame(ProgramState& program, MainWindowState& window) {
    FileDialogState dialog;
    ASSERT_EQ(ChooseMapFile(program, dialog, SampleGameFolder().toStdString(), "Game.map"), "");
    ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
}

// Copies the files directly in the folder, not its subfolders. QFile::copy never overwrites, so a
// name already present in the target gives false, with the files copied before it left in place.
bool CopyGameFiles(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + QStringLiteral("/") + name, to + QStringLiteral("/") + name))
            return false;
    return true;
}

// Adds one tab-separated row ending in CR LF. The file must already end with a line break, or the
// row would join the last one.
bool AppendMapLine(const QString& mapFile, int number, int x, int y, const QString& name) {
    QFile file(mapFile);
    if (!file.open(QIODevice::Append))
        return false;
    QByteArray line = QByteArray::number(number) + '\t' + QByteArray::number(x) + '\t' +
                      QByteArray::number(y) + '\t' + name.toLatin1() + "\r\n";
    return file.write(line) == line.size();
}

namespace {

// Long enough for any act of these tests; a hang ends after it.
constexpr int WatchdogMilliseconds = 10000;

// Closes the modal windows still open when it fires, failing the test; it ends with the test
// that started it.
QPointer<QTimer> startWatchdog() {
    // The application owns the timer as its parent. The QPointer turns null once the timer is
    // deleted, so holders can test whether it still exists.
    QPointer<QTimer> watchdog = new QTimer(QCoreApplication::instance());
    watchdog->setSingleShot(true);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(watchdog, &QTimer::timeout, [watchdog, test] {
        watchdog->deleteLater();
        // A timer left over from an earlier test must not close the windows of the one now
        // running.
        if (::testing::UnitTest::GetInstance()->current_test_info() != test)
            return;
        // Modal windows can be nested, and hiding the top one brings up the next. The bound of
        // eight keeps a window that reopens from holding the loop forever.
        for (int left = 8; left > 0; --left) {
            QWidget* open = QApplication::activeModalWidget();
            if (open == nullptr)
                break;
            ADD_FAILURE() << "a modal window was left open: " << open->windowTitle().toStdString();
            open->hide(); // ends its exec() whatever its close handling says
        }
    });
    watchdog->start(WatchdogMilliseconds);
    return watchdog;
}

} // namespace

// Call this before the step that opens the dialog. The zero timer fires in the next event loop to
// run, which is the dialog's own, while the caller is still blocked inside it.
void WhenModal(std::function<void(QWidget*)> act) {
    QPointer<QTimer> watchdog = startWatchdog();
    QTimer::singleShot(0, [act, watchdog] {
        // No modal window yet: the watchdog stays to close the one that comes.
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
        // An action may close the dialog itself, but must not delete it. If it is still open it is
        // closed here, since the caller would otherwise never get control back.
        if (modal->isVisible())
            modal->close();
        // Null if the watchdog has already fired and been deleted during a long action.
        if (watchdog) {
            watchdog->stop();
            watchdog->deleteLater();
        }
    });
}

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button) {
    // Qt reports the buttons held after the event: a press includes its own button, while a
    // release no longer does.
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                             : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    // Delivered at once rather than posted, so the widget has handled the event when this returns.
    QApplication::sendEvent(widget, &event);
}

} // namespace

void SendPress(QWidget* widget, QPointF at, Qt::MouseButton button) {
    sendMouse(widget, QEvent::MouseButtonPress, at, button);
    sendMouse(widget, QEvent::MouseButtonRelease, at, button);
}

void SendMove(QWidget* widget, QPointF at) {
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton);
}

// The mask drops the alpha byte, so only red, green and blue have to match.
int PixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    return count;
}

// Searches the square around the point, so a radius of 1 covers 9 pixels. Places outside the image
// are skipped, which allows points at its edge.
bool ColourNear(const QImage& image, int x, int y, QRgb colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            QPoint p(x + dx, y + dy);
            if (image.valid(p) && (image.pixel(p) & 0xffffff) == (colour & 0xffffff))
                return true;
        }
    return false;
}

void WindowFixture::SetUp() {
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(games.isValid());
    remakeWindow(recordingHooks());
}

// The hooks capture the fixture and read its answers when called, so a test can set them after the
// window is built. The window must not outlive the fixture.
MainWindowHooks WindowFixture::recordingHooks() {
    MainWindowHooks hooks;
    hooks.message = [this](const QString& text) {
        // Noted before the callback runs, so the callback already finds the message in the list.
        messages.push_back(text);
        if (onMessage)
            onMessage(text);
    };
    hooks.question = [this](const QString& text, const QString& title) {
        questions.push_back(title + QStringLiteral(": ") + text);
        return answerYes;
    };
    hooks.yesNoCancel = [this](const QString& text) {
        saveQuestions.push_back(text);
        return saveAnswer;
    };
    hooks.input = [this](const QString& prompt, const QString& title, const QString& initial) {
        inputQuestions.push_back({prompt, title, initial});
        // With no answers left, the reply is a null string; otherwise they are used up in the
        // order they were queued.
        if (inputAnswers.empty())
            return QString();
        QString answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    };
    hooks.saveFile = [this](const QString& proposed) {
        saveProposals.push_back(proposed);
        return saveAnswerPath;
    };
    hooks.installEnv = {"", PathToStd(home.path())};
    // A screen the design fits on at 96 dpi, whatever screen the tests run on (the offscreen
    // platform's is 800 x 600): the tests measure the design's own sizes.
    hooks.screenSpace = [] { return ScreenSpace{1920, 1200, 1}; };
    return hooks;
}

void WindowFixture::remakeWindow(const MainWindowHooks& hooks) {
    // Destroys the old window first; assigning alone would build the new one while the old one
    // still worked on the same program and state.
    window.reset();
    window = std::make_unique<MainWindow>(program, state, hooks);
    window->show();
}

void WindowFixture::TearDown() {
    window.reset();
}

// Use a new name for each copy within a test: a second copy into the same folder fails because its
// files exist.
QString WindowFixture::copyOfSample(const QString& name) {
    QString folder = games.filePath(name);
    EXPECT_TRUE(CopyGameFiles(SampleGameFolder(), folder));
    return folder;
}

QString WindowFixture::copyOfSampleAtScale2() {
    QString folder = copyOfSample(QStringLiteral("scale2"));
    EXPECT_TRUE(AppendMapLine(folder + QStringLiteral("/Game.map"), 31, 5999, 5999,
                              QStringLiteral("Farpoint")));
    return folder;
}

void WindowFixture::load(const QString& folder, const QString& gameYear, const QString& mapFile) {
    // Both lambdas capture by reference, so the dialog must open and finish within this call.
    inLoadDialog(
        folder,
        [&](OpenFileDialog* dialog) {
            dialog->txtGameYear()->setText(gameYear);
            QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
        },
        mapFile);
}

void WindowFixture::inLoadDialog(const QString& folder,
                                 const std::function<void(OpenFileDialog*)>& act,
                                 const QString& mapFile) {
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<OpenFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The order matters: changing the folder fills the file list, the map is then found by its
        // exact name, and the click signal selects it before the test's own action runs.
        dialog->Dir1_Change(folder);
        QList<QListWidgetItem*> found = dialog->File1()->findItems(mapFile, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        emit dialog->File1()->itemClicked(found.front());
        act(dialog);
    });
    window->mnuMap()->trigger();
}

void WindowFixture::click(int overlayButton) {
    QTest::mouseClick(window->OvButt(overlayButton), Qt::LeftButton);
}

// Takes picture coordinates and lets the picture box turn them into widget ones, so tests needn't
// know its size on the screen.
void WindowFixture::pressAt(QPointF picture, Qt::MouseButton button) {
    PictureBox* map = window->Universe();
    SendPress(map, map->toWidget(picture), button);
}

void WindowFixture::moveTo(QPointF picture) {
    PictureBox* map = window->Universe();
    SendMove(map, map->toWidget(picture));
}

QImage WindowFixture::picture() const {
    return window->Universe()->image();
}

// Scales from PictureUnits to the image's real size and cuts off the fraction: half of
// PictureUnits in an image 400 wide gives column 200.
QPoint WindowFixture::imagePixel(QPointF at) const {
    QImage image = picture();
    return {static_cast<int>(at.x() * image.width() / PictureUnits),
            static_cast<int>(at.y() * image.height() / PictureUnits)};
}

// Planet numbers start at 1 and the list at 0, so planet 1 is entry 0.
QPointF WindowFixture::planetAt(int number) const {
    PicturePoint p = PlanetPicturePosition(state.view, state.planets.at(number - 1));
    return {p.x, p.y};
}

} // namespace halvorn
