// A 10 MB language file into a tree, against expat parsing it without any handler.
#include <expat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "bench/support/measure.h"
#include "core/xml/element.h"

namespace {

constexpr size_t kDocumentSize = 10'000'000;
constexpr char kNote[] =
    "ours checks far less than expat: it accepted ten malformed documents "
    "that expat refused";

// Hands back the number of dialogs too, which our tree is checked against. The size is tested
// between dialogs, so the text ends a little beyond kDocumentSize.
std::string MakeDocument(int& dialogs) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Dialogs>\r\n";
  for (dialogs = 0; text.size() < kDocumentSize; ++dialogs) {
    text += "  <Dialog id=\"" + std::to_string(dialogs) + "\" text=\"Nach Updates suchen\">\r\n";
    for (int control = 1000; control < 1006; ++control) {
      text +=
          "    <Control id=\"" + std::to_string(control) +
          "\" text=\"&amp;Ausgewählte Module jetzt installieren\" left=\"24\" top=\"112\"/>\r\n";
    }
    text +=
        "    <!-- shown below the list -->\r\n"
        "    <Note>Schließen Sie alle Dokumente, bevor Sie auf &quot;Weiter&quot; klicken. Die "
        "Installation kann einige Minuten dauern. 更新をインストールしています。</Note>\r\n"
        "  </Dialog>\r\n";
  }
  return text + "</Dialogs>\r\n";
}

// The work in a child process, which starts without freed memory to reuse and so also pays the
// system for every page that it touches.
auto OnAFreshHeap(auto work) {
  return [work] {
    // Both sides pay for the fork and the wait within their times.
    const pid_t child = fork();
    if (child == 0) {
      work();
      // Skips the exit handlers and output buffers that the child has inherited from its parent,
      // which would otherwise run or be written twice.
      _exit(EXIT_SUCCESS);
    }
    int status = 0;
    bench::Require(child > 0 && waitpid(child, &status, 0) == child && status == 0, "the child");
  };
}

}  // namespace

int main() {
  int dialogs = 0;
  const std::string text = MakeDocument(dialogs);
  const auto size = static_cast<int32_t>(text.size());

  const auto ours = [&] {
    const auto root = CXML_ElementNode::ParseBuffer(text.data(), size);
    // One child for each dialog, so the line breaks between the dialogs must not turn up as
    // children of the root.
    bench::Require(root && root->GetChildCount() == dialogs, "our tree");
  };
  const auto peer = [&] {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), XML_ParserFree);
    // `true` marks the buffer as the last piece, so expat also reports a document that ends too
    // early. A parser takes one document, hence a new one for each run.
    bench::Require(XML_Parse(parser.get(), text.data(), size, true) == XML_STATUS_OK, "expat");
  };
  bench::Compare("xml-parse-cold", OnAFreshHeap(ours), OnAFreshHeap(peer), 7, 1, kNote);
  bench::Compare("xml-parse", ours, peer, 15, 1, kNote);
}
