#pragma once
// KxFacadeCut: facade points observed from an oriented station with a horizontal direction and a zenith angle only.
// The sight ray is intersected in the plan with the facade (shifted by its parallel distance, right positive, and
// extended by 500 m at both ends); the horizontal distance D to the first crossing in the facade's order gives the
// position, and the height follows from the zenith angle corrected for earth curvature and refraction:
//     cE = -sin^2 V * D / (2R),  cK = -cE * k,  V' = V + cE + cK,  H = H0 + (i - t) + D / tan V'.
// Angles in gon (converted with pi = 3.141592653), metres, x east, y north. The facade is a polyline or an alignment
// (KxLineAxis: its parallel and its lengthened ends are the alignment model's).
//
// No UI; any thread.

#include "linecons/KxLineDefLine.h"

#include <QString>
#include <optional>
#include <vector>

class KxFeedback;
class KxLineAxis;

class KxFacadeCut
{
public:
    /// The extension of the facade at both ends and the growth of its box for the sight rays (m).
    static constexpr double kExtension = 500.0;
    /// The value of pi of the conversion between gon and radians.
    static constexpr double kPi = 3.141592653;

    /// An oriented station with a position and a height.
    struct Station
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double height = 0.0;
        double orientation = 0.0; ///< gon
    };
    /// A target observed with a direction and a zenith angle.
    struct Target
    {
        QString name;
        double direction = 0.0;             ///< Hz, gon
        double zenith = 0.0;                ///< V, gon
        double instrumentMinusTarget = 0.0; ///< i - t, m
        double refraction = 0.0;            ///< k
    };
    /// A computed facade point with the values of its report line (angles in gon).
    struct Result
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double height = 0.0;
        double distance = 0.0;      ///< D
        double zenith1 = 0.0;       ///< V
        double curvature = 0.0;     ///< cE
        double refraction = 0.0;    ///< cK
        double zenith2 = 0.0;       ///< V'
        double rise = 0.0;          ///< D / tan V
        double correctedRise = 0.0; ///< D / tan V'
    };

    /// The facade polyline, its parallel distance (m, right positive), the earth radius R (m) and the plan
    /// tolerance below which the parallel counts as none; the feedback receives the messages.
    KxFacadeCut(const KxLineDefLine& facade, double parallel, double earthRadius, double tolerance,
                KxFeedback& feedback);
    /// The facade alignment (not owned; it outlives the cut) and its parallel distance (m, right positive).
    KxFacadeCut(const KxLineAxis& facade, double parallel, double earthRadius, KxFeedback& feedback);

    /// Whether the facade (with its parallel) could be made.
    bool HasFacade() const { return m_axis ? m_hasBox : !m_segments.empty(); }
    /// The length of the sight rays from the station: the largest distance to a corner of the facade's box grown by
    /// 500 m, at least 10.
    double RayLength(double x, double y) const;
    /// The facade point of the target; none when its ray does not cross the facade.
    std::optional<Result> Compute(const Station& station, const Target& target) const;
    /// The facade points of every target of the station that crosses the facade; asks "no crossing" (24310)
    /// when none does.
    std::vector<Result> ComputeAll(const Station& station, const std::vector<Target>& targets) const;

private:
    struct Segment
    {
        double ax, ay, bx, by;
    };
    void BuildSegments(const KxLineDefLine& line);
    std::optional<double> FirstCrossing(double x0, double y0, double ex, double ey) const;

    std::vector<Segment> m_segments;
    const KxLineAxis* m_axis = nullptr;
    double m_parallel = 0.0;
    bool m_hasBox = false;
    double m_earthRadius;
    double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
    KxFeedback& m_feedback;
};
