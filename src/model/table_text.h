#pragma once

#include "model/fleets.h"
#include "model/tables.h"

#include <string>
#include <vector>

namespace halvorn {

// The planet table as CSV for spreadsheets, in UTF-8: a header row of the column names, then
// one row per planet, every column but the unused one; lines end with CR LF. A field holding a
// comma, a double quote or a line break is quoted, its quotes doubled.
std::string PlanetTableCsv(const PlanetTable& planets);

// The fleet table as CSV, quoted and encoded as PlanetTableCsv: a header row of the fleet
// columns' names, then one row per fleet; an unknown value is an empty field.
std::string FleetTableCsv(const FleetTable& fleets);

// One CSV line of the cells, ended by CR LF, quoted as PlanetTableCsv quotes.
std::string CsvLine(const std::vector<std::string>& cells);

// Rows of cells as tab-separated text, each row ended by "\n". A cell holding a tab, a double
// quote or a line break is quoted as in CSV, so that a spreadsheet reads it back as one cell.
std::string TabSeparatedText(const std::vector<std::vector<std::string>>& rows);

} // namespace halvorn
