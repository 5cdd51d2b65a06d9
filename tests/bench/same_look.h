// Morvick's counting screen as it first shows with the default settings, built from the
// program's own resources and nothing else of it: the floor that the benchmarks measure
// start-up and counting against. It reads no file and imports nothing beyond user32,
// gdi32 and the C runtime's kernel32 and msvcrt.
#pragma once

#include <windows.h>

// Every command the window takes (a button, a key of the accelerator table or a menu
// item); each program built on this look defines it.
void onSameLookCommand(HWND window, int id);

// The counter display, once the window exists.
extern HWND sameLookDisplay;

// Registers the class, makes the window over the work area with its buttons, display,
// font and brush, and runs the message loop; the exit code.
int runSameLook(HINSTANCE instance, const char* className);
