// The procedures behind the seven commands. On the ribbon, the `data` of the two read commands is
// their own element; otherwise it is null.
#pragma once

namespace speech {

// Each starts its reading, or pauses or resumes the one that it started.
void ReadCurrentPage(void* data);
void ReadToEnd(void* data);
void TogglePause(void* data);
void StopReading(void* data);
// These act on the live voice at once, and are not saved.
void OnRateUp(void* data);
void OnRateDown(void* data);
void OnVolumeUp(void* data);
void OnVolumeDown(void* data);

int IsReadEnabled(void* data);
int IsStopEnabled(void* data);
int IsRateUpEnabled(void* data);
int IsRateDownEnabled(void* data);
int IsVolumeUpEnabled(void* data);
int IsVolumeDownEnabled(void* data);

int OnCommandStateReadPage(void* data);
int OnCommandStateReadDocument(void* data);
int OnCommandStateUnchecked(void* data);

}  // namespace speech
