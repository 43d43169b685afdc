#pragma once

#include "model/cell.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace halvorn {

constexpr int ReportFieldCount = 37;

// The report row buffer: fields 1..37 (index 0 unused). It persists from row to row and from
// file to file during one generation: fields a row does not reach keep the previous row's value.
// A field may wait as the row's own characters until it is first read, so that the fields no
// rule reads cost no copy.
struct ReportRow {
    Cell& operator[](int k) {
        if (m_waiting & fieldBit(k))
            copyWaiting(k);
        return m_fields[k];
    }
    const Cell& operator[](int k) const {
        if (m_waiting & fieldBit(k))
            copyWaiting(k);
        return m_fields[k];
    }
    // Field k, to be replaced whole: what waited there is dropped.
    Cell& replace(int k) {
        m_waiting &= ~fieldBit(k);
        return m_fields[k];
    }
    // Field k becomes the text `chars`, taken when the field is read or settled; `chars` must
    // stay alive until then. It waits from when markWaiting is given its fieldBit, which a
    // split does for all its fields at once.
    void setLater(int k, std::string_view chars) { m_later[k] = chars; }
    void markWaiting(uint64_t fields) { m_waiting |= fields; }
    static constexpr uint64_t fieldBit(int k) { return uint64_t{1} << k; }
    // Whether every waiting text may be read Cell::ReadAhead characters from its start, so that
    // taking a short one costs one fixed-size move; the split says so while it holds.
    void setReadAhead(bool readAhead) { m_readAhead = readAhead; }
    // The text still waiting in field k, or nullptr when the field holds its cell.
    const std::string_view* waiting(int k) const {
        return (m_waiting & fieldBit(k)) ? &m_later[k] : nullptr;
    }
    // Field k copied into `target`, a waiting text straight from the row's characters.
    void copyTo(int k, Cell& target) const {
        if (const std::string_view* text = waiting(k))
            take(*text, target);
        else
            target = m_fields[k];
    }
    // Cell::Val of field k.
    double valueOf(int k) const {
        const std::string_view* text = waiting(k);
        return text ? Val(*text) : m_fields[k].Val();
    }
    // Cell::equals of field k with a text, and with a number.
    bool fieldEquals(int k, std::string_view value) const {
        const std::string_view* text = waiting(k);
        return text ? *text == value : m_fields[k].equals(value);
    }
    bool fieldEquals(int k, double value) const {
        const std::string_view* text = waiting(k);
        double parsed = 0;
        return text ? IsPlainNumber(*text, &parsed) && parsed == value : m_fields[k].equals(value);
    }
    // Takes the text of every waiting field, after which the characters may go.
    void settle() const {
        for (int k = 1; k <= ReportFieldCount; ++k)
            if (m_waiting & fieldBit(k))
                copyWaiting(k);
    }

  private:
    void copyWaiting(int k) const {
        take(m_later[k], m_fields[k]);
        m_waiting &= ~fieldBit(k);
    }
    void take(std::string_view text, Cell& target) const {
        if (m_readAhead)
            target.setTextReadingAhead(text);
        else
            target.setText(text);
    }

    mutable std::array<Cell, ReportFieldCount + 1> m_fields;
    mutable std::array<std::string_view, ReportFieldCount + 1> m_later{};
    mutable uint64_t m_waiting = 0;
    bool m_readAhead = false;
};

// Splits one row into the buffer: a row ending in "%" is first extended by nine tab + "0"
// pairs; every tab ends a field, and text after the last tab of a row not so extended is one
// more field; empty fields become "Unknown", except 2 -> "", 3 -> "None", 5 -> "Uninhabited"
// and above 30 -> the number 0. Fields beyond 37 are ignored. Returns false, leaving the
// buffer alone, for a row without tab.
bool SplitReportRow(std::string_view line, ReportRow& row);

// Number of rows of a report file: the lines after the first.
std::size_t CountReportRows(std::string_view text);

// Whether the report was cut inside its last line, as when the game is still writing it: the
// text does not end with a line end, or its last row (a "%" row counted with its nine added
// fields) has fewer fields than the header names.
bool ReportEndsInsideLine(std::string_view text);

// Splits every row of the report text (the first line skipped as a whole line, every other
// line a row read as a whole line) into `row` and hands it to `merge` before the next one. The
// fields wait in the text until read; all of them are taken before the function returns.
void ReadReportRows(std::string_view text, ReportRow& row,
                    const std::function<void(ReportRow&)>& merge);

} // namespace halvorn
