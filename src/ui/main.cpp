#include "model/state.h"
#include "ui/application_icon.h"
#include "ui/display_check.h"
#include "ui/external_close.h"
#include "ui/main_window.h"
#include "ui/start_arguments.h"
#include "ui/toolkit_settings.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Said before Qt would abort on its own without a screen.
    std::string noDisplay = halvorn::MissingDisplayMessage(
        halvorn::DisplayEnvFromEnvironment(), std::vector<std::string>(argv + 1, argv + argc));
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return halvorn::ExitNoDisplay;
    }
    halvorn::KeepNoToolkitSettings();
    QApplication app(argc, argv);
    QApplication::setApplicationName(halvorn::ApplicationTitle);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(halvorn::DesktopFileName));
    QApplication::setWindowIcon(halvorn::ApplicationIcon());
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
    halvorn::StartArguments start = halvorn::ParseStartArguments(QApplication::arguments());
    if (!start.loadMap.isEmpty())
        main.loadMapFile(start.loadMap);
    else if (!start.openFile.isEmpty())
        // Once the window is on the screen, so that the dialog opens over it.
        QTimer::singleShot(0, &main, [&main, file = start.openFile] { main.openGivenFile(file); });
    return QApplication::exec();
}
