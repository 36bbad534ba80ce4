/*
 * Builds a drawing for an annotation from its own entries and hangs it under AP as the normal
 * appearance. SupplyMissingAppearance puts the rectangle in order, shrinks it by half the line
 * width and lets Drawing choose the path for the subtype; an empty drawing means that the document
 * gains nothing. The helpers hand each other flat lists of coordinates, x and y in turn, and
 * return operator text that can be joined as it stands. All coordinates stay in page space, since
 * the form's BBox is the annotation's own rectangle.
 */
#include "testbed/editor/pdf/appearance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace editor::pdf {
namespace {

using Numbers = std::vector<double>;

struct Point {
  double x, y;
};

// An item that is not a number counts as 0 instead of being dropped, so later items keep their
// positions. Anything but an array gives an empty list, which callers recognise by its size.
Numbers NumbersIn(Object* object) {
  Numbers numbers;
  if (const Array* array = As<Array>(object)) {
    for (const auto& item : array->items) numbers.push_back(NumberOf(item.get()));
  }
  return numbers;
}

// Operands come before the operator: {1, 0, 0} with "RG" gives "1 0 0 RG" and a line break.
std::string Operation(const Numbers& operands, std::string_view name) {
  std::string text;
  for (const double operand : operands) text += MakeNumber(operand)->text + ' ';
  return text.append(name) + '\n';
}

// Sets the stroking and the filling colour alike; empty when the array is no colour.
std::string SetColor(const Numbers& color) {
  // The number of components selects the colour space: one is grey, three are RGB, four are CMYK.
  // The upper-case operator sets the stroking colour, the lower-case one the filling colour.
  if (color.size() == 1) return Operation(color, "G") + Operation(color, "g");
  if (color.size() == 3) return Operation(color, "RG") + Operation(color, "rg");
  if (color.size() == 4) return Operation(color, "K") + Operation(color, "k");
  return {};
}

// {0, 0, 10, 0, 10, 5} moves to (0, 0), then draws lines to (10, 0) and (10, 5). An odd coordinate
// at the end is ignored.
std::string Path(const Numbers& coordinates) {
  std::string path;
  for (size_t at = 0; at + 1 < coordinates.size(); at += 2) {
    path += Operation({coordinates[at], coordinates[at + 1]}, at == 0 ? "m" : "l");
  }
  return path;
}

// Without a single full point the result is empty, which ends up as "no appearance" in
// SupplyMissingAppearance. "S" strokes the path as it is, "s" closes it first, and "b" closes,
// fills and strokes it.
std::string Stroke(const Numbers& coordinates, std::string_view painting = "S\n") {
  return coordinates.size() < 2 ? "" : Path(coordinates).append(painting);
}

// One marked line of text, by its corners: upper left, upper right, lower left, lower right.
std::string MarkText(std::string_view subtype, std::span<const double> corner) {
  // Maps a position within the quad to the page: `along` runs from left to right, `up` from the
  // lower edge to the upper. Mixing the four corners makes the mark follow slanted text. With a
  // lower edge from (0, 0) to (100, 0) and the upper one at height 10, at(0.5, 0.5) is (50, 5).
  const auto at = [&](double along, double up) {
    const auto mix = [&](size_t axis) {
      return std::lerp(std::lerp(corner[4 + axis], corner[6 + axis], along),
                       std::lerp(corner[axis], corner[2 + axis], along), up);
    };
    return Point{mix(0), mix(1)};
  };
  Numbers points;
  const auto add = [&](Point point) { points.insert(points.end(), {point.x, point.y}); };
  if (subtype == "Highlight") {
    // The points go round the quad; in their stored order the outline would cross itself.
    for (const Point point : {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}) add(point);
    return Path(points) + "f\n";
  }
  if (subtype == "Squiggly") {
    const double length = std::hypot(corner[6] - corner[4], corner[7] - corner[5]);
    // One step for every two units of length: 100 units give 50 steps, with odd ones raised by
    // 0.15 of the height. The lower bound keeps the division by `steps` valid, and the upper one
    // limits the size of the stream.
    const int steps = static_cast<int>(std::clamp(length / 2, 1.0, 1000.0));
    for (int step = 0; step <= steps; ++step) add(at(1.0 * step / steps, step % 2 * 0.15));
  } else {
    for (const double along : {0, 1}) add(at(along, subtype == "StrikeOut" ? 0.5 : 0.05));
  }
  return Stroke(points);
}

// Goes round from the lower left corner and leaves the last side to a painting operator that
// closes the path.
Numbers Corners(const Numbers& box) {
  return {box[0], box[1], box[2], box[1], box[2], box[3], box[0], box[3]};
}

// A note's rectangle may be that of its open window; the icon sits in the upper left corner.
std::string NoteIcon(const Numbers& box) {
  constexpr double kSize = 18;
  // A box from (0, 0) to (200, 100) gives an icon from (0, 82) to (18, 100); a box smaller than
  // the icon limits it on both axes.
  const Numbers icon{box[0], std::max(box[1], box[3] - kSize), std::min(box[2], box[0] + kSize),
                     box[3]};
  // The black set here replaces the stroking colour chosen earlier in the stream, so the
  // annotation's colour shows in the filling alone.
  return "0 G " + Stroke(Corners(icon), "b\n");
}

// A polygon close enough to a curve. Cosine and sine are shifted from -1..1 to 0..1 and used as
// fractions of the box, so corner 0 is the middle of the right side and corner 18 the middle of
// the top.
Numbers Ellipse(const Numbers& box) {
  constexpr int kCorners = 72;
  const double step = 2 * std::numbers::pi / kCorners;
  Numbers points;
  for (int corner = 0; corner < kCorners; ++corner) {
    points.push_back(std::lerp(box[0], box[2], (1 + std::cos(corner * step)) / 2));
    points.push_back(std::lerp(box[1], box[3], (1 + std::sin(corner * step)) / 2));
  }
  return points;
}

// `box` is the annotation's rectangle, less half the width of its line.
std::string Drawing(std::string_view subtype, const Dictionary& annotation, const Numbers& box) {
  constexpr size_t kQuadSize = 8;
  if (subtype == "Text") return NoteIcon(box);
  if (subtype == "Square") return Stroke(Corners(box), "s\n");
  if (subtype == "Circle") return Stroke(Ellipse(box), "s\n");
  if (subtype == "Line") return Stroke(NumbersIn(annotation.Get("L")));
  if (subtype == "PolyLine") return Stroke(NumbersIn(annotation.Get("Vertices")));
  if (subtype == "Polygon") return Stroke(NumbersIn(annotation.Get("Vertices")), "s\n");

  std::string drawing;
  if (const Array* strokes = As<Array>(annotation.Get("InkList")); strokes && subtype == "Ink") {
    for (const auto& stroke : strokes->items) drawing += Stroke(NumbersIn(stroke.get()));
  } else if (subtype == "Highlight" || subtype == "Underline" || subtype == "StrikeOut" ||
             subtype == "Squiggly") {
    const Numbers quads = NumbersIn(annotation.Get("QuadPoints"));
    // An incomplete quad at the end is skipped: 20 numbers give two quads.
    for (size_t at = 0; at + kQuadSize <= quads.size(); at += kQuadSize) {
      drawing += MarkText(subtype, std::span(quads).subspan(at, kQuadSize));
    }
  }
  return drawing;
}

// The fallback serves for a missing dictionary or key; a value that is there but is no number
// gives 0.
double NumberOr(const Dictionary* dictionary, std::string_view key, double fallback) {
  return dictionary && dictionary->Get(key) ? NumberOf(dictionary->Get(key)) : fallback;
}

}  // namespace

void SupplyMissingAppearance(Document& document, Dictionary& annotation) {
  const Numbers rect = NumbersIn(annotation.Get("Rect"));
  if (annotation.Get("AP") || rect.size() != 4) return;
  // These names refer to elements of `rect`, so it has to stay alive and unchanged while they are
  // used.
  const auto [left, right] = std::minmax(rect[0], rect[2]);
  const auto [bottom, top] = std::minmax(rect[1], rect[3]);
  const std::string_view subtype = BytesOf(annotation.Get("Subtype"));
  const double width = NumberOr(As<Dictionary>(annotation.Get("BS")), "W", 1);
  // Half of a line's width lies outside its path. A rectangle from 10 to 110 with a width of 2 is
  // drawn from 11 to 109, which keeps the line inside the BBox.
  const double inset = width / 2;
  const std::string drawing =
      Drawing(subtype, annotation, {left + inset, bottom + inset, right - inset, top - inset});
  // This comes before the form is added, so that an unsupported annotation leaves no unused stream
  // behind.
  if (drawing.empty()) return;

  auto& form = document.Add(std::make_unique<Stream>());
  // Yellow is set first and stays the filling colour when C holds no valid colour. The name
  // "State" must match the ExtGState entry made below.
  form.SetPlain("/State gs 1 1 0 rg " + SetColor(NumbersIn(annotation.Get("C"))) +
                Operation({width}, "w") + drawing);
  Array& box = form.dictionary->Set("BBox", std::make_unique<Array>());
  for (const double edge : {left, bottom, right, top}) box.Add(MakeNumber(edge));
  Dictionary& state =
      form.dictionary->Subdictionary("Resources").Subdictionary("ExtGState").Subdictionary("State");
  // CA governs stroking and ca filling; both take the annotation's single opacity, or 1.
  for (const char* key : {"CA", "ca"}) state.Set(key, MakeNumber(NumberOr(&annotation, "CA", 1)));
  // Multiplying lets the text beneath a highlight show through.
  if (subtype == "Highlight") state.Set("BM", MakeName("Multiply"));
  annotation.Subdictionary("AP").Set("N", document.ReferenceTo(form));
}

}  // namespace editor::pdf
