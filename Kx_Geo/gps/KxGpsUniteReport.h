#pragma once
// KxGpsUniteReport: the list of a uniting of GNSS stations (KxGpsData::Unite with its uniting lists). The list head
// ("Gps.Unite1") gives the merge tolerance, empty when the baselines were only united; then per reference point
// ("Gps.Unite2") its name, its mean WGS position (empty when no member knew one), "Vereinigt" when several stations
// became one, and its baselines with their remarks: "Mittel" when repeated baselines were merged into it, "???"
// when a repeated baseline stayed apart, empty for a single one. Values a baseline does not have stay empty.

#include "gps/KxGpsData.h"

#include <QList>

class KxReports;

class KxGpsUniteReport
{
public:
    /// Writes the list of the uniting lists `heads` and `rows`, united with `tolerance` (m; negative: without
    /// merging). False when nothing was united or the head template is missing (nothing is written then); a
    /// missing station template leaves the stations out.
    static bool Write(KxReports& reports, double tolerance, const QList<KxGpsUniteHead>& heads,
                      const QList<KxGpsUniteRow>& rows);

private:
    static void WriteStation(KxReports& reports, const KxGpsUniteHead& head, const QList<KxGpsUniteRow>& rows,
                             qsizetype& next);
    static void SetBaseline(KxReports& reports, const KxGpsUniteRow& row);
};
