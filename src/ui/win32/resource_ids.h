// Resource identifiers, shared by harimo.rc and the code.
#pragma once

#define IDI_HARIMO 1
// The side picture without the scan's marks (form/scan_marks.h), at its
// natural size and at twice that.
#define IDB_SIDE_KEYS 103
#define IDB_SIDE_KEYS_2X 104

// Window ids, for tools that read the window from outside: each page by its
// number (TabSheet1 is kFirstPageId + 0), and each control of the window
// definition by its row. They stay clear of the ids that standard controls
// give their own parts (a combo box's edit 1001 and list 1000).
#define kFirstPageId 100
#define kFirstControlId 2000
