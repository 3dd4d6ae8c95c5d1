/*
 * Builds the lists of the baseline report as rows of field name and text and passes them to report
 * templates. HeaderFields, StationRows and ChronologicalRows compute rows without touching a
 * KxReports object; the writing methods load a template, put the rows and output the list, and
 * that order must be kept for each list. A start, duration, sigma, ratio or height whose flag is
 * not set appears as empty text, so it cannot be mistaken for a measured zero. The object holds
 * references to the data and the feedback, which must both outlive it.
 */
#include "KxGpsReport.h"

#include "app/KxReports.h"
#include "gps/KxGpsData.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace KxGpsReportSteps
{
QString Field16(const QString& name)
{
    // The last argument also cuts longer names, to their first 16 characters, so the columns after
    // a name stay aligned; "P1" gets 14 blanks.
    return name.leftJustified(16, u' ', true);
}
QString Date(double day)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.FormatDate();
}
QString Time(double day)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.FormatTime();
}
/// A duration as a time of day: whole days are dropped.
QString Elapsed(double days)
{
    // 1.25 days leave 0.25 and appear as six hours. Because floor rounds down, a negative duration
    // also ends up between 0 and 1: -0.25 becomes 0.75.
    return Time(days - std::floor(days));
}
void Put(KxReports& reports, const KxGpsListRow& row)
{
    // Fields are set in row order; the caller must still call OutputList once its rows are put.
    for (const auto& [field, value] : row)
        reports.SetListValue(field, value);
}
} // namespace KxGpsReportSteps

KxGpsReport::KxGpsReport(const KxGpsData& data, KxFeedback& feedback) : m_data(data), m_feedback(feedback) {}

QList<KxGpsReportHeaderRow> KxGpsReport::DefaultHeader()
{
    // The date of a survey starts empty: only the user or the data can know it.
    const QHash<int, std::pair<const char*, const char*>> defaults = {{11, {"Objekt", ""}},
                                                                      {12, {"Bezirk", ""}},
                                                                      {13, {"Lagesystem", "GK"}},
                                                                      {14, {"Höhensystem", "NN"}},
                                                                      {21, {"Beobachter", ""}},
                                                                      {22, {"Datum", ""}},
                                                                      {31, {"Verfahren", "Stop and Go"}},
                                                                      {32, {"Antennen", ""}},
                                                                      {33, {"Satelliten", "4-6"}}};
    // The rows are built by counting, not by walking the hash, because QHash has no fixed order
    // and the rows must come out ascending.
    QList<KxGpsReportHeaderRow> rows;
    for (int page : {10, 20, 30}) {
        for (int number = page + 1; number <= page + 6; ++number) {
            // A number without a default, such as 15, gets two empty texts, so its row still
            // exists and can be filled in.
            const auto [label, entry] = defaults.value(number, {"", ""});
            // The labels are plain char literals with umlauts, as in "Höhensystem", so they must
            // be decoded as UTF-8.
            rows.append({number, QString::fromUtf8(label), QString::fromUtf8(entry)});
        }
    }
    return rows;
}

KxGpsListRow KxGpsReport::HeaderFields(const QList<KxGpsReportHeaderRow>& rows) const
{
    const QFileInfo file(m_data.GetFileName());
    // A relative file name is made absolute against the current directory. Without a file name the
    // path stays empty, so QFileInfo is not asked to resolve nothing.
    KxGpsListRow fields{{QStringLiteral("$PATH"), m_data.GetFileName().isEmpty() ? QString() : file.absoluteFilePath()},
                        {QStringLiteral("$FILE"), file.fileName()}};
    for (const KxGpsReportHeaderRow& row : rows) {
        // The field name comes from the row's number, not from its position: number 13 fills
        // $LABEL13 and $ENTRY13 wherever it stands in the list.
        fields.append({QStringLiteral("$LABEL%1").arg(row.number), row.label});
        fields.append({QStringLiteral("$ENTRY%1").arg(row.number), row.entry});
    }
    return fields;
}

QList<KxGpsListRow> KxGpsReport::StationRows(std::int64_t index) const
{
    using namespace KxGpsReportSteps;
    const KxGpsStation* station = m_data.GetStation(index);
    if (!station) return {};
    const KxGpsStationRecord record = station->GetData();
    // Every bit of the mask must be set; a mere non-zero test would accept a position that is only
    // partly flagged.
    const bool known = (record.flags & kxGpsVector) == kxGpsVector;
    QList<KxGpsListRow> rows;
    // The station row is written even when the station has no baselines or no known position; the
    // coordinates are then blank in the latter case.
    rows.append({{QStringLiteral("$SNAME"), Field16(record.name)},
                 {QStringLiteral("XWGS"), known ? FormatDouble(record.x, 4) : QString()},
                 {QStringLiteral("YWGS"), known ? FormatDouble(record.y, 4) : QString()},
                 {QStringLiteral("ZWGS"), known ? FormatDouble(record.z, 4) : QString()}});
    for (qsizetype i = 0; i < station->GetTargetCount(); ++i) {
        const KxGpsTarget& t = station->GetTargets()[i];
        const bool start = t.flags & kxGpsStart, duration = t.flags & kxGpsDuration, sigmas = t.flags & kxGpsSigmas;
        const bool ratio = t.flags & kxGpsRatio, heights = t.flags & kxGpsHeights;
        // The station name stands in the first baseline row; later rows carry 16 blanks to keep
        // the column width.
        rows.append({{QStringLiteral("$NAME1"), i == 0 ? Field16(record.name) : QString(16, u' ')},
                     {QStringLiteral("$NAME2"), Field16(t.name)},
                     {QStringLiteral("XDIFF"), FormatDouble(t.d[0], KxGpsStation::kDecimals)},
                     {QStringLiteral("YDIFF"), FormatDouble(t.d[1], KxGpsStation::kDecimals)},
                     {QStringLiteral("ZDIFF"), FormatDouble(t.d[2], KxGpsStation::kDecimals)},
                     {QStringLiteral("$DATE"), start ? Date(t.start) : QString()},
                     {QStringLiteral("$TIME"), start ? Time(t.start) : QString()},
                     {QStringLiteral("$ELAPS"), duration ? Elapsed(t.duration) : QString()},
                     {QStringLiteral("XSIGMA"), sigmas ? FormatDouble(t.s[0], 5) : QString()},
                     {QStringLiteral("YSIGMA"), sigmas ? FormatDouble(t.s[1], 5) : QString()},
                     {QStringLiteral("ZSIGMA"), sigmas ? FormatDouble(t.s[2], 5) : QString()},
                     {QStringLiteral("RATIO"), ratio ? FormatDouble(t.ratio, 6) : QString()},
                     {QStringLiteral("HEIGHT1"), heights ? FormatDouble(t.heights[0], 6) : QString()},
                     {QStringLiteral("HEIGHT2"), heights ? FormatDouble(t.heights[1], 6) : QString()}});
    }
    return rows;
}

QList<KxGpsListRow> KxGpsReport::ChronologicalRows() const
{
    using namespace KxGpsReportSteps;
    // Pairs a baseline with its station, because the target alone does not give the first name of
    // the row. The pointers hold only while the lists of the data stay unchanged.
    struct Ref
    {
        const KxGpsStation* station;
        const KxGpsTarget* target;
    };
    std::vector<Ref> refs;
    for (const KxGpsStation& s : m_data.GetStations())
        for (const KxGpsTarget& t : s.GetTargets())
            refs.push_back({&s, &t});
    // The stable sort leaves baselines with equal start in the order of the data, so repeated
    // reports list them alike.
    std::stable_sort(refs.begin(), refs.end(),
                     [](const Ref& a, const Ref& b) { return a.target->start < b.target->start; });
    QList<KxGpsListRow> rows;
    QString lastDate;
    for (const Ref& r : refs) {
        const KxGpsTarget& t = *r.target;
        const bool start = t.flags & kxGpsStart, duration = t.flags & kxGpsDuration, sigmas = t.flags & kxGpsSigmas;
        const bool ratio = t.flags & kxGpsRatio, heights = t.flags & kxGpsHeights;
        QString date;
        // A date appears where it differs from the last one shown: three baselines, two on one day
        // and one on the next, give date, blank, date. The formatted texts are compared, so the
        // time of day plays no part. A row without a start leaves lastDate alone.
        if (start && Date(t.start) != lastDate) date = lastDate = Date(t.start);
        // Length of the three sigmas taken as a vector: 0.002, 0.003 and 0.006 give 0.007. The
        // value is shown only when the sigma flag is set.
        const double sigma = std::sqrt(t.s[0] * t.s[0] + t.s[1] * t.s[1] + t.s[2] * t.s[2]);
        rows.append({{QStringLiteral("$NAME1"), Field16(r.station->GetName())},
                     {QStringLiteral("$NAME2"), Field16(t.name)},
                     {QStringLiteral("$DATE"), date},
                     {QStringLiteral("$TIME"), start ? Time(t.start) : QString()},
                     {QStringLiteral("$ELAPS"), duration ? Elapsed(t.duration) : QString()},
                     {QStringLiteral("SIGMA"), sigmas ? FormatDouble(sigma, 6) : QString()},
                     {QStringLiteral("RATIO"), ratio ? FormatDouble(t.ratio, 6) : QString()},
                     {QStringLiteral("HEIGHT1"), heights ? FormatDouble(t.heights[0], 6) : QString()},
                     {QStringLiteral("HEIGHT2"), heights ? FormatDouble(t.heights[1], 6) : QString()}});
    }
    return rows;
}

// All stations together count as one list, so the result is 1 for one station as for twenty.
int KxGpsReport::WriteStations(KxReports& reports) const
{
    for (std::int64_t s = 0; s < m_data.GetStationCount(); ++s) {
        // Loaded anew for each station, since each one fills and outputs a list of its own.
        if (!reports.LoadTemplate(QStringLiteral("Gps.Report2"), 0)) return 0;
        for (const KxGpsListRow& row : StationRows(s))
            KxGpsReportSteps::Put(reports, row);
        reports.OutputList(1);
    }
    return 1;
}

int KxGpsReport::WriteChronological(KxReports& reports) const
{
    // Tested before the rows are built, so a missing template costs no sorting and adds 0 to the
    // count in Write.
    if (!reports.LoadTemplate(QStringLiteral("Gps.Report3"), 0)) return 0;
    for (const KxGpsListRow& row : ChronologicalRows())
        KxGpsReportSteps::Put(reports, row);
    reports.OutputList(1);
    return 1;
}

int KxGpsReport::Write(KxReports& reports, const Options& options)
{
    if (!reports.LoadTemplate(QStringLiteral("Gps.Report1"), 1)) return -1;
    KxGpsReportSteps::Put(reports, HeaderFields(options.header));
    reports.OutputList(1);
    // The count starts with the chosen list and grows by the set-up check: both written give 2. If
    // neither is written, it stays 0 and the closing template is left out.
    int count = options.chronological ? WriteChronological(reports) : WriteStations(reports);
    // The one place where the feedback is used; the check may put questions to the user while the
    // report is being written.
    if (options.setup) count += KxGpsSetupCheck(m_data, m_feedback).Write(reports, options.verbose);
    // A closing template that does not load leaves the count unchanged.
    if (count != 0 && reports.LoadTemplate(QStringLiteral("Gps.Report6"), 0) == 1) reports.OutputList(1);
    return count;
}
