/*
 * Fills the reports on a finished renaming, one row per renamed point. PresentNames has to be
 * called before the names are committed, and the two list methods after it, since they read the
 * new names from the project. Old names, line names and stations are matched to the points by
 * position, so their order must be that of the renaming.
 */
#include "ptnames/KxNamingReport.h"

#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "ptnames/KxNameCutCheck.h"
#include "ptnames/KxPointRenaming.h"

QStringList KxNamingReport::PresentNames(KxCoorBase& base, const KxPointRenaming& renaming)
{
    QStringList names;
    for (const std::int64_t point : renaming.GetPoints())
        names << base.GetPointName(point, 0);
    return names;
}

int KxNamingReport::ListLineNames(KxReports& reports, KxCoorBase& base, const KxPointRenaming& renaming,
                                  const QStringList& oldNames, const QStringList& lineNames)
{
    if (!reports.LoadTemplate(QStringLiteral("PtArray.NameLinePoints"), 1)) return 0;
    const std::vector<std::int64_t>& points = renaming.GetPoints();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto i = static_cast<qsizetype>(k);
        // A list shorter than the points yields an empty text here instead of an access out of
        // range.
        reports.SetListValue(QStringLiteral("$LINE"), lineNames.value(i));
        KxNameCutCheck::ReportRename(reports, base, points[k], oldNames.value(i));
    }
    return reports.OutputList(1);
}

int KxNamingReport::ListStationNames(KxReports& reports, KxCoorBase& base, const KxPointRenaming& renaming,
                                     const QStringList& oldNames, const QString& lineName,
                                     const std::vector<double>& stations)
{
    if (!reports.LoadTemplate(QStringLiteral("PtArray.NameByStations"), 1)) return 0;
    // Set once ahead of the rows, as the stations all belong to one line.
    reports.SetListValue(QStringLiteral("$LINE"), lineName);
    const std::vector<std::int64_t>& points = renaming.GetPoints();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto i = static_cast<qsizetype>(k);
        KxNameCutCheck::ReportRename(reports, base, points[k], oldNames.value(i));
        // A point without a station gets 0.0, so the field is set in each row.
        reports.SetListValue(QStringLiteral("STATION"), k < stations.size() ? stations[k] : 0.0);
    }
    return reports.OutputList(1);
}
