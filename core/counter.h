// The counter and its three commands; no platform calls.
#pragma once

enum { COUNTER_TEXT_SIZE = 32 };

struct CounterState {
    int value;                           // never below 0 after a command
    bool cancelEnabled;                  // set by a Count, cleared by a Reset, kept by a Cancel
    char counterText[COUNTER_TEXT_SIZE]; // what the counter display shows
};

extern CounterState counterState;

void initCounter();
void count();
void cancelPreviousCount();
void resetCounter();

// Supplied by the main window, so that the counter builds and runs on its own.
void setDisplayText(const char* text);
void setCancelEnabled(bool enabled);
