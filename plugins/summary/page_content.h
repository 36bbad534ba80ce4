// Making summary pages and drawing on them.
#pragma once

#include <string>
#include <string_view>

#include "plugins/summary/color.h"
#include "plugins/summary/editor.h"
#include "plugins/summary/placement.h"

namespace summary {

// Appends a page; null when the editor makes none.
PdfDictionary NewPageWithBoxes(PdfDocument document, const Rect& media_box, const Rect& crop_box);
void SetPageMediaBox(PdfDocument document, int page_index, const Rect& box);
void SetPageCropBox(PdfDocument document, int page_index, const Rect& box);

// Adds `content`, unless it is empty, as the page's last content stream.
void AppendPageContent(PdfDocument document, PdfDictionary page, std::string_view content);

// The operators that stroke a line; they change the graphics state.
std::string LineOperators(Point from, Point to, int width, Color color);

// Makes kLineOpacityState, with that stroking opacity, the page's only graphics state.
inline constexpr char kLineOpacityState[] = "R0";
void SetLineOpacity(PdfDictionary page, int percent);

// Has the editor add a black line as a path object.
void AddLinePathObject(PdfPage page, Point from, Point to, float width);

}  // namespace summary
