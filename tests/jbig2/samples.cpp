/*
 * Builds the documents that the JBIG2 tests decode, as a map from a name to a Document that
 * carries both the coded segments and the picture they should give. Each function whose name
 * begins with Add contributes one family, numbered by its loop variables, and draws on the shared
 * scene, glyphs and text layouts. Tests look samples up by name, so a change to a loop or to a
 * name can leave them without their sample. Jbig2Samples runs the functions once and keeps the
 * result.
 */
#include "tests/jbig2/samples.h"

#include <algorithm>

namespace test {
namespace {

using namespace jbig2_encoder;
using Samples = std::map<std::string, Document>;

constexpr int kPageWidth = 150;
constexpr int kPageHeight = 70;

// For example, "generic" with {0, 0, true} becomes "generic-0-0-1".
std::string Name(std::string name, std::initializer_list<int> variant) {
  for (const int number : variant) name += "-" + std::to_string(number);
  return name;
}

// The name has to be new, as a used one would start a second page in the existing document. The
// reference stays valid while other samples are added, since a map does not move its elements.
Document& NewPage(Samples& samples, const std::string& name, bool black = false) {
  return samples[name].BeginPage(kPageWidth, kPageHeight, black);
}

Picture Scene(uint32_t seed = 1) { return Picture::Shapes(kPageWidth, kPageHeight, seed); }

void AddGenericRegions(Samples& samples) {
  // Nominal; in the word being decoded and just outside it; as far away as can be.
  const std::vector<Point> placements[] = {
      {}, {{-5, 0}, {-32, 0}, {-33, 0}, {31, -1}}, {{127, -9}, {-128, 0}, {-128, -3}, {0, -128}}};
  for (int number = 0; number < 4; ++number) {
    for (int placement = 0; placement < 3; ++placement) {
      for (const bool typical : {false, true}) {
        NewPage(samples, Name("generic", {number, placement, typical}))
            .Draw(GenericRegion(Scene(), {false, number, typical, placements[placement]}));
      }
    }
  }
  NewPage(samples, "generic-mmr").Draw(GenericRegion(Scene(), {.mmr = true}));
  for (const bool mmr : {false, true}) {
    Document& widths = NewPage(samples, Name("generic-widths", {mmr}));
    for (const int width : {1, 7, 31, 32, 33, 64, 65, 128}) {
      // The remainder by 9 varies the bit at which a region starts: 33 goes to column 6 and row
      // 11, 128 to column 2 and row 42. Regions overlap, and with kXor a later one does not hide
      // an earlier one.
      widths.Draw(GenericRegion(Picture::Shapes(width, 24, width), {mmr}), {width % 9, width / 3},
                  kXor);
    }
  }
}

// The header claims too many rows. In the last the adaptive pixel looks like the terminator.
void AddUnknownLengths(Samples& samples) {
  // As bytes, -1 and -84 are 0xFF and 0xAC, the pair that ends arithmetic data. They stand in the
  // region's header, so a search for the end has to begin after it.
  const GenericCoding codings[] = {{}, {.mmr = true}, {.adaptive = {{-1, -84}}}};
  for (int i = 0; i < std::ssize(codings); ++i) {
    Document& page = NewPage(samples, Name("unknown-length", {i}), true);
    page.Draw(GenericRegion(Scene().Cut(0, 0, 99, 40), codings[i]), {5, 5}, kAnd);
    // Valid only until the next Draw, which adds a segment and may move the others.
    Segment& region = page.segments.back();
    region.type = Region::kGeneric + 2;
    region.length = kUnknown;
    // The low byte of the height, which is stored with its high byte first. The region now claims
    // 60 rows, while the count put after the data says 40.
    region.data[7] = 60;
    region.data =
        BitWriter().Append(region.data).Put(0, codings[i].mmr ? 16 : 0).Put(40, 32).bytes();
    // Can be found only if the end of the region before it was found correctly.
    page.Draw(GenericRegion(Picture::Noise(20, 20, 2)), {120, 40}, kXor);
  }
}

void AddPages(Samples& samples) {
  for (const Operator op : {kOr, kAnd, kXor, kXnor, kReplace}) {
    Document& page = NewPage(samples, Name("operator", {op}), op % 2);
    page.Draw(GenericRegion(Scene()), {}, op);
    page.Draw(GenericRegion(Picture::Noise(100, 30, 3)), {13, 9}, op);
    // Reaches past the right and bottom edges: 101 + 90 is more than 150, and 55 + 30 more than
    // 70.
    page.Draw(GenericRegion(Picture::Noise(90, 30, 4), {.mmr = true}), {101, 55}, op);
  }
  for (const bool black : {false, true}) {
    // The third stripe has no region, and the last is short.
    Document& page =
        samples[Name("stripes", {black})].BeginPage(kPageWidth, kPageHeight, black, 16);
    // Stripes begin at 0, 16, 32, 48 and 64, and the last has 70 - 64 = 6 rows. EndStripe takes
    // the number of a stripe's last row, so here 15, 31, 47, 63 and 69.
    for (int top = 0; top < kPageHeight; top += 16) {
      const int rows = std::min(16, kPageHeight - top);
      if (top != 32) page.Draw(GenericRegion(Scene().Cut(0, top, 140, rows)), {3, top}, kXor);
      page.EndStripe(top + rows - 1);
    }
  }
  Document& short_page = samples["stripes-short"].BeginPage(kPageWidth, 20, false, 100);
  // The scene has 70 rows, of which the page of 20 keeps the first ones, although its stripes
  // might have up to 100.
  short_page.Draw(GenericRegion(Scene()));
  short_page.EndStripe(19);
}

void AddRefinements(Samples& samples) {
  const RefinementCoding codings[] = {
      {0}, {0, true}, {1}, {1, true}, {0, false, {-7, 0}, {40, 3}}, {0, true, {20, -2}, {-2, 0}}};
  for (int i = 0; i < std::ssize(codings); ++i) {
    const Picture coarse = Scene().Cut(0, 0, 131, 60);
    Picture fine = coarse;
    // Changes one block and leaves the rest equal to the reference, so that typical prediction
    // meets both rows it can predict and rows it cannot.
    fine.Draw(Picture::Noise(50, 9, 5), 70, 30);
    const Picture finest = fine.Speckled(6);
    Document& chain = NewPage(samples, Name("refinement", {i}));
    uint32_t previous = chain.AddIntermediate(GenericRegion(coarse), {9, 4});
    // Each step refers to the number of the one before. The intermediate regions do not reach the
    // page, so just the last refinement shows.
    previous =
        chain.AddIntermediate(RefinementRegion(fine, coarse, codings[i]), {9, 4}, {previous});
    chain.Draw(RefinementRegion(finest, fine, codings[i]), {9, 4}, kOr, {previous});
  }
  for (const Operator op : {kReplace, kXor}) {
    Document& page = NewPage(samples, Name("refinement-of-page", {op}));
    page.Draw(GenericRegion(Scene()));
    // Taken before the refinement is drawn. The region refers to no segment, so its reference is
    // what the page holds at that place.
    const Picture part = page.picture.Cut(43, 11, 100, 50);
    page.Draw(RefinementRegion(part.Speckled(7), part), {43, 11}, op);
  }
}

std::vector<Picture> Glyphs() {
  std::vector<Picture> glyphs;
  for (const Point size : {Point{3, 2}, {5, 7}, {9, 7}, {9, 7}, {33, 9}, {70, 9}, {1, 12}}) {
    // The seed is the glyph's index, so the two glyphs of 9 by 7 differ.
    glyphs.push_back(Picture::Noise(size.x, size.y, static_cast<uint32_t>(glyphs.size())));
  }
  return glyphs;
}

Dictionary DictionaryOf(const std::vector<Picture>& glyphs, Dictionary settings = {}) {
  for (const Picture& glyph : glyphs) settings.symbols.push_back({glyph});
  return settings;
}

// Uses every symbol, with overlaps and overhangs, in the order of the strips.
Text Scatter(const std::vector<Picture>& symbols, Text text = {}, int left = 0) {
  text.width = kPageWidth;
  text.height = kPageHeight;
  // At least 30 instances, and more if there are more symbols. Number 5, for example, goes to
  // column 185 % 150 = 35, plus left, and row 55 - 3 = 52.
  for (int i = 0; i < std::max<int>(30, symbols.size()); ++i) {
    text.instances.push_back({i % static_cast<int>(symbols.size()),
                              {i * 37 % kPageWidth + left, i * 11 % kPageHeight - 3}});
  }
  // Strips are measured at the reference corner. If that is on the bottom, or on the right for
  // transposed text, the symbol's own size counts as well: 7 rows high at row 10 sorts as 17.
  const bool far =
      text.corner == kBottomRight || text.corner == (text.transposed ? kTopRight : kBottomLeft);
  // The sort is stable, so instances at the same place along the strips keep the order in which
  // they were made.
  std::ranges::stable_sort(text.instances, {}, [&](const Instance& instance) {
    const Picture& symbol = symbols[instance.id];
    return text.transposed ? instance.at.x + far * symbol.width
                           : instance.at.y + far * symbol.height;
  });
  return text;
}

// Instances name symbols by index, so `symbols` has to list them in the order in which the
// dictionaries export them.
void DrawText(Document& page, const Text& text, const std::vector<Picture>& symbols,
              const Numbers& dictionaries) {
  page.Draw(TextRegion(text, symbols), {}, kOr, page.WithTables(dictionaries, text.tables));
}

void AddPlainText(Samples& samples, bool huffman) {
  const std::vector<Picture> glyphs = Glyphs();
  for (int i = 0; i < 8; ++i) {
    // Half of the dictionaries are global.
    Document& page = samples[Name("text", {huffman, i})];
    // A dictionary added before the page begins belongs to no page and is global. That is the case
    // for odd i.
    if (i % 2 == 0) page.BeginPage(kPageWidth, kPageHeight);
    Dictionary settings{.huffman = huffman, .uncompressed = i % 3 == 0};
    // Runs through the four templates twice. For i from 4 on the vector has one element, which
    // moves an adaptive pixel, and before that it is empty.
    if (!huffman) settings.generic = {false, i % 4, false, std::vector<Point>(i / 4, {-6, -1})};
    const uint32_t dictionary = page.AddDictionary(DictionaryOf(glyphs, settings));
    if (i % 2 != 0) page.BeginPage(kPageWidth, kPageHeight);
    // The i / 4 in the strip size shifts it in the second half, so that a corner meets another
    // size there: corner 0 has 0 at i = 0 and 1 at i = 4. The s offset goes from -16 to 15, the
    // ends of its five signed bits.
    const Text text{.huffman = huffman,
                    .log_strip_size = (i + i / 4) % 4,
                    .corner = static_cast<Corner>(i % 4),
                    .transposed = i >= 4,
                    .op = static_cast<Operator>(i / 2),
                    .black = i / 2 % 2 == 1,
                    .s_offset = i * 31 / 7 - 16};
    DrawText(page, Scatter(glyphs, text, -4), glyphs, {dictionary});
  }

  // With a single symbol an arithmetic id takes no bits at all.
  const std::vector<Picture> one = {glyphs[2]};
  Document& single = NewPage(samples, Name("text-one-symbol", {huffman}));
  DrawText(single, Scatter(one, {.huffman = huffman}), one,
           {single.AddDictionary(DictionaryOf(one, {.huffman = huffman}))});

  Document& empty = NewPage(samples, Name("text-no-symbols", {huffman}));
  // With no instances to draw, the region consists of its black default pixels.
  empty.Draw(TextRegion({.width = 9, .height = 9, .huffman = huffman, .black = true}, {}), {}, kOr,
             {empty.AddDictionary({.huffman = huffman})});

  // A blank of height 0 still takes up its width.
  const std::vector<Picture> blanks = {Picture(9, 0), Picture(0, 7), glyphs[1]};
  Document& spaced = NewPage(samples, Name("text-blank-symbols", {huffman}));
  Dictionary settings{.huffman = huffman, .uncompressed = true};
  // The first blank has height 0. Standard table 4 starts at a difference of 1 and cannot express
  // that, while table 5 can.
  if (huffman) settings.tables = {{kHeight, 5}};
  DrawText(spaced, Scatter(blanks, {.huffman = huffman, .log_strip_size = 3}), blanks,
           {spaced.AddDictionary(DictionaryOf(blanks, settings))});
}

// Symbols far apart and in no order, to reach every line of the tables, also the open-ended ones.
void AddHuffmanTables(Samples& samples) {
  std::vector<Picture> glyphs;
  // The heights grow by 1, 2, 3, 8, 16 and 80, which hits each line of standard table 4 once.
  for (const int height : {1, 3, 6, 14, 30, 110}) {
    // The widths change by 2, 1, 2, 4, 21, 280, -306, 0 and -3. Between them these reach all the
    // number lines of standard table 3, including both open ends.
    for (const int width : {2, 3, 5, 9, 30, 310, 4, 4, 1}) {
      glyphs.push_back(Picture::Noise(width, height, width + height));
    }
  }
  const TableChoices dictionary_choices[] = {
      {{kHeight, 4}, {kWidth, kUserTable}},
      {{kHeight, 5}, {kWidth, kUserTable}},
      {{kHeight, kUserTable}, {kWidth, 3}, {kBitmapSize, kUserTable}},
      {{kHeight, kUserTable}, {kWidth, kUserTable}}};
  for (int i = 0; i < 4; ++i) {
    Document& page = samples[Name("tables", {i})].BeginPage(300, 1700);
    const uint32_t dictionary = page.AddDictionary(
        DictionaryOf(glyphs, {.huffman = true, .tables = dictionary_choices[i]}));
    Text text{.width = 300, .height = 1700, .huffman = true, .op = kXor};
    text.tables = {{kFirstS, 6 + i % 2}, {kNextS, 8 + i}, {kStripT, 11 + i}};
    // Replaces the choices above, which for i = 3 would name tables 11 and 14, not meant for these
    // fields. The first three documents go through tables 6 and 7, 8 to 10, and 11 to 13.
    if (i == 3) text.tables = {{kFirstS, kUserTable}, {kNextS, kUserTable}, {kStripT, kUserTable}};
    // Steps grow by 1 up to 30 and then by a third: 30, 40, 53, 70 and so on.
    for (int step = 1, y = 0; step < 6000; step += step < 30 ? 1 : step / 3) {
      // Symbol 0 is two pixels wide, so the gaps include +step, -step and 0.
      y += step < 300 ? step : 2;
      for (const int x : {0, step + 1, 2, 150 + step, 151, 152, 100}) {
        // At column 100 the symbol varies, from 8 up to 8 * 5 + 8 = 48 in steps of 5, which stays
        // within the 54 glyphs.
        text.instances.push_back({x == 100 ? step % 9 * 5 + 8 : 0, {x, y}});
      }
      for (int id = 1; id < 8 && step == 1; ++id) text.instances.push_back({id, {id * 30, y}});
      ++y;
      // Starts a strip at -step, between strips that start at 0, so the first positions change by
      // -step and then by +step.
      for (const int x : {-step, 50}) text.instances.push_back({0, {x, y}});
    }
    DrawText(page, text, glyphs, {dictionary});
  }
}

// Makes an instance whose picture is a changed copy of the symbol, with the symbol lying at
// `offset` inside it. For a glyph of 9 by 7, a growth of {-1, 2} and an offset of {1, -2} cut 8 by
// 9 pixels from column -1 and row 2.
Instance Refined(int id, Point at, const Picture& symbol, Point growth, Point offset) {
  const Picture picture =
      symbol.Cut(-offset.x, -offset.y, symbol.width + growth.x, symbol.height + growth.y);
  return {id, at, picture.Speckled(id), offset};
}

void AddRefinedText(Samples& samples, bool huffman) {
  const std::vector<Picture> glyphs = Glyphs();
  const RefinementCoding codings[] = {{0}, {1}, {0, false, {-2, 0}, {1, 2}}};
  for (int i = 0; i < 3; ++i) {
    Document& page = NewPage(samples, Name("text-refined", {huffman, i}));
    Text text{.width = kPageWidth,
              .height = kPageHeight,
              .huffman = huffman,
              .refinement = codings[i],
              .corner = i == 1 ? kBottomRight : kTopLeft};
    // Mixes plain and refined instances. The sizes and offsets change by at most 2, as standard
    // table 14 goes only from -2 to 2.
    text.instances = {{0, {1, 1}},
                      Refined(2, {9, 1}, glyphs[2], {-1, 2}, {1, -2}),
                      Refined(5, {20, 14}, glyphs[5], {0, 0}, {0, 0}),
                      Refined(4, {2, 30}, glyphs[4], {2, -1}, {-1, 1}),
                      {3, {60, 40}}};
    // These changes, such as -27 and 13, are too large for table 14, so the four fields move to
    // table 15 or to a table of the document's own. The offset of -30 leaves nothing of the 9-row
    // glyph under the new picture.
    if (i > 0) {
      text.instances.push_back(Refined(5, {70, 50}, glyphs[5], {-27, 5}, {0, 13}));
      text.instances.push_back(Refined(5, {3, 60}, glyphs[5], {0, 0}, {0, -30}));
      for (const Field field : {kRefinedWidth, kRefinedHeight, kRefinedX, kRefinedY}) {
        if (huffman) text.tables[field] = i == 1 ? 15 : kUserTable;
      }
    }
    if (huffman && i == 2) text.tables[kRefinementSize] = kUserTable;
    DrawText(page, text, glyphs, {page.AddDictionary(DictionaryOf(glyphs))});

    // The new symbols take the count past a power of two, and build on each other.
    Document& built = NewPage(samples, Name("aggregate", {huffman, i}));
    Dictionary dictionary{.input = glyphs, .huffman = huffman, .refinement = codings[i]};
    if (huffman && i == 2) dictionary.tables = {{kWidth, 3}, {kInstanceCount, kUserTable}};
    // Mirrors the decoder's list of symbols, the input first and then the new ones, so the ids
    // below are indices into it.
    std::vector<Picture> known = glyphs;
    const auto add = [&](const Symbol& symbol) {
      dictionary.symbols.push_back(symbol);
      known.push_back(symbol.picture);
    };
    // The new symbols are 7 to 10. Two are composed of several instances, and two refine a single
    // earlier symbol. Their heights, 10, 10, 14 and 14, do not decrease, which keeps them in
    // height classes.
    add(Aggregate(20, 10, {{1, {0, 0}}, Refined(2, {8, 1}, glyphs[2], {1, -1}, {0, 1})}, known));
    add({known[7].Cut(-2, 1, 24, 10).Speckled(8), {{.id = 7, .offset = {2, -1}}}});
    add(Aggregate(40, 14, {{8, {1, 0}}, {0, {30, 0}}, {7, {15, 4}}}, known));
    add({known[4].Cut(0, 0, 41, 14).Speckled(9), {{.id = 4}}});
    // The runs alternate between left out and exported, starting with left out: symbol 0 is
    // dropped, 1 and 2 go out, 3 to 6 are dropped, 7 to 10 go out. That adds up to the 11 symbols.
    dictionary.export_runs = {1, 2, 4, 4};
    // Does the same to the list. The later range goes first, as removing symbol 0 would shift its
    // indices.
    known.erase(known.begin() + 3, known.begin() + 7);
    known.erase(known.begin());
    DrawText(built, Scatter(known), known,
             {built.AddDictionary(dictionary, {built.AddDictionary(DictionaryOf(glyphs))})});
  }
}

void AddReferences(Samples& samples) {
  // As many as are allowed, with segment numbers of each width and a wide page number.
  for (const int first_number : {192, 193, 65472, 65473}) {
    Document& page = samples[Name("references", {first_number})];
    page.page = 300;
    // The text region comes after 64 dictionaries, so its number is 256, 257, 65536 or 65537. Up
    // to 256 a reference takes one byte, up to 65536 two, and beyond that four.
    page.BeginPage(kPageWidth, kPageHeight).next_number = first_number;
    std::vector<Picture> glyphs;
    Numbers dictionaries;
    for (int i = 0; i < 64; ++i) {
      glyphs.push_back(Picture::Noise(4, 5, i));
      dictionaries.push_back(
          page.AddDictionary(DictionaryOf({glyphs.back()}, {.generic = {false, 2}})));
    }
    DrawText(page, Scatter(glyphs), glyphs, dictionaries);
  }
}

void AddRetainedContexts(Samples& samples) {
  Document& page = NewPage(samples, "retained-contexts");
  // Carries the encoder's adapted contexts from one dictionary to the next, so the order of the
  // calls below is part of the data.
  BitmapContexts contexts;
  std::vector<Picture> known = Glyphs();
  uint32_t last = page.AddDictionary(DictionaryOf(known, {.shared_contexts = &contexts}));
  // A segment of another kind between the dictionaries, which must not disturb the contexts that
  // are kept.
  page.Add(kExtension, {0x20, 0, 0, 0, 0});
  const Picture more = Picture::Noise(40, 20, 1);
  last = page.AddDictionary(
      DictionaryOf({more}, {.input = known, .shared_contexts = &contexts, .reuses_contexts = true}),
      {last});
  known.push_back(more);
  // Copies the document as it stands and draws the text on the copy, while `page` goes on without
  // it.
  DrawText(samples["retained-contexts-generic"] = page, Scatter(known), known, {last});
  // The first round starts with fresh contexts for refinement and leaves them behind, and the
  // second takes them up.
  for (const bool reuse : {false, true}) {
    const Symbol refined{known.back().Speckled(reuse),
                         {{.id = static_cast<int>(known.size()) - 1}}};
    // Each dictionary passes its input on with its own symbol added, so referring to the last one
    // is enough.
    last = page.AddDictionary({.input = known,
                               .symbols = {refined},
                               .shared_contexts = &contexts,
                               .reuses_contexts = reuse},
                              {last});
    known.push_back(refined.picture);
  }
  const Region text = TextRegion(Scatter(known), known);
  page.Draw(RefinementRegion(text.picture.Speckled(3), text.picture), {}, kOr,
            {page.AddIntermediate(text, {}, {last})});
}

void AddHalftone(Samples& samples, const std::string& name, Halftone halftone, Point pattern_size,
                 int pattern_count) {
  halftone.width = kPageWidth - 7;
  halftone.height = kPageHeight - 5;
  for (int i = 0; i < pattern_count; ++i) {
    halftone.patterns.push_back(Picture::Noise(pattern_size.x, pattern_size.y, i));
  }
  halftone.greys.assign(19, std::vector<int>(37));
  // Spreads the patterns unevenly over 19 rows of 37 cells. With 16 patterns cell 10 gets 100 / 5
  // % 16 = 4.
  for (int i = 0; i < 19 * 37; ++i) halftone.greys[i / 37][i % 37] = i * i / 5 % pattern_count;
  Document& page = NewPage(samples, name);
  page.Draw(HalftoneRegion(halftone), {4, 2}, kOr,
            {page.Add(kPatternDictionary, PatternDictionary(halftone))});
}

void AddHalftones(Samples& samples) {
  // Four templates, then MMR.
  for (int i = 0; i < 5; ++i) {
    // Positions count in 1/256 pixel, so the grid starts a little more than one pixel left of the
    // region. The step is the pattern's width of 5. Heights run from 3 to 7, so rows of patterns
    // leave gaps, fit exactly or overlap.
    Halftone halftone{.origin = {-300, -256},
                      .step = {5 * 256, 0},
                      .mmr = i == 4,
                      .template_number = i % 4,
                      .op = i % 2 == 0 ? kXor : kOr};
    AddHalftone(samples, Name("halftone-tiled", {i}), halftone, {5, 3 + i}, 3 + 9 * i);
    halftone.origin = {-20 * 256, 30 * 256};
    // About 4.3 pixels one way and 1.8 the other, which tilts the grid and puts many cells outside
    // the region.
    halftone.step = {1100, 450};
    // Skipping cells outside the region exists for arithmetic coding only, so MMR goes without.
    halftone.skip = !halftone.mmr;
    AddHalftone(samples, Name("halftone-slanted", {i}), halftone, {6, 6}, 16);
  }
  for (const Operator op : {kAnd, kXnor, kReplace}) {
    AddHalftone(samples, Name("halftone-operator", {op}),
                {.step = {8 * 256, 0}, .op = op, .black = true}, {8, 5}, 4);
  }
  // A single pattern needs no bits for its grey values.
  AddHalftone(samples, "halftone-one-pattern", {.step = {1024, 0}}, {4, 4}, 1);
  // 1000 patterns take ten bit planes, as 512 is too few and 1024 enough.
  AddHalftone(samples, "halftone-deep", {.step = {512, 0}}, {2, 2}, 1000);
  AddHalftone(samples, "halftone-deep-mmr", {.step = {512, 0}, .mmr = true}, {2, 2}, 1000);
  // Patterns of one word, a word and a pixel, and more than the region's whole width of 143.
  for (const int width : {32, 33, 200}) {
    AddHalftone(samples, Name("halftone-wide", {width}), {.step = {width * 256, 0}}, {width, 30},
                4);
  }
}

}  // namespace

const Samples& Jbig2Samples() {
  // Built at the first call and kept until the program ends, so tests may hold references to the
  // documents.
  static const Samples kSamples = [] {
    Samples samples;
    AddGenericRegions(samples);
    AddUnknownLengths(samples);
    AddPages(samples);
    AddRefinements(samples);
    for (const bool huffman : {false, true}) {
      AddPlainText(samples, huffman);
      AddRefinedText(samples, huffman);
    }
    AddHuffmanTables(samples);
    AddReferences(samples);
    AddRetainedContexts(samples);
    AddHalftones(samples);
    return samples;
  }();
  return kSamples;
}

}  // namespace test
