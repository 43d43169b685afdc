#include "files/file_names.h"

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

// The entry of `folder` called `name` regardless of case and of the given kind, as the folder
// spells it: the name as asked when the folder holds it so, else the first in byte order of
// the spellings that differ only in letter case; empty if none.
fs::path listedMatch(const fs::path& folder, const std::string& name, EntryKind kind) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    std::string best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (!equalIgnoringCase(candidate, name) || !isKind(folder / candidate, kind))
            continue;
        if (candidate == name)
            return folder / candidate;
        if (best.empty() || candidate < best)
            best = std::move(candidate);
    }
    return best.empty() ? fs::path() : folder / best;
}

#ifdef _WIN32

// The file system ignores letter case itself, so a name found as asked may be spelt otherwise
// in the folder: its listing tells how. A folder that cannot be listed still opens the name.
fs::path matchEntry(const fs::path& folder, const std::string& name, EntryKind kind) {
    fs::path listed = listedMatch(folder, name, kind);
    if (!listed.empty() || !isKind(folder / name, kind))
        return listed;
    return folder / name;
}

#else

// Letter case tells names apart: the name as asked, when it exists, is the one.
fs::path matchEntry(const fs::path& folder, const std::string& name, EntryKind kind) {
    fs::path exact = folder / name;
    if (isKind(exact, kind))
        return exact;
    return listedMatch(folder, name, kind);
}

#endif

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
    return matchEntry(p.parent_path(), p.filename().string(), kind).string();
}

} // namespace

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
        current = matchEntry(current, parts[i], kind);
        if (current.empty())
            return {};
    }
    return current.string();
}

} // namespace halvorn
