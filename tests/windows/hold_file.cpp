// Holds a file open the way a Windows program that writes it does - no
// write sharing - until its input is closed. Says "1" on its output once it
// holds the file, "0" when it cannot open it.
//   harimo_hold_file FILE
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) return 2;
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const char status = file != INVALID_HANDLE_VALUE ? '1' : '0';
    DWORD count = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), &status, 1, &count, nullptr);
    char byte;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &count, nullptr) && count > 0) {}
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return status == '1' ? 0 : 1;
}
