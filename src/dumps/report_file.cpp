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

namespace {

// How a split hands a field to the buffer: copied at once, or left waiting in the row's text.
enum class Taking { Now, Later };

template <Taking taking> void storeText(ReportRow& row, int k, std::string_view value) {
    if constexpr (taking == Taking::Now)
        row.replace(k).setText(value);
    else
        row.setLater(k, value);
}

// Field k of the row from the characters between two tabs.
template <Taking taking> inline void storeField(ReportRow& row, int k, std::string_view value) {
    if (value.empty())
        setEmptyField(row.replace(k), k);
    else
        storeText<taking>(row, k, value);
}

template <Taking taking> bool splitRow(std::string_view line, ReportRow& row) {
    if (line.find('\t') == std::string_view::npos)
        return false;
    const bool extendedByPercent = line.back() == '%';
    const char* text = line.data();
    const std::size_t size = line.size();
    int k = 1;
    std::size_t start = 0;
    for (std::size_t p = 0; p < size && k <= ReportFieldCount; ++p) {
        if (text[p] != '\t')
            continue;
        storeField<taking>(row, k++, std::string_view(text + start, p - start));
        start = p + 1;
    }
    if (extendedByPercent) {
        // The nine added tab + "0" pairs: the first tab ends the field that holds the "%", the
        // next eight end fields "0"; the ninth "0" has no tab after it.
        if (k <= ReportFieldCount)
            storeField<taking>(row, k++, line.substr(start));
        for (int n = 0; n < 8 && k <= ReportFieldCount; ++n)
            storeText<taking>(row, k++, "0");
        return true;
    }
    // The game ends no row with a tab, so the text after the last tab is the row's last
    // column (Resources in an old report).
    if (k <= ReportFieldCount && start < size)
        storeText<taking>(row, k, line.substr(start));
    return true;
}

} // namespace

bool SplitReportRow(std::string_view line, ReportRow& row) {
    return splitRow<Taking::Now>(line, row);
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
        if (splitRow<Taking::Later>(lines.readLine(), row))
            merge(row);
    }
    // The fields still waiting point into the text, which the caller may free.
    row.settle();
}

} // namespace halvorn
