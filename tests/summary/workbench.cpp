#include "tests/summary/workbench.h"

#include "plugins/summary/pdf_access.h"
#include "plugins/summary/resource.h"

namespace summary {
namespace {

constexpr size_t kFirstObjectNumber = 3;  // After the catalog and the page tree.

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part + ' ';
  return joined;
}

std::string WithHexStringsDecoded(std::string_view content) {
  std::string decoded;
  for (size_t at = 0; at < content.size(); ++at) {
    if (content[at] != '<') {
      decoded += content[at];
      continue;
    }
    decoded += '(';
    for (++at; content[at] != '>'; at += 2) {
      decoded += static_cast<char>(std::stoi(std::string(content.substr(at, 2)), nullptr, 16));
    }
    decoded += ')';
  }
  return decoded;
}

}  // namespace

std::string SourceText::Add(std::string_view object) {
  const std::string reference = Upcoming();
  objects_.emplace_back(object);
  return reference;
}

std::string SourceText::AddStream(std::string_view entries, std::string_view data) {
  return Add("<< " + std::string(entries) + " /Length " + std::to_string(data.size()) +
             " >>\nstream\n" + std::string(data) + "\nendstream");
}

std::string SourceText::AddPage(const std::vector<std::string>& annotations,
                                std::string_view entries) {
  std::string list;
  for (const std::string& annotation : annotations) list += Add("<< " + annotation + " >>") + ' ';
  return pages_.emplace_back(
      Add("<< /Type /Page /Parent 2 0 R /Annots [" + list + "] " + std::string(entries) + " >>"));
}

std::string SourceText::Upcoming(size_t skipped) const {
  return std::to_string(kFirstObjectNumber + objects_.size() + skipped) + " 0 R";
}

std::string SourceText::Bytes() const {
  std::string bytes = "%PDF-1.7\n";
  size_t number = 0;
  const auto write = [&](const std::string& object) {
    bytes += std::to_string(++number) + " 0 obj\n" + object + "\nendobj\n";
  };
  write("<< /Type /Catalog /Pages 2 0 R " + catalog_entries + " >>");
  write("<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [" + Joined(pages_) +
        "] " + page_tree_entries + " >>");
  for (const std::string& object : objects_) write(object);
  return bytes + "trailer\n<< /Root 1 0 R /Size " + std::to_string(number + 1) + " >>\n";
}

std::string Note(std::string_view contents, std::string_view entries) {
  return "/Subtype /Text /Contents (" + std::string(contents) + ") " + std::string(entries);
}

Workbench::Workbench() {
  Bind(editor::Server::TableManager(), {});
  editor.string_table = {
      {IDS_SUMMARY_TITLE, u"Summary"}, {IDS_NO_COMMENTS, u"No Comments."},
      {IDS_NUMBER, u"Number: "},       {IDS_PAGE, u"Page:"},
      {IDS_AUTHOR, u"Author: "},       {IDS_SUBJECT, u"Subject: "},
      {IDS_DATE, u"Date: "},           {IDS_TYPE, u"Type: "},
  };
  LoadLanguageModule(nullptr);
}

Workbench::~Workbench() { ReleaseLanguageModule(); }

PdfDocument Workbench::Open(const std::string& bytes) {
  return editor::ToHandle(editor.Open(std::make_unique<editor::Pdf>(bytes)).document.get());
}

SummarySettings Workbench::Settings(Layout layout) const {
  constexpr int kIconSize = 12;
  SummarySettings settings{
      .layout = layout,
      .pages = {.first = 0, .last = editor.active_window()->document->objects.PageCount() - 1},
      .sort_key = SortKey::kPagePosition,
      .output_path = (editor.temp_folder / "summary.pdf").u16string()};
  for (TypeIcon& icon : settings.type_icons) {
    icon.bitmap.reset(HostBitmap_New());
    HostBitmap_Create(icon.bitmap.get(), kIconSize, kIconSize, BitmapFormat::kBgra, nullptr, 0);
  }
  return settings;
}

std::vector<std::string> Workbench::Complaints() {
  ReleaseLanguageModule();
  return editor.Complaints();
}

std::string ContentOf(PdfDictionary page) {
  const PdfObject contents = PdfDictionary_GetElement(page, "Contents");
  const PdfArray array = AsArray(contents);
  std::string content;
  for (const PdfObject part : array ? ElementsOf(array) : std::vector{contents}) {
    content += ReadDecoded(AsStream(PdfObject_GetDirect(part))).value_or("");
  }
  return WithHexStringsDecoded(content);
}

std::vector<std::string> ShownOn(PdfDictionary page) {
  const std::string content = ContentOf(page);
  std::vector<std::string> shown;
  for (size_t end = 0, start; (start = content.find('(', end)) != std::string::npos;) {
    end = content.find(") Tj", start);
    shown.push_back(content.substr(start + 1, end - start - 1));
  }
  return shown;
}

}  // namespace summary
