#pragma once
// NIVPARAMS: the eleven limits of an evaluation of levelling lines, in this order. Lengths in metres.

#include <array>

struct NIVPARAMS
{
    /// Standard deviation of levelling in m per square root of km (entered in mm, divided by 1000).
    double sigmaKm = 0;
    /// Reserved, always 0.
    std::array<double, 5> reserved{};
    /// Limit for the difference between the sums of back and fore sight distances, one per report type 1 to 4;
    /// 0 or less than 1e-6 switches the check off.
    std::array<double, 4> maxSumDiff{};
    /// Limit for the difference between back and fore sight distance of one set-up; 0 switches the check off.
    double maxSetupDiff = 0;

    bool operator==(const NIVPARAMS&) const = default;
};
