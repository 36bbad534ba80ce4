// Usage: read_aloud DOCUMENT.pdf TEXT
// Has Speech read a whole document in the stand-in editor, and prints what the voice was given.
// TEXT holds the pages' text in UTF-8, with a form feed after each page.
#include <fcntl.h>
#include <io.h>

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/paths.h"
#include "platform/text.h"
#include "plugins/host/win32/text.h"
#include "testbed/editor/win32/windows_editor.h"
#include "testbed/voice/engine.h"

namespace {

namespace fs = std::filesystem;

// Deals the text out page by page: "One\fTwo\f" gives "One" to the first page and "Two" to the
// second. Pages beyond the end of the text get an empty one.
void SupplyText(editor::View& view, const fs::path& file) {
  std::istringstream pages(test::ReadBytes(file));
  for (editor::PageView& page_view : view.pages) {
    std::string text;
    std::getline(pages, text, '\f');
    page_view.page.text = host::FromWindows(platform::Widen(text));
  }
}

void ReadAloud(const fs::path& document, const fs::path& text) {
  const platform::ComApartment apartment;
  voice::Engine engine;
  editor::WindowsEditor editor;
  editor.LoadPlugin(fs::path(platform::GetModulePath()).replace_filename("Speech.dll"));
  editor::View& view = editor.Open(document).view;
  SupplyText(view, text);

  editor.ribbon.FindElement("View_Read_Document")->Click();
  if (!editor.messages.empty()) {
    throw std::runtime_error(platform::Narrow(host::ToWindows(editor.messages.front())));
  }
  while (engine.IsSpeaking()) {
    std::cout << "--- Page " << view.current_page + 1 << " ---\n"
              << platform::Narrow(engine.utterances.back().text) << "\n";
    engine.EndStream();
    // Ending a stream only notifies the plugin; the messages must be handled before it can go on
    // to the next page.
    editor.PumpMessages();
  }
  // Checked first, because zero utterances for zero pages would pass the next test.
  if (view.pages.empty()) throw std::runtime_error("the document has no pages");
  if (engine.utterances.size() != view.pages.size()) throw std::runtime_error("the reading failed");
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  // Binary mode keeps the UTF-8 bytes and line ends as they are written.
  _setmode(_fileno(stdout), _O_BINARY);
  if (count != 3) {
    std::cerr << "usage: read_aloud DOCUMENT.pdf TEXT\n";
    return 2;
  }
  try {
    ReadAloud(arguments[1], arguments[2]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "Cannot read aloud: " << error.what() << "\n";
    return 1;
  }
}
