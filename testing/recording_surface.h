#pragma once

#include "render/surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// One primitive as a recording surface saw it, with the drawing state it was drawn in.
struct RecordedShape {
    enum class Kind { Disc, Dot, Line, Text, Clear };
    Kind kind = Kind::Disc;
    double x = 0; // disc centre, dot, line start, text top-left
    double y = 0;
    double x2 = 0; // line end
    double y2 = 0;
    double r = 0; // disc radius
    Rgb colour{}; // disc outline, dot or line colour, text colour
    std::string text;
    DrawState state;
};

// Readable one-line form of a shape, for test failure messages.
std::string Describe(const RecordedShape& shape);

// A surface that draws nothing and keeps the sequence of primitives instead.
class RecordingSurface : public Surface {
  public:
    // Text is measured as characters x font size (points) x `unitsPerCharPoint`.
    explicit RecordingSurface(double logicalWidth = PictureUnits,
                              double logicalHeight = PictureUnits, double unitsPerCharPoint = 10);

    const std::vector<RecordedShape>& shapes() const { return m_shapes; }
    // The recorded shapes of one kind, in drawing order.
    std::vector<RecordedShape> shapesOf(RecordedShape::Kind kind) const;
    void forget() { m_shapes.clear(); }

    double textWidth(std::string_view content) const override;
    void clear() override;

  protected:
    void drawDisc(double x, double y, double r, Rgb outline) override;
    void drawDot(double x, double y, Rgb colour) override;
    void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void drawText(double x, double y, std::string_view content) override;

  private:
    RecordedShape& add(RecordedShape::Kind kind, double x, double y, Rgb colour);

    double m_unitsPerCharPoint;
    std::vector<RecordedShape> m_shapes;
};

} // namespace halvorn
