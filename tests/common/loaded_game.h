#pragma once

#include "model/state.h"

#include <cstdint>
#include <optional>

namespace halvorn::test {

// A loaded game of the given report format; none for nullopt.
inline std::optional<LoadedGame> LoadedGameOfFormat(std::optional<int16_t> format) {
    if (!format)
        return std::nullopt;
    LoadedGame game;
    game.ReportFormat = *format;
    return game;
}

} // namespace halvorn::test
