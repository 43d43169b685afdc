#pragma once

#include <string>

namespace halvorn {

// How this system spells paths. Windows separates components with "\" (and accepts "/"),
// and names a drive with a letter and a colon; elsewhere "/" is the only separator and "\"
// is a character of names.

// The separator of the system's own paths: '\' on Windows, '/' elsewhere.
char PathSeparator();

// True for a character that ends a path component: '/', and on Windows '\' as well.
bool IsPathSeparator(char c);

// The folder joined with a file name by the system's separator, which is not doubled when the
// folder already ends in one. On Windows a bare drive ("C:") stands for its root ("C:\").
// An empty folder gives the name alone.
std::string JoinPath(const std::string& folder, const std::string& fileName);

} // namespace halvorn
