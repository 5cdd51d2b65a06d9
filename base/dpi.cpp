// The screen's scale; no platform calls.
#include "base/dpi.h"

int windowDpi = BASE_DPI;

int scaleToDpi(int pixels, int dpi) {
    long long product = (long long)pixels * dpi;
    long long half = BASE_DPI / 2;
    long long scaled = product >= 0 ? (product + half) / BASE_DPI : (product - half) / BASE_DPI;
    return (int)scaled;
}
