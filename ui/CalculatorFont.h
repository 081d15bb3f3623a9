#pragma once
// The calculator's font: "ＭＳ Ｐゴシック", or where that face is missing a
// metric-compatible Japanese gothic (Debian's fonts-ipafont-gothic).
#include <QFont>

QFont CalculatorFont(int pixelSize);
