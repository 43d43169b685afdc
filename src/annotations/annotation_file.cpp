#include "annotations/annotation_file.h"

#include "dumps/text_lines.h"
#include "generation/file_names.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

// The file a save writes: an existing file of the name in any letter case, followed through
// a link so that the link itself stays; otherwise the path as given.
fs::path saveTarget(const std::string& annotationPath) {
    std::string found = FindFileIgnoringCase(annotationPath);
    if (found.empty())
        return annotationPath;
    std::error_code ec;
    if (fs::is_symlink(found, ec)) {
        fs::path resolved = fs::canonical(found, ec);
        if (!ec)
            return resolved;
    }
    return found;
}

// A name beside `target` that no file has, created exclusively; nullptr (errno set) on failure.
std::FILE* createTemporary(const fs::path& target, fs::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target.filename().string() + ".saving-" + std::to_string(stamp) +
                           "-" + std::to_string(counter++);
        tempPath = target.parent_path() / name;
        errno = 0;
        if (std::FILE* f = std::fopen(tempPath.string().c_str(), "wbx"))
            return f;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// Writes all of `bytes` and closes the file; the errno of the first failure, 0 on success.
int writeAndClose(std::FILE* f, std::string_view bytes) {
    errno = 0;
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
        error = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(f) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    return error;
}

std::string saveError(const fs::path& target, const std::string& reason) {
    return "Could not save to " + target.string() + ": " + reason;
}

} // namespace

AnnotationLoad LoadAnnotations(const std::string& annotationPath) {
    AnnotationLoad load;
    std::string found = FindFileIgnoringCase(annotationPath);
    if (found.empty())
        return load;
    std::optional<std::string> text = ReadWholeFile(found, nullptr);
    if (!text)
        return load;
    load.fileExists = true;
    load.records = ReadAnnotationRecords(*text);
    load.buffer = FormatAnnotationRecords(load.records);
    return load;
}

std::optional<std::string> SaveAnnotations(const std::string& annotationPath,
                                           std::string_view buffer) {
    fs::path target = saveTarget(annotationPath);
    fs::path tempPath;
    std::FILE* f = createTemporary(target, tempPath);
    if (!f)
        return saveError(target, std::generic_category().message(errno != 0 ? errno : EIO));
    std::error_code ec;
    if (int error = writeAndClose(f, buffer)) {
        fs::remove(tempPath, ec);
        return saveError(target, std::generic_category().message(error));
    }
    // The saved file keeps the permissions the previous one had.
    fs::file_status previous = fs::status(target, ec);
    if (!ec && fs::is_regular_file(previous))
        fs::permissions(tempPath, previous.permissions(), ec);
    fs::rename(tempPath, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        return saveError(target, ec.message());
    }
    return std::nullopt;
}

} // namespace halvorn
