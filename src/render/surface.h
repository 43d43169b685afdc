#pragma once

#include "model/tables.h"
#include "view/view_state.h"

#include <string>
#include <string_view>

namespace halvorn {

enum class CombineMode { Copy, Merge };
enum class OutlineStyle { Solid, Invisible };
enum class FillStyle { Solid, Transparent, DiagonalCross };

// The persistent drawing state of a picture: every primitive draws with it, and it stays as
// the last block left it until something sets it again.
struct DrawState {
    CombineMode combine = CombineMode::Copy;
    OutlineStyle outline = OutlineStyle::Solid;
    int penWidth = 1; // device pixels, for outlines, lines and dots
    FillStyle fill = FillStyle::Transparent;
    Rgb fillColour{};
    Rgb textColour{};
    double fontSize = 8.25; // points
    friend bool operator==(const DrawState&, const DrawState&) = default;
};

// A picture the map blocks draw on, in the surface's own logical units (the map picture is
// 10020 x 10020 units, origin top-left, y downwards).
class Surface {
  public:
    explicit Surface(double logicalWidth = PictureUnits, double logicalHeight = PictureUnits)
        : m_logicalWidth(logicalWidth), m_logicalHeight(logicalHeight) {}
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    double logicalWidth() const { return m_logicalWidth; }
    double logicalHeight() const { return m_logicalHeight; }
    const DrawState& state() const { return m_state; }

    void setCombineMode(CombineMode mode) { m_state.combine = mode; }
    void setOutline(OutlineStyle style) { m_state.outline = style; }
    // Width in whole device pixels; it does not change with the picture's scale.
    void setPenWidth(int pixels) { m_state.penWidth = pixels; }
    void setFill(FillStyle style) { m_state.fill = style; }
    void setFillColour(Rgb colour) { m_state.fillColour = colour; }
    void setTextColour(Rgb colour) { m_state.textColour = colour; }
    // Font size in points.
    void setFontSize(double points) { m_state.fontSize = points; }

    // Circle of radius r (logical units) around (x, y), outlined in `outline` with the current
    // outline style and pen width, filled with the current fill colour and style.
    void disc(double x, double y, double r, Rgb outline) { drawDisc(x, y, r, outline); }
    // The same, outlined in the current text colour.
    void disc(double x, double y, double r) { drawDisc(x, y, r, m_state.textColour); }
    // A square of the current pen width (device pixels) centred on (x, y).
    void dot(double x, double y, Rgb colour) { drawDot(x, y, colour); }
    // A straight line of the current pen width.
    void line(double x1, double y1, double x2, double y2, Rgb colour) {
        drawLine(x1, y1, x2, y2, colour);
    }
    // Text with its top-left corner at (x, y), in the current text colour and font size.
    void text(double x, double y, std::string_view content) { drawText(x, y, content); }
    // Width of `content` in the current font size, in logical units.
    virtual double textWidth(std::string_view content) const = 0;
    // The whole picture back to black; the drawing state stays.
    virtual void clear() = 0;

  protected:
    virtual void drawDisc(double x, double y, double r, Rgb outline) = 0;
    virtual void drawDot(double x, double y, Rgb colour) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    virtual void drawText(double x, double y, std::string_view content) = 0;

  private:
    double m_logicalWidth;
    double m_logicalHeight;
    DrawState m_state;
};

} // namespace halvorn
