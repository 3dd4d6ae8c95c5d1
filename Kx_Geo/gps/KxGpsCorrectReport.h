#pragma once
// KxGpsCorrectReport: the list of the baseline corrections of one correction task. Its head ("Gps.Correct1") opens
// a new list once per task, before the first correction is listed; each antenna height correction ("Gps.Correct2")
// lists the old and new antenna heights, each eccentricity correction ("Gps.Correct3") the offsets at both ends,
// with the stored and the corrected vector (m). Date and time are those of the baseline's start.

#include "gps/KxGpsStation.h"

class KxReports;

class KxGpsCorrectReport
{
public:
    /// The reports to write into (not owned; null: nothing is written).
    explicit KxGpsCorrectReport(KxReports* reports) : m_reports(reports) {}

    /// Writes the head unless written already; false when its template is missing (nothing written then).
    bool WriteHeader();
    bool HasHeader() const { return m_header; }
    /// The antenna height correction of `stored` (reference heights[0], rover heights[1]) to the new heights.
    void WriteHeights(const QString& station, const KxGpsTarget& stored, double newReference, double newRover,
                      const double vector[3]);
    /// The eccentricity correction with the offsets east, north, height at the reference point and at the rover.
    void WriteEccentricities(const QString& station, const KxGpsTarget& stored, const double reference[3],
                             const double rover[3], const double vector[3]);

private:
    /// Loads the template after the head; false when either is missing.
    bool Load(const char* name);
    void SetBaseline(const QString& station, const KxGpsTarget& stored);
    void SetVectors(const KxGpsTarget& stored, const double vector[3]);

    KxReports* m_reports = nullptr;
    bool m_header = false;
};
