#include "annotations/records.h"

#include "annotations/list_input.h"
#include "model/cell.h"

#include <array>
#include <charconv>
#include <span>

namespace halvorn {

namespace {

// Reads `out.size()` numeric fields. A field that is missing (the text ends) or is not a plain
// number stops the reading: the reader is put back to the start of that field and false is
// returned, so the caller can take the offending field as the next kind.
bool readNumbers(ListInputReader& reader, std::span<double> out) {
    for (double& value : out) {
        ListInputReader fieldStart = reader;
        if (reader.atEnd() || !IsPlainNumber(reader.numericFieldText(), &value)) {
            reader = fieldStart;
            return false;
        }
    }
    return true;
}

// The fields of one record after its kind; false when the record cannot be read.
bool readRecordFields(ListInputReader& reader, AnnotationRecord& record) {
    std::array<double, 5> v{};
    switch (record.kind) {
    case AnnotationRecord::Kind::Line:
        if (!readNumbers(reader, v))
            return false;
        record.x1 = CLng(v[0]), record.y1 = CLng(v[1]);
        record.x2 = CLng(v[2]), record.y2 = CLng(v[3]);
        record.colour = CInt(v[4]);
        return true;
    case AnnotationRecord::Kind::Circle:
        if (!readNumbers(reader, std::span(v).first(4)))
            return false;
        record.x1 = CLng(v[0]), record.y1 = CLng(v[1]), record.radius = CLng(v[2]);
        record.colour = CInt(v[3]);
        return true;
    case AnnotationRecord::Kind::Text:
        if (!readNumbers(reader, std::span(v).first(2)) || reader.atEnd())
            return false;
        record.x1 = CLng(v[0]), record.y1 = CLng(v[1]);
        record.text = std::string(reader.textField());
        if (!readNumbers(reader, std::span(v).subspan(2, 1)))
            return false;
        record.size = CInt(v[2]);
        return true;
    }
    return false;
}

bool kindOf(std::string_view field, AnnotationRecord::Kind& kind) {
    if (field == "L")
        kind = AnnotationRecord::Kind::Line;
    else if (field == "C")
        kind = AnnotationRecord::Kind::Circle;
    else if (field == "T")
        kind = AnnotationRecord::Kind::Text;
    else
        return false;
    return true;
}

void appendInt(std::string& out, int32_t v) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.append(buf, end);
}

// The text as one field that reads back unchanged: quotes and line breaks cannot be held
// and become blanks; a comma or leading blanks make it a quoted field.
void appendTextField(std::string& out, std::string_view text) {
    bool quote = text.find(',') != std::string_view::npos ||
                 (!text.empty() && (text.front() == ' ' || text.front() == '\t'));
    if (quote)
        out += '"';
    for (char c : text)
        out += (c == '"' || c == '\r' || c == '\n') ? ' ' : c;
    if (quote)
        out += '"';
}

// Appends the record's line, ended by CR LF.
void appendRecord(std::string& out, const AnnotationRecord& record) {
    switch (record.kind) {
    case AnnotationRecord::Kind::Line:
        out += "L,";
        for (int32_t v : {record.x1, record.y1, record.x2, record.y2})
            appendInt(out, v), out += ',';
        appendInt(out, record.colour);
        break;
    case AnnotationRecord::Kind::Circle:
        out += "C,";
        for (int32_t v : {record.x1, record.y1, record.radius})
            appendInt(out, v), out += ',';
        appendInt(out, record.colour);
        break;
    case AnnotationRecord::Kind::Text:
        out += "T,";
        appendInt(out, record.x1), out += ',';
        appendInt(out, record.y1), out += ',';
        appendTextField(out, record.text);
        out += ',';
        if (record.size == CLng(record.size))
            appendInt(out, CLng(record.size)); // the usual whole size, without printf
        else
            out += CStr(record.size);
        break;
    }
    out += "\r\n";
}

} // namespace

// A record that cannot be read (the text ends inside it, or one of its numbers is not a
// plain number such as "12", "-3" or "+4.5") is dropped; reading goes on by taking the field
// that failed as the next kind. A record cut short by a line break therefore costs only
// itself: the next line's kind is found again.
std::vector<AnnotationRecord> ReadAnnotationRecords(std::string_view fileText) {
    std::vector<AnnotationRecord> records;
    ListInputReader reader(fileText);
    while (!reader.atEnd()) {
        AnnotationRecord record;
        if (kindOf(reader.textField(), record.kind) && readRecordFields(reader, record))
            records.push_back(std::move(record));
    }
    return records;
}

std::string FormatAnnotationRecord(const AnnotationRecord& record) {
    std::string line;
    appendRecord(line, record);
    return line;
}

std::string FormatAnnotationRecords(const std::vector<AnnotationRecord>& records) {
    std::string buffer;
    buffer.reserve(records.size() * 24);
    for (const AnnotationRecord& record : records)
        appendRecord(buffer, record);
    return buffer;
}

std::string NormaliseAnnotations(std::string_view fileText) {
    return FormatAnnotationRecords(ReadAnnotationRecords(fileText));
}

} // namespace halvorn
