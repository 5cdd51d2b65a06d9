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
// Starts the count at a value the log left (Cancel enabled above 0); no cue, no line.
void continueCount(int value);
void count();
void cancelPreviousCount();
void resetCounter();

// True while an alert limit is set and the count is at or above it.
bool atAlertLimit();

// Supplied by the main window, so that the counter builds and runs on its own. The
// limit's state is given with every new value shown.
void setDisplayText(const char* text);
void setCancelEnabled(bool enabled);
void setLimitReached(bool reached);
