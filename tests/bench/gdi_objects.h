// How many GDI objects a process holds. GetGuiResources answers 0 under Wine, so this
// reads the process's GDI handle table, whose address its PEB holds, as it stands.
#pragma once

#include <windows.h>

struct GdiObjects {
    // Every live object, the stock objects and the system's cached device contexts (with
    // their regions and bitmaps, which come and go as windows are drawn) included.
    int all;
    // The fonts and brushes: the kinds the program makes and deletes itself.
    int fontsAndBrushes;
};

// The live GDI objects of a process; -1 in both when its table cannot be read.
GdiObjects gdiObjectsOf(HANDLE process);

// True when a font and a brush made and deleted here show in this process's counts as
// one more each and then as gone, so that the table reads as this expects.
bool gdiObjectsReadable();
