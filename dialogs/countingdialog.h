// The Counting dialog: Ask before Reset, Continue after a restart, the alert limit and
// its colour, and the hot keys.
#pragma once

#include <windows.h>

struct Preferences;

// Shows the dialog over owner with the choices of prefs. OK takes every choice into
// prefs and answers true; Cancel, Esc and the close box change nothing.
bool editCountingChoices(HWND owner, Preferences* prefs);

// Supplied by the window shell: the program's module, which holds the template, and the
// colour chooser, which changes colour on its OK.
extern HINSTANCE appInstance;
void chooseColor(HWND owner, unsigned int* colour);
