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

AnnotationFileText ReadAnnotationFile(const std::string& annotationPath) {
    AnnotationFileText file;
    // A regular file of the name comes first; then any entry of it counts, since a folder or a
    // pipe called Game.HVN is no missing file.
    std::string found = FindFileIgnoringCase(annotationPath);
    if (found.empty())
        found = FindEntryIgnoringCase(annotationPath);
    if (found.empty())
        return file;
    Result<std::string> text = ReadWholeFile(found);
    if (!text) {
        file.state = AnnotationFileState::Unreadable;
        file.reason = "Could not read " + found + ": " + text.reason();
        return file;
    }
    file.state = AnnotationFileState::Read;
    file.text = *std::move(text);
    return file;
}

AnnotationLoad LoadAnnotations(const AnnotationFileText& file) {
    AnnotationLoad load{file.state, file.reason, {}, {}};
    if (file.state != AnnotationFileState::Read)
        return load;
    load.records = ReadAnnotationRecords(file.text);
    load.buffer = FormatAnnotationRecords(load.records);
    return load;
}

AnnotationLoad LoadAnnotations(const std::string& annotationPath) {
    return LoadAnnotations(ReadAnnotationFile(annotationPath));
}

Status SaveAnnotations(const std::string& annotationPath, std::string_view buffer) {
    std::string target = saveTarget(annotationPath);
    if (Status saved = WriteFileSafely(target, buffer); !saved)
        return Failure{"Could not save to " + target + ": " + saved.reason()};
    return {};
}

} // namespace halvorn
