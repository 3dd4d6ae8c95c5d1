#pragma once
// KxProfThinning: the label-thinning setting of a profile plan travels packed in one of the plan's layout values:
// on · 10^10 + mode · 10^9 + count · 10^7 + tolerance. Mode 0 leaves `count` intermediate points without label,
// mode 1 thins by Douglas-Peucker with the tolerance (m). Count is 0 .. 99: 100 would fill the
// mode's place and read back as mode 1 with count 0. The plan wizards pack it, the plan's
// preparation and the layout dialog split it again. No state; any thread.

class KxProfThinning
{
public:
    static double PackThinning(int on, int mode, int count, double tolerance);
    /// Splits the packed value (each part rounded off its power); returns on, the other parts through the pointers
    /// (each may be null).
    static int UnpackThinning(double value, int* mode, int* count, double* tolerance);
};
