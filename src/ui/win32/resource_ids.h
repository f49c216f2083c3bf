// Resource identifiers, shared by harimo.rc and the code.
#pragma once

#define IDI_HARIMO 1
#define IDB_SIDE 101
#define IDB_SIDE_2X 102
