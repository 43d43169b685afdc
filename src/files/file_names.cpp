#include "files/file_names.h"

#include "files/platform_paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool isKind(const fs::path& p, EntryKind kind) {
    std::error_code ec;
    switch (kind) {
    case EntryKind::File:
        return fs::is_regular_file(p, ec);
    case EntryKind::Folder:
        return fs::is_directory(p, ec);
    case EntryKind::Any:
        return fs::exists(fs::symlink_status(p, ec));
    }
    return false;
}

std::vector<std::string> splitComponents(std::string_view relative) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        if (i < relative.size() && relative[i] != '/' && relative[i] != '\\')
            continue;
        std::string_view part = relative.substr(start, i - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = i + 1;
    }
    return parts;
}

std::string findIgnoringCase(const std::string& path, EntryKind kind) {
    fs::path p(path);
    if (!p.has_filename())
        return {};
    return FolderListing(p.parent_path().string()).find(p.filename().string(), kind);
}

} // namespace

const std::vector<std::string>& FolderListing::names() const {
    if (m_names)
        return *m_names;
    m_names.emplace();
    std::error_code ec;
    fs::directory_iterator it(m_folder.empty() ? fs::path(".") : fs::path(m_folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        m_names->push_back(it->path().filename().string());
    return *m_names;
}

// The entry called `name` regardless of case and of the given kind, as the folder spells it:
// the name as asked when the folder holds it so, else the first in byte order of the
// spellings that differ only in letter case; "" if none.
std::string FolderListing::listedMatch(const std::string& name, EntryKind kind) const {
    const std::string* best = nullptr;
    for (const std::string& candidate : names()) {
        if (!equalIgnoringCase(candidate, name) || !isKind(JoinPath(m_folder, candidate), kind))
            continue;
        if (candidate == name)
            return JoinPath(m_folder, candidate);
        if (best == nullptr || candidate < *best)
            best = &candidate;
    }
    return best == nullptr ? std::string() : JoinPath(m_folder, *best);
}

#ifdef _WIN32

// The file system ignores letter case itself, so a name found as asked may be spelt otherwise
// in the folder: its listing tells how. A folder that cannot be listed still opens the name.
std::string FolderListing::find(const std::string& name, EntryKind kind) const {
    std::string listed = listedMatch(name, kind);
    if (!listed.empty() || !isKind(JoinPath(m_folder, name), kind))
        return listed;
    return JoinPath(m_folder, name);
}

#else

// Letter case tells names apart: the name as asked, when it exists, is the one.
std::string FolderListing::find(const std::string& name, EntryKind kind) const {
    std::string exact = JoinPath(m_folder, name);
    if (isKind(exact, kind))
        return exact;
    return listedMatch(name, kind);
}

#endif

bool FolderListing::anyFileStartingWith(std::string_view prefix) const {
    for (const std::string& name : names())
        if (name.size() >= prefix.size() &&
            equalIgnoringCase(std::string_view(name).substr(0, prefix.size()), prefix) &&
            isKind(JoinPath(m_folder, name), EntryKind::File))
            return true;
    return false;
}

bool FileExists(const std::string& path) {
    return isKind(path, EntryKind::File);
}

bool FolderExists(const std::string& path) {
    return isKind(path, EntryKind::Folder);
}

std::string FindFileIgnoringCase(const std::string& path) {
    return findIgnoringCase(path, EntryKind::File);
}

std::string FindEntryIgnoringCase(const std::string& path) {
    return findIgnoringCase(path, EntryKind::Any);
}

std::string FindPathIgnoringCase(const std::string& base, std::string_view relative,
                                 EntryKind last) {
    std::vector<std::string> parts = splitComponents(relative);
    fs::path current(base);
    if (parts.empty())
        return isKind(current, last) ? current.string() : std::string();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EntryKind kind = i + 1 == parts.size() ? last : EntryKind::Folder;
        current = FolderListing(current.string()).find(parts[i], kind);
        if (current.empty())
            return {};
    }
    return current.string();
}

} // namespace halvorn
