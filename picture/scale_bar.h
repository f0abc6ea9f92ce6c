#pragma once

#include <QString>

namespace mpcorb {

// The longest round length (1, 2 or 5 times a power of ten, in au) whose bar
// is at most `longestPx` at `pixelsPerAu`.
double ScaleBarLengthAu(double pixelsPerAu, double longestPx);

// "1 au", "0.5 au", "200 au".
QString ScaleBarText(double lengthAu);

}  // namespace mpcorb
