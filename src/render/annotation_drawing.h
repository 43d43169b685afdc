#pragma once

#include "annotations/records.h"
#include "render/render_context.h"

#include <optional>
#include <string>

namespace halvorn {

// "Display HVN": without an annotation file shows "No file found for this map", with a file
// that cannot be read (a folder, a named pipe...) shows why, and either way keeps PlotBox;
// otherwise draws every record of the file through the view and refills PlotBox with them,
// normalised. Always ends with DrawColourIndex = 1 (the first colour button). Returns the
// reading it drew from.
AnnotationFileText ReplayAnnotations(RenderContext& ctx);

// Draws one record as the replay does (lines and circles in DrawColours(colour), text white).
void DrawAnnotationRecord(RenderContext& ctx, const AnnotationRecord& record);

// Picture point to record coordinates: Int(X / MapScale) + ViewLeft, Int(Y / MapScale) + ViewTop.
void PictureToRecord(const ViewState& view, PicturePoint at, int32_t& x, int32_t& y);

// Second press of the line tool: draws the line from `start` to `end` (picture units) in the
// selected colour, appends its "L" line to PlotBox and returns the record.
AnnotationRecord FinishLineTool(RenderContext& ctx, PicturePoint start, PicturePoint end);
// Second press of the circle tool: radius rp = the whole number nearest the band's length
// (halves to even), the outline drawn unfilled around `centre`; the record's radius is
// Int(rp / MapScale). Appends the "C" line to PlotBox and returns the record.
AnnotationRecord FinishCircleTool(RenderContext& ctx, PicturePoint centre, PicturePoint end);
// The text tool with the two answers: nothing when the text is empty or Val(size) < 8;
// otherwise prints the text in white at Val(size) points with its top-left corner at `at`,
// appends the "T" line (the size as typed, "." decimal mark) and returns the record.
std::optional<AnnotationRecord> PlaceTextTool(RenderContext& ctx, PicturePoint at,
                                              const std::string& text,
                                              const std::string& sizeAnswer);

} // namespace halvorn
