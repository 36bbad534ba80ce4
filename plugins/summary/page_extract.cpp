/*
 * Turns a source page into a form XObject in the summary and paints that form, scaled and rotated,
 * on a summary page. PlacePage is the way in and needs the target rectangle set beforehand. It
 * builds the form when a source page is first asked for and afterwards refers to the stored object
 * number. Building copies the resources first, then joins the page's content with the annotation
 * appearances, which add themselves to those resources. All copying goes through one object map,
 * which lets forms and layer settings refer to the same copied objects.
 */
#include "plugins/summary/page_extract.h"

#include "plugins/summary/ascii.h"
#include "plugins/summary/content_text.h"
#include "plugins/summary/pdf_access.h"
#include "plugins/summary/placement.h"

namespace summary {
namespace {

constexpr char kPageFormName[] = "P1";
constexpr char kAppearancePrefix[] = "KWXO";
// Forms that the editor writes and that rely on the resources of their page.
constexpr char kEditorTextForm[] = "KWX1";
constexpr char kEditorWrapperForm[] = "KWX2";

// ISO 32000-1, table 165. A reader shows hidden annotations nowhere, and those marked NoView
// only when it prints.
constexpr int kHiddenFlag = 1 << 1;
constexpr int kNoViewFlag = 1 << 5;

// US Letter, for pages whose own or inherited box is missing or has no area.
constexpr Rect kDefaultMediaBox{.left = 0, .bottom = 0, .right = 612, .top = 792};

Rect MediaBoxOf(PdfDictionary page) {
  const Rect box = GetRect(FindAttributeOwner(page, "MediaBox"), "MediaBox");
  return HasArea(box) ? box : kDefaultMediaBox;
}

PdfDictionary ResourcesOf(PdfDictionary page) {
  return PdfDictionary_GetDict(FindAttributeOwner(page, "Resources"), "Resources");
}

void MarkAsForm(PdfDictionary dictionary) {
  PdfDictionary_SetAtName(dictionary, "Type", "XObject");
  PdfDictionary_SetAtName(dictionary, "Subtype", "Form");
}

// The page's content streams, each followed by a line feed so that their tokens stay apart.
std::string CopyPageContents(PdfDictionary page) {
  const PdfObject contents = PdfObject_GetDirect(PdfDictionary_GetElement(page, "Contents"));
  const PdfArray array = AsArray(contents);
  std::string joined;
  // Contents may be one stream or an array of them; a single one is treated as a list of one.
  // Parts that cannot be decoded are left out.
  for (const PdfObject part : array ? ElementsOf(array) : std::vector{contents}) {
    if (const auto decoded = ReadDecoded(AsStream(PdfObject_GetDirect(part)))) {
      joined.append(*decoded).push_back('\n');
    }
  }
  return joined;
}

bool HasSubtype(PdfDictionary annotation, std::string_view subtype) {
  return EqualsIgnoringCase(GetNameOrDefault("", annotation, "Subtype"), subtype);
}

bool IsShownOnPage(PdfDictionary annotation, Medium medium) {
  // An annotation whose only flag is NoView (32) is drawn for print but not for the screen, where
  // the mask is 2 + 32 = 34. Popups and replies are left out on both.
  const int unseen = medium == Medium::kScreen ? kHiddenFlag | kNoViewFlag : kHiddenFlag;
  return !HasSubtype(annotation, "Popup") && RoleOf(annotation) != AnnotationRole::kReply &&
         (PdfDictionary_GetInteger(annotation, "F") & unseen) == 0;
}

PdfStream NormalAppearanceOf(PdfDictionary annotation) {
  const PdfDictionary appearances = PdfDictionary_GetDict(annotation, "AP");
  // N is either one stream or a dictionary with a stream for each state. AS then chooses the
  // state, and the first stream found is used only when AS is absent or empty.
  if (const PdfStream only = PdfDictionary_GetStream(appearances, "N")) return only;
  const PdfDictionary states = PdfDictionary_GetDict(appearances, "N");
  const std::string state = GetNameOrDefault("", annotation, "AS");
  if (!state.empty()) return PdfDictionary_GetStream(states, state.c_str());
  for (const DictionaryEntry& entry : EntriesOf(states)) {
    if (const PdfStream first = AsStream(PdfObject_GetDirect(entry.value))) return first;
  }
  return nullptr;
}

// The form of that name, if it is one of the editor's and has no resources of its own.
PdfDictionary FindBareEditorForm(PdfDictionary page_form, const char* name) {
  const PdfDictionary form = GetNestedDict(page_form, {"Resources", "XObject", name});
  const bool bare =
      PdfDictionary_HasKey(form, "PieceInfo") && !PdfDictionary_HasKey(form, "Resources");
  return bare ? form : nullptr;
}

}  // namespace

std::optional<Matrix> CNW_PageExtract::PlacePage(PdfDictionary summary_page, int source_index) {
  if (source_index < 0 || source_index >= PdfDocument_GetPageCount(source_)) return std::nullopt;
  const PdfDictionary page = PdfDocument_GetPageDict(source_, source_index);
  if (!page) return std::nullopt;

  // No form has been made yet, so this runs ahead of the first one. A page that is turned down
  // above does not trigger it.
  if (form_numbers_.empty()) CopyLayerSettings();
  const Rect box = MediaBoxOf(page);
  // A new entry starts at 0, which is no valid number for an indirect object and so means that the
  // form is still to be made.
  int& form_number = form_numbers_[source_index];
  if (form_number == 0) form_number = CreatePageForm(page, box);
  // Earlier resources are dropped here and earlier content below, so the image must be placed
  // before text or lines go onto the page.
  PdfDictionary_RemoveAt(summary_page, "Resources");
  PdfDictionary_SetAtReference(GetOrCreateResources(summary_page, "XObject"), kPageFormName,
                               summary_, form_number);

  const int rotation = PdfDictionary_GetInteger(FindAttributeOwner(page, "Rotate"), "Rotate");
  Matrix matrix = PagePlacementMatrix(target_, box, rotation);
  // The outline of the box is stroked first and the page painted over it. It starts at 0 0 because
  // the form's own matrix has already moved the page's corner to the origin.
  const std::string content = "q\n" + Operands(matrix) + " cm q 1 g " +
                              Operands({0, 0, Width(box), Height(box)}) + " re S Q " +
                              NameOperand(kPageFormName) + " Do\nQ\n";
  PdfDictionary_SetAtReference(summary_page, "Contents", summary_, CreateContentStream(content));

  // The matrix so far expects the box's corner at the origin, but comments use source coordinates,
  // so the shift is folded in. For a corner at (10, 20) and a plain scale of 0.5, e and f become
  // -5 and -10, and (10, 20) lands on (0, 0).
  const Point origin = Transform(matrix, {-box.left, -box.bottom});
  matrix.e = origin.x;
  matrix.f = origin.y;
  return matrix;
}

int CNW_PageExtract::CreateContentStream(std::string_view content) {
  return PdfDocument_AddIndirectObject(summary_, NewStream(content));
}

int CNW_PageExtract::CreatePageForm(PdfDictionary page, const Rect& media_box) {
  const PdfStream stream = NewStream();
  const int number = PdfDocument_AddIndirectObject(summary_, stream);
  const PdfDictionary form = PdfStream_GetDict(stream);
  MarkAsForm(form);
  PdfDictionary_SetAtInteger(form, "FormType", 1);
  PdfDictionary_SetAtName(form, "Name", kPageFormName);
  // The box stays in source coordinates, since a reader clips to BBox in the form's own space,
  // before Matrix is applied.
  SetRect(form, "BBox", media_box);
  // The form's matrix, unlike a "cm" in its content, moves the page's patterns along.
  if (media_box.left != 0 || media_box.bottom != 0) {
    SetNumbers(form, "Matrix", {1, 0, 0, 1, -media_box.left, -media_box.bottom});
  }
  if (const PdfObject color_space = Copy(PdfDictionary_GetDict(page, "ColorSpace"))) {
    PdfDictionary_SetAtReference(form, "ColorSpace", summary_,
                                 PdfDocument_AddIndirectObject(summary_, color_space));
  }
  CopyPageResources(page, form);
  // The q and Q around the page's content keep its leftover graphics state away from the
  // annotations, which are painted on top. The resources must be in place by now, because
  // appearances are added to them.
  SetPlainData(stream,
               "q\n" + CopyPageContents(page) + "Q\n" + PlaceAnnotationAppearances(page, form));
  FixEditorFormResources(form, ResourcesOf(page));
  return number;
}

// Without them, layers that the source keeps hidden would show in the page images.
void CNW_PageExtract::CopyLayerSettings() {
  CopyEntry(PdfDocument_GetRoot(source_), PdfDocument_GetRoot(summary_), "OCProperties");
}

void CNW_PageExtract::CopyEntry(PdfDictionary from, PdfDictionary to, const char* key) {
  // Values that are not dictionaries are skipped. The element is copied as stored, not resolved,
  // so a reference can stay one.
  if (!to || !PdfDictionary_GetDict(from, key)) return;
  PdfDictionary_SetAt(to, key, Copy(PdfDictionary_GetElement(from, key)));
}

void CNW_PageExtract::CopyPageResources(PdfDictionary page, PdfDictionary form) {
  const PdfObject copy = Copy(ResourcesOf(page));
  // A page without resources still gets an empty dictionary, which the appearances can be added
  // to.
  const PdfDictionary resources = copy ? AsDictionary(copy) : PdfDictionary_New();
  PdfDictionary_SetAt(form, "Resources", resources);
  // This page's appearances will be added to the list, so it must not be shared with other pages.
  const PdfDictionary forms = PdfDictionary_GetDict(resources, "XObject");
  if (forms && AsReference(PdfDictionary_GetElement(resources, "XObject"))) {
    PdfDictionary_SetAt(resources, "XObject", PdfObject_Clone(forms, false));
  }
}

// Gives the content text that paints them.
std::string CNW_PageExtract::PlaceAnnotationAppearances(PdfDictionary page, PdfDictionary form) {
  std::string content;
  // Shared by all appearances of the page, so the search for a free name carries on from one to
  // the next.
  int name_counter = 0;
  for (const PdfObject element : ElementsOf(PdfDictionary_GetArray(page, "Annots"))) {
    const PdfDictionary annotation = AsDictionary(PdfObject_GetDirect(element));
    if (!annotation || !IsShownOnPage(annotation, medium_)) continue;
    if (const PdfStream appearance = NormalAppearanceOf(annotation)) {
      content += PlaceAppearanceForm(appearance, annotation, form, name_counter);
    }
  }
  return content;
}

std::string CNW_PageExtract::PlaceAppearanceForm(PdfStream appearance, PdfDictionary annotation,
                                                 PdfDictionary form, int& name_counter) {
  const Rect box = GetRect(PdfStream_GetDict(appearance), "BBox");
  // A box without area cannot be scaled to the annotation's rectangle, so nothing is copied or
  // painted.
  if (!HasArea(box)) return {};
  Matrix own_matrix;
  PdfDictionary_GetMatrix(PdfStream_GetDict(appearance), "Matrix", &own_matrix);

  const PdfStream copy = AsStream(Copy(appearance));
  const int number = PdfDocument_AddIndirectObject(summary_, copy);
  MarkAsForm(PdfStream_GetDict(copy));
  // The annotation itself is not copied, so its layer moves to the form and still decides whether
  // it shows.
  CopyEntry(annotation, PdfStream_GetDict(copy), "OC");
  if (HasSubtype(annotation, "Caret")) {
    const std::vector<float> color = NumbersOf(PdfDictionary_GetArray(annotation, "C"));
    if (const auto content = ReadDecoded(copy)) SetPlainData(copy, RecolorContent(*content, color));
  }

  const PdfDictionary forms = GetOrCreateResources(form, "XObject");
  const std::string name = UniqueResourceName(kAppearancePrefix, forms, name_counter);
  PdfDictionary_SetAtReference(forms, name.c_str(), summary_, number);
  // A reader applies the form's own matrix before this one, so that matrix has to be counted in
  // when the box is fitted to the rectangle.
  const Matrix matrix = AppearanceMatrix(Normalized(GetRect(annotation, "Rect")), box, own_matrix);
  return "q " + Operands(matrix) + " cm " + NameOperand(name) + " Do Q\n";
}

// Needs the form's resources to be copied already, as it looks the editor's forms up there. The
// text form gets the page's fonts, and the wrapper gets a reference to the text form that it
// paints by name. Both then have Resources and no longer count as bare.
void CNW_PageExtract::FixEditorFormResources(PdfDictionary form, PdfDictionary source_resources) {
  const PdfDictionary fonts = PdfDictionary_GetDict(source_resources, "Font");
  if (const PdfDictionary text_form = FindBareEditorForm(form, kEditorTextForm);
      text_form && fonts) {
    PdfDictionary_SetAt(GetOrCreateDict(text_form, "Resources"), "Font", Copy(fonts));
  }
  const PdfReference wrapped = AsReference(
      PdfDictionary_GetElement(GetNestedDict(form, {"Resources", "XObject"}), kEditorTextForm));
  if (const PdfDictionary wrapper = FindBareEditorForm(form, kEditorWrapperForm);
      wrapper && wrapped) {
    PdfDictionary_SetAtReference(GetOrCreateResources(wrapper, "XObject"), kEditorTextForm,
                                 summary_, PdfIndirectObjects_GetRefObjNum(wrapped));
  }
}

}  // namespace summary
