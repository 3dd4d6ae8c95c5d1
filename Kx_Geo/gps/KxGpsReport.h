#pragma once
// KxGpsReport: the lists of the GNSS baseline report - the header ("Gps.Report1": the file and the label and entry
// of every header row), then either the list by station ("Gps.Report2", one output per station) or the
// chronological list ("Gps.Report3"), the set-up check (KxGpsSetupCheck) on request and the closing template
// ("Gps.Report6"). Reads the GNSS data, changes nothing. Components in metres, times as day counts (1.1.1950
// 00:00 = day 1.0), durations in days, shown as times of day (whole days dropped).

#include "gps/KxGpsSetupCheck.h"

#include <QList>
#include <QString>

class KxFeedback;
class KxGpsData;
class KxReports;

/// One header row of the report: its number (11 to 16, 21 to 26, 31 to 36), label and entry.
struct KxGpsReportHeaderRow
{
    int number = 0;
    QString label;
    QString entry;
};

class KxGpsReport
{
public:
    struct Options
    {
        bool chronological = true; ///< CHRON: the chronological list instead of the list by station
        bool setup = false;        ///< SETUP: add the set-up check
        int verbose = 0;           ///< VERBOSE: 0 detailed, 1 short set-up check
        QList<KxGpsReportHeaderRow> header;
    };

    KxGpsReport(const KxGpsData& data, KxFeedback& feedback);

    /// The eighteen header rows (11 to 16, 21 to 26, 31 to 36) with their defaults: "Objekt", "Bezirk",
    /// "Lagesystem" GK, "Höhensystem" NN, "Beobachter", "Datum", "Verfahren" Stop and Go, "Antennen",
    /// "Satelliten" 4-6; the other rows empty.
    static QList<KxGpsReportHeaderRow> DefaultHeader();

    /// "$PATH", "$FILE", then "$LABELnn" and "$ENTRYnn" of every row in the order given.
    KxGpsListRow HeaderFields(const QList<KxGpsReportHeaderRow>& rows) const;
    /// The fields of one station of the list by station: "$SNAME", "XWGS".."ZWGS", then per baseline its fields.
    QList<KxGpsListRow> StationRows(std::int64_t station) const;
    /// The rows of the chronological list, by start ascending.
    QList<KxGpsListRow> ChronologicalRows() const;

    /// Writes the header, the chosen list, the set-up check and the closing template; the number of lists
    /// written after the header, -1 when the header template is missing (nothing written).
    int Write(KxReports& reports, const Options& options);

private:
    int WriteStations(KxReports& reports) const;
    int WriteChronological(KxReports& reports) const;

    const KxGpsData& m_data;
    KxFeedback& m_feedback;
};
