#pragma once

#include "model/cell.h"

#include <nlohmann/json.hpp>

namespace halvorn {

using Json = nlohmann::ordered_json;

// Whole numbers print without a decimal point, other numbers so that they read back exactly.
Json NumberJson(double value);

// A table cell as JSON: null when empty, game text as UTF-8, a number as NumberJson.
Json CellJson(const Cell& cell);

} // namespace halvorn
