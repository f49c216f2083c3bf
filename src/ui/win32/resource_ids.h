// Resource identifiers, shared by harimo.rc and the code.
#pragma once

#define IDI_HARIMO 1
#define IDB_SIDE 101
#define IDB_SIDE_2X 102

// Control ids: btnBack, and each control of the window definition by its row.
#define kBackButtonId 999
#define kFirstControlId 1000
