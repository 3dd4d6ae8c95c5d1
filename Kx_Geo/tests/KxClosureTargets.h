#pragma once
// The height-difference target of the closure tests: a distance e (m) and a height difference dH (m), levelled
// (sigma E below -0.5) or trigonometric.

#include "obs/KxObsTarget.h"

inline KxObsTarget ClosureTarget(const char* name, double dH, double e = 100, bool levelled = true)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsHeight;
    t.e = e;
    t.dH = dH;
    t.sigmaE = levelled ? -2 : 0.003;
    t.sigmaDH = 0.001;
    return t;
}
