#pragma once
// KxCheckDist: the check of taped distances between project points. A row holds the two point names, the measured
// distance, the 3D mark ("3D", or any text a loaded file put there: non-empty asks for a space distance) and the
// distance computed from the coordinates: in the plane, or in 3D when asked for and both points have heights, and
// reduced from the plane of the coordinates into the horizon of the measurement when the reduction is on (at the
// mean height of the points that have one, else the site level). Differences are shown in whole millimetres,
// halves rounded away from zero. The report "Geo.CheckDistance" flags every difference beyond the tolerance
// a + b*D + c*sqrt(D).
//
// No UI; the messages go to the feedback handed in. UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxLineDefReduction;
class KxProject;
class KxReports;

class KxCheckDist
{
public:
    /// One measured distance of the list.
    struct Row
    {
        QString start;
        QString end;
        double measured = 0.0;
        QString mark3D;
        double computed = 0.0;
    };
    /// The computed distance of two points.
    struct Distance
    {
        bool found = false; ///< both names are project points
        bool space = false; ///< the height difference was used
        double value = 0.0; ///< the distance (m)
    };
    /// The coefficients of the tolerance a + b*D + c*sqrt(D) (m, D in m).
    struct Tolerance
    {
        double a = 0.05;
        double b = 0.0003;
        double c = 0.008;
    };

    static constexpr unsigned kNotFound = 24956;
    static constexpr unsigned kNoHeights = 24955;
    static constexpr unsigned kReduced = 24959;
    static constexpr unsigned kPlane = 24960;

    /// project and reduction are not owned (a null reduction: no reduction); feedback gets the messages.
    KxCheckDist(const KxProject* project, KxLineDefReduction* reduction, KxFeedback& feedback);

    void SetReduce(bool reduce) { m_reduce = reduce; }
    bool Reduce() const { return m_reduce; }

    /// Decimals of the measured and computed columns: one fewer than the application's distance decimals.
    static int Decimals();
    /// (computed - measured) in whole millimetres, halves away from zero.
    static std::int64_t DiffMm(double computed, double measured);
    /// The six columns of a row joined by "|" with `decimals` decimals.
    static QString RowText(const Row& row, int decimals);

    /// The distance of the points (in 3D when space is asked for and both have heights).
    Distance Compute(const QString& start, const QString& end, bool space) const;
    /// The row of an entry of the dialog; false with message 24956 when a name is not a point. A 3D entry without
    /// both heights gives message 24955 and a plane row.
    bool MakeEntry(const QString& start, const QString& end, double measured, bool space, Row& row) const;
    /// The row of a line of a list file; false when a name is not a point (no message). The mark stays as given.
    bool MakeLoaded(const QString& start, const QString& end, double measured, const QString& mark, Row& row) const;
    /// The computed distance of a row made anew (the mark asks for 3D); false when a point no longer exists.
    bool Recompute(Row& row) const;

    /// Writes the report of the rows whose points exist; 0 when the template is missing.
    int WriteReport(const std::vector<Row>& rows, const Tolerance& tolerance, KxReports& reports) const;

private:
    struct Ends;
    bool FindEnds(const QString& start, const QString& end, Ends& ends) const;
    double ReduceAt(const Ends& ends, double distance, int direction) const;

    const KxProject* m_project = nullptr;
    KxLineDefReduction* m_reduction = nullptr;
    KxFeedback& m_feedback;
    bool m_reduce = false;
};
