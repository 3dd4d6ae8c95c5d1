#pragma once
// KxGradientTable: the table of tangent intersection points (TS points) behind the gradient editor, and the
// conversions the editor offers on it, without any window.
//
// A row is one TS point: its station, its height and the rounding at it, given as a radius or as a tangent length
// (the first and the last row have none). Heights are TS heights (of the tangent intersections) or axis heights
// (of the finished, rounded gradient at the TS stations). The table is kept sorted by station, so that the heights
// aimed at by the axis-height iteration and the cells written back follow the order of the gradient's TS points.
//
// Building: element i runs from TS point i to TS point i + 1 on a copy of the alignment without its gradient; the
// rounding value of an inner point gives the curvature 1 / |value| at both neighbouring elements (|value| <= 0.001:
// no rounding). With tangent lengths the curvatures come from the lengths (KxAxis::ApplyVtTangents); with axis
// heights the TS heights are moved until the rounded gradient passes through them (KxAxis::IterateGradient: at
// most 100 passes with radii; with tangent lengths one pass per round, the rounds repeated while the curvatures
// change by more than 1e-10, at most 100 rounds). Tangents that do not fit ask 16746 and name the row; a tangent
// loop that does not settle asks 16749; a check that fails leaves the findings in the error file.
//
// Questions go to the feedback the caller hands over (module tag "AxisDlg"). UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

/// One TS point of the table (m).
struct KxGradientRow
{
    double station = 0.0;
    double height = 0.0;
    /// The radius or the tangent length; meaningful only with hasRounding.
    double rounding = 0.0;
    bool hasRounding = false;
};

class KxGradientTable
{
public:
    /// Height kinds.
    static constexpr int kTsHeights = 0;
    static constexpr int kAxisHeights = 1;
    /// Rounding definitions.
    static constexpr int kRadius = 0;
    static constexpr int kTangentLength = 1;
    /// Rounding kinds (KxAxis::GetGradientArc).
    static constexpr int kParabola = 0;
    static constexpr int kCircle = 1;
    /// Passes of the axis-height iteration with radii, and rounds of the tangent-length loop.
    static constexpr int kMaxPasses = 100;
    /// Message texts (module "AxisDlg").
    static constexpr unsigned kTangentsTooLongText = 16746;
    static constexpr unsigned kNoConversionText = 16749;

    /// Why Create gave no gradient.
    enum class Failure
    {
        None,
        TooFewRows,      ///< fewer than two TS points
        Refused,         ///< the alignment refused an element (stations not ascending)
        TangentsTooLong, ///< 16746 was asked; failedRow names the TS point
        NoConvergence,   ///< the tangent-length loop did not settle or the heights ran away (16749 was asked)
        CheckFailed,     ///< the gradient check found errors (written to the error file)
    };

    struct Result
    {
        std::unique_ptr<KxAxis> axis;
        Failure failure = Failure::None;
        int failedRow = -1;
    };

    /// The questions go to the feedback (not owned); the check findings to the reports (not owned; may be null).
    KxGradientTable(KxFeedback& feedback, KxReports* reports);

    /// The TS points of the alignment's gradient: the first element's start, then every element's end; the radius
    /// 1 / |end curvature| on all inner points (0 for a curvature of at most 1e-12). Empty without gradient.
    static std::vector<KxGradientRow> RowsOf(const KxAxis& axis);
    /// Sorts the rows by station; rows of equal stations keep their order.
    static void Sort(std::vector<KxGradientRow>& rows);

    /// A copy of the alignment without gradient, carrying the rounding kind and the elements between consecutive
    /// rows (rounding values taken as radii), up to the first element the alignment refuses; null for fewer than
    /// two rows.
    static std::unique_ptr<KxAxis> Build(const KxAxis& base, const std::vector<KxGradientRow>& rows, int arc);
    /// The bound of the tangent-length rounds (kMaxPasses unless set).
    void SetMaxRounds(int rounds) { m_maxRounds = rounds; }
    /// The gradient of the rows as the height kind and rounding definition read them, checked when asked.
    Result Create(const KxAxis& base, const std::vector<KxGradientRow>& rows, int arc, int heightKind, int definition,
                  int check) const;

    /// The conversions give the row of tangents that do not fit in failedRow (may be null; -1 for none).
    /// Rewrites the heights: TS heights to the rounded gradient's heights at the TS stations; false, nothing changed,
    /// when the gradient cannot be built.
    bool ToAxisHeights(const KxAxis& base, std::vector<KxGradientRow>& rows, int arc, int definition,
                       int* failedRow) const;
    /// Axis heights back to TS heights; false, nothing changed, when the gradient cannot be built.
    bool ToTsHeights(const KxAxis& base, std::vector<KxGradientRow>& rows, int arc, int definition,
                     int* failedRow) const;
    /// Rewrites the rounding values from one definition to the other without changing the gradient; false, nothing
    /// changed, when the gradient cannot be built. Tangent lengths are refused while the roundings are circles.
    bool ChangeDefinition(const KxAxis& base, std::vector<KxGradientRow>& rows, int arc, int heightKind, int from,
                          int to, int* failedRow) const;
    /// Adds the shift to the stations (column 0) or heights (column 1) of every row.
    static void Shift(std::vector<KxGradientRow>& rows, int column, double shift);
    /// Whether a shift counts as a change (at least 0.001 m).
    static bool IsShift(double shift);

    /// Whether every height of the alignment's gradient is a finite number (an iteration that ran away is not).
    static bool IsFinite(const KxAxis& axis);

    /// The value a shift refers to at TS point n (1-based, 1 .. elements + 1): its station (kind 0) or the
    /// gradient's height there (kind 1); false for n outside that range.
    static bool TangentPointValue(const KxAxis& axis, std::int64_t n, int kind, double* value);

private:
    /// The heights of the rounded gradient at the TS stations.
    static std::vector<double> AxisHeightsOf(const KxAxis& axis);
    /// The TS heights of the gradient.
    static std::vector<double> TsHeightsOf(const KxAxis& axis);
    /// The tangent-length and axis-height rounds of Create; false when they failed (result filled in).
    bool Adjust(KxAxis& axis, const std::vector<KxGradientRow>& rows, int heightKind, int definition,
                Result& result) const;

    KxFeedback& m_feedback;
    KxReports* m_reports = nullptr;
    int m_maxRounds = kMaxPasses;
};
