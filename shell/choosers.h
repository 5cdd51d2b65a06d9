// The font and colour choosers: the common dialogs that change the display's settings.
#pragma once

// Each changes its settings in the record on OK and nothing on Cancel.
void chooseDisplayFont();
void chooseTextColor();
void chooseBackgroundColor();
