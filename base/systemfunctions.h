// The functions of comdlg32, winmm and shell32 that the program calls. These DLLs cost
// start-up time and most runs need few of them, so none is imported: each function
// is found on its first call with LoadLibraryA and GetProcAddress. A DLL or function
// that cannot be loaded makes its call fail as the function itself reports failure.
#pragma once

#include <windows.h>
#include <commdlg.h>

// One function of a system DLL, looked up once.
struct SystemFunction {
    const char* library;
    const char* name;
    bool looked;     // LoadLibraryA and GetProcAddress have been asked
    FARPROC address; // null when the DLL or the function could not be loaded
    DWORD error;     // why not, as GetLastError gave it
};

// The function's address, looked up on the first call only; null when it cannot be
// loaded, with the reason as the thread's last error.
FARPROC findSystemFunction(SystemFunction& function);

enum SystemFunctionId {
    GET_OPEN_FILE_NAME,
    CHOOSE_FONT,
    CHOOSE_COLOR,
    PLAY_SOUND,
    GET_SPECIAL_FOLDER_PATH,
    SHELL_EXECUTE,
    SHELL_EXECUTE_WIDE,
    SYSTEM_FUNCTION_COUNT
};

// The table behind the calls below, in the order of SystemFunctionId.
extern SystemFunction systemFunctions[SYSTEM_FUNCTION_COUNT];

// The function's address as its own type. GetProcAddress hands every function out as
// FARPROC; going through void* keeps the compiler from warning of the cast.
template <typename Function> Function findSystemFunction(SystemFunctionId id) {
    return (Function)(void*)findSystemFunction(systemFunctions[id]);
}

// Each calls the function of its name, or answers as that function's failure does. They
// are inline: each has one or two callers, and the program stays small.
inline BOOL callGetOpenFileNameA(OPENFILENAMEA* request) {
    typedef BOOL(WINAPI * Function)(OPENFILENAMEA*);
    Function function = findSystemFunction<Function>(GET_OPEN_FILE_NAME);
    return function != NULL ? function(request) : FALSE;
}

inline BOOL callChooseFontA(CHOOSEFONTA* request) {
    typedef BOOL(WINAPI * Function)(CHOOSEFONTA*);
    Function function = findSystemFunction<Function>(CHOOSE_FONT);
    return function != NULL ? function(request) : FALSE;
}

inline BOOL callChooseColorA(CHOOSECOLORA* request) {
    typedef BOOL(WINAPI * Function)(CHOOSECOLORA*);
    Function function = findSystemFunction<Function>(CHOOSE_COLOR);
    return function != NULL ? function(request) : FALSE;
}

inline BOOL callPlaySoundA(const char* sound, HMODULE module, DWORD flags) {
    typedef BOOL(WINAPI * Function)(const char*, HMODULE, DWORD);
    Function function = findSystemFunction<Function>(PLAY_SOUND);
    return function != NULL ? function(sound, module, flags) : FALSE;
}

// Wide: a profile folder may hold letters of no 8-bit code page.
inline BOOL callSHGetSpecialFolderPathW(HWND owner, wchar_t* path, int folder, BOOL create) {
    typedef BOOL(WINAPI * Function)(HWND, wchar_t*, int, BOOL);
    Function function = findSystemFunction<Function>(GET_SPECIAL_FOLDER_PATH);
    return function != NULL ? function(owner, path, folder, create) : FALSE;
}

// A result of 32 or less is a failure, as ShellExecuteA's: SE_ERR_DLLNOTFOUND (32) when
// shell32 cannot be loaded.
inline HINSTANCE callShellExecuteA(HWND window, const char* operation, const char* file,
                                   const char* parameters, const char* directory, int show) {
    typedef HINSTANCE(WINAPI * Function)(HWND, const char*, const char*, const char*, const char*,
                                         int);
    Function function = findSystemFunction<Function>(SHELL_EXECUTE);
    return function != NULL ? function(window, operation, file, parameters, directory, show)
                            : (HINSTANCE)(UINT_PTR)32;
}

// The same for a file or folder of the program's own, whose path may hold any letters.
inline HINSTANCE callShellExecuteW(HWND window, const wchar_t* operation, const wchar_t* file,
                                   const wchar_t* parameters, const wchar_t* directory, int show) {
    typedef HINSTANCE(WINAPI * Function)(HWND, const wchar_t*, const wchar_t*, const wchar_t*,
                                         const wchar_t*, int);
    Function function = findSystemFunction<Function>(SHELL_EXECUTE_WIDE);
    return function != NULL ? function(window, operation, file, parameters, directory, show)
                            : (HINSTANCE)(UINT_PTR)32;
}

// ShellExecuteA and ShellExecuteW answer a number above 32 for success.
inline bool shellRequestFailed(HINSTANCE result) {
    return (UINT_PTR)result <= 32;
}
