#pragma once
// KxAxisBestFit: the best-fit straight or full circle through chosen support points, each of which may carry an
// offset (the result is to pass at that distance from the point: to the right of the line's direction, outside the
// circle). Without offsets the shape is fitted once; with offsets the fit is iterated from four trial starts (the
// trial with the smallest standard deviation gives the start of the final run), because an offset acts across the
// unknown result. The line is the principal axis of the centred points; the circle minimises the geometric
// distances (Gauss-Newton from the algebraic circle), with a free radius or a target radius. The result is an
// alignment of one element (a straight, or a clockwise full circle from its northernmost point), stationed from 0;
// the typed start station is applied to the report's stations and to the stored alignment. With reduction (a
// reference system given) the typed offsets and the target radius are distances in the observation horizon: they
// are converted to the scale of the coordinates before fitting, and the computed distances (deviations, stations,
// lateral distances, radius) back for display and report, at the centre of the used points' extent and the middle
// of their heights (the site level when none has a height). The computation also
// gives the deviations of the points, writes the report ("Axis.CreateLine", "Axis.CreateCircle") and stores the
// result with undo (the circle's centre as a new point in the same undo step).
//
// Each computation reads the used rows once into compact arrays that the calling thread keeps for the next one (a
// fit of a million points then finds its memory ready); the fits stream over those arrays.
//
// Questions go to the feedback the caller hands over (module tag "AxisDlg"). UI thread only.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;
namespace kxaxisbestfit
{
struct Support;
}

/// One row of the support list: the point (with its height when it has one), its offset as typed (m; in the
/// observation horizon with reduction, else at the scale of the coordinates) and whether it is used.
struct KxBestFitRow
{
    QString name;
    double x = 0.0;
    double y = 0.0;
    double offset = 0.0;
    bool used = true;
    bool hasHeight = false;
    double z = 0.0;
};

class KxAxisBestFit
{
public:
    enum Shape
    {
        kLine = 0,
        kCircle = 1
    };
    /// Messages (their string ids).
    /// The templates of the two tasks (the help ids of their messages).
    static constexpr unsigned kLineTemplate = 16800;
    static constexpr unsigned kCircleTemplate = 16860;
    static constexpr unsigned kLineTooFew = 16800;
    static constexpr unsigned kLineFailed = 16801;
    static constexpr unsigned kCircleFailed = 16860;
    static constexpr unsigned kTooManyPoints = 16865;
    static constexpr unsigned kNoTargetRadius = 16867;
    /// A project with more points needs a selection before the task starts.
    static constexpr std::int64_t kMaxUnselected = 2000;

    /// The tolerances of a fit (m): the change that ends the iteration (the program's position tolerance) and the
    /// negative deviation that still counts as 0 (its distance tolerance).
    struct Tolerances
    {
        double iteration = 0.0;
        double zero = 0.0;
    };

    KxAxisBestFit(Shape shape, const Tolerances& tolerances, KxFeedback& feedback);
    ~KxAxisBestFit();

    Shape GetShape() const { return m_shape; }
    /// The fewest used points: 2 for the line, 3 for the circle.
    int MinimumPoints() const { return m_shape == kLine ? 2 : 3; }
    /// Whether the task can start with the selected points of a project of that many points and the rows that it
    /// would list: 0, or the string id of the message shown (too few rows: the failure message; too many points
    /// without a selection: 16865).
    unsigned CheckStart(std::int64_t selected, std::int64_t projectPoints, std::int64_t rows);
    /// Whether the rows are the selected points (enough of them are selected) rather than all of the project's.
    bool UsesSelection(std::int64_t selected) const { return selected >= MinimumPoints(); }

    /// The circle's target radius (m, at the scale of the coordinates); 0 or less leaves the radius free.
    void SetTargetRadius(bool on, double radius);
    /// The reference system that reduces the distances (not owned); null: no reduction. Drops the result.
    void SetReduction(KxDatum* datum);
    bool Reduces() const { return m_pDatum != nullptr; }
    /// A distance of the observation horizon at the scale of the coordinates, and back (signs kept; unchanged
    /// without reduction), at the place of the last computation.
    double ToCoordinates(double natural) const;
    double ToNatural(double coordinates) const;
    /// The circle's radius in the observation horizon (at the scale of the coordinates without reduction).
    double NaturalRadius() const { return ToNatural(m_radius); }

    /// Fits the result to the used rows (the alignment takes the name); 1, or 0 with no result after telling the
    /// user why (too few points, no target radius, no fit).
    int Compute(const std::vector<KxBestFitRow>& rows, const QString& name);
    bool HasResult() const { return m_result != nullptr; }
    void DropResult();
    const KxAxis* Result() const { return m_result.get(); }

    /// The line's direction (gon), the circle's centre and radius (m).
    double Direction() const { return m_direction; }
    double CentreX() const { return m_centre[0]; }
    double CentreY() const { return m_centre[1]; }
    double Radius() const { return m_radius; }
    /// The line's start point (its first station) and length.
    double StartX() const { return m_start[0]; }
    double StartY() const { return m_start[1]; }
    double Length() const { return m_length; }
    /// Standard deviation of the fit, and the circle's of centre east, centre north and radius (0 when fixed).
    double Sigma() const { return m_sigma[0]; }
    double SigmaE() const { return m_sigma[1]; }
    double SigmaN() const { return m_sigma[2]; }
    double SigmaR() const { return m_sigma[3]; }
    /// Number of fits made by the last computation.
    int FitCount() const { return m_fits; }

    /// The signed deviation of each row from the result after its offset (line: right of the line positive; circle:
    /// inside positive; in the observation horizon with reduction); NaN for unused rows or without a result.
    std::vector<double> Deviations(const std::vector<KxBestFitRow>& rows) const;
    /// The report of the result (the used rows in list order, stations from startStation); 1 when written.
    int WriteReport(KxReports& reports, const std::vector<KxBestFitRow>& rows, double startStation,
                    const QString& axisName, const QString& centreName, bool reduced) const;
    /// Stores the result: the circle's centre (with centre) as a new point and the alignment (with toProject, named
    /// and stationed from startStation) appended and made active, both in one undo group. The index of the new
    /// alignment, or -1 when none was stored; the result is gone afterwards.
    std::int64_t Store(KxProject& project, KxAxesFacade& axes, const QString& name, double startStation, bool toProject,
                       bool centre, const QString& centreName);

private:
    struct Fit;
    using Support = kxaxisbestfit::Support;
    unsigned Fail(unsigned id, unsigned picture);
    bool Direct(const Support& support, Fit& fit);
    bool Iterate(const Support& support, Fit& fit);
    /// How a run from the estimate in fit ended: converged, stopped (a failed fit or too many rounds; fit holds
    /// the last fit made), or without any fit.
    enum class RunEnd
    {
        Converged,
        Failed,
        NoFit
    };
    RunEnd Run(const Support& support, Fit& fit, int limit);
    bool FitMoved(const Support& support, Fit& fit);
    void MakeResult(const Fit& fit, const QString& name);
    double Deviation(const KxBestFitRow& row) const;
    /// Where the distances are reduced: the centre of the used rows' extent at the middle of their heights.
    void PlaceReduction(const std::vector<KxBestFitRow>& rows);
    /// The rows with their offsets at the scale of the coordinates (with reduction only).
    std::vector<KxBestFitRow> OnCoordinates(const std::vector<KxBestFitRow>& rows) const;
    double CircleStation(double x, double y) const;

    Shape m_shape;
    KxFeedback& m_feedback;
    bool m_targetOn = false;
    /// The target radius as typed, and at the scale of the coordinates.
    double m_typedTarget = 0.0;
    double m_target = 0.0;
    KxDatum* m_pDatum = nullptr;
    double m_reductionPlace[3] = {0.0, 0.0, 0.0};
    double m_tolerance;
    double m_zeroTolerance;
    std::unique_ptr<KxAxis> m_result;
    double m_direction = 0.0;
    /// Cosine and sine of the line's direction, for the deviations of the rows.
    double m_cosDirection = 1.0;
    double m_sinDirection = 0.0;
    double m_centre[2] = {0.0, 0.0};
    double m_radius = 0.0;
    double m_start[2] = {0.0, 0.0};
    double m_length = 0.0;
    double m_sigma[4] = {0.0, 0.0, 0.0, 0.0};
    int m_fits = 0;
    std::int64_t m_projectPoints = 0;
};
