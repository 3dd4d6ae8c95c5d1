#pragma once
// KxNamingReport: the list of a naming run along lines or by stations, written after the points were renamed:
// per point its old and new name, its coordinates and its object type's description, along lines with the line's
// name on the row of its first vertex ("PtArray.NameLinePoints"), by stations with the reference's name once and
// each point's station ("PtArray.NameByStations").

#include <QString>
#include <QStringList>
#include <vector>

class KxCoorBase;
class KxPointRenaming;
class KxReports;

class KxNamingReport
{
public:
    /// The present names of the points of the renaming, in its order (taken before it is applied).
    static QStringList PresentNames(KxCoorBase& base, const KxPointRenaming& renaming);
    /// Lists the renamed points; line names one per entry. 0 when the template cannot be loaded (no list then).
    static int ListLineNames(KxReports& reports, KxCoorBase& base, const KxPointRenaming& renaming,
                             const QStringList& oldNames, const QStringList& lineNames);
    /// Lists the renamed points with their stations (m) under the reference's name.
    static int ListStationNames(KxReports& reports, KxCoorBase& base, const KxPointRenaming& renaming,
                                const QStringList& oldNames, const QString& lineName,
                                const std::vector<double>& stations);
};
