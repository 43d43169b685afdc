#include "files/platform_paths.h"

namespace halvorn {

#ifdef _WIN32

char PathSeparator() {
    return '\\';
}

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

#else

char PathSeparator() {
    return '/';
}

bool IsPathSeparator(char c) {
    return c == '/';
}

#endif

// A bare drive ends in its colon, not a separator, so it gains one and names its root.
std::string JoinPath(const std::string& folder, const std::string& fileName) {
    if (folder.empty())
        return fileName;
    if (IsPathSeparator(folder.back()))
        return folder + fileName;
    return folder + PathSeparator() + fileName;
}

} // namespace halvorn
