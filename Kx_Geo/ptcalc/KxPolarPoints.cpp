#include "ptcalc/KxPolarPoints.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "geometry/KxRect.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsStation.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "stdfile/KxStdFile.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxpolarpoints
{
const char* const kModule = "PolarDlg";
constexpr std::int64_t kBlockSize = 1000;
constexpr double kMinResidual = 0.003; ///< m: residuals below it are never reported
constexpr double kSpreadFactor = 5.0;
constexpr double kNoWeight = 0.000001;

const struct
{
    unsigned id;
    const char* text;
} kPolarPointsTexts[] = {
    {21674, "Ja|Nein"},
    {21675, "Keine Reduktion"},
    {21676, "Von den gewählten Standpunkten kann keiner berechnet werden. Es muss wenigstens ein Standpunkt "
            "koordiniert (und für die Lageberechnung auch orientierbar) sein.\n\nTip: Prüfen Sie die "
            "übereinstimmenden Namen der Passpunkte."},
    {21677, "Vielleicht wäre eine Berechnung nur in Lage oder nur Höhe möglich."},
    {21678, "Manchmal hilft auch die Erweiterung der Passpunktmenge."},
    {21679, "Von den gewählten Standpunkten wurden folgende %Id nicht berechnet:\n%s"},
    {21680, "Es wurden kritische Punkte gefunden, die auf Punktnamen-Verwechslungen hindeuten.\n\nSie finden diese "
            "Punkte am Ende der Ergebnisliste."},
    {21681, "Es können keine neuen Polarpunkte in das Projekt übernommen werden, da die Punkte bereits vorhanden "
            "sind."},
    {21683, "Bei der Polarpunktberechnung wurden Warnungen auf ERR-Datei ausgegeben."},
    {21684, "Standpunkt %s: Die Verteilung der Passpunkte ist ungünstig."},
    {21685, "Auf Standpunkt %s wurde im Punkt %s eine Restklaffe in Lage von %s m berechnet."},
    {21686, "Auf Standpunkt %s wurde im Punkt %s eine Restklaffe in Höhe von %s m berechnet."},
    {21687, "Im Punkt %s wurde eine Restklaffe in Lage von %s m gefunden."},
    {21688, "Im Punkt %s wurde eine Restklaffe in Höhe von %s m gefunden."},
    {21690, "Standpunkt %s einpassen"},
    {21691, "Durch dynamische Erweiterung der Passpunkte konnten %Id Standpunkte erfolgreich berechnet werden.\n\n"
            "Warnung: Dynamische Anschlusspunkte ändern ihre Koordinaten mit fortschreitender Berechnung. Dieses "
            "Verfahren kann daher keine hohen Genauigkeitsanforderungen erfüllen."},
};

QString Module()
{
    return QString::fromLatin1(kModule);
}

QString Text(unsigned id)
{
    return kxw::StringTable::Load(id);
}

QString NameOf(const tagPTITEM& p)
{
    return QString::fromUtf16(p.name, KxPointArray::kNameLength).trimmed();
}

std::int64_t IndexOf(KxPointArray& array, const QString& name)
{
    char16_t fixed[KxPointArray::kNameLength + 1] = {};
    const qsizetype n = std::min<qsizetype>(name.size(), KxPointArray::kNameLength);
    std::copy_n(name.utf16(), n, fixed);
    return array.GetIndex(fixed);
}

double Diagonal(const KxRect& r)
{
    return r.IsRectEmpty() ? 0.0 : std::hypot(r.Width(), r.Height());
}

/// The rows of one station's list that compare known and computed coordinates.
struct Deviations
{
    double sumE = 0, sumN = 0, sumH = 0;
    int plan = 0, height = 0;
};

/// A number field: the value when `present`, else empty (every field of a block is set once, so that the
/// report writer asks for none).
void SetPolarNumber(KxReports& reports, const char* name, bool present, double value)
{
    if (present)
        reports.SetListValue(QString::fromLatin1(name), value);
    else
        reports.SetListValue(QString::fromLatin1(name), QString());
}

/// Instrument and target height of a row: those of the station's first target of that name that carries them.
void SetPolarHeights(KxReports& reports, const KxObsStationRecord& record, const QString& name, bool isStation)
{
    const KxObsTarget* found = nullptr;
    for (const KxObsTarget& target : record.targets)
        if (!isStation && target.Has(kxObsHeights) && KxPointArray::CompareName(target.name.trimmed(), name) == 0) {
            found = &target;
            break;
        }
    SetPolarNumber(reports, "HINSTR", found != nullptr, found ? found->ih : 0.0);
    SetPolarNumber(reports, "HTARG", found != nullptr, found ? found->th : 0.0);
}

/// East and north of a row: numbers for a full position, the formatter's parentheses for a partial one.
void SetPolarCoordinates(KxReports& reports, std::uint32_t validity, double x, double y)
{
    if ((validity & 3) == 3 || (validity & 3) == 0) {
        SetPolarNumber(reports, "EAST", validity != 0, x);
        SetPolarNumber(reports, "NORTH", validity != 0, y);
        return;
    }
    reports.SetListValue(QStringLiteral("EAST"), KxStdFile::FormatX(x, 1, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxStdFile::FormatY(y, 1, 0, u'.', 0));
}

/// An angle brought into 0 to 400 gon.
double Cyclic(double gon)
{
    AdaptCyclically(200.0, &gon, 400.0, 200.0);
    return gon;
}

/// The tie mark of a known row: "<===" for a point of the fit, "<   " for one the fit gave no weight.
QString TieMark(bool tied, bool weighted)
{
    if (!tied) return QString();
    return weighted ? QStringLiteral("<===") : QStringLiteral("<   ");
}

/// The mean residuals of a station's known rows, then the head of its new rows; false when a block is missing.
bool ReportPolarStatistics(const Deviations& sums, KxReports& reports)
{
    if (!reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints4a"), 0)) return false;
    const auto rms = [](double sum, int n) {
        return n > 0 ? QString::asprintf("%.8f", std::sqrt(sum / n)) : QString();
    };
    reports.SetListValue(QStringLiteral("SDEAST"), rms(sums.sumE, sums.plan));
    reports.SetListValue(QStringLiteral("SDNORTH"), rms(sums.sumN, sums.plan));
    reports.SetListValue(QStringLiteral("SDHEIGHT"), rms(sums.sumH, sums.height));
    reports.OutputList(1);
    if (!reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints5"), 0)) return false;
    reports.OutputList(1);
    return true;
}
} // namespace kxpolarpoints

KXW_REGISTER_RESOURCES(KxPolarPoints)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxpolarpoints::kPolarPointsTexts)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

/// The state of one computation's station loop.
struct KxPolarPoints::Run
{
    std::vector<bool> selected, failed;
    KxReports* reports = nullptr;
    bool cancelled = false;
};

KxPolarPoints::KxPolarPoints(KxProject& project, const KxObsPoints& points, KxMultiPtMerge& merge, KxFeedback& feedback)
    : m_project(project), m_points(points), m_merge(merge), m_feedback(feedback)
{}

KxPolarPoints::~KxPolarPoints() = default;

QString KxPolarPoints::ResidualMark(double deviation, double tolerance)
{
    if (deviation > 20 * tolerance) return QStringLiteral("????");
    if (deviation > 5 * tolerance) return QStringLiteral("??");
    if (deviation > tolerance) return QStringLiteral("?");
    return QString();
}

std::unique_ptr<KxPointArray> KxPolarPoints::MakeControlSet() const
{
    auto control = std::make_unique<KxPointArray>(kxpolarpoints::kBlockSize, 0);
    const unsigned mode = m_merge.mergeMode;
    const auto take = [&](const QString& name) {
        const std::int64_t index = m_project.GetPointIndex(name, nullptr);
        if (index < 0) return;
        const std::uint32_t v = m_project.GetPointValidity(index) & mode;
        if (v == 0 || kxpolarpoints::IndexOf(*control, name) >= 0) return;
        const KxPoint3D p = m_project.GetPoint3D(index);
        const QString fixed = name.left(KxPointArray::kNameLength);
        control->AddPoint(reinterpret_cast<const char16_t*>(fixed.utf16()), v, p.x, p.y, p.z, nullptr, nullptr, -1,
                          nullptr, 1);
    };
    for (const std::unique_ptr<KxObsStation>& station : m_stations) {
        take(station->Record().name);
        for (const KxObsTarget& t : station->Record().targets)
            take(t.name);
    }
    return control;
}

void KxPolarPoints::ReduceStations()
{
    if (!m_options.reduce || !m_options.position) return;
    for (const std::unique_ptr<KxObsStation>& station : m_stations) {
        station->AssignIndices();
        station->Reposition(KxObsStation::kPlan);
    }
    for (const std::unique_ptr<KxObsStation>& station : m_stations) {
        station->Reposition(KxObsStation::kLevel);
        station->Reduce();
    }
}

qsizetype KxPolarPoints::BestStation(const Run& run, const KxPointArray& set) const
{
    const unsigned mode = m_merge.mergeMode;
    auto& lookup = const_cast<KxPointArray&>(set);
    qsizetype best = -1;
    int bestCount = 0;
    for (qsizetype s = 0; s < qsizetype(m_stations.size()); ++s) {
        if (!run.selected[s] || run.failed[s]) continue;
        int plan = 0, height = 0;
        for (const KxObsTarget& t : m_stations[s]->Record().targets) {
            const std::int64_t i = kxpolarpoints::IndexOf(lookup, t.name);
            if (i < 0) continue;
            const std::uint32_t v = set.GetValidity(i);
            plan += (v & 3) == 3 && t.Has(kxObsDirection) ? 1 : 0;
            height += (v & 4) && t.Has(kxObsHeight) && !t.Has(kxObsZenith) ? 1 : 0;
        }
        const bool enough = (!(mode & 3) || plan >= 2) && (!(mode & 4) || height >= 1);
        const int count = (mode & 3) ? plan : height;
        if (enough && count > bestCount) {
            best = s;
            bestCount = count;
        }
    }
    return best;
}

std::unique_ptr<KxTransformation> KxPolarPoints::ComputeStation(Run& run, KxObsStation& station, KxPointArray& control,
                                                                bool project)
{
    const unsigned mode = m_merge.mergeMode;
    const double s = m_options.fixedScale ? m_options.scale : 1.0;
    std::int64_t stationIndex = -1;
    const std::unique_ptr<KxPointArray> local =
        station.GetArray(mode, project ? &m_points : nullptr, s, stationIndex, false, true);
    std::unique_ptr<KxPointArray> merged = local ? local->CopyAndMerge(0, 0) : nullptr;
    if (!merged) return nullptr;
    const QString name = station.Record().name.trimmed();
    KxRect extent;
    KxCtrlTransformRequest request;
    request.kind = mode;
    request.scale = m_options.fixedScale ? s : 0;
    request.fixedPoint = kxpolarpoints::IndexOf(*merged, station.Record().name);
    request.extent = &extent;
    request.review = m_options.display;
    request.title = kxw::Format(kxpolarpoints::Text(21690), name);
    request.recordCtrlPoints = true;
    request.limit = m_options.controlTolerance;
    bool cancelled = false;
    std::unique_ptr<KxTransformation> t =
        KxCtrlTransform::Transform(merged.get(), &control, request, nullptr, &cancelled);
    run.cancelled = cancelled;
    if (!t) return nullptr;
    station.SetPosition(*t, mode);
    AddTargets(run, station, *t, control, extent);
    return t;
}

void KxPolarPoints::AddTargets(Run& run, const KxObsStation& station, const KxTransformation& t,
                               const KxPointArray& control, const KxRect& extent)
{
    const unsigned mode = m_merge.mergeMode;
    const double s = m_options.fixedScale ? m_options.scale : 1.0;
    std::int64_t stationIndex = -1;
    const std::unique_ptr<KxPointArray> local = station.GetArray(mode, nullptr, s, stationIndex, false, true);
    auto& lookup = const_cast<KxPointArray&>(control);
    const std::uint64_t origin = m_computed.size() + 1;
    tagPTITEM item;
    for (std::int64_t i = 0; i < local->GetCount(); ++i) {
        if (!local->GetPoint(i, &item)) continue;
        double p[3] = {item.x, item.y, item.z};
        t.TransPoint(item.x, item.y, item.z, p, item.validity & 7);
        if (item.validity & 3) item.x = p[0], item.y = p[1];
        if (item.validity & 4) item.z = p[2];
        item.userSlots[0] = origin;
        const int noMerge = kxpolarpoints::IndexOf(lookup, kxpolarpoints::NameOf(item)) >= 0 ? 0 : 1;
        if (m_control->AddPoint(&item, -1, nullptr, noMerge) < 0) break;
    }
    KxRect spread;
    local->GetMinMaxBox(&spread, 1);
    if ((mode & 3) && run.reports &&
        kxpolarpoints::Diagonal(spread) > kxpolarpoints::kSpreadFactor * kxpolarpoints::Diagonal(extent))
        Warn(*run.reports, 2, kxpolarpoints::Text(21684), station.Record().name.trimmed());
}

void KxPolarPoints::CheckStationResiduals(const KxObsStation& station, const KxTransformation& t, KxPointArray& control,
                                          KxReports& reports) const
{
    const unsigned mode = m_merge.mergeMode;
    const double s = m_options.fixedScale ? m_options.scale : 1.0;
    std::int64_t stationIndex = -1;
    const std::unique_ptr<KxPointArray> local = station.GetArray(mode, &m_points, s, stationIndex, false, true);
    const QString stationName = station.Record().name.trimmed();
    tagPTITEM item;
    for (std::int64_t i = 0; i < local->GetCount(); ++i) {
        if (!local->GetPoint(i, &item)) continue;
        const QString name = kxpolarpoints::NameOf(item);
        const std::int64_t k = kxpolarpoints::IndexOf(control, name);
        if (k < 0) continue;
        double cx = 0, cy = 0, cz = 0;
        const std::uint32_t cv = control.GetPoint(k, &cx, &cy, &cz);
        double p[3] = {item.x, item.y, item.z};
        t.TransPoint(item.x, item.y, item.z, p, item.validity & 7);
        const double dHz = std::hypot(p[0] - cx, p[1] - cy);
        if ((mode & 3) && (item.validity & 3) == 3 && (cv & 3) == 3 && dHz > m_merge.hzTolerance &&
            dHz > kxpolarpoints::kMinResidual)
            Warn(reports, 2, kxpolarpoints::Text(21685), stationName, name, KxStdFile::FormatDist(dHz, 2, u'.', 0));
        const double dH = std::fabs(p[2] - cz);
        if ((mode & 4) && (item.validity & 4) && (cv & 4) && dH > m_merge.vtTolerance &&
            dH > kxpolarpoints::kMinResidual)
            Warn(reports, 2, kxpolarpoints::Text(21686), stationName, name, KxStdFile::FormatDist(dH, 2, u'.', 0));
    }
}

bool KxPolarPoints::ComputeOne(Run& run, qsizetype index, bool dynamic)
{
    std::unique_ptr<KxPointArray> copy;
    KxPointArray* set = m_project.GetPointArray();
    if (dynamic) {
        copy = m_control->CopyAndMerge(0, 0);
        set = copy.get();
    }
    if (!set) return false;
    std::unique_ptr<KxTransformation> t = ComputeStation(run, *m_stations[index], *set, !dynamic);
    if (!t) return false;
    m_dynamicCount += dynamic ? 1 : 0;
    CheckStationResiduals(*m_stations[index], *t, *set, *run.reports);
    run.selected[index] = false;
    m_computed.push_back({m_stations[index]->Copy(true), std::move(t), std::move(copy)});
    return true;
}

int KxPolarPoints::Calculate(const KxObsData& observations, const Options& options, KxReports* reports)
{
    m_options = options;
    m_stations.clear();
    m_computed.clear();
    m_notComputed.clear();
    m_dynamicCount = 0;
    m_warnings = 0;
    for (const KxObsStationRecord& record : observations.GetStations())
        if (record.selected) m_stations.push_back(std::make_unique<KxObsStation>(&m_points, record));
    m_merge.SetMergeMode(options.position, options.height);
    ReduceStations();
    m_control = MakeControlSet();
    if (!reports || m_stations.empty()) return 0;
    reports->StartSumReport();
    Run run;
    run.selected.assign(m_stations.size(), true);
    run.failed.assign(m_stations.size(), false);
    run.reports = reports;
    const bool always = options.extend && options.extensionMode == 1;
    bool useControl = always;
    if (options.sorted) {
        for (qsizetype s = 0; s < qsizetype(m_stations.size()) && !run.cancelled; ++s) {
            if (!ComputeOne(run, s, useControl) && options.extend && !useControl && !run.cancelled)
                ComputeOne(run, s, true);
        }
    } else {
        for (;;) {
            while (!run.cancelled && m_control->GetCount() > 0) {
                KxPointArray* set = useControl ? m_control.get() : m_project.GetPointArray();
                const qsizetype s = set ? BestStation(run, *set) : -1;
                if (s < 0) break;
                bool done = ComputeOne(run, s, useControl);
                if (!done && !run.cancelled && options.extend) {
                    useControl = true;
                    done = ComputeOne(run, s, true);
                    if (!done) {
                        run.failed[s] = true;
                        break;
                    }
                }
                if (!done) run.failed[s] = true;
                if (done && useControl && !always) useControl = false;
            }
            const bool remaining = std::find(run.selected.begin(), run.selected.end(), true) != run.selected.end();
            if (!(remaining && options.extend && options.extensionMode == 0 && !run.cancelled && !useControl)) break;
            useControl = true;
        }
    }
    for (qsizetype s = 0; s < qsizetype(m_stations.size()); ++s)
        if (run.selected[s]) m_notComputed << m_stations[s]->Record().name.trimmed();
    if (options.extend && m_dynamicCount > 0)
        m_feedback.Ask(kxpolarpoints::Module(), 0, 1090, 0, 21691u, std::int64_t(m_dynamicCount));
    if (!m_computed.empty()) ReportAll(m_dynamicCount > 0, *reports);
    ReportFailures(*reports);
    reports->EndSumReport(m_warnings > 0 ? kxpolarpoints::Text(21683) : QString());
    return int(m_computed.size());
}

void KxPolarPoints::ReportFailures(KxReports& reports)
{
    using namespace kxpolarpoints;
    QString hint;
    if (m_options.position && m_options.height) {
        hint += QStringLiteral("\n\n") + Text(21677);
        if (!m_options.extend) hint += QStringLiteral("\n\n") + Text(21678);
    }
    if (m_computed.empty()) {
        m_feedback.Ask(Module(), 0, 1090, 0, Text(21676) + hint);
        return;
    }
    if (!m_notComputed.isEmpty()) {
        QStringList shortList = m_notComputed.mid(0, 8);
        if (m_notComputed.size() > 8) shortList << QStringLiteral("...");
        const QString format = Text(21679) + hint;
        const auto count = std::int64_t(m_notComputed.size());
        m_feedback.Ask(Module(), 0, 1090, 0, format, count, shortList.join(u'\n'));
        Warn(reports, 2, format, count, m_notComputed.join(u'\n'));
    }
    ReportCriticalPoints();
    if (!m_merge.reportPending) m_feedback.Ask(Module(), 0, 1090, 0, 21681u);
}

void KxPolarPoints::ReportCriticalPoints()
{
    // Same names far apart and different names close together among the results hint at mixed-up point names;
    // they are listed after the results. The search runs without a progress window.
    const double hz = m_merge.hzTolerance, vt = m_merge.vtTolerance;
    const std::unique_ptr<KxPointArray> critical =
        KxPointReports(m_merge.NewPoints()).ExtractCriticalPoints(hz, vt, KxFeedback::Silent(), 0.0, 100.0);
    if (!critical) return;
    KxPointReports(*critical).ListCriticalPoints(hz, vt, 0, 0);
    m_feedback.Ask(kxpolarpoints::Module(), 0, 1090, 0, 21680u);
}

// ---- The list ---------------------------------------------------------------------------------------------------

void KxPolarPoints::ReportAll(bool dynamic, KxReports& reports)
{
    const bool position = (m_merge.mergeMode & 3) != 0, height = (m_merge.mergeMode & 4) != 0;
    if (m_options.reduce) m_merge.ReportDatumOnce(false, false, reports);
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints1"), 1)) {
        const QStringList yesNo = kxpolarpoints::Text(21674).split(u'|');
        reports.SetListValue(QStringLiteral("$HZYES"), yesNo.value(position ? 0 : 1));
        reports.SetListValue(QStringLiteral("$VTYES"), yesNo.value(height ? 0 : 1));
        const double t = m_options.controlTolerance;
        kxpolarpoints::SetPolarNumber(reports, "HZTOL", position, t);
        kxpolarpoints::SetPolarNumber(reports, "VTTOL", height, t);
        const KxDatum* datum = m_project.GetDatum();
        const bool reduced = m_options.reduce && position && datum;
        reports.SetListValue(QStringLiteral("$REDUCE"), reduced ? datum->GetInfo(7) : kxpolarpoints::Text(21675));
        reports.OutputList(1);
        if (dynamic && reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints1a"), 0)) reports.OutputList(1);
    }
    for (const Station& computed : m_computed)
        if (!ReportStation(computed, reports)) return;
    m_merge.stationName = [this](std::uint64_t origin) {
        return origin >= 1 && origin <= m_computed.size() ? m_computed[origin - 1].station->Record().name.trimmed()
                                                          : QString();
    };
    m_merge.ReportNewPoints(*m_control, true, &reports);
}

int KxPolarPoints::ReportStation(const Station& computed, KxReports& reports)
{
    using namespace kxpolarpoints;
    const unsigned mode = m_merge.mergeMode;
    const bool position = (mode & 3) != 0, height = (mode & 4) != 0;
    const KxTransformation& t = *computed.transformation;
    const KxObsStation& station = *computed.station;
    if (!reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints2"), 0)) return 0;
    reports.SetListValue(QStringLiteral("$NAME"), station.Record().name.trimmed());
    const double rotation = t.GetAngle(KxAngleGon);
    SetPolarNumber(reports, "EAST", position, t.GetParam(KxTransformation::kTx));
    SetPolarNumber(reports, "NORTH", position, t.GetParam(KxTransformation::kTy));
    SetPolarNumber(reports, "ANGLE", position, rotation);
    SetPolarNumber(reports, "HZSCALE", position, t.GetScale(3));
    SetPolarNumber(reports, "HEIGHT", height, t.GetParam(KxTransformation::kTz));
    SetPolarNumber(reports, "VTSCALE", height, t.GetScale(4));
    reports.OutputList(1);
    // The key of the residual marks, for users who asked for more detail in the lists (error level above 1).
    if (m_options.errorLevel > 1 &&
        reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints2a"), 0))
        reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("Geo.CalcPolarPoints2b"), 0)) reports.OutputList(1);
    const double s = m_options.fixedScale ? m_options.scale : 1.0;
    std::int64_t stationIndex = -1;
    const std::unique_ptr<KxPointArray> local = station.GetArray(mode, nullptr, s, stationIndex, false, true);
    Deviations sums;
    bool knownRows = false, statistics = false;
    for (int pass = 0; pass < 2; ++pass) {
        tagPTITEM item;
        for (std::int64_t i = 0; i < local->GetCount(); ++i) {
            if (!local->GetPoint(i, &item)) continue;
            const QString name = NameOf(item);
            const std::int64_t index = m_project.GetPointIndex(name, nullptr);
            std::uint32_t kv = index >= 0 ? m_project.GetPointValidity(index) & mode : 0;
            KxPoint3D known = index >= 0 ? m_project.GetPoint3D(index) : KxPoint3D();
            if (kv == 0 && computed.control) {
                const std::int64_t q = IndexOf(*computed.control, name);
                if (q >= 0) kv = computed.control->GetPoint(q, &known.x, &known.y, &known.z) & mode;
            }
            const bool isStation = i == stationIndex;
            // the station is a row of the first pass, whether it is known or not
            if ((kv != 0 || isStation) != (pass == 0)) continue;
            double p[3] = {item.x, item.y, item.z};
            t.TransPoint(item.x, item.y, item.z, p, item.validity & 7);
            if (pass == 1 && knownRows && !statistics) {
                statistics = true;
                if (!ReportPolarStatistics(sums, reports)) return 0;
            }
            if (!reports.LoadTemplate(
                    pass == 0 ? QStringLiteral("Geo.CalcPolarPoints4") : QStringLiteral("Geo.CalcPolarPoints3"), 0))
                return 0;
            reports.SetListValue(QStringLiteral("$NAME"), name);
            const bool plan = position && (item.validity & 3) != 0, rise = height && (item.validity & 4) != 0;
            const bool polar = plan && !isStation;
            const double azimuth = polar ? Cyclic(std::atan2(item.x, item.y) * kRhoGon) : 0.0;
            SetPolarNumber(reports, "DIST", polar, std::hypot(item.x, item.y));
            SetPolarNumber(reports, "AZIM", polar, azimuth);
            SetPolarNumber(reports, "BEAR", polar, Cyclic(azimuth + rotation));
            SetPolarNumber(reports, "RISE", rise && !isStation, item.z);
            SetPolarCoordinates(reports, plan ? item.validity : 0, p[0], p[1]);
            SetPolarNumber(reports, "HEIGHT", rise, p[2]);
            SetPolarHeights(reports, station.Record(), name, isStation);
            if (pass == 0) {
                knownRows = true;
                ReportKnownRow(t, name, item.validity, p, kv, known, sums, reports);
            }
            reports.OutputList(1);
        }
    }
    return 1;
}

void KxPolarPoints::ReportKnownRow(const KxTransformation& t, const QString& name, std::uint32_t validity,
                                   const double p[3], std::uint32_t kv, const KxPoint3D& known,
                                   kxpolarpoints::Deviations& sums, KxReports& reports) const
{
    using namespace kxpolarpoints;
    const unsigned mode = m_merge.mergeMode;
    const bool plan = (mode & 3) && (validity & 3), rise = (mode & 4) && (validity & 4);
    const double tol = m_options.controlTolerance;
    double wPlan = 0, wHeight = 0;
    t.GetCtrlWeight(name, &wPlan, &wHeight);
    const bool tiePlan = (kv & 3) == 3 && (validity & 3) == 3;
    const bool tieHeight = (kv & 4) && (validity & 4);
    const double dE = known.x - p[0], dN = known.y - p[1], dHz = std::hypot(dE, dN), dH = std::fabs(known.z - p[2]);
    const bool weightPlan = tiePlan && wPlan >= kNoWeight, weightHeight = tieHeight && wHeight >= kNoWeight;
    SetPolarNumber(reports, "CEAST", tiePlan, known.x);
    SetPolarNumber(reports, "CNORTH", tiePlan, known.y);
    SetPolarNumber(reports, "REAST", plan, (kv & 3) == 3 ? known.x : p[0]);
    SetPolarNumber(reports, "RNORTH", plan, (kv & 3) == 3 ? known.y : p[1]);
    SetPolarNumber(reports, "DEAST", tiePlan, dE);
    SetPolarNumber(reports, "DNORTH", tiePlan, dN);
    reports.SetListValue(QStringLiteral("$HZTIE"), TieMark(tiePlan, weightPlan));
    reports.SetListValue(QStringLiteral("$HZBAD"), weightPlan ? ResidualMark(dHz, tol) : QString());
    SetPolarNumber(reports, "HZWEIGHT", tiePlan, weightPlan ? wPlan : 0.0);
    SetPolarNumber(reports, "CHEIGHT", tieHeight, known.z);
    SetPolarNumber(reports, "RHEIGHT", rise, (kv & 4) ? known.z : p[2]);
    SetPolarNumber(reports, "DHEIGHT", tieHeight, dH);
    reports.SetListValue(QStringLiteral("$VTTIE"), TieMark(tieHeight, weightHeight));
    reports.SetListValue(QStringLiteral("$VTBAD"), weightHeight ? ResidualMark(dH, tol) : QString());
    SetPolarNumber(reports, "VTWEIGHT", tieHeight, weightHeight ? wHeight : 0.0);
    if (weightPlan) {
        sums.sumE += dE * dE;
        sums.sumN += dN * dN;
        ++sums.plan;
        if (dHz > tol && dHz > kMinResidual)
            Warn(reports, ResidualMark(dHz, tol).size() > 1 ? 2 : 1, Text(21687), name,
                 KxStdFile::FormatDist(dHz, 2, u'.', 0));
    }
    if (weightHeight) {
        sums.sumH += dH * dH;
        ++sums.height;
        if (dH > tol && dH > kMinResidual)
            Warn(reports, ResidualMark(dH, tol).size() > 1 ? 2 : 1, Text(21688), name,
                 KxStdFile::FormatDist(dH, 2, u'.', 0));
    }
}
