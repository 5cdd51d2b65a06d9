// holdfile PATH NAME: opens PATH (creating it if needed) without sharing, signals the
// event NAME"Ready", and keeps the file open until the event NAME"Release" is set.
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::string name = argv[2];
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, (name + "Ready").c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, (name + "Release").c_str());
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
    CloseHandle(file);
    return 0;
}
