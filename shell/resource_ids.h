#pragma once

#define IDS_CONVERT 102
#define IDS_COMBINE 104

#define IDB_CONVERT 201
#define IDB_COMBINE 202
