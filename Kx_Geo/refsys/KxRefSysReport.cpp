/*
 * Prints the reference systems of a table, with their ellipsoids, as a list report. Control runs
 * in one fixed order: head template, ellipsoid section, entry template, then one round of field
 * filling per system, and last the output and display of the list. The first template or ellipsoid
 * section that fails ends the run with 0, before a system's fields are set. Both directions share
 * the same entry fields; only the source of the seven numbers differs.
 */
#include "refsys/KxRefSysReport.h"

#include "app/KxReports.h"
#include "files/KxData.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include <QString>
#include <vector>

namespace
{
constexpr double kRefSysReportMillion = 1000000.0;

/// The fields of one system's entry.
void RefSysReportEntry(const KxRefSystem& system, bool inverse, KxReports& reports, KxFeedback& feedback)
{
    if (const KxEllipsoid* ellipsoid = system.GetEllipsoid()) ellipsoid->Report(reports);
    double shifts[3], rotations[3];
    system.GetShifts(shifts);
    double ppm = system.GetRotations(rotations, 0, false, false);
    // GetInverseParams leaves both arrays untouched when it fails, so the forward values read
    // before it also keep them initialised.
    if (inverse) ppm = system.GetInverseParams(shifts, rotations, 0, false, false, feedback);
    reports.SetListValue(QStringLiteral("$NAME"), system.GetName());
    const char* shiftFields[] = {"XSHIFT", "YSHIFT", "ZSHIFT"};
    const char* angleFields[] = {"XANGLE", "YANGLE", "ZANGLE"};
    for (int i = 0; i < 3; ++i) {
        reports.SetListValue(QString::fromLatin1(shiftFields[i]), shifts[i]);
        reports.SetListValue(QString::fromLatin1(angleFields[i]), rotations[i]);
    }
    reports.SetListValue(QStringLiteral("PPM"), ppm);
    // A scale of 2.5 ppm gives the factor 1.0000025.
    reports.SetListValue(QStringLiteral("FACTOR"), 1.0 + ppm / kRefSysReportMillion);
    // Only a positive number is printed; a system without one gets an empty field instead of 0.
    reports.SetListValue(QStringLiteral("REFNO"),
                         system.GetNumber() > 0 ? QString::number(system.GetNumber()) : QString());
}
} // namespace

int KxRefSysReport::Write(KxRefSystems& table, bool inverse, KxReports* reports, KxFeedback& feedback)
{
    if (!reports) return 0;
    if (!reports->LoadTemplate(inverse ? QStringLiteral("RefSys.List2") : QStringLiteral("RefSys.List1"), 1)) return 0;
    reports->OutputList(1);
    std::vector<const KxEllipsoid*> ellipsoids;
    if (const KxEllipsoids* all = table.GetEllipsoids())
        for (int i = 0; i < all->GetCount(); ++i)
            ellipsoids.push_back(all->GetAt(i));
    if (!KxEllipsoids::ReportEllipsoids(ellipsoids, reports)) return 0;
    if (!reports->LoadTemplate(QStringLiteral("RefSys.List4"), 0)) return 0;
    for (KxDataSet* set = table.GetNextDataSet(1, -1); set; set = table.GetNextDataSet(0, -1))
        if (const auto* system = static_cast<const KxRefSystem*>(set->GetData()))
            RefSysReportEntry(*system, inverse, *reports, feedback);
    reports->OutputList(1);
    reports->ShowListReport();
    return 1;
}
