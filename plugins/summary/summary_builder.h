// One summary run, from the source document to the saved file.
#pragma once

#include "plugins/summary/editor.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

enum class Outcome {
  kBuilt,
  kNoComments,  // None of the chosen type on the chosen pages.
  kStopped,     // By the user, or because the editor made no usable document.
  kNotWritten,  // Saving failed or memory ran out.
};

struct BuiltSummary {
  Outcome outcome;
  Owned<PdfDocument> document;  // Only when it was built.
};

// Collects and sorts the comments, writes the summary while showing the editor's progress
// dialog, and saves it to the settings' output path.
BuiltSummary BuildSummaryDocument(PdfDocument source, SummarySettings& settings);

}  // namespace summary
