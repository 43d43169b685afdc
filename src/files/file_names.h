#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

// True when a regular file (or a link to one) exists at the path.
bool FileExists(const std::string& path);
// True when a folder (or a link to one) exists at the path.
bool FolderExists(const std::string& path);

// The file the path names, matched without regard to letter case in the path's folder:
// the path itself when the file exists as spelt, otherwise the existing file whose name
// differs only in the case of ASCII letters (the first in byte order when several do);
// "" when there is none. The folder itself is taken as spelt. Where the file system ignores
// case itself (Windows), the folder's listing tells how a name is spelt.
std::string FindFileIgnoringCase(const std::string& path);

// File: a regular file or a link to one; Folder: a folder or a link to one; Any: whatever
// stands at the name, a broken link included.
enum class EntryKind { File, Folder, Any };

// Like FindFileIgnoringCase, for an entry of any kind (a folder, FIFO or device as well).
std::string FindEntryIgnoringCase(const std::string& path);

// The entries of one folder, read from the disk once, on the first lookup that needs the
// listing: looking up many names in a folder of many files then costs one listing, not one
// per name. Entries added or removed after that are not seen by the lookups answered from it.
class FolderListing {
  public:
    explicit FolderListing(std::string folder) : m_folder(std::move(folder)) {}
    const std::string& path() const { return m_folder; }
    // The path of the entry `name` of this kind in this folder, matched as
    // FindFileIgnoringCase matches a file; "" when there is none.
    std::string find(const std::string& name, EntryKind kind) const;
    std::string findFile(const std::string& name) const { return find(name, EntryKind::File); }
    // Whether a regular file (or a link to one) whose name begins with `prefix`, ignoring the
    // case of ASCII letters, is in the folder.
    bool anyFileStartingWith(std::string_view prefix) const;

  private:
    std::string listedMatch(const std::string& name, EntryKind kind) const;
    const std::vector<std::string>& names() const;

    std::string m_folder;
    mutable std::optional<std::vector<std::string>> m_names;
};

// Walks down from the folder `base` (taken as spelt) along `relative`, whose components are
// separated by "/" or "\", matching each component without regard to letter case; every
// component but the last must be a folder and the last of kind `last`. Empty and "."
// components are passed over and ".." goes up one level, never above `base`. Returns the
// path with the actual case of every component, or "" when a component does not exist.
std::string FindPathIgnoringCase(const std::string& base, std::string_view relative,
                                 EntryKind last);

} // namespace halvorn
