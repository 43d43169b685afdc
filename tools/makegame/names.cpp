/*
 * Names the planets: two fixed names go out first, then every planet whose name is still empty
 * gets an invented one. Invented names are joined from random syllables and checked against a set
 * that starts with both fixed names, so none of them repeats. Owners and homes must be set before
 * nameGalaxy runs, because the fixed names are placed by ownership.
 */
#include "names.h"

#include "rng.h"

#include <set>
#include <string_view>

namespace halvorn {

namespace {

constexpr std::array<std::string_view, 40> kOnsets{
    "Al",  "Bel", "Cor", "Dra", "El",  "Fen", "Gal",  "Hy",  "Ir",  "Jor",
    "Kes", "Lyr", "Mer", "Nor", "Or",  "Pra", "Quel", "Ran", "Sol", "Tar",
    "Ul",  "Vel", "Wes", "Xan", "Yor", "Zan", "Ath",  "Bry", "Cae", "Den",
    "Ery", "Fal", "Gor", "Hal", "Ish", "Kal", "Lum",  "Myr", "Nex", "Oph"};
constexpr std::array<std::string_view, 13> kMiddles{"a",  "e",  "i",  "o",  "u", "an", "en",
                                                    "ar", "or", "is", "el", "y", ""};
constexpr std::array<std::string_view, 19> kEndings{"a",   "ia",  "on", "us",  "is", "ar",  "ix",
                                                    "en",  "or",  "os", "um",  "ee", "eth", "ara",
                                                    "ion", "ius", "ax", "ine", ""};
constexpr std::array<std::string_view, 8> kSuffixes{" Prime", " Major", " Beta",  " II",
                                                    " IV",    " Gamma", " Reach", " VII"};
constexpr int kNameTries = 100;

std::string inventName(Rng& rng) {
    std::string name(rng.pick(kOnsets));
    name += rng.pick(kMiddles);
    name += rng.pick(kEndings);
    if (rng.chance(8)) {
        name += rng.pick(kSuffixes);
    }
    return name;
}

std::string uniqueName(std::set<std::string>& used, Rng& rng) {
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string name = inventName(rng);
        // The length is tested first so that a name refused as too short is not entered in `used`.
        // A duplicate makes insert report false and costs one of the tries.
        if (name.size() >= 4 && used.insert(name).second) {
            return name;
        }
    }
    // Only very large universes run out of syllables; a number keeps the name unique.
    std::string name = inventName(rng) + " " + std::to_string(used.size());
    // This insert makes the set grow, so the next numbered name gets a higher number: after "...
    // 2000" comes at least 2001.
    used.insert(name);
    return name;
}

std::optional<int> commaPlanet(const Galaxy& galaxy) {
    const std::vector<int> owned = planetsOf(galaxy, 0);
    // Player 0 needs two planets here; with fewer, the comma name is not placed at all.
    if (owned.size() < 2) {
        return std::nullopt;
    }
    return owned[1];
}

std::optional<int> accentPlanet(const Galaxy& galaxy) {
    // With a single player there is no player 1 to search for, so the search asks for owner -1
    // instead.
    if (galaxy.homes.size() < 2) {
        return nearestOwnedBy(galaxy, -1, galaxy.planets[galaxy.homes[0]]);
    }
    return nearestOwnedBy(galaxy, 1, galaxy.planets[galaxy.homes[0]]);
}

void assignFixedName(Galaxy& galaxy, std::optional<int> index, const char* name) {
    if (index) {
        galaxy.planets[*index].name = name;
    }
}

} // namespace

void nameGalaxy(Galaxy& galaxy, Rng& rng) {
    assignFixedName(galaxy, commaPlanet(galaxy), kCommaName);
    assignFixedName(galaxy, accentPlanet(galaxy), kAccentName);
    // Both names are reserved even if one of them found no planet.
    std::set<std::string> used{kCommaName, kAccentName};
    for (Planet& planet : galaxy.planets) {
        if (planet.name.empty()) {
            planet.name = uniqueName(used, rng);
        }
    }
}

} // namespace halvorn
