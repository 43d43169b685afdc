#include "dumps/report_file.h"

#include <string>

#include "dumps/text_lines.h"

namespace halvorn {

namespace {

void setEmptyField(Cell& field, int k) {
    switch (k) {
    case 2:
        field.setText("");
        break;
    case 3:
        field.setText("None");
        break;
    case 5:
        field.setText("Uninhabited");
        break;
    default:
        if (k > 30)
            field.setNumber(Cell::Kind::Int16, 0);
        else
            field.setText("Unknown");
    }
}

} // namespace

bool SplitReportRow(std::string_view line, ReportRow& row) {
    if (line.find('\t') == std::string_view::npos)
        return false;
    std::string extended;
    bool extendedByPercent = line.back() == '%';
    if (extendedByPercent) {
        extended.reserve(line.size() + 18);
        extended.append(line);
        for (int n = 0; n < 9; ++n)
            extended.append("\t0");
        line = extended;
    }
    int k = 1;
    std::size_t start = 0;
    for (std::size_t p = line.find('\t'); p != std::string_view::npos && k <= ReportFieldCount;
         p = line.find('\t', start), ++k) {
        std::string_view value = line.substr(start, p - start);
        if (value.empty())
            setEmptyField(row[k], k);
        else
            row[k].setText(value);
        start = p + 1;
    }
    // The game ends no row with a tab, so the text after the last tab is the row's last
    // column (Resources in an old report). The "%" extension already ends in a field of its own.
    if (!extendedByPercent && k <= ReportFieldCount && start < line.size())
        row[k].setText(line.substr(start));
    return true;
}

std::size_t CountReportRows(std::string_view text) {
    std::size_t lines = CountLines(text);
    return lines > 0 ? lines - 1 : 0;
}

void ReadReportRows(std::string_view text, ReportRow& row,
                    const std::function<void(ReportRow&)>& merge) {
    LineReader lines(text);
    if (!lines.atEnd())
        lines.readLine(); // header
    while (!lines.atEnd()) {
        // A row without any tab holds no field: merging it again would apply the previous
        // row a second time, so it is skipped.
        if (SplitReportRow(lines.readLine(), row))
            merge(row);
    }
}

} // namespace halvorn
