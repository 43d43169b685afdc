/*
 * Keeps a list of drawing calls that tests can inspect, and turns an entry into text for failure
 * messages. The clear and draw overrides all go through add, which appends an entry with a copy of
 * the current drawing state, so later state changes do not alter it. Each override then fills in
 * whatever else its kind needs through the reference add returns.
 */
#include "testing/recording_surface.h"

#include <sstream>

namespace halvorn {

namespace {

const char* kindName(RecordedShape::Kind kind) {
    switch (kind) {
    case RecordedShape::Kind::Disc:
        return "disc";
    case RecordedShape::Kind::Dot:
        return "dot";
    case RecordedShape::Kind::Line:
        return "line";
    case RecordedShape::Kind::Text:
        return "text";
    case RecordedShape::Kind::Clear:
        return "clear";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* fillName(FillStyle fill) {
    switch (fill) {
    case FillStyle::Solid:
        return "solid";
    case FillStyle::Transparent:
        return "transparent";
    case FillStyle::DiagonalCross:
        return "hatch";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << '(' << c.red << ',' << c.green << ',' << c.blue << ')';
}

} // namespace

std::string Describe(const RecordedShape& shape) {
    std::ostringstream out;
    const DrawState& s = shape.state;
    // Numbers print with the stream's default six significant digits, so coordinates that differ
    // only beyond that look the same in the message.
    out << kindName(shape.kind) << " at (" << shape.x << ',' << shape.y << ')';
    if (shape.kind == RecordedShape::Kind::Line)
        out << " to (" << shape.x2 << ',' << shape.y2 << ')';
    if (shape.kind == RecordedShape::Kind::Disc)
        out << " r " << shape.r;
    if (shape.kind == RecordedShape::Kind::Text)
        out << " \"" << shape.text << "\" " << s.fontSize << "pt";
    out << " colour " << shape.colour << " | "
        << (s.combine == CombineMode::Merge ? "merge" : "copy") << ", outline "
        << (s.outline == OutlineStyle::Solid ? "solid" : "invisible") << ", pen " << s.penWidth
        << ", fill " << fillName(s.fill) << ' ' << s.fillColour;
    return out.str();
}

RecordingSurface::RecordingSurface(double logicalWidth, double logicalHeight,
                                   double unitsPerCharPoint)
    : Surface(logicalWidth, logicalHeight), m_unitsPerCharPoint(unitsPerCharPoint) {}

// Returns copies, which stay valid after further drawing or forget().
std::vector<RecordedShape> RecordingSurface::shapesOf(RecordedShape::Kind kind) const {
    std::vector<RecordedShape> found;
    for (const RecordedShape& shape : m_shapes)
        if (shape.kind == kind)
            found.push_back(shape);
    return found;
}

// Counts bytes, so a multi-byte character widens the text more than once. Five bytes at font size
// 12 with 10 units per point measure 600.
double RecordingSurface::textWidth(std::string_view content) const {
    return static_cast<double>(content.size()) * state().fontSize * m_unitsPerCharPoint;
}

// Adds an entry and leaves the earlier ones in place; forget() is what empties the list.
void RecordingSurface::clear() {
    add(RecordedShape::Kind::Clear, 0, 0, Rgb{});
}

void RecordingSurface::drawDisc(double x, double y, double r, Rgb outline) {
    add(RecordedShape::Kind::Disc, x, y, outline).r = r;
}

void RecordingSurface::drawDot(double x, double y, Rgb colour) {
    add(RecordedShape::Kind::Dot, x, y, colour);
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour) {
    RecordedShape& shape = add(RecordedShape::Kind::Line, x1, y1, colour);
    shape.x2 = x2;
    shape.y2 = y2;
}

// The text is copied because the view need not outlive the call, and the colour comes from the
// state current at the call.
void RecordingSurface::drawText(double x, double y, std::string_view content) {
    add(RecordedShape::Kind::Text, x, y, state().textColour).text = std::string(content);
}

// The returned reference holds only until the next add, since growing the vector can move its
// elements. Fields not set here keep their defaults, so a dot has x2, y2 and r at 0.
RecordedShape& RecordingSurface::add(RecordedShape::Kind kind, double x, double y, Rgb colour) {
    RecordedShape& shape = m_shapes.emplace_back();
    shape.kind = kind;
    shape.x = x;
    shape.y = y;
    shape.colour = colour;
    shape.state = state();
    return shape;
}

} // namespace halvorn
