#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// One annotation record: a line ("L"), a circle ("C") or a text ("T") in map coordinates.
struct AnnotationRecord {
    enum class Kind { Line, Circle, Text };
    Kind kind = Kind::Line;
    int32_t x1 = 0; // line start, circle centre, text top-left
    int32_t y1 = 0;
    int32_t x2 = 0; // line end
    int32_t y2 = 0;
    int32_t radius = 0; // circle radius in light-years
    int16_t colour = 1; // DrawColours index 1..7 (lines and circles)
    std::string text;   // text records
    double size = 8;    // text records: font size in points
    friend bool operator==(const AnnotationRecord&, const AnnotationRecord&) = default;
};

// Reads the records of an annotation file's text: fields separated by commas and line
// ends; unrecognised kinds are skipped one field at a time.
std::vector<AnnotationRecord> ReadAnnotationRecords(std::string_view fileText);
// The record line as the buffer and the file hold it, ended by CR LF.
std::string FormatAnnotationRecord(const AnnotationRecord& record);
// The records' lines one after another: the buffer that holds them.
std::string FormatAnnotationRecords(const std::vector<AnnotationRecord>& records);
// The buffer an annotation file's text loads into: its readable records, rebuilt.
std::string NormaliseAnnotations(std::string_view fileText);

} // namespace halvorn
