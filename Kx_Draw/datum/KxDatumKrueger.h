#pragma once
// KxDatumKrueger: the transverse Mercator mapping by Krueger's series in the third flattening n to n^6: below a
// micrometre to 12 degrees from the central meridian; the conformal latitude by its series forward and back. It
// gives the same values as the Gauss-Krueger series in powers of the longitude difference within the zone, and keeps
// them beyond the zone edge, where that series departs by 0.1 mm at 5 degrees.

#include <array>

class KxDatumKrueger
{
public:
    /// The coefficients: A, alpha 1..6, beta 1..6, the series of the conformal latitude and the one back.
    using Coefficients = std::array<double, 25>;

    static Coefficients Of(double secondEccSq);
    /// Latitude phi and longitude difference l (radians) to x (east) and y (north) on the unit of a * k0.
    static void Forward(const Coefficients& c, double phi, double l, double* x, double* y);
    /// x and y on the unit of a * k0 to latitude and longitude difference (radians).
    static void Inverse(const Coefficients& c, double x, double y, double* phi, double* l);
};
