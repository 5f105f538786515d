// Holds a file open the way another program using it would, for the
// installer's checks: opened for reading with no sharing for writing or
// deleting, so that nothing can replace or remove it.
//
// usage: hold_file.exe FILE STOPFILE
// Prints "held FILE" once the file is open, then keeps it open until STOPFILE
// exists (five minutes at most) and ends with status 0; ends with status 1
// when the file cannot be opened.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::printf("usage: hold_file.exe FILE STOPFILE\n");
        return 2;
    }
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("hold_file: cannot open %ls (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    std::printf("held %ls\n", argv[1]);
    std::fflush(stdout);
    for (int waited = 0; waited < 300000; waited += 50) {
        if (GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES) break;
        Sleep(50);
    }
    CloseHandle(file);
    return 0;
}
