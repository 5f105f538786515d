// Plays the part of Windows' power manager during the end-to-end checks: it
// tells the running saver that the console display has been switched off or
// on, the way the system does after RegisterPowerSettingNotification, with a
// WM_POWERBROADCAST power-setting change whose POWERBROADCAST_SETTING lies in
// the saver's own address space.
//
// usage: power_notify.exe off|on|dimmed
// Prints "sent <state> to <hwnd>: <result>" and ends with status 0, or
// explains what failed and ends with status 1.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

int fail(const char* what) {
    std::printf("power_notify: %s (error %lu)\n", what, GetLastError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    DWORD state = 0;
    if (argc == 2 && std::strcmp(argv[1], "off") == 0) {
        state = 0;
    } else if (argc == 2 && std::strcmp(argv[1], "on") == 0) {
        state = 1;
    } else if (argc == 2 && std::strcmp(argv[1], "dimmed") == 0) {
        state = 2;
    } else {
        std::printf("usage: power_notify.exe off|on|dimmed\n");
        return 2;
    }

    HWND saver = FindWindowW(L"TarrowindSaverWindowV63", nullptr);
    if (!saver) return fail("no saver window");
    DWORD pid = 0;
    GetWindowThreadProcessId(saver, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return fail("cannot open the saver's process");

    // The setting record: the GUID, the data length and one DWORD of data.
    unsigned char record[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {};
    POWERBROADCAST_SETTING head{};
    head.PowerSetting = kConsoleDisplayState;
    head.DataLength = sizeof(DWORD);
    std::memcpy(record, &head, offsetof(POWERBROADCAST_SETTING, Data));
    std::memcpy(record + offsetof(POWERBROADCAST_SETTING, Data), &state, sizeof state);

    void* remote = VirtualAllocEx(process, nullptr, sizeof record, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return fail("cannot allocate in the saver's process");
    SIZE_T written = 0;
    if (!WriteProcessMemory(process, remote, record, sizeof record, &written) || written != sizeof record) {
        return fail("cannot write into the saver's process");
    }
    DWORD_PTR result = 0;
    const LRESULT sent = SendMessageTimeoutW(saver, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                                             reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &result);
    if (!sent) return fail("the saver did not answer");
    // The saver has read the record by the time the message returns.
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    std::printf("sent %s to %p: %lu\n", argv[1], static_cast<void*>(saver), static_cast<unsigned long>(result));
    CloseHandle(process);
    return 0;
}
