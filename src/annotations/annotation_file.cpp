#include "annotations/annotation_file.h"

#include "files/file_names.h"
#include "files/read_file.h"
#include "files/safe_write.h"

namespace halvorn {

namespace {

// The file a save writes: an existing file of the name in any letter case, otherwise the
// path as given.
std::string saveTarget(const std::string& annotationPath) {
    std::string found = FindFileIgnoringCase(annotationPath);
    return found.empty() ? annotationPath : found;
}

} // namespace

AnnotationLoad LoadAnnotations(const std::string& annotationPath) {
    AnnotationLoad load;
    std::string found = FindFileIgnoringCase(annotationPath);
    if (found.empty())
        return load;
    Result<std::string> text = ReadWholeFile(found);
    if (!text)
        return load;
    load.fileExists = true;
    load.records = ReadAnnotationRecords(*text);
    load.buffer = FormatAnnotationRecords(load.records);
    return load;
}

Status SaveAnnotations(const std::string& annotationPath, std::string_view buffer) {
    std::string target = saveTarget(annotationPath);
    if (Status saved = WriteFileSafely(target, buffer); !saved)
        return Failure{"Could not save to " + target + ": " + saved.reason()};
    return {};
}

} // namespace halvorn
