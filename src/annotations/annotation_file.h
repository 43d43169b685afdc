#pragma once

#include "annotations/records.h"
#include "model/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// What stands at the annotation file's name: a file that was read, nothing at all, or an
// entry that could not be read (a folder, a named pipe, a file without permission...).
enum class AnnotationFileState { Read, Missing, Unreadable };

// One reading of the annotation file.
struct AnnotationFileText {
    AnnotationFileState state = AnnotationFileState::Missing;
    std::string text;   // Read: the file's bytes
    std::string reason; // Unreadable: "Could not read <path>: <why>"
    friend bool operator==(const AnnotationFileText&, const AnnotationFileText&) = default;
};

// Reads the annotation file at `annotationPath`, its name matched without regard to letter
// case. Only a regular file (or a link to one) is opened; anything else of the name is
// Unreadable with the reason, never Missing.
[[nodiscard]] AnnotationFileText ReadAnnotationFile(const std::string& annotationPath);

// What loading the annotation file found.
struct AnnotationLoad {
    AnnotationFileState state = AnnotationFileState::Missing;
    std::string reason;                    // as AnnotationFileText::reason
    std::string buffer;                    // the file's readable records, one normalised line each
    std::vector<AnnotationRecord> records; // the same records, for drawing them
};

// The records of one reading; a file that was not read gives an empty buffer.
[[nodiscard]] AnnotationLoad LoadAnnotations(const AnnotationFileText& file);
// ReadAnnotationFile, then its records.
[[nodiscard]] AnnotationLoad LoadAnnotations(const std::string& annotationPath);

// Replaces the annotation file with `buffer`, saving over an existing file whose name differs
// only in letter case, as WriteFileSafely does: a failed save leaves the previous file whole,
// and only a regular file (or a link to one) is replaced. On failure the reason is the message
// "Could not save to <path>: <reason>".
Status SaveAnnotations(const std::string& annotationPath, std::string_view buffer);

} // namespace halvorn
