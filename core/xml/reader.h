#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/stream.h"
#include "core/utf8.h"
#include "core/xml/element.h"

// Builds an element tree from UTF-8 text in one forgiving pass.
//
// Declarations, processing instructions, comments and CDATA sections are skipped, and nothing that
// a declaration defines is expanded. White space at the start of content and after markup is
// dropped. End tags are not compared with start tags, and whatever is open at the end of the input
// ends there. An element with a malformed start tag is left out, as is an element, attribute or
// text for which there is no memory.
class CXML_Reader {
 public:
  // A document whose elements nest deeper is refused as a whole.
  static constexpr int kMaxDepth = 256;

  explicit CXML_Reader(IKW_Allocator* allocator = nullptr)
      : allocator_(allocator),
        name_(allocator),
        reference_(allocator),
        attributes_(allocator),
        text_(allocator) {}

  // Both fail when there is no input. The buffer, and an accessor that the reader does not own,
  // must outlive the reading.
  bool InitFromBuffer(const void* data, int32_t size);
  bool InitAccessor(IKW_BufferRead* accessor, bool owns_accessor);

  // Reads up to the end of the root element and reports that position.
  std::unique_ptr<CXML_ElementNode> ReadRoot(bool keep_whitespace, int32_t* parsed_length);
  // After ReadRoot: true when the root element was ended by its own markup, false when the input
  // ended first, as it does in a document that was cut short.
  bool IsRootClosed() const { return root_closed_; }

 private:
  // Valid until the next name is read.
  struct Name {
    CKW_ByteStringView prefix;
    CKW_ByteStringView local;
    // There was no memory to hold it.
    bool is_lost = false;
  };

  bool FetchBlock();
  bool AtEnd() { return next_ == block_end_ && !FetchBlock(); }
  std::optional<uint8_t> ReadByte();
  bool SkipIf(uint8_t byte);
  // Consumes the bytes that `accepts` and hands them to `take`, one run for each block.
  template <class Predicate, class Consumer>
  void ReadWhile(Predicate accepts, Consumer take);

  void SkipSpaces();
  void SkipPast(std::string_view terminator);
  bool SkipNonElement();
  void SkipComment();
  void SkipDeclaration();

  Name ReadName();
  void ReadCharRef();
  void ReadTextUpTo(uint8_t delimiter);
  std::optional<CKW_WideStringView> TakeText();
  void ReadAttributeValue();
  void ReadAttributes();
  std::optional<Name> ReadTagStart(bool inside_tag);

  // An `element` that is null has been left out; its markup is read all the same.
  std::unique_ptr<CXML_ElementNode> ReadElement(int depth);
  // False when the input ends before the end tag.
  bool ReadContent(CXML_ElementNode* element, int depth);
  void AppendText(CXML_ElementNode* element);

  IKW_Allocator* allocator_;
  IKW_BufferRead* accessor_ = nullptr;
  KW_StreamPtr<IKW_BufferRead> owned_accessor_;
  const uint8_t* next_ = nullptr;
  const uint8_t* block_end_ = nullptr;
  // The position of `block_end_` in the whole input.
  int64_t block_end_position_ = 0;
  bool keep_whitespace_ = false;
  bool too_deep_ = false;
  bool root_closed_ = false;

  // Scratch space, shared by all levels of the tree.
  CKW_ByteTextBuffer name_;
  CKW_ByteTextBuffer reference_;
  CXML_AttrList::Builder attributes_;
  CKW_Utf8Decoder text_;
  bool text_is_lost_ = false;
};
