// How each command is named, labelled and drawn in the menu, on the toolbar and on the ribbon.
#pragma once

#include "plugins/host/records.h"
#include "plugins/speech/commands.h"
#include "plugins/speech/reading_status.h"
#include "plugins/speech/resource_ids.h"

namespace speech {

// Text ids.
struct Labels {
  // The order matters: the read commands and LabelsFor fill these by position, and as all are
  // plain ints, a swap would compile and show the wrong text. 0 marks a place where the command
  // has no text.
  int menu_title = 0;
  int button_title = 0;
  int ribbon_title = 0;
  int tooltip = 0;
};

// The icons of a read command while it stands for Pause and for Resume.
struct ActiveIcons {
  // Filled by position as well, pause before resume.
  int pause = 0;
  int resume = 0;
};

// One row of the command tables. Designated initializers must follow the order of these fields,
// and whatever a row omits keeps the default given here. The classic menu and toolbar take a row
// without an execute procedure for a separator.
struct Command {
  // Also the key by which the classic menu and toolbar find the item again. Null for commands that
  // exist on the ribbon only.
  const char* classic_name = nullptr;  // Of both its menu item and its toolbar button.
  const char* ribbon_name = nullptr;
  // Stays kNone for commands that start no reading, such as Stop and the rate commands.
  ReadMode mode = ReadMode::kNone;  // The reading that it starts.
  Labels labels;
  // Set by the rate commands only; 0 elsewhere.
  int first_ribbon_tooltip = 0;  // In place of the tooltip until the language changes.
  int toolbar_icon = 0;
  ActiveIcons active_toolbar_icons;
  int small_icon = 0;
  int large_icon = 0;
  // There is no large counterpart: large_icon is the only large image a command has.
  ActiveIcons active_small_icons;
  host::ExecuteProc execute = nullptr;
  host::StateProc enabled = nullptr;
  // The default suits commands that are never shown as checked; only the two read commands replace
  // it.
  host::StateProc checked = OnCommandStateUnchecked;
  // A character code such as 'V'; 0 for no shortcut.
  int shortcut_key = 0;
};

// The same text id serves as button and ribbon title here, while the menu title has an id of its
// own.
inline constexpr Command kReadPage{
    .classic_name = "Read this page",
    .ribbon_name = "View_Read_CurrentPage",
    .mode = ReadMode::kPage,
    .labels = {IDS_MENU_READ_PAGE, IDS_READ_PAGE, IDS_READ_PAGE, IDS_TIP_READ_PAGE},
    .toolbar_icon = IDP_PAGE_24,
    .active_toolbar_icons = {IDP_PAUSE_PAGE_24, IDP_RESUME_PAGE_24},
    .small_icon = IDP_PAGE_16,
    .large_icon = IDP_PAGE_32,
    .active_small_icons = {IDP_PAUSE_PAGE_16, IDP_RESUME_PAGE_16},
    .execute = ReadCurrentPage,
    .enabled = IsReadEnabled,
    .checked = OnCommandStateReadPage,
    .shortcut_key = 'V',
};

inline constexpr Command kReadDocument{
    .classic_name = "Read this doc",
    .ribbon_name = "View_Read_Document",
    .mode = ReadMode::kDocument,
    .labels = {IDS_MENU_READ_DOCUMENT, IDS_READ_DOCUMENT, IDS_READ_DOCUMENT, IDS_TIP_READ_DOCUMENT},
    .toolbar_icon = IDP_DOCUMENT_24,
    .active_toolbar_icons = {IDP_PAUSE_DOCUMENT_24, IDP_RESUME_DOCUMENT_24},
    .small_icon = IDP_DOCUMENT_16,
    .large_icon = IDP_DOCUMENT_32,
    .active_small_icons = {IDP_PAUSE_DOCUMENT_16, IDP_RESUME_DOCUMENT_16},
    .execute = ReadToEnd,
    .enabled = IsReadEnabled,
    .checked = OnCommandStateReadDocument,
    .shortcut_key = 'B',
};

// Has no mode and no active icons, since it keeps one meaning whatever the reading state.
inline constexpr Command kStop{
    .classic_name = "Stop",
    .ribbon_name = "View_Read_Stop",
    .labels = {IDS_MENU_STOP, IDS_STOP, IDS_STOP, IDS_TIP_STOP},
    .toolbar_icon = IDP_STOP_24,
    .small_icon = IDP_STOP_16,
    .large_icon = IDP_STOP_32,
    .execute = StopReading,
    .enabled = IsStopEnabled,
    .shortcut_key = 'E',
};

// The first ribbon tooltip reuses the button title, and the ribbon has a title of its own, unlike
// the read commands.
inline constexpr Command kRateUp{
    .classic_name = "Rate up",
    .ribbon_name = "View_Read_RateUp",
    .labels = {IDS_MENU_RATE_UP, IDS_RATE_UP, IDS_RIBBON_RATE_UP, IDS_TIP_RATE_UP},
    .first_ribbon_tooltip = IDS_RATE_UP,
    .toolbar_icon = IDP_RATE_UP_24,
    .small_icon = IDP_RATE_UP_16,
    .large_icon = IDP_RATE_UP_32,
    .execute = OnRateUp,
    .enabled = IsRateUpEnabled,
};

inline constexpr Command kRateDown{
    .classic_name = "Rate down",
    .ribbon_name = "View_Read_RateDown",
    .labels = {IDS_MENU_RATE_DOWN, IDS_RATE_DOWN, IDS_RIBBON_RATE_DOWN, IDS_TIP_RATE_DOWN},
    .first_ribbon_tooltip = IDS_RATE_DOWN,
    .toolbar_icon = IDP_RATE_DOWN_24,
    .small_icon = IDP_RATE_DOWN_16,
    .large_icon = IDP_RATE_DOWN_32,
    .execute = OnRateDown,
    .enabled = IsRateDownEnabled,
};

// The volume commands exist on the ribbon only.
inline constexpr Command kVolumeUp{
    .ribbon_name = "View_Read_VolumeUp",
    .labels = {.ribbon_title = IDS_VOLUME_UP, .tooltip = IDS_TIP_VOLUME_UP},
    .small_icon = IDP_VOLUME_UP_16,
    .large_icon = IDP_VOLUME_UP_32,
    .execute = OnVolumeUp,
    .enabled = IsVolumeUpEnabled,
};

// Without a classic_name this cannot go into the classic tables, which create and find their
// entries by that name.
inline constexpr Command kVolumeDown{
    .ribbon_name = "View_Read_VolumeDown",
    .labels = {.ribbon_title = IDS_VOLUME_DOWN, .tooltip = IDS_TIP_VOLUME_DOWN},
    .small_icon = IDP_VOLUME_DOWN_16,
    .large_icon = IDP_VOLUME_DOWN_32,
    .execute = OnVolumeDown,
    .enabled = IsVolumeDownEnabled,
};

// A read command doubles as Pause and Resume while its reading lasts.
constexpr Labels LabelsFor(const Command& command, ReadState state) {
  // Both active states ignore the command, so reading a page and reading a document show the same
  // Pause and Resume texts. Any command passed with such a state gets them, so the state must be
  // that of the command's own reading: with the document being read, kReadDocument gets Pause
  // while kReadPage, passed as stopped, keeps its own labels.
  if (state == ReadState::kReading) return {IDS_MENU_PAUSE, IDS_PAUSE, IDS_PAUSE, IDS_TIP_PAUSE};
  if (state == ReadState::kPaused) return {IDS_MENU_RESUME, IDS_RESUME, IDS_RESUME, IDS_TIP_RESUME};
  return command.labels;
}

}  // namespace speech
