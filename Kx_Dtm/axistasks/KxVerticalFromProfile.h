#pragma once
// KxVerticalFromProfile: a new gradient of an alignment from the points of its longitudinal profile, and how far it
// lies from them, without any window.
//
// Direct mode (height tolerance below 0.001 m): every checked point is a TS point; with a radius above 0.001 m the
// inner TS points are rounded by it and the TS heights moved (KxAxis::IterateGradient, at most 100 passes) until
// the rounded gradient passes through the points. Fit mode (tolerance 0.001 m or more): straight grades are fitted
// through runs of checked points, each point within the tolerance of its grade (KxLine::DefineByPoints, residual
// mode), and the joints of consecutive grades are the TS points; no rounding.
//
// The comparison gives every row (checked or not) the gradient's height at its station, the difference gradient
// minus profile (0 below 0.001 m) and the grade of its element, and the largest difference; it is written with the
// report template "Axis.CreateVertical". Questions go to the feedback handed over (module "AxisDlg"). UI thread
// only.

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProfile;
class KxReports;

/// One point of the profile as the dialog lists it.
struct KxVerticalProfileRow
{
    double station = 0.0;
    double elevation = 0.0;
    /// The point's index in the profile.
    std::int64_t key = 0;
    bool checked = true;
    /// Filled in by the comparison: evaluated, the gradient's height, the difference and the element's grade.
    bool evaluated = false;
    double axisElevation = 0.0;
    double difference = 0.0;
    QString grade;
};

class KxVerticalFromProfile
{
public:
    /// Tolerances from this on select fit mode; radii above it round (m).
    static constexpr double kLeast = 0.001;
    /// Stations closer than this to the last listed one are left out (m).
    static constexpr double kSameStation = 0.001;
    static constexpr unsigned kTooFewPointsText = 16872;
    static constexpr unsigned kSameStationsText = 16873;

    KxVerticalFromProfile(KxFeedback& feedback, KxReports* reports);

    /// The profile's points with station, offset and elevation, in profile order, leaving out each point within
    /// 0.001 m of the station of the last one taken; skipped counts those left out.
    static std::vector<KxVerticalProfileRow> RowsOf(const KxProfile& profile, int* skipped);
    /// Asks 16873 with the number of equal stations (skipped + 1) when some were left out.
    void TellSameStations(int skipped) const;

    /// The TS points (station as x, elevation as y) of grades fitted through the points in their order.
    static std::vector<KxPoint> FitTangentPolygon(const std::vector<KxPoint>& points, double tolerance);
    /// Whether a tolerance selects fit mode, a radius rounds.
    static bool IsFitMode(double tolerance) { return tolerance >= kLeast; }
    static bool IsRounding(double radius) { return radius > kLeast; }

    /// The alignment's copy with the new gradient of the checked rows (arc 0 parabolas, 1 circles); null after
    /// asking 16872 (fewer than two TS points), after telling that the rounded gradient cannot reach the points
    /// (its heights ran away in the iteration) or when the gradient check fails.
    std::unique_ptr<KxAxis> Build(const KxAxis& base, const std::vector<KxVerticalProfileRow>& rows, double tolerance,
                                  double radius, int arc) const;
    /// Fills in the comparison of every row with the gradient; the largest difference (m, signed).
    static double Compare(const KxAxis& axis, std::vector<KxVerticalProfileRow>& rows);
    /// Writes the compared rows with "Axis.CreateVertical"; 0 when the template cannot be loaded.
    int List(const KxAxis& axis, const std::vector<KxVerticalProfileRow>& rows, double radius,
             const QString& toleranceText, int arc, double largest) const;

private:
    KxFeedback& m_feedback;
    KxReports* m_reports = nullptr;
};
