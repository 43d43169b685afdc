#include <QApplication>
#include <QIcon>
#include <QStringList>

#include "model/state.h"
#include "ui/external_close.h"
#include "ui/main_window.h"

namespace {

// The developer option "--load MAPFILE": the map file to choose and confirm at start-up.
QString mapFileToLoad(const QStringList& arguments) {
    qsizetype at = arguments.indexOf(QStringLiteral("--load"));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(halvorn::ApplicationTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/halvorn/icons/halvorn.png")));
    halvorn::ProgramState program;
    halvorn::MainWindowState window;
    halvorn::MainWindowHooks hooks;
    hooks.installEnv = halvorn::InstallEnvFromEnvironment();
    halvorn::MainWindow main(program, window, hooks);
    // Closing the main window ends the program, hidden dialogs and all.
    QObject::connect(&main, &halvorn::MainWindow::closed, &app, &QApplication::quit);
    halvorn::ExternalCloseFilter externalClose(&main);
    app.installNativeEventFilter(&externalClose);
    main.show();
    QString mapFile = mapFileToLoad(QApplication::arguments());
    if (!mapFile.isEmpty())
        main.loadMapFile(mapFile);
    return QApplication::exec();
}
