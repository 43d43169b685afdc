/*
 * Turns table cells and doubles into JSON values, giving a whole number the integer form as long
 * as the conversion is exact.
 */
#include "cli/cell_json.h"

#include "model/encoding.h"

#include <cmath>
#include <cstdint>

namespace halvorn {

Json NumberJson(double value) {
    // The bound is 2^53, beyond which doubles skip whole numbers; 3.0 becomes 3, while 2.5,
    // infinities and NaN stay doubles.
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
        return static_cast<int64_t>(value);
    return value;
}

Json CellJson(const Cell& cell) {
    if (cell.isEmpty())
        return nullptr;
    if (cell.isText())
        return Windows1252ToUtf8(cell.textValue());
    return NumberJson(cell.number());
}

} // namespace halvorn
