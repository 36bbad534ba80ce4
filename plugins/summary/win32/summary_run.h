// The two ways in which a summary is asked for: by the user, and by the editor for printing.
#pragma once

#include <windows.h>

#include "plugins/summary/summary_settings.h"

namespace summary {

// Builds the summary of `document` and has the editor open it. Tells the user, in a box that
// belongs to `owner`, why there is none, unless the user stopped the build.
bool SummarizeAndOpen(HostDocument document, SummarySettings settings, HWND owner);

enum PrintSummaryResult { kPrintNoComments = 0, kPrintBuilt = 1, kPrintStopped = 2 };

// Entry 0 of the table that the plug-in exports. Writes a summary with fixed settings and gives
// its path, without a terminator, in a buffer that must have room for it. Shows no message.
int MakePrintSummary(PdfDocument document, char16_t* path, int* path_length);

}  // namespace summary
