#pragma once
// KxColorRamp: a linear colour ramp from a start value to an end value in equal steps, and how it goes into the
// two class lists of the terrain model's colour display: the elevation classes of the colour gradient (levels
// and colours, ascending, ending with one top entry whose colour lies above the highest level) and the slope
// classes (upper inclination, its text, a description and a colour). Colours are 0x00BBGGRR, -1 for none.
//
// The ramp's values are start + k * step (k = 1, 2, ...); the band that ends at a value takes the blend of the
// two colours by the position of the value between start + step and the end, so that the first band has exactly
// the start colour and the band that ends at the end value the end colour.

#include "display/KxDtmViewSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxFeedback;

class KxColorRamp
{
public:
    /// The most steps a ramp may have.
    static constexpr int kMaxSteps = 1000;
    /// Values closer than this are one.
    static constexpr double kTolerance = 1e-5;

    double from = 0.0;
    double step = 1.0;
    double to = 1.0;
    std::uint32_t colorFrom = 0xFF0000;
    std::uint32_t colorTo = 0x00FF00;

    /// True when the ramp can be made: the start below the end (else message 18290), a step not negative and of
    /// at least 1e-4 (18291), and between 1 and 1000 steps (18292). Reported (module "DtmView", picture 1085)
    /// only when asked.
    static bool CheckRamp(double from, double to, double step, bool report, KxFeedback& feedback);

    /// The value of step k (start + k * step).
    double ValueAt(int k) const { return from + k * step; }
    /// The colour of the band that ends at v.
    std::uint32_t ColorAt(double v) const;

    /// One band of the ramp's preview: the value it ends at and its colour.
    struct Band
    {
        double end;
        std::uint32_t color;
    };
    /// The bands of the preview from the start: one ending at each step below the end, the last one ending at the
    /// end in the end colour. Empty when the ramp fails CheckRamp.
    std::vector<Band> Bands() const;

    /// The value in the notation of the reference text: with ":" "1 : " and the reciprocal, with "%" the value
    /// times 100 and " %", else the value; 4 decimals each. A value of 0 has no reciprocal and is written as a
    /// plain number.
    static QString FormatInclination(double value, const QString& reference);

    /// Puts the ramp into an elevation class list (its last entry is the top entry and stays): the entries below
    /// the start, the start, the steps, the end with the end colour and the entries above the end.
    void ApplyToClasses(std::vector<double>& levels, std::vector<std::int32_t>& colors) const;
    /// Puts the ramp into a slope class list: the classes below the start, a start class (only when there were
    /// classes below it), the steps written in the start text's notation, the end class and the classes above.
    void ApplyToClasses(std::vector<KxDtmSlopeClass>& classes, const QString& fromText, const QString& toText) const;
};
