/*
 * Parses UTF-8 XML in one forward pass, block by block, into a tree of CXML_ElementNode. After
 * InitFromBuffer or InitAccessor, ReadRoot looks for the first tag, and ReadElement and
 * ReadContent call each other down the tree. All levels share the buffers for names, text and
 * attributes, so a result has to be stored before the next read overwrites it. When memory runs
 * out, the element, attribute or text concerned is left out but its input is still read, which
 * keeps the position in step with the tags.
 */
#include "core/xml/reader.h"

#include <algorithm>

#include "core/xml/buffer_accessor.h"
#include "core/xml/characters.h"

namespace {

constexpr CKW_WideStringView kTrailingWhitespace = KW_TEXT(" \t\r\n");
constexpr uint32_t kBeyondUnicode = 0x110000;

struct Entity {
  std::string_view name;
  char character;
};

constexpr Entity kEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

std::optional<uint32_t> DigitValue(char c, uint32_t base) {
  if (XML_IsDigit(c)) return c - '0';
  const char letter = ToLowerAscii(c);
  if (base == 16 && letter >= 'a' && letter <= 'f') return letter - 'a' + 10;
  return std::nullopt;
}

// Letters among the digits are ignored, but there must be a digit.
std::optional<uint32_t> ParseCharacterNumber(std::string_view text) {
  // The 'x' is itself no digit and is passed over: "x41" gives 4 * 16 + 1 = 65, "41" gives 41, and
  // "x" alone gives nothing.
  const uint32_t base = text.starts_with('x') ? 16 : 10;
  std::optional<uint32_t> value;
  for (const char c : text) {
    if (const std::optional<uint32_t> digit = DigitValue(c, base)) {
      // Clamping at each digit keeps long numbers from wrapping: at most 0x110000 * 16 + 15 =
      // 0x110000F is reached before the cut.
      value = std::min(value.value_or(0) * base + *digit, kBeyondUnicode);
    }
  }
  return value;
}

// The code point of what stands between '&' and ';'.
std::optional<uint32_t> ResolveReference(std::string_view text) {
  if (text.starts_with('#')) return ParseCharacterNumber(text.substr(1));
  const Entity* entity = std::ranges::find(kEntities, text, &Entity::name);
  if (entity == std::end(kEntities)) return std::nullopt;
  return entity->character;
}

}  // namespace

bool CXML_Reader::InitFromBuffer(const void* data, int32_t size) {
  if (!data) return false;
  auto* accessor =
      KW_NewFrom<CXML_DataBufAcc>(allocator_, static_cast<const uint8_t*>(data), size, allocator_);
  return accessor && InitAccessor(accessor, true);
}

bool CXML_Reader::InitAccessor(IKW_BufferRead* accessor, bool owns_accessor) {
  accessor_ = accessor;
  owned_accessor_.reset(owns_accessor ? accessor : nullptr);
  next_ = block_end_ = nullptr;
  block_end_position_ = 0;
  return FetchBlock();
}

std::unique_ptr<CXML_ElementNode> CXML_Reader::ReadRoot(bool keep_whitespace,
                                                        int32_t* parsed_length) {
  keep_whitespace_ = keep_whitespace;
  too_deep_ = false;
  root_closed_ = false;
  std::unique_ptr<CXML_ElementNode> root = ReadElement(1);
  // The unread rest of the block is taken off its end position: a block ending at 100 with 30
  // bytes unread gives 70.
  if (parsed_length) {
    *parsed_length = SaturatingCast<int32_t>(block_end_position_ - (block_end_ - next_));
  }
  return too_deep_ ? nullptr : std::move(root);
}

bool CXML_Reader::FetchBlock() {
  if (!accessor_ || accessor_->IsAtEnd() || !accessor_->FetchNextBlock(false)) return false;
  const int32_t length = accessor_->GetBlockLength();
  if (length <= 0) return false;
  next_ = accessor_->GetBlockData();
  block_end_ = next_ + length;
  block_end_position_ = int64_t{accessor_->GetBlockStart()} + length;
  return true;
}

inline std::optional<uint8_t> CXML_Reader::ReadByte() {
  if (AtEnd()) return std::nullopt;
  return *next_++;
}

inline bool CXML_Reader::SkipIf(uint8_t byte) {
  if (AtEnd() || *next_ != byte) return false;
  ++next_;
  return true;
}

template <class Predicate, class Consumer>
void CXML_Reader::ReadWhile(Predicate accepts, Consumer take) {
  while (!AtEnd()) {
    const uint8_t* end = next_;
    while (end != block_end_ && accepts(*end)) ++end;
    // A run that crosses blocks arrives in pieces, "ab" then "c" for "abc", so the consumer must
    // append. A piece points into the current block and is meant for use during the call.
    take(std::span(std::exchange(next_, end), end));
    if (end != block_end_) return;
  }
}

inline void CXML_Reader::SkipSpaces() {
  while (!AtEnd() && XML_IsSpace(*next_)) ++next_;
}

// The terminator has one to three bytes.
void CXML_Reader::SkipPast(std::string_view terminator) {
  uint32_t wanted = 0;
  for (const char c : terminator) wanted = wanted << 8 | static_cast<uint8_t>(c);
  // The last bytes read are kept in one integer, so "--->" still matches "-->" on its last three
  // bytes. For three bytes the mask is 0xFFFFFF; a fourth would shift a 32-bit value by 32, which
  // is undefined.
  const uint32_t mask = (1u << 8 * terminator.size()) - 1;
  for (uint32_t recent = 0; recent != wanted && !AtEnd();) recent = (recent << 8 | *next_++) & mask;
}

// After a '<': skips a processing instruction, comment, CDATA section or declaration, if it is one.
bool CXML_Reader::SkipNonElement() {
  if (SkipIf('?')) {
    SkipPast("?>");
  } else if (!SkipIf('!')) {
    return false;
  } else if (SkipIf('-')) {
    SkipComment();
  } else if (SkipIf('[')) {
    SkipPast("]]>");
  } else {
    SkipDeclaration();
  }
  return true;
}

// After "<!-".
void CXML_Reader::SkipComment() {
  // The second '-' is taken first so that it cannot serve in the terminator: "<!-->" does not end
  // the comment.
  ReadByte();
  SkipPast("-->");
}

// After "<!". A '>' within quotes or the internal subset does not end the declaration.
void CXML_Reader::SkipDeclaration() {
  bool in_subset = false;
  while (const std::optional<uint8_t> byte = ReadByte()) {
    const char c = static_cast<char>(*byte);
    if (c == '>' && !in_subset) return;
    if (c == '"' || c == '\'') {
      SkipPast({&c, 1});
    } else if (c == '[' || c == ']') {
      in_subset = c == '[';
    } else if (c == '<' && in_subset) {
      // Quotes and brackets mean nothing in these two.
      if (SkipIf('?')) {
        SkipPast("?>");
      } else if (SkipIf('!') && SkipIf('-')) {
        SkipComment();
      }
    }
  }
}

// Of several parts between colons the last two count.
CXML_Reader::Name CXML_Reader::ReadName() {
  name_.Clear();
  int32_t prefix_start = 0;
  int32_t local_start = 0;
  for (;;) {
    ReadWhile([](uint8_t byte) { return XML_IsNameChar(byte); },
              [this](std::span<const uint8_t> run) { name_.Append(run); });
    if (!SkipIf(':')) break;
    // For "a:b:c" the buffer ends as "abc" with starts 1 and 2, giving prefix "b" and name "c".
    // Offsets are kept because appending may move the buffer.
    prefix_start = std::exchange(local_start, name_.GetSize());
  }
  const char* text = name_.GetByteString().data();
  return {.prefix = {text + prefix_start, local_start - prefix_start},
          .local = {text + local_start, name_.GetSize() - local_start},
          .is_lost = name_.HasFailed()};
}

// After a '&'. What turns out not to be a reference stays text.
void CXML_Reader::ReadCharRef() {
  reference_.Clear();
  if (SkipIf('#')) reference_ << '#';
  ReadWhile([](uint8_t byte) { return XML_IsLetter(byte) || XML_IsDigit(byte); },
            [this](std::span<const uint8_t> run) { reference_.Append(run); });
  text_is_lost_ |= reference_.HasFailed();

  const std::optional<uint32_t> code_point = ResolveReference(reference_.GetByteString());
  if (code_point && SkipIf(';')) {
    text_.DropPendingSequence();
    text_.AppendCodePoint(*code_point);
  } else {
    // An unknown "&foo;" adds "&foo" here; the ';' was not consumed and follows as ordinary text.
    text_.Input('&');
    text_.Input(reference_.Bytes());
  }
}

// Adds to the text, stopping before the delimiter or at the end of the input.
void CXML_Reader::ReadTextUpTo(uint8_t delimiter) {
  for (;;) {
    ReadWhile([delimiter](uint8_t byte) { return byte != delimiter && byte != '&'; },
              [this](std::span<const uint8_t> run) { text_.Input(run); });
    if (!SkipIf('&')) return;
    // The decoded character goes straight to the text, not back into the input, so "&lt;" does not
    // end the text and "&amp;lt;" gives "&lt;".
    ReadCharRef();
  }
}

// Without quotes the value is empty and nothing is consumed.
void CXML_Reader::ReadAttributeValue() {
  if (AtEnd() || (*next_ != '"' && *next_ != '\'')) return;
  ReadTextUpTo(*next_++);
  ReadByte();
}

// The name of the next tag, or nothing when that is not a start tag.
std::optional<CXML_Reader::Name> CXML_Reader::ReadTagStart(bool inside_tag) {
  if (!inside_tag) {
    do {
      SkipPast("<");
    } while (SkipNonElement());
  }
  const bool is_end_tag = SkipIf('/');
  const Name name = ReadName();
  // A name lost for want of memory still counts as a start tag, so that the caller reads on
  // through its attributes and content.
  if (is_end_tag || (name.local.IsEmpty() && !name.is_lost)) return std::nullopt;
  return name;
}

std::unique_ptr<CXML_ElementNode> CXML_Reader::ReadElement(int depth) {
  const std::optional<Name> name = ReadTagStart(depth > 1);
  if (!name) return nullptr;
  if (depth > kMaxDepth) {
    too_deep_ = true;
    return nullptr;
  }
  // Must come before ReadAttributes, which reuses the buffer that the name's views point into.
  std::unique_ptr<CXML_ElementNode> element =
      name->is_lost ? nullptr : CXML_ElementNode::Create(name->prefix, name->local, allocator_);
  ReadAttributes();
  // Must come before ReadContent, where child elements refill attributes_.
  if (element) element->SetAttributes(attributes_);

  const std::optional<uint8_t> closing = ReadByte();
  bool closed = false;
  // '>' leads into the content, and '/' ends the element together with the next byte, whatever
  // that is. At the end of the input the element is kept as it stands; on another byte it is
  // dropped.
  if (closing == '>') {
    closed = ReadContent(element.get(), depth);
  } else if (closing == '/') {
    closed = ReadByte().has_value();
  } else if (closing) {
    return nullptr;
  }
  if (depth == 1) root_closed_ = closed;
  return element;
}

// Stops before the first byte that is neither white space nor part of an attribute.
void CXML_Reader::ReadAttributes() {
  attributes_.Clear();
  for (;;) {
    SkipSpaces();
    if (AtEnd() || !XML_IsNameStart(*next_)) return;
    const Name name = ReadName();
    SkipSpaces();
    // In "<a b>" the b is dropped and the '>' is left for ReadElement.
    if (!SkipIf('=')) return;
    SkipSpaces();
    ReadAttributeValue();
    const std::optional<CKW_WideStringView> value = TakeText();
    if (value && !name.is_lost) attributes_.Append({name.prefix, name.local, *value});
  }
}

bool CXML_Reader::ReadContent(CXML_ElementNode* element, int depth) {
  bool closed = false;
  while (!too_deep_) {
    SkipSpaces();
    ReadTextUpTo('<');
    if (!SkipIf('<')) break;
    // The text is not flushed here, so "a<!--x-->b" becomes the single text "ab".
    if (SkipNonElement()) continue;
    if (SkipIf('/')) {
      // The name is not compared: an end tag closes the innermost open element.
      ReadName();
      SkipSpaces();
      closed = ReadByte().has_value();
      break;
    }
    // Has to come first, as attribute values of the child go through the same text_.
    AppendText(element);
    std::unique_ptr<CXML_ElementNode> child = ReadElement(depth + 1);
    if (element) element->AppendChild(std::move(child));
  }
  AppendText(element);
  return closed;
}

void CXML_Reader::AppendText(CXML_ElementNode* element) {
  CKW_WideStringView text = TakeText().value_or(CKW_WideStringView());
  if (!keep_whitespace_) text = text.WithoutTrailing(kTrailingWhitespace);
  if (element && !text.IsEmpty()) element->AppendText(text);
}

// The text read so far, valid until more is read; nothing when there was no memory for all of it.
std::optional<CKW_WideStringView> CXML_Reader::TakeText() {
  const CKW_WideStringView text = text_.GetResult();
  // The flag stands first because || would otherwise skip its reset after a failure in text_, and
  // the next text would be lost too.
  const bool is_lost = std::exchange(text_is_lost_, false) || text_.HasFailed();
  text_.Clear();
  if (is_lost) return std::nullopt;
  return text;
}
