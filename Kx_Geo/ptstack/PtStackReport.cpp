// The list of one point of the point stack: head block with the point, its accuracy and orientation, the known
// points, then one block per kind of observation with measured, reduced, computed value and difference.

#include "ptstack/PtStackReport.h"

#include "app/KxReports.h"
#include "obs/KxObsSet.h"
#include "obs/KxObsTable.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptstack/PtStackObs.h"

#include <QSet>
#include <cmath>

namespace ptstackreport
{
// Fills the report templates for one computed point and outputs them block by block.
// PtStackReport::ReportPoint writes the head and the known points as one list, then calls
// ReportKind for each kind that has observations. ReportKind reads the plain and the working table
// at the same index, so both must hold the same records in the same order. Computed values and
// differences come from PtStack::CheckObservation, and a template that cannot be loaded ends the
// report.
constexpr int kDecimalsStat = 8;
constexpr int kDecimalsReduced = 7;

// A double line marks a coordinate computed in this run, a single line one that was not.
QString Underline(bool computed)
{
    return QString(24, computed ? u'=' : u'-');
}

// Number 0 stands for the new point, which goes by the name passed in because it need not be in
// the point array yet.
QString NameOf(KxPointArray& points, const QString& name, std::int64_t number)
{
    return number <= 0 ? name.trimmed() : points.GetName(number - 1).trimmed();
}

/// The head block: the point, its accuracy and the orientation of the directions measured at it.
void ReportHead(KxReports& reports, const QString& name, KxPointArray& points, const KxObsTable& plain,
                const PTSTACKPOS& result, unsigned mask, const PTSTACKSTAT& stat)
{
    // These values remain for a component that is neither computed nor stored; its validity bit is
    // then 0.
    double x = 1e100, y = 1e100, z = 1e100;
    std::uint32_t stored = 0;
    const std::int64_t index = points.GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    if (index >= 0) stored = points.GetPoint(index, &x, &y, &z) & 7;
    const bool position = (mask & 3) != 0;
    const bool height = (mask & 4) != 0;
    // Computed components count as valid, the others keep their stored bit. With mask 4 and a
    // stored plan position this is 3 | 4 = 7, so the old position is listed beside the new height.
    const std::uint32_t validity = (position ? 3u : (stored & 3)) | (height ? 4u : (stored & 4));
    if (position) {
        x = result.x1;
        y = result.y1;
    }
    if (height) z = result.z1;
    reports.SetListValue(QStringLiteral("$NAMES"), name.trimmed());
    reports.SetListValue(QStringLiteral("EASTS"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTHS"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHTS"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("$EASTS"), Underline(position));
    reports.SetListValue(QStringLiteral("$NORTHS"), Underline(position));
    reports.SetListValue(QStringLiteral("$HEIGHTS"), Underline(height));
    // Fields of a component that was not asked for stay empty.
    const auto statistic = [&reports](const char* field, bool asked, double value) {
        reports.SetListValue(QString::fromLatin1(field),
                             asked ? QString::number(value, 'f', kDecimalsStat) : QString());
    };
    statistic("SIGMAX", position, stat.sigmaX);
    statistic("SIGMAY", position, stat.sigmaY);
    statistic("MAJOR", position, stat.major);
    statistic("MINOR", position, stat.minor);
    statistic("ANGLE", position, stat.angle);
    statistic("SIGMAZ", height, stat.sigmaZ);
    const double at[3] = {result.x1, result.y1, result.z1};
    double orientation = 0;
    double sigma = 0;
    PtStackReport::Orientation(points, plain, at, orientation, sigma);
    reports.SetListValue(QStringLiteral("ORIENT"), orientation);
    reports.SetListValue(QStringLiteral("SIGMAOR"), sigma);
}

/// One row per distinct known point of the table, in table order.
void ReportKnownPoints(KxReports& reports, KxPointArray& points, const KxObsTable& plain)
{
    QSet<std::int64_t> listed;
    for (qsizetype k = 0; k < plain.GetCount(); ++k) {
        const std::int64_t number = PtStackObs::KnownEnd(plain.GetObs(k));
        // A point observed several times is listed once, at its first appearance. Records without
        // a known end give number 0 and are passed over.
        if (number <= 0 || listed.contains(number)) continue;
        listed.insert(number);
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = points.GetPoint(number - 1, &x, &y, &z) & 7;
        reports.SetListValue(QStringLiteral("$NAME"), points.GetName(number - 1).trimmed());
        // A point without a single valid component gets empty cells; otherwise the validity goes
        // along to the formatter.
        reports.SetListValue(QStringLiteral("EAST"),
                             validity ? KxPointArray::FormatX(x, validity, 0, u'.', 0) : QString());
        reports.SetListValue(QStringLiteral("NORTH"),
                             validity ? KxPointArray::FormatY(y, validity, 0, u'.', 0) : QString());
        reports.SetListValue(QStringLiteral("HEIGHT"),
                             validity ? KxPointArray::FormatZ(z, validity, 0, u'.', 0) : QString());
    }
}

// The last digit of the returned name also decides in ReportKind which differences are printed, so
// a renamed template needs a change there as well.
QString BlockTemplate(int kind, int listStyle)
{
    if (kind == kxNetDirection || kind == kxNetBearing || kind == kxNetZenith)
        return listStyle ? QStringLiteral("Geo.CalcPointStack5") : QStringLiteral("Geo.CalcPointStack4");
    return QStringLiteral("Geo.CalcPointStack3");
}

/// The block of one kind; false when its template cannot be loaded.
bool ReportKind(KxReports& reports, int kind, const QString& name, KxPointArray& points, const KxObsTable& plain,
                const KxObsTable& working, int reduced, const PTSTACKPOS& result, unsigned mask, int listStyle)
{
    const QString block = BlockTemplate(kind, listStyle);
    if (!reports.LoadTemplate(block, 0)) return false;
    int first = 0;
    int last = 0;
    PtStack::GetComponentRange(first, last, mask);
    int component = first;
    const double at[3] = {result.x1, result.y1, result.z1};
    const qsizetype start = working.GetStartOf(kind);
    const qsizetype end = start + working.GetCountOf(kind);
    // The range comes from the working table but also indexes the plain one; the second condition
    // stops the loop should the plain table be shorter.
    for (qsizetype k = start; k < end && k < plain.GetCount(); ++k) {
        const KxNetObs& o = plain.GetObs(k);
        const KxNetObs& w = working.GetObs(k);
        const int part = kind == kxNetBaseline ? component : 0;
        double computed[3];
        // Called for the computed values only. The verdict is ignored and default tolerances are
        // passed, because the remark below follows from the state of the working record.
        PtStack::CheckObservation(points, at, w.from - 1, w.to - 1, kind, w.value, w.sigma, computed, part, nullptr);
        reports.SetListValue(QStringLiteral("$NAME1"), NameOf(points, name, o.from));
        reports.SetListValue(QStringLiteral("$NAME2"), NameOf(points, name, o.to));
        reports.SetListValue(QStringLiteral("$TYPE"), PtStackReport::TypeText(kind, part));
        reports.SetListValue(QStringLiteral("OBS"), o.value);
        // Zenith angles show their working value in any case; distances, directions and bearings
        // only if the caller worked with reduced values. Height differences and baselines leave
        // the column empty.
        const bool showReduced = kind == kxNetZenith || (reduced && kind <= kxNetBearing);
        reports.SetListValue(QStringLiteral("RED"),
                             showReduced ? QString::number(w.value, 'f', kDecimalsReduced) : QString());
        reports.SetListValue(QStringLiteral("CALC"), computed[0]);
        reports.SetListValue(QStringLiteral("SIGMA"), o.sigma);
        reports.SetListValue(QStringLiteral("$REMARK"), PtStackObs::IsActive(w) ? QString() : QStringLiteral("???"));
        // Template 5 lists the deviation in metres as the difference. Template 4 lists the angle
        // difference and puts the metres into DIST, and template 3 has the plain difference only.
        if (block.endsWith(u'5')) {
            reports.SetListValue(QStringLiteral("DIFF"), computed[2]);
        } else {
            reports.SetListValue(QStringLiteral("DIFF"), computed[1]);
            if (block.endsWith(u'4')) reports.SetListValue(QStringLiteral("DIST"), computed[2]);
        }
        // Baseline records do not name their component, so it is counted along and wraps after the
        // last one. Leaving the loop body early for a record would put the following rows out of
        // step.
        if (kind == kxNetBaseline) component = component >= last ? first : component + 1;
    }
    reports.OutputList(1);
    return true;
}
} // namespace ptstackreport

KXW_REGISTER_RESOURCES(PtStackReport)
{
    // TypeText picks the parts by position, so their order is fixed: six observation kinds, then
    // the three baseline components.
    r.AddString(
        QStringLiteral(KXW_MODULE_NAME), int(PtStackReport::kTypeTexts),
        QStringLiteral("Strecke|Richtung|Or.Richtung|DH (niv.)|DH (sonst.)|Zenitwinkel|D-Rechts|D-Hoch|D-Höhe"));
}

QString PtStackReport::TypeText(int kind, int component)
{
    // Kinds 3 to 8 map to parts 0 to 5 and baseline components 1 to 3 to parts 6 to 8. Component 2
    // gives 5 + 2 = 7, "D-Hoch". For a baseline, component 0 would yield the zenith angle text.
    const int part = kind == kxNetBaseline ? 5 + component : kind - kxNetDistance;
    return kxw::StringTable::Load(kTypeTexts).section(u'|', part, part);
}

void PtStackReport::Orientation(KxPointArray& points, const KxObsTable& table, const double position[3],
                                double& orientation, double& sigma)
{
    orientation = 0;
    sigma = 0;
    KxObsSet set(400);
    const qsizetype start = table.GetStartOf(kxNetDirection);
    const qsizetype end = start + table.GetCountOf(kxNetDirection);
    for (qsizetype k = start; k < end; ++k) {
        const KxNetObs& o = table.GetObs(k);
        // Only directions measured at the new point itself share its orientation; those observed
        // from known points belong to other stations.
        if (o.from != 0) continue;
        const PtStackObs::Known target = PtStackObs::Point(points, o.to);
        if (!target.HasPosition()) continue;
        // Each direction yields its own estimate of the orientation, all with equal weight. A
        // bearing of 130 and a reading of 30 give 100 gon.
        set.Add(PtStackObs::Bearing(target.x - position[0], target.y - position[1]) - o.value, 1.0);
    }
    if (set.GetCount() == 0) return;
    double mean = set.GetMean();
    // Bearing minus reading can be negative: 10 - 350 = -340 means the same orientation as 60 gon,
    // so the mean is brought into 0..400.
    AdaptCyclically(200, &mean, 400, 0);
    orientation = mean;
    sigma = set.GetMeanSigma();
}

bool PtStackReport::ReportPoint(KxReports& reports, const QString& name, KxPointArray& points, const KxObsTable& plain,
                                const KxObsTable& working, int reduced, const PTSTACKPOS& result, unsigned mask,
                                const PTSTACKSTAT& stat, int listStyle)
{
    // The head template has to be loaded before any value is set. ReportHead and ReportKnownPoints
    // then fill the same list, which is why a single OutputList follows both.
    if (!reports.LoadTemplate(QStringLiteral("Geo.CalcPointStack2"), 1)) return false;
    ptstackreport::ReportHead(reports, name, points, plain, result, mask, stat);
    ptstackreport::ReportKnownPoints(reports, points, plain);
    reports.OutputList(1);
    // Relies on the kinds being numbered without gaps from distance to baseline; this is also the
    // order of the blocks.
    for (int kind = kxNetDistance; kind <= kxNetBaseline; ++kind) {
        if (working.GetCountOf(kind) == 0) continue;
        // Blocks output before a failure stay in the report, so false does not mean that nothing
        // was written.
        if (!ptstackreport::ReportKind(reports, kind, name, points, plain, working, reduced, result, mask, listStyle))
            return false;
    }
    return true;
}
