#pragma once
// KxOrderParams: proves the seven parameters of a reference system on one test point known in WGS 84 (point 1) and,
// as geocentric Cartesian coordinates, in the system itself (point 2). Published parameters come in several
// conventions - rotations of the frame or of the position vector, other axis orders, signs of shifts and scale -
// and Order searches the 192 variants for the one whose image of point 2 lies horizontally nearest to point 1:
//
//     shift sign d (+1, -1) · scale sign f (+1, -1) · rotation k = sign k · old rotation (from k), from1..3 a
//     permutation of 0..2 and each sign ±1,
//
// walked with d outermost, then f, then three indices 0..5 (from = index mod 3, sign -1 from index 3 on). Of equal
// horizontal deviations the variant met first stays. Reset undoes the last Order exactly.
//
// Parameters follow KxRefSystem: coordinate-frame rotations in seconds of arc, scale in ppm.

#include <array>

class KxFeedback;
class KxRefSystem;

class KxOrderParams
{
public:
    /// The seven parameters: shifts (m), rotations (seconds of arc, not negated), scale (ppm).
    struct Params
    {
        std::array<double, 3> shifts{};
        std::array<double, 3> rotations{};
        double scale = 0.0;
    };
    /// One of the variants: new rotation k = signs[k] · old rotation (from[k]).
    struct Variant
    {
        double shiftSign = 1.0;
        double scaleSign = 1.0;
        std::array<int, 3> from{0, 1, 2};
        std::array<double, 3> signs{1.0, 1.0, 1.0};
    };

    /// Messages go to `feedback` (null: KxFeedback::Silent()); `helpId` is the asking dialog's.
    explicit KxOrderParams(KxFeedback* feedback = nullptr, unsigned helpId = 0);

    /// Stores test point 1 (which 1, WGS 84) or 2 (which 2, the system's Cartesian coordinates). A point whose
    /// distance from the geocentre differs from 6367444 m by 20000 m or more is refused with message 25281.
    bool SetTestPoint(double x, double y, double z, int which);
    const std::array<double, 3>& GetTestPoint(int which) const { return which == 1 ? m_point1 : m_point2; }

    /// The deviation (east, north, up in m) of point 2 carried into WGS 84 with the parameters from point 1.
    void GetDeviation(const Params& params, double out[3]) const;
    /// GetDeviation with the system's parameters.
    bool GetTestPointDeviation(const KxRefSystem& system, double out[3]) const;

    /// The variant of the least horizontal deviation for the entered parameters, and that deviation (m).
    Variant FindBest(const Params& entered, double* deviation = nullptr) const;
    /// The parameters of the variant.
    static Params Apply(const Params& entered, const Variant& variant);
    /// The inverse of Apply: the entered parameters of the variant's result.
    static Params Undo(const Params& applied, const Variant& variant);

    /// FindBest on the system's parameters; the system gets the variant's parameters and the variant is kept.
    void Order(KxRefSystem& system);
    /// Only after Order: the system's parameters go back through the kept variant; the reordered flag is cleared.
    void Reset(KxRefSystem& system);
    bool IsReordered() const { return m_reordered; }
    const Variant& GetVariant() const { return m_variant; }

    static Params ParamsOf(const KxRefSystem& system);
    static void SetParams(KxRefSystem& system, const Params& params);

private:
    KxFeedback& Feedback() const;
    /// The horizontal deviation of a variant.
    double Measure(const Params& params) const;

    KxFeedback* m_feedback;
    unsigned m_helpId;
    std::array<double, 3> m_point1{};
    std::array<double, 3> m_point2{};
    Variant m_variant;
    bool m_reordered = false;
};
