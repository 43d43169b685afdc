#include "common/sample_game.h"
#include "ui/toolkit_settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>
#include <memory>

namespace halvorn {
namespace {

// Every file below the folder, as paths relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

// A file dialog used and closed leaves the user's configuration folder as it was, and the
// toolkit's settings, asked to keep something, keep it nowhere.
TEST(ToolkitSettings, FileDialogsWriteNothingIntoTheUsersConfiguration) {
    test::TemporaryFolder config;
    test::TemporaryFolder games;
    const QString configFolder = QString::fromStdString(config.path().string());
    qputenv("XDG_CONFIG_HOME", configFolder.toLocal8Bit());
    // Where the toolkit would keep the dialogs' history otherwise.
    ASSERT_TRUE(QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                    .fileName()
                    .startsWith(configFolder));

    KeepNoToolkitSettings();
    auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Save Map"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(QString::fromStdString(games.path().string()));
    dialog->show();
    dialog->reject();
    dialog.reset(); // the toolkit writes the dialog's history as it goes
    EXPECT_TRUE(filesBelow(configFolder).isEmpty())
        << filesBelow(configFolder).join(QLatin1Char(' ')).toStdString();

    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(settings.fileName().startsWith(NoSettingsFolder()));
    settings.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///tmp"));
    settings.sync();
    EXPECT_EQ(settings.status(), QSettings::AccessError);
    EXPECT_FALSE(QFileInfo::exists(NoSettingsFolder()));
    EXPECT_TRUE(filesBelow(configFolder).isEmpty());
}

} // namespace
} // namespace halvorn
