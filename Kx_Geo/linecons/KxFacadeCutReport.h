#pragma once
// KxFacadeCutReport: the lists of the facade points by intersection. A run of "&Berechnen" writes, with its first
// computed point, the facade block "Geo.CalcFacade2" (the title, the facade's name and its parallel distance), then
// per station a block "Geo.CalcFacade3" with the station's name and a row per computed target: the observed
// direction, the horizontal distance, the zenith angle with its corrections for earth curvature and refraction, i - t,
// the rise from the observed and from the corrected zenith angle and their difference, and the point. Taking the
// points lists the orientations of their stations under "Geo.CalcFacade1". A template that does not load ends the
// run's list; the points are computed all the same. Angles in gon, metres.
//
// No UI; the project's thread.

#include "linecons/KxFacadeCut.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxObsStation;
class KxReports;

class KxFacadeCutReport
{
public:
    /// The facade of the run.
    struct Facade
    {
        QString title;
        QString name;
        double parallel = 0.0;
    };

    /// The list of one run into the writer's active list; null writes nothing.
    KxFacadeCutReport(KxReports* reports, Facade facade);

    /// A computed point of the station (its index in the observations tells the stations apart).
    void Add(std::int64_t station, const QString& stationName, const KxFacadeCut::Target& target,
             const KxFacadeCut::Result& result);
    /// Writes the pending station block; the run's list is complete.
    void Finish();
    /// Whether the list of the run stopped at a template that did not load.
    bool Failed() const { return m_failed; }

    /// The orientation list of the stations in the given order: "Geo.CalcFacade1" as a new list, then each
    /// station's orientation recomputed and listed (its header with the first one only).
    static void ListOrientations(KxReports& reports, const std::vector<const KxObsStation*>& stations);

private:
    bool WriteFacade();
    bool OpenStation(const QString& name);

    KxReports* m_reports;
    Facade m_facade;
    bool m_failed = false;
    bool m_facadeWritten = false;
    bool m_pending = false;
    std::int64_t m_station = -1;
};
