#pragma once

#include "annotations/records.h"
#include "model/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// What loading the annotation file found.
struct AnnotationLoad {
    bool fileExists = false;               // false also when the file could not be read
    std::string buffer;                    // the file's readable records, one normalised line each
    std::vector<AnnotationRecord> records; // the same records, for drawing them
};

// Reads the annotation file at `annotationPath`, its name matched without regard to letter
// case. No file there: fileExists false and an empty buffer.
[[nodiscard]] AnnotationLoad LoadAnnotations(const std::string& annotationPath);

// Replaces the annotation file with `buffer`, saving over an existing file whose name differs
// only in letter case, as WriteFileSafely does: a failed save leaves the previous file whole,
// and only a regular file (or a link to one) is replaced. On failure the reason is the message
// "Could not save to <path>: <reason>".
Status SaveAnnotations(const std::string& annotationPath, std::string_view buffer);

} // namespace halvorn
