#pragma once

#include "model/tables.h"
#include "view/map_coordinates.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The colours of a lattice of dots, `columns` x `rows` cells: cell (i, j), i the column and j the
// row, is element i * rows + j as in BorderGrid::index. An element of 0 draws no dot, k draws
// palette[k - 1] (an entry past the palette draws none either), so that the grid's 423801 cells
// take two bytes each.
struct DotLattice {
    int columns = 0;
    int rows = 0;
    std::vector<Rgb> palette;
    std::vector<uint16_t> cells;

    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(rows) +
               static_cast<std::size_t>(j);
    }
    // `columns` x `rows` cells, none of them drawn.
    void reset(int columnCount, int rowCount) {
        columns = std::max(columnCount, 0);
        rows = std::max(rowCount, 0);
        cells.assign(index(columns, 0), 0);
    }
    // The colour of cell (i, j); none where it draws no dot.
    std::optional<Rgb> colourAt(int i, int j) const {
        uint16_t entry = cells[index(i, j)];
        if (entry == 0 || entry > palette.size())
            return std::nullopt;
        return palette[entry - 1u];
    }
    // Whether the cells match a lattice of `xCount` x `yCount` points.
    bool fits(std::size_t xCount, std::size_t yCount) const {
        return xCount == static_cast<std::size_t>(columns) &&
               yCount == static_cast<std::size_t>(rows) && cells.size() == index(columns, 0);
    }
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
    // Squares of the current pen width centred on every lattice point (xs[i], ys[j]) whose cell
    // has a colour, drawn column by column (i outer, j inner) in the current combine mode: where
    // dots overlap, the later one shows (merging, all of them are ORed in). Nothing is drawn
    // unless the lattice has xs.size() x ys.size() cells.
    void dotLattice(const std::vector<float>& xs, const std::vector<float>& ys,
                    const DotLattice& lattice) {
        if (lattice.fits(xs.size(), ys.size()))
            drawDotLattice(xs, ys, lattice);
    }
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
    // One dot after the other in the lattice's order; `lattice` fits xs and ys.
    virtual void drawDotLattice(const std::vector<float>& xs, const std::vector<float>& ys,
                                const DotLattice& lattice) {
        for (int i = 0; i < lattice.columns; ++i)
            for (int j = 0; j < lattice.rows; ++j)
                if (std::optional<Rgb> colour = lattice.colourAt(i, j))
                    dot(xs[i], ys[j], *colour);
    }

  private:
    double m_logicalWidth;
    double m_logicalHeight;
    DrawState m_state;
};

} // namespace halvorn
