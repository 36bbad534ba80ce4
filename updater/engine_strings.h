// Ids of the engine's texts. Macros, because the resource compiler reads this file too.
#pragma once

#define IDS_DOWNLOAD_FAILED 10704
#define IDS_APP_TITLE 10706
#define IDS_PRODUCT_NAME 10711
#define IDS_HOURS 10716
#define IDS_MINUTES 10717
#define IDS_SECONDS 10718
#define IDS_EXTRACT_FAILED 10725
#define IDS_TIME_REMAINING 10754
// The status of a module that did not install, and, with the file's name, why a package is refused.
#define IDS_STATUS_FAILED 10760
#define IDS_QUIT_ADDON_DOWNLOAD 10792
#define IDS_CLOSE_EDITOR 10814
#define IDS_NEWER_LANGUAGE_FILE 10837
#define IDS_LANGUAGE_FILE_MISSING 10839
#define IDS_LANGUAGE_SERVICE_UNREACHABLE 10846
#define IDS_QUIT_APPLICATION_DOWNLOAD 10848
