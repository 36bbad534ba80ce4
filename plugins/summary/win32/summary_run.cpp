#include "plugins/summary/win32/summary_run.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/text.h"
#include "plugins/host/png_bitmap.h"
#include "plugins/host/win32/text.h"
#include "plugins/summary/resource.h"
#include "plugins/summary/summary_builder.h"
#include "plugins/summary/win32/summary_folder.h"

namespace summary {
namespace {

constexpr char16_t kPrintFileName[] = u"NotewisePrint.pdf";

std::u16string GetDocumentFileName(HostDocument document) {
  if (!document) return {};
  const std::u16string path = ReadText(HostDocument_GetFilePath, document);
  return path.substr(path.find_last_of(u"/\\") + 1);
}

std::u16string FormatUiText(int pattern_id, const std::u16string& argument) {
  const WideString text;
  HostWideString_Format(text.get(), LoadUiText(pattern_id).c_str(), argument.c_str());
  return text.Text();
}

void LoadTypeIconsInto(SummarySettings& settings, int first_resource_id) {
  for (TypeIcon& icon : settings.type_icons) icon = {.bitmap = LoadPngBitmap(first_resource_id++)};
}

void Tell(HWND owner, const std::u16string& message, UINT style) {
  MessageBoxW(owner, ToWindows(message).c_str(), ToWindows(ReadText(HostApp_GetAppName)).c_str(),
              style);
}

}  // namespace

bool SummarizeAndOpen(HostDocument document, SummarySettings settings, HWND owner) {
  const std::u16string file_name = GetDocumentFileName(document);
  const std::u16string display_name =
      FormatUiText(IDS_FILE_NAME_PATTERN, file_name.substr(0, file_name.rfind(u'.'))) + u".pdf";
  std::optional<std::u16string> output_path = ClaimOutputPath(display_name);
  if (!output_path) {
    Tell(owner, FormatUiText(IDS_NOT_WRITTEN_PATTERN, display_name), MB_OK | MB_ICONERROR);
    return false;
  }
  settings.document_title = file_name;
  settings.output_path = std::move(*output_path);
  settings.progress_title = LoadUiText(IDS_COMMAND_TITLE);
  LoadTypeIconsInto(settings, IDP_FIRST_TYPE_ICON);

  BuiltSummary built = BuildSummaryDocument(HostDocument_GetPdfDocument(document), settings);
  switch (built.outcome) {
    case Outcome::kBuilt:
      HostDocument_OpenPdfDocument(built.document.release(),
                                   platform::Narrow(ToWindows(display_name), CP_ACP).c_str());
      break;
    case Outcome::kNoComments:
      Tell(owner, LoadUiText(IDS_NO_MATCHING_COMMENTS), MB_OK);
      break;
    case Outcome::kNotWritten:
      Tell(owner, FormatUiText(IDS_NOT_WRITTEN_PATTERN, settings.output_path),
           MB_OK | MB_ICONERROR);
      break;
    case Outcome::kStopped:
      break;
  }
  return built.outcome == Outcome::kBuilt;
}

int MakePrintSummary(PdfDocument document, char16_t* path, int* path_length) {
  std::optional<std::u16string> output_path = ClaimOutputPath(kPrintFileName);
  if (!output_path) return kPrintStopped;
  SummarySettings settings{
      .pages = {.first = 0, .last = PdfDocument_GetPageCount(document) - 1},
      .sort_key = SortKey::kPagePosition,
      .page_image_only = true,
      .medium = Medium::kPaper,
      .output_path = std::move(*output_path),
      .document_title = GetDocumentFileName(HostApp_GetActiveDocument()),
  };
  LoadTypeIconsInto(settings, IDP_FIRST_TYPE_ICON);

  const Outcome outcome = BuildSummaryDocument(document, settings).outcome;
  if (outcome == Outcome::kNoComments) return kPrintNoComments;
  if (outcome != Outcome::kBuilt) return kPrintStopped;
  *path_length = static_cast<int>(settings.output_path.size());
  std::ranges::copy(settings.output_path, path);
  return kPrintBuilt;
}

}  // namespace summary
