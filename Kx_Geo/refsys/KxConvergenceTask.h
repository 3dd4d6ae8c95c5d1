#pragma once
// KxConvergenceTask: the computation of the meridian convergence task on a project's reference system - the angle
// between grid north and geographic north at a grid position, with the position's longitude and latitude - and the
// positions computed so far, which the report at the end lists in computing order ("Datum.CalcConvergence1", the
// system's definition report, "Datum.CalcConvergence2" with a row per position, angles in gon).
//
// The dialog is in refsys/ui/KxConvergenceDialog. UI thread only (the reference system keeps a cache).

#include <QString>
#include <cstdint>
#include <vector>

class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;

class KxConvergenceTask
{
public:
    /// One computed position: the project point (-1 for typed coordinates) and its grid position (m).
    struct Position
    {
        std::int64_t point = -1;
        double east = 0.0;
        double north = 0.0;
    };
    /// The result at a position: the convergence in the unit asked for, the longitude as shown (ModifyWestTurn)
    /// and the latitude in degrees.
    struct Result
    {
        double convergence = 0.0;
        double longitude = 0.0;
        double latitude = 0.0;
    };

    /// On the project's reference system (neither owned; the datum may be null: nothing computes).
    KxConvergenceTask(KxProject* project, KxDatum* datum);

    /// Where the messages go (not owned; null: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    /// The convergence at the grid position (east, north in m): unit 1 gon, 0 degrees. 0 with a message ("Datum")
    /// when the system cannot convert the position into geographic coordinates.
    int Compute(double east, double north, int unit, Result& result) const;
    /// Adds the position, except a project point that is listed already.
    void Collect(std::int64_t point, double east, double north);
    const std::vector<Position>& Positions() const { return m_positions; }
    /// Writes the report of the positions; 0 without positions or when the title's template does not load.
    int WriteReport(KxReports& reports) const;

private:
    KxFeedback& Feedback() const;

    KxProject* m_project;
    KxDatum* m_datum;
    KxFeedback* m_feedback = nullptr;
    std::vector<Position> m_positions;
};
