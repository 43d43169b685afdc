#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "model/cell.h"

namespace halvorn {

constexpr int ReportFieldCount = 37;

// The report row buffer: fields 1..37 (index 0 unused). It persists from row to row and from
// file to file during one generation: fields a row does not reach keep the previous row's value.
struct ReportRow {
    std::array<Cell, ReportFieldCount + 1> fields;
    Cell& operator[](int k) { return fields[k]; }
    const Cell& operator[](int k) const { return fields[k]; }
};

// Splits one row into the buffer: a row ending in "%" is first extended by nine tab + "0"
// pairs; every tab ends a field, and text after the last tab of a row not so extended is one
// more field; empty fields become "Unknown", except 2 -> "", 3 -> "None", 5 -> "Uninhabited"
// and above 30 -> the number 0. Fields beyond 37 are ignored. Returns false, leaving the
// buffer alone, for a row without tab.
bool SplitReportRow(std::string_view line, ReportRow& row);

// Number of rows of a report file: the lines after the first.
std::size_t CountReportRows(std::string_view text);

// Splits every row of the report text (the first line skipped as a whole line, every other
// line a row read as a whole line) into `row` and hands it to `merge` before the next one.
void ReadReportRows(std::string_view text, ReportRow& row,
                    const std::function<void(ReportRow&)>& merge);

} // namespace halvorn
