// A DLL that the tests put beside a program, where the system's search for a DLL by
// its plain name would find it first.
extern "C" __declspec(dllexport) int plantedFunction() {
    return 42;
}
