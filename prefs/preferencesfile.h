// Loading and saving the preferences file PREFERENCES_FILE_NAME.
#pragma once

void initPreferencesPath();
// Replaces the file whole, or shows the write error and leaves it as it was.
bool savePreferences();
void loadPreferences();
