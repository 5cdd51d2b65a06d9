// The GDI handle table of a process: 65,536 entries that the system keeps for it, each
// with the object's type, 0 for a free entry. The layout and the type codes are those
// of 32-bit Wine's table; gdiObjectsReadable proves them before any figure is taken.
#include "tests/bench/gdi_objects.h"

#include <winternl.h>

#include <stdint.h>

#include <vector>

#pragma pack(push, 1)
struct GdiHandleEntry {
    uint64_t object;
    uint16_t processId;
    uint16_t count;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t userPointer;
};
#pragma pack(pop)

static const size_t GDI_HANDLES = 0x10000;
// Where a 32-bit PEB keeps the table's address.
static const size_t PEB_GDI_TABLE = 0x94;
static const uint8_t FONT_TYPE = 0x0a;
static const uint8_t BRUSH_TYPE = 0x10;

GdiObjects gdiObjectsOf(HANDLE process) {
    const GdiObjects unreadable = {-1, -1};
    PROCESS_BASIC_INFORMATION basic = {};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, NULL) !=
        0)
        return unreadable;
    uint32_t table = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, (const char*)basic.PebBaseAddress + PEB_GDI_TABLE, &table,
                           sizeof table, &read) ||
        table == 0)
        return unreadable;
    std::vector<GdiHandleEntry> entries(GDI_HANDLES);
    if (!ReadProcessMemory(process, (const void*)(uintptr_t)table, entries.data(),
                           entries.size() * sizeof entries[0], &read))
        return unreadable;
    GdiObjects objects = {0, 0};
    for (const GdiHandleEntry& entry : entries) {
        objects.all += entry.type != 0;
        objects.fontsAndBrushes += entry.type == FONT_TYPE || entry.type == BRUSH_TYPE;
    }
    return objects;
}

bool gdiObjectsReadable() {
    GdiObjects before = gdiObjectsOf(GetCurrentProcess());
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HFONT font = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    GdiObjects with = gdiObjectsOf(GetCurrentProcess());
    DeleteObject(brush);
    DeleteObject(font);
    GdiObjects after = gdiObjectsOf(GetCurrentProcess());
    return before.all > 0 && with.all == before.all + 2 &&
           with.fontsAndBrushes == before.fontsAndBrushes + 2 && after.all == before.all &&
           after.fontsAndBrushes == before.fontsAndBrushes;
}
