#pragma once
// KxEllingIntegration: the integration of section values along the alignment by the Elling method - average end
// areas (or lengths), each interval weighted by the mean of the curvature factors (R - e) / R at its two ends,
// taken 0.001 m inside the interval so that a change of curvature at a station weighs each side by its own
// radius:
//
//     ΔQ = (S + S_prev) / 2 · (s − g) · (K(s − 0.001) + K_prev) / 2,   K_prev = K(g + 0.001) of the previous station
//
// A zero profile without a centroid distance takes the centroid offset of its neighbour: at the start of a
// position the following section's, else the previous one's. Without an alignment every factor is 1.
//
//     KxEllingIntegration integration(axis, &reports);
//     for (const Section& section : sections) rows.push_back(integration.Add(section));
//     integration.GetTotal();
//
// Stations outside the alignment's range give factor 1 and warning 17740 (module "ProfVol") in the error file.

#include "geometry/KxPoint.h"

class KxAxis;
class KxReports;

class KxEllingIntegration
{
public:
    /// "Achse %s: Station %.3f liegt außerhalb des Definitionsbereiches so dass keine Volumenkorrektur berechnet
    /// werden kann." (module "ProfVol").
    static constexpr unsigned kOutsideText = 17740;
    /// Distance inside an interval at which its factors are taken (m).
    static constexpr double kFactorStep = 0.001;

    /// One station: its station, value, centroid and whether it is a zero profile without centroid distance.
    struct Section
    {
        double station = 0.0;
        double value = 0.0;
        KxPoint centroid{0.0, 0.0};
        bool takesNeighbour = false;
    };
    /// What one station adds: the interval length, the factors before and after the station, the interval's
    /// quantity and the running total.
    struct Row
    {
        double station = 0.0;
        double interval = 0.0;
        double factorBefore = 1.0;
        double factorAfter = 1.0;
        double quantity = 0.0;
        double total = 0.0;
        KxPoint centroid{0.0, 0.0};
    };

    /// The alignment of the correction (null: none) and the reports of the warnings (null: none).
    KxEllingIntegration(const KxAxis* axis, KxReports* reports) : m_axis(axis), m_reports(reports) {}

    /// Adds the next station (in increasing order).
    Row Add(const Section& section);
    double GetTotal() const { return m_total; }
    /// The factor at the station for the centroid offset.
    double Factor(double station, double offset) const;

private:
    const KxAxis* m_axis;
    KxReports* m_reports;
    bool m_started = false;
    double m_previousStation = 0.0;
    double m_previousValue = 0.0;
    KxPoint m_previousCentroid{0.0, 0.0};
    double m_previousFactor = 1.0;
    bool m_previousTakesNeighbour = false;
    double m_total = 0.0;
};
