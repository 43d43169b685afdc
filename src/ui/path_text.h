#pragma once

#include <QString>

#include <string>

namespace halvorn {

// Text of the file system (bytes of the platform's encoding, native separators) for a path
// shown by Qt, and back. Every path that goes between the windows and the core goes through
// these two.
std::string PathToStd(const QString& path);
QString PathFromStd(const std::string& path);

} // namespace halvorn
