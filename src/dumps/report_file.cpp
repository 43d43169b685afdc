#include "dumps/report_file.h"

#include "dumps/text_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace halvorn {

namespace {

// How a split hands a field to the buffer: copied at once, or left waiting in the row's text.
enum class Taking { Now, Later };

// Stores the fields of one row, 1 to some last one. Waiting fields are marked together when the
// row is done: one read-modify-write of the marks per field would chain every field to the one
// before.
template <Taking taking> class FieldStore {
  public:
    explicit FieldStore(ReportRow& row) : m_row(row) {}
    void text(int k, std::string_view value) {
        if constexpr (taking == Taking::Now)
            m_row.replace(k).setText(value);
        else
            m_row.setLater(k, value);
    }
    void number(int k, double value) {
        m_row.replace(k).setNumber(Cell::Kind::Int16, value);
        m_numbers |= ReportRow::fieldBit(k);
    }
    // The row's fields ended with field `last`: those that are no number wait.
    void done(int last) {
        if constexpr (taking == Taking::Later)
            m_row.markWaiting((ReportRow::fieldBit(last + 1) - 2) & ~m_numbers);
    }

  private:
    ReportRow& m_row;
    uint64_t m_numbers = 0;
};

// The texts an empty or added field stands for, in one block with room after each, as a waiting
// text may be read Cell::ReadAhead characters from its start.
constexpr char FillChars[32 + Cell::ReadAhead] = "Unknown\0None\0Uninhabited\0"
                                                 "0";
constexpr std::string_view fillText(std::size_t at, std::size_t size) {
    return std::string_view(FillChars + at, size);
}
constexpr std::string_view Unknown = fillText(0, 7);
constexpr std::string_view NoStarbase = fillText(8, 4);
constexpr std::string_view Uninhabited = fillText(13, 11);
constexpr std::string_view AddedZero = fillText(25, 1);
constexpr std::string_view NoOwner = fillText(26, 0);

// What an empty field up to field 30 stands for: "" for the owner, "None" for the starbase,
// "Uninhabited" for the population, "Unknown" elsewhere. Beyond field 30 it is the number 0.
constexpr int LastTextualEmptyField = 30;
constexpr std::array<std::string_view, LastTextualEmptyField + 1> EmptyFieldTexts = [] {
    std::array<std::string_view, LastTextualEmptyField + 1> texts{};
    for (std::string_view& text : texts)
        text = Unknown;
    texts[2] = NoOwner;
    texts[3] = NoStarbase;
    texts[5] = Uninhabited;
    return texts;
}();

template <Taking taking> void storeEmptyField(FieldStore<taking>& store, int k) {
    if (k > LastTextualEmptyField)
        store.number(k, 0);
    else
        store.text(k, EmptyFieldTexts[k]);
}

// One bit for each of the `n` (at most 64) characters that is a tab, the first in bit 0. Eight
// bytes are looked at together, without a branch on what they hold: where fields of a few
// characters each end is too irregular to predict.
uint64_t tabBits(const char* chars, std::size_t n) {
    constexpr uint64_t Tabs = 0x0909090909090909u;
    constexpr uint64_t Low7 = 0x7f7f7f7f7f7f7f7fu;
    // Moves the high bit of byte i to bit 56 + i; no two products overlap or carry.
    constexpr uint64_t GatherHighBits = 0x0002040810204081u;
    uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, chars + i, 8);
        uint64_t x = word ^ Tabs;
        // The high bit of each byte that was a tab, and of no other.
        uint64_t found = ~(((x & Low7) + Low7) | x | Low7);
        bits |= ((found * GatherHighBits) >> 56) << i;
    }
    for (; i < n; ++i)
        bits |= uint64_t{chars[i] == '\t'} << i;
    return bits;
}

// Calls `atTab(position)` for every tab of the text in order while it returns true, finding
// them 64 characters at a time.
template <typename AtTab> void forEachTab(const char* text, std::size_t size, AtTab atTab) {
    for (std::size_t block = 0; block < size; block += 64) {
        for (uint64_t tabs = tabBits(text + block, std::min<std::size_t>(64, size - block));
             tabs != 0; tabs &= tabs - 1)
            if (!atTab(block + static_cast<std::size_t>(std::countr_zero(tabs))))
                return;
    }
}

// Field k of the row from the characters between two tabs.
template <Taking taking>
inline void storeField(FieldStore<taking>& store, int k, std::string_view value) {
    if (value.empty())
        storeEmptyField(store, k);
    else
        store.text(k, value);
}

// The fields after the last tab: with a trailing "%" the nine added tab + "0" pairs (the first
// tab ends the field that holds the "%", the next eight end fields "0"; the ninth "0" has no
// tab after it); otherwise the text after the last tab, as the game ends no row with a tab
// (Resources in an old report). Returns the row's last field.
template <Taking taking>
int storeLastFields(FieldStore<taking>& store, int k, std::string_view rest, bool percent) {
    if (!percent) {
        if (k <= ReportFieldCount && !rest.empty())
            store.text(k++, rest);
        return k - 1;
    }
    if (k <= ReportFieldCount)
        storeField(store, k++, rest);
    for (int n = 0; n < 8 && k <= ReportFieldCount; ++n)
        store.text(k++, AddedZero);
    return k - 1;
}

template <Taking taking> bool splitRow(std::string_view line, ReportRow& row) {
    const char* text = line.data();
    FieldStore<taking> store(row);
    int k = 1;
    std::size_t start = 0;
    forEachTab(text, line.size(), [&](std::size_t p) {
        storeField(store, k++, std::string_view(text + start, p - start));
        start = p + 1;
        return k <= ReportFieldCount;
    });
    if (k == 1)
        return false; // no tab, no field: the buffer is as it was
    store.done(storeLastFields(store, k, line.substr(start), line.back() == '%'));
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

namespace {

std::size_t fieldCount(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

} // namespace

bool ReportEndsInsideLine(std::string_view text) {
    if (text.empty())
        return false;
    if (text.back() != '\n')
        return true;
    LineReader lines(text);
    const std::size_t headerFields = fieldCount(lines.readLine());
    std::string_view last;
    while (!lines.atEnd())
        if (std::string_view line = lines.readLine(); !line.empty())
            last = line;
    if (last.empty())
        return false;
    const std::size_t addedFields = last.back() == '%' ? 9 : 0;
    return fieldCount(last) + addedFields < headerFields;
}

void ReadReportRows(std::string_view text, ReportRow& row,
                    const std::function<void(ReportRow&)>& merge) {
    LineReader lines(text);
    if (!lines.atEnd())
        lines.readLine(); // header
    const char* textEnd = text.data() + text.size();
    row.setReadAhead(true);
    while (!lines.atEnd()) {
        std::string_view line = lines.readLine();
        // Fields near the end of the text cannot be read ahead; nor, from then on, can the
        // fields that wait there.
        if (textEnd - (line.data() + line.size()) < static_cast<std::ptrdiff_t>(Cell::ReadAhead))
            row.setReadAhead(false);
        // A row without any tab holds no field: merging it again would apply the previous
        // row a second time, so it is skipped.
        if (splitRow<Taking::Later>(line, row))
            merge(row);
    }
    // The fields still waiting point into the text, which the caller may free.
    row.settle();
    row.setReadAhead(false);
}

} // namespace halvorn
