#pragma once
// KxRefLine: a measurement line, the local straight-line system of field books. The abscissa runs along the line,
// the ordinate stands perpendicular to it, positive to the right of the line's direction. The line is tied to the
// plan by two project points whose line coordinates are known and by a scale (plan length = scale x line length).
//
// Built from the plan positions of the two tie points and their line coordinates (Define), or from an owner's copy
// of the line's plan points F1 (abscissa 1, ordinate 0) and F2 (abscissa 2, ordinate 0) (FromFeet). The direction of
// the abscissa follows the signed abscissa difference of the tie points, so that both tie points map exactly also
// when abscissa 2 is smaller than abscissa 1. Heights of the tie points (1e100 = none) give the line height, which
// interpolates over the abscissa difference of the tie points (z2 at tie point 2 whatever the scale).
//
// Metres, x east, y north, bearings in gon clockwise from north. No UI; any thread.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <optional>

class KxLineDefReduction;

class KxRefLine
{
public:
    /// A coordinate or height that is not set.
    static constexpr double kNotSet = 1e100;

    /// The values that define a measurement line, as the definition dialog and its owners keep them.
    struct Values
    {
        std::int64_t point1 = -1; ///< project index of tie point 1, -1 not set
        std::int64_t point2 = -1;
        double ordinate1 = 0.0;
        double abscissa1 = 0.0;
        double ordinate2 = 0.0;
        double abscissa2 = 0.0;
        double scale = 1.0;
        bool reduction = false; ///< the scale is the reduction scale of the project's reference system

        /// Same points and both coordinate pairs within the tolerance.
        bool SameLine(const Values& other, double tolerance) const;
    };

    /// The line through the plan positions A (tie point 1) and B (tie point 2) with their line coordinates and the
    /// scale. None when A or B is not set, when |B - A| or the line distance of the tie points is below the
    /// tolerance, or when the scale is not positive.
    static std::optional<KxRefLine> Define(const KxPoint& a, const KxPoint& b, double ordinate1, double abscissa1,
                                           double ordinate2, double abscissa2, double scale, double tolerance);
    /// The line from its plan points F1 and F2 with their abscissas and the scale. None when |F2 - F1| is below the
    /// tolerance, the abscissas coincide or the scale is not positive.
    static std::optional<KxRefLine> FromFeet(const KxPoint& f1, const KxPoint& f2, double abscissa1, double abscissa2,
                                             double scale, double tolerance);

    /// The distance of two points in line coordinates.
    static double LineDistance(double ordinate1, double abscissa1, double ordinate2, double abscissa2);
    /// The abscissa 2 that puts tie point 2 at the plan distance g from tie point 1 with the scale:
    /// abscissa 1 + sqrt((g / scale)^2 - (ordinate 2 - ordinate 1)^2); none when the radicand is not positive or the
    /// scale is not positive.
    static std::optional<double> DerivedAbscissa2(double planDistance, double ordinate1, double abscissa1,
                                                  double ordinate2, double scale);
    /// The reduction scale at the midpoint of A and B: the reduced 1000 m (direction 1, observed -> plan) / 1000 at
    /// the mean of the heights the points have (1e100 none), else at the reference system's site level. 1 without a
    /// reference system that can reduce.
    static double ReductionScale(KxLineDefReduction& reduction, const KxPoint& a, double za, const KxPoint& b,
                                 double zb);

    const KxPoint& F1() const { return m_f1; }
    const KxPoint& F2() const { return m_f2; }
    double Abscissa1() const { return m_abscissa1; }
    double Abscissa2() const { return m_abscissa2; }
    double Scale() const { return m_scale; }
    /// |F2 - F1|.
    double PlanLength() const;
    /// The bearing (gon, -200..200) of the abscissa direction.
    double Bearing() const;

    /// The plan position of the line coordinates (abscissa, ordinate).
    KxPoint LineToPlan(double abscissa, double ordinate) const;
    /// The line coordinates of a plan position: x = abscissa, y = ordinate.
    void PlanToLine(const KxPoint& plan, double* abscissa, double* ordinate) const;

    /// The stored heights of the tie points (kNotSet: none).
    void SetHeights(double z1, double z2)
    {
        m_z1 = z1;
        m_z2 = z2;
    }
    double Z1() const { return m_z1; }
    double Z2() const { return m_z2; }
    /// Both tie points have a height.
    bool HasHeights() const;
    /// The line height at the abscissa: z1 + (a - abscissa 1) (z2 - z1) / (abscissa 2 - abscissa 1); kNotSet without
    /// both heights.
    double LineHeight(double abscissa) const;

private:
    KxRefLine() = default;

    KxPoint m_f1;
    KxPoint m_f2;
    /// Unit vector of the abscissa direction in the plan.
    double m_ue = 0.0;
    double m_un = 1.0;
    double m_abscissa1 = 0.0;
    double m_abscissa2 = 0.0;
    double m_scale = 1.0;
    double m_z1 = kNotSet;
    double m_z2 = kNotSet;
};
