// The text of morvick.cfg as the tests write and read it: the default file, and the
// default file with some of its lines changed.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The lines of morvick.cfg, in file order.
enum PreferenceLine {
    SHOW_STARTUP_SCREEN,
    LOGGING_ENABLED,
    COUNT_SOUND_ENABLED,
    CANCEL_SOUND_ENABLED,
    RESET_SOUND_ENABLED,
    BUTTONS_LEFT,
    BUTTONS_TOP,
    COUNTER_TOP,
    TEXT_COLOR,
    BACKGROUND_COLOR,
    FONT_HEIGHT,
    FONT_WEIGHT,
    FONT_ITALIC,
    FONT_FACE,
    COUNT_WAV_FILE,
    CANCEL_WAV_FILE,
    RESET_WAV_FILE,
    ASK_BEFORE_RESET,
    CONTINUE_AFTER_RESTART,
    ALERT_AT,
    ALERT_COLOR,
    HOT_KEYS_ENABLED,
    COUNT_HOT_KEY,
    CANCEL_HOT_KEY,
    PREFERENCE_LINES
};

using PreferenceChange = std::pair<PreferenceLine, std::string>;

// The file the program writes when it finds none.
extern const char DEFAULT_PREFERENCES[];
// Its first seventeen lines: the whole file of the versions before the counting choices.
extern const char SEVENTEEN_DEFAULT_LINES[];

// The default file with the given lines changed.
std::string preferencesWith(const std::vector<PreferenceChange>& changes);

// The default file without the startup screen, and with the given lines changed.
std::string quickPreferences(std::vector<PreferenceChange> changes = {});

// The lines of a text, without their line feeds.
std::vector<std::string> linesOf(const std::string& text);
