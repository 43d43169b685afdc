/*
 * Turns file system notifications into one question: do the game's files still match the stamps
 * they had when they were read? Both watcher signals lead to checkNow, which renews the watch and
 * then compares, so a notification alone does not emit changedOnDisk.
 */
#include "ui/game_file_watcher.h"

#include "ui/path_text.h"

#include <QFileInfo>

namespace halvorn {

GameFileWatcher::GameFileWatcher(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &GameFileWatcher::checkNow);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &GameFileWatcher::checkNow);
}

void GameFileWatcher::watch(const std::vector<FileStamp>& stamps) {
    QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_stamps = stamps;
    rewatch();
}

void GameFileWatcher::rewatch() {
    QStringList wanted;
    for (const FileStamp& stamp : m_stamps) {
        QFileInfo file(PathFromStd(stamp.path));
        if (file.exists())
            wanted << file.absoluteFilePath();
        // The folder is wanted even while the file is missing, so that its later appearance is
        // noticed.
        wanted << file.absolutePath();
    }
    wanted.removeDuplicates();
    QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString& path : wanted)
        if (!watched.contains(path))
            m_watcher.addPath(path);
}

void GameFileWatcher::checkNow() {
    // A file replaced by a rename or written anew drops out of the watch: it is taken up again.
    rewatch();
    // No new stamps are stored here: later notifications repeat the signal until watch is called
    // again.
    if (AnyFileChanged(m_stamps))
        emit changedOnDisk();
}

QStringList GameFileWatcher::watchedPaths() const {
    return m_watcher.files() + m_watcher.directories();
}

} // namespace halvorn
