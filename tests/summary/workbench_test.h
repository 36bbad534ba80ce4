#pragma once

#include <gmock/gmock.h>

#include "plugins/summary/pdf_access.h"
#include "tests/summary/workbench.h"

namespace summary {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Fails a test that leaks one of the editor's handles or breaks an operation's contract.
class WorkbenchTest : public testing::Test, protected Workbench {
 protected:
  void TearDown() override {
    summary_.reset();
    EXPECT_THAT(Complaints(), IsEmpty());
  }

  PdfDictionary Page(int index) const { return PdfDocument_GetPageDict(summary_.get(), index); }
  int PageCount() const { return PdfDocument_GetPageCount(summary_.get()); }

  static std::vector<std::string> KeysOf(PdfDictionary dictionary) {
    std::vector<std::string> keys;
    for (const DictionaryEntry& entry : EntriesOf(dictionary)) keys.push_back(entry.key);
    return keys;
  }

  SourceText source_;
  Owned<PdfDocument> summary_{PdfDocument_New()};
};

}  // namespace summary
