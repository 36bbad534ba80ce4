#pragma once

#define IDD_SAMPLE 100
#define IDD_PAGE 101
#define IDC_NAME 1000
#define IDC_FRUIT 1001
#define IDC_SWATCH 1002
#define IDC_STATUS 1003
#define IDC_WORK 1004
#define IDC_PAGE_CHECK 1005
#define IDS_GREETING 2000
#define SAMPLE_CLASS L"UiSampleDialog"
