#pragma once

#include "files/file_stamps.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace halvorn {

// Watches the map and report files of the game on display, and their folders, for the game
// writing a new turn. The folders are watched too because a file replaced by a rename is no
// longer the file watched. Only a change of the game's own files counts: the program's own
// saves beside them (annotations, pictures, tables) do not.
class GameFileWatcher : public QObject {
    Q_OBJECT
  public:
    explicit GameFileWatcher(QObject* parent = nullptr);

    // Watches these files from now on, compared with the stamps they had when they were read.
    void watch(const std::vector<FileStamp>& stamps);
    // Compares the files with their stamps now; emits changedOnDisk when one differs.
    void checkNow();

    const std::vector<FileStamp>& stamps() const { return m_stamps; }
    QStringList watchedPaths() const;

  signals:
    void changedOnDisk();

  private:
    void rewatch();

    QFileSystemWatcher m_watcher;
    std::vector<FileStamp> m_stamps;
};

} // namespace halvorn
