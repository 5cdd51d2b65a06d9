// The program's version, in one place: the version block, the startup screen, the
// About box and the release packages all take it from here.
#pragma once

#define MORVICK_VERSION_MAJOR 1
#define MORVICK_VERSION_MINOR 2

#define MORVICK_TEXT_OF(number) #number
#define MORVICK_TEXT(number) MORVICK_TEXT_OF(number)
// "MAJOR.MINOR"
#define MORVICK_VERSION MORVICK_TEXT(MORVICK_VERSION_MAJOR) "." MORVICK_TEXT(MORVICK_VERSION_MINOR)
