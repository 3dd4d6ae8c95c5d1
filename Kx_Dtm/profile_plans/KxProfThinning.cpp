/*
 * Packs four settings into one double by giving each its own decimal place, and splits them again
 * from the highest place down, each step working on the rest that the one before it left.
 */
#include "profile_plans/KxProfThinning.h"

namespace kxprofthinning
{
constexpr double kOn = 1e10;
constexpr double kMode = 1e9;
constexpr double kCount = 1e7;

/// The number of whole powers in the value, rounded.
int Part(double value, double power)
{
    return static_cast<int>((value + 0.5) / power);
}
} // namespace kxprofthinning

double KxProfThinning::PackThinning(int on, int mode, int count, double tolerance)
{
    using namespace kxprofthinning;
    return on * kOn + mode * kMode + count * kCount + tolerance;
}

int KxProfThinning::UnpackThinning(double value, int* mode, int* count, double* tolerance)
{
    using namespace kxprofthinning;
    // 11000000000.05 gives on 1 and rest 1000000000.05, then mode 1 and rest 0.05, then count 0
    // and a tolerance of about 0.05.
    const int on = Part(value, kOn);
    double rest = value - on * kOn;
    const int modePart = Part(rest, kMode);
    rest -= modePart * kMode;
    const int countPart = Part(rest, kCount);
    if (mode) *mode = modePart;
    if (count) *count = countPart;
    if (tolerance) *tolerance = rest - countPart * kCount;
    return on;
}
