/*
 * Loads a page, walks its annotations and builds linked records of its comments. Threader makes
 * and links the records, and ReadComment fills them in. One list owns the records, which refer to
 * each other by plain pointers, so these stay valid only as long as that list keeps its records.
 */
#include "plugins/summary/collection.h"

#include <unordered_map>

#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

// Builds the threads of one page. A reply may come before the comment that it answers.
class Threader {
 public:
  explicit Threader(PageComments& page) : page_(page) {}

  // The annotation's record. A new one is put in its place, with any ancestors not yet seen.
  CommentRecord& RecordFor(PdfDictionary annotation) {
    // The record may have been made earlier, as the parent of a reply. It is linked already, and
    // the caller now fills it in.
    if (const auto known = indexes_.find(annotation); known != indexes_.end()) {
      return *page_.records[known->second];
    }
    const size_t first_new = page_.records.size();
    CommentRecord* record = &NewRecord(annotation);
    while (const PdfDictionary answered = PdfDictionary_GetDict(record->annotation, "IRT")) {
      const auto known = indexes_.find(answered);
      if (known == indexes_.end()) {
        record = &Link(*record, NewRecord(answered));
        continue;
      }
      // Earlier records all hang under a top-level comment, so only a new one can close a loop.
      if (known->second >= first_new) break;
      Link(*record, *page_.records[known->second]);
      return *page_.records[first_new];
    }
    // Reached at the top of a chain or at a loop. If A answers B and B answers A, starting from A
    // makes B the top-level comment and A its reply.
    page_.top_level.push_back(record);
    // The record asked for was the first one made; its new ancestors come after it.
    return *page_.records[first_new];
  }

 private:
  CommentRecord& NewRecord(PdfDictionary annotation) {
    // Must come before the record is added, while the size is still the index that it will get.
    indexes_[annotation] = page_.records.size();
    // Each record has its own allocation, so references and links to it survive the growth of the
    // vector.
    CommentRecord& record = *page_.records.emplace_back(std::make_unique<CommentRecord>());
    record.annotation = annotation;
    return record;
  }

  static CommentRecord& Link(CommentRecord& reply, CommentRecord& parent) {
    const bool review =
        ReadText(PdfDictionary_GetText, reply.annotation, "StateModel") == u"Review";
    (review ? parent.review_replies : parent.replies).push_back(&reply);
    reply.parent = &parent;
    return parent;
  }

  PageComments& page_;
  std::unordered_map<PdfDictionary, size_t> indexes_;
};

void ReadComment(CommentType type, CommentRecord& record) {
  const auto text_of = [&](const char* key) {
    return ReadText(PdfDictionary_GetText, record.annotation, key);
  };
  record.type = type;
  record.author = text_of("T");
  record.subject = text_of("Subj");
  record.contents = text_of("Contents");
  record.date = ParseCommentDate(text_of("M"));
  record.date_text = FormatCommentDate(record.date, HostLanguage_GetCurrentId());
  record.text_color = AnnotationTextColor(record.annotation);
  // RecordFor has linked the record by now, so a missing parent marks it as top-level.
  if (!record.parent && PdfDictionary_GetArray(record.annotation, "Rect")) {
    record.rect = Normalized(GetRect(record.annotation, "Rect"));
  }
}

}  // namespace

PageComments CollectPageComments(PdfDocument source, int page_index,
                                 std::optional<CommentType> only_type) {
  const Owned<PdfPage> page(PdfPage_New());
  PdfPage_Load(page.get(), source, PdfDocument_GetPageDict(source, page_index), 0);
  // Declared after the page, and so freed before it.
  const Owned<PdfPageAnnots> annots(PdfPageAnnots_New(page.get()));

  PageComments comments{.page_index = page_index};
  Threader threader(comments);
  const int count = PdfPageAnnots_GetCount(annots.get());
  for (int index = 0; index < count; ++index) {
    const PdfAnnot annot = PdfPageAnnots_GetAnnot(annots.get(), index);
    if (!annot) continue;
    const CommentType type = AnnotTypeIndex(ReadBytes(PdfAnnot_GetSubtype, annot));
    const PdfDictionary annotation = PdfAnnot_GetDict(annot);
    if (type == CommentType::kUnknown || RoleOf(annotation) == AnnotationRole::kGrouped) continue;
    ReadComment(type, threader.RecordFor(annotation));
  }
  if (only_type) {
    // Takes out pointers only; the records stay owned. An answered parent that is no comment of
    // the page is still kUnknown, so it goes too, and its replies are no longer reached from the
    // top level.
    std::erase_if(comments.top_level,
                  [&](const CommentRecord* record) { return record->type != *only_type; });
  }
  return comments;
}

Color AnnotationTextColor(PdfDictionary annotation) {
  const Owned<HostColor> color(
      HostColor_NewFromText(GetNameOrDefault("", annotation, "DA").c_str()));
  if (!HostColor_IsValid(color.get(), 0)) return kBlack;
  uint32_t rgb = 0;
  int component_count = 0;
  HostColor_GetRgb(color.get(), &rgb, &component_count, 0);
  // The editor's red, 0xFF0000, comes out as 0x0000FF.
  return SwapRedAndBlue(rgb);
}

}  // namespace summary
