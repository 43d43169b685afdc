#pragma once

#include "galaxy.h"
#include "knowledge.h"

#include <string>
#include <vector>

namespace halvorn {

struct Options;

enum class ReportStyle {
    Current, // 36 columns; rows about planets without owner stop after column 27
    Old,     // the first 20 columns only
};

// Texts are Windows-1252 with CR LF line ends, exactly as written to disk.
std::string mapText(const Galaxy& galaxy);
std::string reportText(const Galaxy& galaxy, int viewer, const std::vector<Sighting>& seen,
                       ReportStyle style);

// Makes the whole game described by `options` and writes its files; throws on I/O errors.
void writeGame(const Options& options);

} // namespace halvorn
