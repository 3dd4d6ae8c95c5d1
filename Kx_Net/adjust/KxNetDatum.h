#pragma once
// KxNetDatum: the datum parameters of a network that neither its observations nor its control fix - the search
// for datum defects whose proposal the datum page shows, and the number of datum parameters the observation kinds
// leave free. A parameter counts as fixed by the control when the controlled points span it by more than 2 % of
// the network's extent.
//
// Observations fix the scale when a group of them has no scale unknown of its kind: horizontal distances without a
// distance scale, slope distances without a slope scale, baselines without a GNSS scale (by the set-up's
// assignment once it ran, before it by the settings).

#include <array>

struct KxNetInput;
class KxNetUnknowns;

/// The datum defect record: one flag per datum parameter.
struct KxNetDatumDefects
{
    enum Parameter
    {
        kEastShift = 0,
        kNorthShift,
        kHeightShift,
        kScale,
        kRotation,  ///< about the vertical axis
        kTiltEast,  ///< rotation about the easting axis
        kTiltNorth, ///< rotation about the northing axis
        kParameters
    };
    std::array<bool, kParameters> flags{};

    int Count() const;
    bool operator==(const KxNetDatumDefects&) const = default;
};

class KxNetDatum
{
public:
    /// The defects of the network at its point-store coordinates; unknowns gives the scale settings (kinds 8, 9, 13).
    static KxNetDatumDefects FindDatumDefects(const KxNetInput& input, const KxNetUnknowns& unknowns);
    /// The number of datum parameters that the observation kinds leave free.
    static int GetDatumParameterCount(const KxNetInput& input, const KxNetUnknowns& unknowns);
};
