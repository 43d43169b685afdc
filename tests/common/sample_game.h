#pragma once

// The committed sample games, copied into a fresh folder for each test: tests never read or
// write examples/ in place, where a user's "Save HVN" may have left files.
#include "common/temporary_folder.h"

#include <filesystem>
#include <string>

namespace halvorn::test {

// Copies the game files of examples/<sample> ("sample", "sample-old") into `folder` and returns
// the path of its map file there. Only the game's own files are copied, never an annotation file.
inline std::filesystem::path CopySample(const std::string& sample,
                                        const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(HALVORN_EXAMPLES_DIR) / sample)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (extension != ".hvn" && !entry.path().filename().string().starts_with("Universe Map"))
            fs::copy_file(entry.path(), folder / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
    return folder / "Game.map";
}

} // namespace halvorn::test
