/*
 * Writes JBIG2 text regions and symbol dictionaries, in Huffman or arithmetic coding. Both build a
 * Writer, put the header straight into its bits, and then send numbers, symbol ids and refinements
 * through its methods, which hide the choice of coding. PutInstances serves text regions as well
 * as dictionary symbols made of several parts. Symbol ids count through the list of known
 * pictures, which in a dictionary starts with the input symbols and grows with each new one.
 */
#include "testbed/jbig2_encoder/symbols.h"

#include <algorithm>

namespace jbig2_encoder {
namespace {

// The standard table of each field whose selection is 0.
constexpr int kFirstChoices[] = {6, 8, 11, 14, 14, 14, 14, 1, 4, 2, 1, 1, 0, 0, 0, 1};

// kFirstChoices has 0, the value of kUserTable, for kInstanceT, kIsRefined and kId. In Huffman
// coding those are written by PutPlain and PutId without a table.
HuffmanTable TableFor(const TableChoices& choices, Field field) {
  const int number = choices.contains(field) ? choices.at(field) : kFirstChoices[field];
  if (number != kUserTable) return HuffmanTable::Standard(number);
  // These two are the fields that also send an empty number, to end a strip or a height class, so
  // their tables need a code for it.
  return HuffmanTable::Custom(field, field == kNextS || field == kWidth);
}

// All bits set select a user table.
uint32_t Selection(const TableChoices& choices, Field field) {
  if (!choices.contains(field)) return 0;
  // The selection counts from the field's first table: kStripT starts at 11, so table 13 gives 2.
  return choices.at(field) == kUserTable ? UINT32_MAX : choices.at(field) - kFirstChoices[field];
}

// Writes the numbers and bitmaps of one segment in either coding.
struct Writer {
  // In arithmetic coding each field adapts its own contexts, created at first use.
  void Put(Field field, Number number) {
    if (huffman) return TableFor(tables, field).Put(bits, number);
    mq.PutNumber(number_contexts[field], number);
  }
  // A number that Huffman coding leaves as plain bits.
  void PutPlain(Field field, int number, int length) {
    if (!huffman) return Put(field, number);
    bits.Put(number, length);
  }
  void PutId(int id) {
    if (!huffman) return mq.PutId(number_contexts[kId], id, id_length);
    // Text regions give each symbol a code through PutIdTable. Dictionaries write no such table,
    // so there the id itself goes out in id_length bits.
    bits.Put(id_codes.empty() ? id : id_codes[id], id_codes.empty() ? id_length : id_lengths[id]);
  }
  void PutRefined(const Picture& picture, const Picture& reference, Point offset) {
    MqEncoder block;
    // Huffman coding needs the size ahead of the data, so each refinement gets a coder of its own
    // that is finished first. The contexts still carry over from one block to the next.
    PutRefinement(huffman ? block : mq, contexts.refinement, picture, reference, offset,
                  refinement);
    if (!huffman) return;
    const Bytes data = block.Finish();
    Put(kRefinementSize, data.size());
    bits.Append(data);
  }
  // In arithmetic coding `bits` holds only the header up to this point, and all the rest is in
  // `mq`.
  Bytes Finish() { return huffman ? bits.bytes() : bits.Append(mq.Finish()).bytes(); }

  // TextRegion and SymbolDictionary initialise the first five members by position, so their order
  // matters. `contexts` is a reference and has to outlive the Writer.
  bool huffman;
  TableChoices tables;
  RefinementCoding refinement;
  BitmapContexts& contexts;
  int id_length;
  std::vector<int> id_lengths;
  std::vector<uint32_t> id_codes;
  BitWriter bits;
  MqEncoder mq;
  std::map<Field, Contexts> number_contexts;
};

const Picture& PictureOf(const Instance& instance, const std::vector<Picture>& symbols) {
  return instance.refined ? *instance.refined : symbols.at(instance.id);
}

Picture Render(const Text& text, const std::vector<Picture>& symbols) {
  Picture picture(text.width, text.height, text.black);
  for (const Instance& instance : text.instances) {
    picture.Draw(PictureOf(instance, symbols), instance.at.x, instance.at.y, text.op);
  }
  return picture;
}

void PutRefinedInstance(Writer& out, const Instance& instance, const Picture& symbol) {
  const int width_change = instance.refined->width - symbol.width;
  const int height_change = instance.refined->height - symbol.height;
  // Only the size changes and the offset are written; the decoder adds the centring itself. The
  // shift rounds down, so a change of 3 centres by 1 and one of -3 by -2.
  out.Put(kRefinedWidth, width_change);
  out.Put(kRefinedHeight, height_change);
  out.Put(kRefinedX, instance.offset.x);
  out.Put(kRefinedY, instance.offset.y);
  out.PutRefined(
      *instance.refined, symbol,
      {(width_change >> 1) + instance.offset.x, (height_change >> 1) + instance.offset.y});
}

void PutInstances(Writer& out, const Text& text, const std::vector<Picture>& symbols, bool refine) {
  // The standard tables for strips start at 1, so the first strip is taken to lie well above.
  constexpr int kStripsAbove = 20;
  out.Put(kStripT, kStripsAbove);
  int strip = -kStripsAbove;
  int first_s = 0;
  int last_s = 0;
  for (const Instance& instance : text.instances) {
    const Picture& picture = PictureOf(instance, symbols);
    const bool right = text.corner == kTopRight || text.corner == kBottomRight;
    const bool bottom = text.corner == kBottomLeft || text.corner == kBottomRight;
    // s is the left or top edge whatever the corner, while t follows the corner. An instance at y
    // = 30 and 12 high has t = 41 for a bottom corner; with log_strip_size 2 that is strip 10,
    // remainder 1.
    const int s = text.transposed ? instance.at.y : instance.at.x;
    const int t = text.transposed ? instance.at.x + (right ? picture.width - 1 : 0)
                                  : instance.at.y + (bottom ? picture.height - 1 : 0);
    if (t >> text.log_strip_size == strip) {
      // The gap counts from the last pixel of the previous instance: after one at 10 that is 5
      // wide, last_s is 14, so an instance at 17 with s_offset 2 gives 1.
      out.Put(kNextS, s - last_s - text.s_offset);
    } else {
      // An empty number ends the previous strip, and there is none before the first instance.
      if (&instance != &text.instances[0]) out.Put(kNextS, std::nullopt);
      out.Put(kStripT, (t >> text.log_strip_size) - strip);
      // The start of a strip is relative to the start of the strip before it, not to the last
      // instance.
      out.Put(kFirstS, s - first_s);
      strip = t >> text.log_strip_size;
      first_s = s;
    }
    last_s = s + (text.transposed ? picture.height : picture.width) - 1;
    if (text.log_strip_size != 0) {
      out.PutPlain(kInstanceT, t - (strip << text.log_strip_size), text.log_strip_size);
    }
    out.PutId(instance.id);
    if (refine) out.PutPlain(kIsRefined, instance.refined.has_value(), 1);
    if (instance.refined) PutRefinedInstance(out, instance, symbols[instance.id]);
  }
  if (!text.instances.empty()) out.Put(kNextS, std::nullopt);
}

// Gives codes of two lengths to the symbols in use, and writes those lengths with runs.
void PutIdTable(Writer& out, const Text& text, size_t symbol_count) {
  constexpr int kRunCodes = 35;
  constexpr int kRunCodeLength = 6;
  // The lengths are stored in the Writer, since PutId needs them along with the codes.
  std::vector<int>& lengths = out.id_lengths = std::vector<int>(symbol_count);
  for (const Instance& instance : text.instances) {
    // Unused symbols keep length 0 and get no code. With id_length 4, symbol 3 gets 4 bits and
    // symbol 7 gets 5.
    lengths[instance.id] = std::max(1, out.id_length) + (instance.id % 8 == 7);
  }
  out.id_codes = AssignCodes(lengths);
  // As all 35 run codes have length 6, the code of each value is the value itself in six bits. The
  // numbers below are therefore written directly.
  for (int i = 0; i < kRunCodes; ++i) out.bits.Put(kRunCodeLength, 4);
  for (size_t i = 0, run; i < symbol_count; i += run) {
    // Zeros can run to 138. Another length repeats at most 6 times, and only after it has been
    // written once: five 4s become a plain 4, then code 32 with 4 - 3 = 1.
    const size_t longest = lengths[i] == 0 ? 138 : i > 0 && lengths[i - 1] == lengths[i] ? 6 : 1;
    for (run = 1; run < longest && i + run < symbol_count && lengths[i + run] == lengths[i];) ++run;
    if (run < 3) {
      out.bits.Put(lengths[i], kRunCodeLength);
      run = 1;
    } else if (lengths[i] != 0) {
      out.bits.Put(32, kRunCodeLength).Put(run - 3, 2);
    } else if (run < 11) {
      out.bits.Put(33, kRunCodeLength).Put(run - 3, 3);
    } else {
      out.bits.Put(34, kRunCodeLength).Put(run - 11, 7);
    }
  }
  out.bits.Align();
}

void PutParts(Writer& out, const Symbol& symbol, const std::vector<Picture>& known) {
  out.Put(kInstanceCount, symbol.parts.size());
  // The defaults of Text used here match those with which Aggregate draws the parts, so the
  // picture and the coded instances agree.
  if (symbol.parts.size() > 1) return PutInstances(out, {.instances = symbol.parts}, known, true);
  // A single part is refined into the whole symbol. Its size is known from the height class and
  // width, so no size changes are written and no centring is added.
  const Instance& part = symbol.parts.at(0);
  out.PutId(part.id);
  out.Put(kRefinedX, part.offset.x);
  out.Put(kRefinedY, part.offset.y);
  out.PutRefined(symbol.picture, known.at(part.id), part.offset);
}

void PutCollectiveBitmap(Writer& out, const Picture& bitmap, bool uncompressed) {
  const Bytes data = uncompressed ? bitmap.Pack() : EncodeMmr(bitmap);
  // A size of 0 marks the bitmap as uncompressed.
  out.Put(kBitmapSize, uncompressed ? 0 : data.size());
  out.bits.Append(data);
}

void PutHeightClasses(Writer& out, const Dictionary& dictionary, bool aggregate) {
  std::vector<Picture> known = dictionary.input;
  int height = 0;
  for (auto symbol = dictionary.symbols.begin(); symbol != dictionary.symbols.end();) {
    out.Put(kHeight, symbol->picture.height - height);
    height = symbol->picture.height;
    std::vector<Picture> members;
    for (; symbol != dictionary.symbols.end() && symbol->picture.height == height; ++symbol) {
      // Widths are relative within the class: 5, 8 and 6 go out as 5, 3 and -2, then an empty
      // number ends the class.
      out.Put(kWidth, symbol->picture.width - (members.empty() ? 0 : members.back().width));
      if (aggregate) {
        PutParts(out, *symbol, known);
      } else if (!dictionary.huffman) {
        PutGeneric(out.mq, out.contexts.generic, symbol->picture, dictionary.generic);
      }
      members.push_back(symbol->picture);
      // Added only after coding, so a symbol's parts can refer to input symbols and earlier ones.
      known.push_back(symbol->picture);
    }
    out.Put(kWidth, std::nullopt);
    if (dictionary.huffman && !aggregate) {
      // Plain Huffman symbols have no bitmap of their own; the class is coded as one wide picture
      // after its widths.
      PutCollectiveBitmap(out, SideBySide(members), dictionary.uncompressed);
    }
  }
}

}  // namespace

std::vector<Bytes> UserTables(const TableChoices& choices) {
  std::vector<Bytes> segments;
  // The map iterates in the order of Field, however the choices were entered.
  for (const auto& [field, number] : choices) {
    if (number == kUserTable) segments.push_back(TableFor(choices, field).ToSegment());
  }
  return segments;
}

Region TextRegion(const Text& text, const std::vector<Picture>& symbols) {
  const bool refine = std::ranges::any_of(
      text.instances, [](const Instance& instance) { return instance.refined.has_value(); });
  BitmapContexts contexts;
  Writer out{text.huffman, text.tables, text.refinement, contexts, BitsFor(symbols.size())};
  out.bits.Put(text.refinement.template_number, 1).Put(text.s_offset, 5).Put(text.black, 1);
  out.bits.Put(text.op, 2).Put(text.transposed, 1).Put(text.corner, 2);
  out.bits.Put(text.log_strip_size, 2).Put(refine, 1).Put(text.huffman, 1);
  if (text.huffman) {
    out.bits.Put(0, 1).Put(Selection(text.tables, kRefinementSize), 1);
    // Counting down puts kFirstS in the last two of the 16 bits.
    for (int field = kRefinedY; field >= kFirstS; --field) {
      out.bits.Put(Selection(text.tables, static_cast<Field>(field)), 2);
    }
  }
  if (refine) PutAdaptivePixels(out.bits, text.refinement.AdaptivePixels());
  out.bits.Put(text.instances.size(), 32);
  if (text.huffman) PutIdTable(out, text, symbols.size());
  PutInstances(out, text, symbols, refine);
  return {Region::kText, out.Finish(), Render(text, symbols)};
}

Symbol Aggregate(int width, int height, const std::vector<Instance>& parts,
                 const std::vector<Picture>& known) {
  return {Render({width, height, parts}, known), parts};
}

Bytes SymbolDictionary(const Dictionary& dictionary) {
  // The first symbol decides for all, so either every symbol has parts or none does.
  const bool aggregate = !dictionary.symbols.empty() && !dictionary.symbols[0].parts.empty();
  const int count = static_cast<int>(dictionary.input.size() + dictionary.symbols.size());
  std::vector<int> runs = dictionary.export_runs;
  // Runs alternate between left out and exported, starting with left out. The 0 therefore exports
  // everything, and runs {2, 3, 1} export 3 of 6 symbols.
  if (runs.empty() && count > 0) runs = {0, count};
  int exported = 0;
  for (size_t i = 1; i < runs.size(); i += 2) exported += runs[i];

  BitmapContexts fresh;
  Writer out{dictionary.huffman, dictionary.tables, dictionary.refinement,
             dictionary.shared_contexts ? *dictionary.shared_contexts : fresh,
             std::max<int>(dictionary.huffman, BitsFor(count))};
  out.bits.Put(dictionary.refinement.template_number, 4).Put(dictionary.generic.template_number, 2);
  out.bits.Put(dictionary.shared_contexts != nullptr, 1).Put(dictionary.reuses_contexts, 1);
  for (const Field field : {kInstanceCount, kBitmapSize, kWidth, kHeight}) {
    out.bits.Put(Selection(dictionary.tables, field), field > kWidth ? 1 : 2);
  }
  out.bits.Put(aggregate, 1).Put(dictionary.huffman, 1);
  if (!dictionary.huffman) PutAdaptivePixels(out.bits, dictionary.generic.AdaptivePixels());
  if (aggregate) PutAdaptivePixels(out.bits, dictionary.refinement.AdaptivePixels());
  out.bits.Put(exported, 32).Put(dictionary.symbols.size(), 32);

  for (const Field field : {kRefinedWidth, kRefinedHeight, kRefinedX, kRefinedY}) {
    // The header has no selection for these fields, and a dictionary uses table 15 where a text
    // region starts from 14. Only the Writer's copy changes.
    out.tables[field] = 15;
  }
  PutHeightClasses(out, dictionary, aggregate);
  for (const int run : runs) out.Put(kExportRun, run);
  return out.Finish();
}

}  // namespace jbig2_encoder
