/*
 * Works out when each point was occupied and counts its separate set-ups from pauses in time and
 * changes of antenna height. Rows reports missing times and heights first, then takes each name
 * from PointNames; UsesAt gathers the baselines that touch the point, and AddPointRows divides
 * them into set-ups and forms the rows. Write puts these rows into the template that fits the
 * chosen detail. The GNSS data is read through a const reference and must outlive the object.
 */
#include "KxGpsSetupCheck.h"

#include "app/KxReports.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsDataTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <algorithm>

namespace KxGpsSetupCheckSteps
{
const QString& Module()
{
    static const QString module = QStringLiteral("GpsDlgs");
    return module;
}
/// A name as the lists write it: 16 characters, blank-filled.
QString Field(const QString& name)
{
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
} // namespace KxGpsSetupCheckSteps

KxGpsSetupCheck::KxGpsSetupCheck(const KxGpsData& data, KxFeedback& feedback) : m_data(data), m_feedback(feedback) {}

QString KxGpsSetupCheck::TemplateName(int verbose)
{
    // Any value other than 1 means the detailed list. AddPointRows makes the same test to choose
    // its fields, so the two must change together.
    return verbose == 1 ? QStringLiteral("Gps.Report4") : QStringLiteral("Gps.Report5");
}

void KxGpsSetupCheck::ReportMissingTimes()
{
    QStringList missing;
    if (!m_data.GetMissingTimes(&missing)) return;
    for (const QString& pair : missing) {
        // Each entry holds the two names separated by a bar: "P1 |P2" gives "P1" and "P2". The
        // rover takes everything after the first bar.
        const QString station = pair.section(u'|', 0, 0).trimmed();
        const QString rover = pair.section(u'|', 1).trimmed();
        m_feedback.Note(KxGpsSetupCheckSteps::Module(), kxw::Format(kxgps::Text(21554), station, rover));
    }
    // Asked once after the notes, not once per baseline. The answer is not evaluated; the check
    // continues either way.
    m_feedback.Ask(KxGpsSetupCheckSteps::Module(), 21450, 1055, 0, 21553u);
}

QStringList KxGpsSetupCheck::PointNames() const
{
    QStringList names;
    QSet<QString> seen;
    const auto add = [&](const QString& name) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    };
    // Both ends of a baseline are occupied points, so rovers are added as well as stations; the
    // set keeps a point that occurs in both roles from being listed twice.
    for (const KxGpsStation& station : m_data.GetStations()) {
        add(station.GetName());
        for (const KxGpsTarget& t : station.GetTargets())
            add(t.name);
    }
    // The list is kept in descending order of the name comparison.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return KxGpsStation::CompareName(a, b) > 0; });
    return names;
}

QList<KxGpsSetupCheck::Use> KxGpsSetupCheck::UsesAt(const QString& point) const
{
    QList<Use> uses;
    for (const KxGpsStation& station : m_data.GetStations()) {
        const bool atStation = KxGpsStation::CompareName(station.GetName(), point) == 0;
        for (const KxGpsTarget& t : station.GetTargets()) {
            const bool atRover = KxGpsStation::CompareName(t.name, point) == 0;
            if (!atStation && !atRover) continue;
            Use use;
            use.start = t.start;
            use.duration = t.duration;
            use.hasStart = (t.flags & kxGpsStart) != 0;
            use.hasDuration = (t.flags & kxGpsDuration) != 0;
            // For a baseline from A to B, the use at A names B and takes heights[0], while the use
            // at B names A and takes heights[1].
            use.other = atStation ? t.name : station.GetName();
            use.height = atStation ? t.heights[0] : t.heights[1];
            use.order = uses.size();
            uses.append(use);
        }
    }
    // AddPointRows compares each use with the one before it, which makes sense only in order of
    // time.
    std::stable_sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.start < b.start; });
    return uses;
}

void KxGpsSetupCheck::AddPointRows(const QString& point, int verbose, bool compareHeights,
                                   QList<KxGpsListRow>& rows) const
{
    using namespace KxGpsSetupCheckSteps;
    const QList<Use> uses = UsesAt(point);
    const QString notControlled = kxgps::Text(21557);
    QList<KxGpsListRow> detail;
    int setups = 0;
    for (qsizetype i = 0; i < uses.size(); ++i) {
        const Use& u = uses[i];
        QString remark;
        // The first use opens set-up 1, and i == 0 must be tested first because the other
        // conditions read uses[i - 1]. After a use from 100.00 lasting 0.02, a start up to 100.02
        // + kGap belongs to the same set-up; a later one opens the next. A height difference above
        // kHeightTolerance does so even without a pause.
        if (i == 0 || u.start > uses[i - 1].start + uses[i - 1].duration + kGap ||
            (compareHeights && std::abs(u.height - uses[i - 1].height) > kHeightTolerance)) {
            ++setups;
            remark = kxw::Format(kxgps::Text(21556), static_cast<std::int64_t>(setups));
        }
        // $REMARK must stay the second field, because the remark of the last row is replaced
        // further down through index 1.
        detail.append({{QStringLiteral("$NAME"), i == 0 ? Field(point) : QString()},
                       {QStringLiteral("$REMARK"), remark},
                       {QStringLiteral("$OTHER"), Field(u.other)},
                       {QStringLiteral("$ELAPS"), u.hasDuration ? Time(u.duration) : QString()},
                       {QStringLiteral("$DATE1"), u.hasStart ? Date(u.start) : QString()},
                       {QStringLiteral("$TIME1"), u.hasStart ? Time(u.start) : QString()}});
    }
    // A station without baselines has no uses; counting it as one set-up gives its short row the
    // remark "nicht kontrolliert".
    if (setups == 0) setups = 1;
    if (verbose == 1) {
        const bool first = !uses.isEmpty() && uses.first().hasStart;
        const bool last = !uses.isEmpty() && uses.last().hasStart;
        // The end is that of the use that started last: start 100.25 and duration 0.5 give 100.75.
        const double end = uses.isEmpty() ? 0 : uses.last().start + uses.last().duration;
        rows.append({{QStringLiteral("$NAME"), Field(point)},
                     {QStringLiteral("$REMARK"), setups == 1 ? notControlled : QString()},
                     {QStringLiteral("$DATE1"), first ? Date(uses.first().start) : QString()},
                     {QStringLiteral("$TIME1"), first ? Time(uses.first().start) : QString()},
                     {QStringLiteral("$DATE2"), last ? Date(end) : QString()},
                     {QStringLiteral("$TIME2"), last ? Time(end) : QString()},
                     {QStringLiteral("COUNT"), QString::number(setups)}});
        return;
    }
    // A single set-up has no second one to check it. With three uses in one set-up, the first row
    // keeps "1. Aufstellung" and the third gets "nicht kontrolliert". The empty test protects
    // last(); a point without uses adds no detailed rows.
    if (uses.size() == 1 || (setups == 1 && !detail.isEmpty())) detail.last()[1].second = notControlled;
    rows.append(detail);
}

QList<KxGpsListRow> KxGpsSetupCheck::Rows(int verbose)
{
    ReportMissingTimes();
    // Heights are compared for all points or for none; otherwise a missing height could pass for a
    // change of antenna and add a set-up.
    const bool compareHeights = !m_data.HasMissingHeights();
    if (!compareHeights) m_feedback.Ask(KxGpsSetupCheckSteps::Module(), 21450, 1055, 0, 21555u);
    QList<KxGpsListRow> rows;
    for (const QString& point : PointNames())
        AddPointRows(point, verbose, compareHeights, rows);
    return rows;
}

int KxGpsSetupCheck::Write(KxReports& reports, int verbose)
{
    // The rows are built before the template is loaded, so notes and questions about missing data
    // appear even when the template is missing and the result is 0.
    const QList<KxGpsListRow> rows = Rows(verbose);
    if (!reports.LoadTemplate(TemplateName(verbose), 0)) return 0;
    for (const KxGpsListRow& row : rows)
        for (const auto& [field, value] : row)
            reports.SetListValue(field, value);
    // KxGpsReport::Write adds this result to its count of lists, so it must stay 0 or 1.
    return reports.OutputList(1) ? 1 : 0;
}
