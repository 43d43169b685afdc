#pragma once

#include <string>
#include <string_view>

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

// Walks down from the folder `base` (taken as spelt) along `relative`, whose components are
// separated by "/" or "\", matching each component without regard to letter case; every
// component but the last must be a folder and the last of kind `last`. Empty and "."
// components are passed over and ".." goes up one level, never above `base`. Returns the
// path with the actual case of every component, or "" when a component does not exist.
std::string FindPathIgnoringCase(const std::string& base, std::string_view relative,
                                 EntryKind last);

} // namespace halvorn
