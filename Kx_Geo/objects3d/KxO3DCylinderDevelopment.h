#pragma once
// KxO3DCylinderDevelopment: the mantle of a cylinder unrolled into a plane. A point maps to its arc length along
// the circumference from the cut line (east), its position along the axis (north) and its distance from the mantle
// (height, positive outside unless inside is asked for). Angles in gon about the axis from v towards u, clockwise
// seen from the axis' start; counter-clockwise mirrors the development. An overlap band repeats the points near
// the cut on the other side. Metres.

#include <QString>

#include <cstdint>
#include <vector>

class KxO3Dcylinder;

/// How the mantle is cut and read.
struct KxO3DDevelopmentSettings
{
    double cutAngle = 0.0;   ///< gon: 0 the top mantle line, 200 the bottom one
    double overlap = 0.0;    ///< gon: width of the band repeated beyond each edge
    int counterClockwise = 0;
    int insidePositive = 0;
};

/// One point of the development.
struct KxO3DDevelopedPoint
{
    std::int64_t source = -1; ///< the index of the point it comes from
    double east = 0.0, north = 0.0, height = 0.0;
};

class KxO3DCylinderDevelopment
{
public:
    /// The mantle's width in the development: the circumference.
    static double Circumference(const KxO3Dcylinder& cylinder);
    /// The points (count each) developed in their order, a point in an overlap band followed by its repeat at
    /// east + circumference (left band) or east - circumference (right band).
    static std::vector<KxO3DDevelopedPoint> Develop(const KxO3Dcylinder& cylinder,
                                                    const KxO3DDevelopmentSettings& settings, const double* x,
                                                    const double* y, const double* z, std::int64_t count);
    /// The 3D-object text of the horizontal plane named like the cylinder whose outline is the developed mantle,
    /// (0, 0) to (circumference, length), in the decimals given.
    static QString PlaneDefinition(const KxO3Dcylinder& cylinder, int decimals);
};
