#pragma once
// KxNivEvaluateReport: the rows an evaluated levelling section writes into the list file, and the reduction of its
// sights that the rows and the checks of the evaluation read. The simple report ("Niv.EvaluateLine3") has one row
// per sight (profile points left out) with its reduced reading, the rise of each set-up, the misclosure correction
// and, once the section has heights, the heights before and after the correction; the two-scale report
// ("Niv.EvaluateLine4") one row per set-up with both scales of both staves. Lengths in metres.
//
// Distances follow the one rule of the levelling data: a sight distance under 1 mm counts 20 m in every sum and
// correction; the list shows the distance as measured.

#include "niv/KxNivPart.h"

#include <QMap>
#include <QString>

class KxReports;
struct STAFFREDUCTION;

class KxNivEvaluateReport
{
public:
    /// Rows of `part` into the lists of `reports`; both must outlive the object.
    KxNivEvaluateReport(const KxNivPart& part, KxReports& reports) : m_part(part), m_reports(reports) {}

    /// One row per sight but the profile points, with the misclosure correction per metre; 0 when the template is
    /// missing.
    int ReportSimple(double correction);
    /// One row per set-up (each fore sight with the last back sight before it); 0 when the template is missing.
    int ReportTwoScale(double correction);

    /// The reduction of a sight with its staff (the staff table of the section; without one the standard staff:
    /// the reading itself, or the mean of both scales of a two-scale reading). 2 for a two-scale reading, else the
    /// staff's scales.
    static int Reduce(const KxNivPart& part, const NIVSIGHT& sight, STAFFREDUCTION& result);
    /// The distance that the sums take: under 1 mm 20 m.
    static double Levelled(double distance);
    /// "$LABEL11" to "$LABEL36" and "$ENTRY11" to "$ENTRY36" of the loaded template: the part of the text of that
    /// number before "|" and after it; without labels both empty. A map lacking one of the 18 numbers is the
    /// caller's fault (std::out_of_range).
    static void SetReportLabels(KxReports& reports, const QMap<int, QString>* labels);

private:
    const KxNivPart& m_part;
    KxReports& m_reports;
};
