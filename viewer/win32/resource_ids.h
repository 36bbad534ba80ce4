// Language files name dialogs, controls and strings by these numbers.
#pragma once

#define IDP_BANNER 107
#define IDP_SIDE_IMAGE 108
#define IDI_VIEWER 128

#define IDD_AGREEMENT 1101
#define IDC_HINT 1000
#define IDC_PRINT 1001
#define IDC_SAVE 1002

#define IDD_DECLINE 1102
#define IDC_QUESTION 1000
#define IDC_EXPLANATION 1001

#define IDD_PAGE 1103
#define IDC_ACCEPT 1007
#define IDC_DECLINE 1008
#define IDC_SIDE_IMAGE 16384
#define IDC_BANNER 16385
#define IDC_HTML_VIEW 39758

#define IDS_NEXT 40003
#define IDS_TITLE 40006
