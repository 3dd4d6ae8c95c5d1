#include "ptcompare/KxPointComparison.h"

#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorTaskTexts.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QStringList>
#include <cmath>

namespace kxpointcomparison
{
constexpr std::uint32_t kPosition = 0x03;
constexpr std::uint32_t kHeight = 0x04;
constexpr double kNoHeightTolerance = 1e20;
constexpr unsigned kNamesItem = 1;
constexpr unsigned kHeightsItem = 3;
constexpr long kPointsChanged = 6;

/// One point as the comparison reads it.
struct ComparedPoint
{
    char16_t name[KxPointArray::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
};

void ReadPoint(const KxPointArray& store, std::int64_t index, ComparedPoint& point)
{
    store.GetPoint(index, point.name, &point.validity, &point.x, &point.y, &point.z, &point.info);
}

QString NameOf(const ComparedPoint& point)
{
    return QString::fromUtf16(point.name).trimmed();
}

bool HasPosition(std::uint32_t validity)
{
    return (validity & kPosition) == kPosition;
}

bool HasHeight(std::uint32_t validity)
{
    return (validity & kHeight) != 0;
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// The partner (real index in the other store) kept in the slot; -1 when none.
std::int64_t PartnerOf(const KxPointArray& store, std::int64_t index, int slot, std::int64_t otherCount)
{
    const auto partner = static_cast<std::int64_t>(store.GetUserData(index, slot));
    return partner >= 0 && partner < otherCount ? partner : -1;
}

/// Sets the fields of one side (1 the current, 2 the second project).
void SetSide(KxReports& reports, const ComparedPoint& point, int side)
{
    const QString n = QString::number(side);
    reports.SetListValue(QStringLiteral("$NAME") + n, NameOf(point));
    reports.SetListValue(QStringLiteral("EAST") + n, KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH") + n, KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT") + n, KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
}

void ClearSide(KxReports& reports, int side)
{
    const QString n = QString::number(side);
    for (const char* field : {"$NAME", "EAST", "NORTH", "HEIGHT"})
        reports.SetListValue(QLatin1String(field) + n, QString());
}

/// The difference fields, in template order, set to the texts (empty where absent).
void SetDifferences(KxReports& reports, const QStringList& values)
{
    static const char* const fields[] = {"DEAST", "DNORTH", "HZDIST", "DHEIGHT", "DIST", "EMEAN", "NMEAN", "HMEAN"};
    for (int k = 0; k < 8; ++k)
        reports.SetListValue(QLatin1String(fields[k]), k < values.size() ? values[k] : QString());
}

void SetCodes(KxReports& reports, const QString& first, const QString& second, const QString& same)
{
    reports.SetListValue(QStringLiteral("$CODE1"), first);
    reports.SetListValue(QStringLiteral("$CODE2"), second);
    reports.SetListValue(QStringLiteral("$CODEID"), same);
}

/// Part 0 "Ja" when the codes are equal keys of the object types (equal texts without types), else part 1 "Nein".
QString SameCode(KxObjectTypes* types, const QString& first, const QString& second)
{
    const bool same = types ? types->CompareKeys(first, second) == 0 : first == second;
    return same ? QStringLiteral("Ja") : QStringLiteral("Nein");
}
} // namespace kxpointcomparison

KxPointComparison::KxPointComparison(KxCoorBase& project, KxGeo* geo, int slot)
    : m_project(project), m_pGeo(geo), m_nSlot(slot)
{
}

KxPointComparison::Outcome KxPointComparison::Run(KxCoorBase& second, const Options& options, KxFeedback& feedback)
{
    using namespace kxpointcomparison;
    m_nPairs = 0;
    m_changes = KxPointChanges();
    m_bListed = false;
    KxPointArray* store = m_project.GetPointArray();
    KxPointArray* other = second.GetPointArray();
    if (!store || !other) return Outcome::PairingCancelled;
    if (options.differenceProject && options.dimension == 1 && (m_project.GetTime() < 1.0 || second.GetTime() < 1.0)) {
        feedback.Ask(QStringLiteral("CompDlg"), 12900, 1085, 0, kxcoortasks::Text(29805));
        return Outcome::NoSurveyTime;
    }
    // By names both tolerances are 0; by position the height tolerance is open unless it is used.
    const bool byPosition = options.method == 1;
    const double hz = byPosition ? options.hzTolerance : 0.0;
    const double vt = byPosition ? (options.useHeightTolerance ? options.vtTolerance : kNoHeightTolerance) : 0.0;
    if (!store->AttachPoints(other, m_nSlot, options.method + 1, hz, vt, feedback, 5.0, 40.0))
        return Outcome::PairingCancelled;
    if (options.vectors && m_pGeo) m_pGeo->ClearVectors();
    KxReports* reports = options.list ? m_project.Services().GetReports(1) : nullptr;
    if (reports && !reports->LoadTemplate(QStringLiteral("Geo.ComparePoints"), 1)) reports = nullptr;
    if (reports) {
        reports->SetListValue(QStringLiteral("$BASE1"), m_project.GetName(0));
        reports->SetListValue(QStringLiteral("$BASE2"), second.GetName(0));
        reports->SetListValue(QStringLiteral("$METHOD"),
                              byPosition ? QStringLiteral("Zuordnung der gleichen (oder besten) Punktposition")
                                         : QStringLiteral("Zuordnung des identischen Punktnamens"));
    }
    const bool completed = ListPairs(second, options, reports, feedback);
    if (completed && byPosition && options.rename && m_nPairs > 0) Rename(*other);
    if (completed && options.differenceProject && m_nPairs > 0) BuildDifferenceProject(second, options, feedback);
    if (completed && m_nPairs == 0) feedback.Ask(QStringLiteral("CompDlg"), 12900, 1090, 0, kxcoortasks::Text(29806));
    if (reports) m_bListed = reports->OutputList(completed ? 1 : 0) && completed;
    return completed ? Outcome::Done : Outcome::Cancelled;
}

bool KxPointComparison::ListPairs(KxCoorBase& second, const Options& options, KxReports* reports,
                                  KxFeedback& feedback)
{
    using namespace kxpointcomparison;
    KxPointArray& store = *m_project.GetPointArray();
    KxPointArray& other = *second.GetPointArray();
    const std::int64_t n = store.GetCount();
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t i = store.GetRealIndex(static_cast<std::uint64_t>(k), 0);
        const std::int64_t j = PartnerOf(store, i, m_nSlot, other.GetCount());
        if (j >= 0 && !ListPair(other, i, j, options, reports)) return false;
        if (!feedback.Progress(45.0 + 20.0 * static_cast<double>(k + 1) / static_cast<double>(n))) return false;
    }
    if (!reports || options.listPairedOnly) return true;
    return ListUnpaired(store, true, *reports, 65.0, feedback) && ListUnpaired(other, false, *reports, 80.0, feedback);
}

bool KxPointComparison::ListPair(KxPointArray& second, std::int64_t i, std::int64_t j, const Options& options,
                                 KxReports* reports)
{
    using namespace kxpointcomparison;
    ++m_nPairs;
    // Without list and vectors a pair is only counted (and selected): its points need not be read.
    const bool vectors = options.vectors && m_pGeo;
    if (!vectors && !reports) {
        if (options.select) m_project.SetPointSel(i, 1);
        return true;
    }
    ComparedPoint a;
    ComparedPoint b;
    ReadPoint(*m_project.GetPointArray(), i, a);
    ReadPoint(second, j, b);
    const double dE = b.x - a.x;
    const double dN = b.y - a.y;
    const double plan = std::hypot(dE, dN);
    const bool positions = HasPosition(a.validity) && HasPosition(b.validity);
    const bool heights = HasHeight(a.validity) && HasHeight(b.validity);
    const double dH = heights ? b.z - a.z : 0.0;
    if (vectors) {
        bool kept = true;
        if (options.heightVectors && heights) kept = m_pGeo->AddVector(i, 0.0, dH, 0.0, 3);
        if (!options.heightVectors && positions)
            kept = m_pGeo->AddVector(i, dE, dN, dH, a.validity & b.validity & 0x7);
        if (!kept) return false;
    }
    if (options.select) m_project.SetPointSel(i, 1);
    if (!reports) return true;
    QStringList values(8);
    if (positions) {
        values[0] = Fixed(dE, 6);
        values[1] = Fixed(dN, 6);
        values[2] = Fixed(plan, 6);
        values[5] = Fixed((a.x + b.x) / 2.0, 6);
        values[6] = Fixed((a.y + b.y) / 2.0, 6);
    }
    if (heights) {
        values[3] = Fixed(dH, 7);
        values[7] = Fixed((a.z + b.z) / 2.0, 7);
        if (positions) values[4] = Fixed(std::hypot(plan, dH), 7);
    }
    SetSide(*reports, a, 1);
    SetSide(*reports, b, 2);
    SetDifferences(*reports, values);
    const QString code1 = KxObjectTypes::CodeFromObjInfo(a.info);
    const QString code2 = KxObjectTypes::CodeFromObjInfo(b.info);
    SetCodes(*reports, code1, code2, SameCode(m_project.Services().GetObjectTypes(), code1, code2));
    return true;
}

bool KxPointComparison::ListUnpaired(KxPointArray& store, bool first, KxReports& reports, double progressStart,
                                     KxFeedback& feedback)
{
    using namespace kxpointcomparison;
    const std::int64_t n = store.GetCount();
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t i = store.GetRealIndex(static_cast<std::uint64_t>(k), 0);
        // A point of the current store is paired when its slot names a partner; one of the second store when
        // its slot is not negative.
        const auto slot = static_cast<std::int64_t>(store.GetUserData(i, m_nSlot));
        if (slot >= 0) continue;
        ComparedPoint point;
        ReadPoint(store, i, point);
        const QString code = KxObjectTypes::CodeFromObjInfo(point.info);
        SetSide(reports, point, first ? 1 : 2);
        ClearSide(reports, first ? 2 : 1);
        SetDifferences(reports, {});
        SetCodes(reports, first ? code : QString(), first ? QString() : code, QString());
        if (!feedback.Progress(progressStart + 15.0 * static_cast<double>(k + 1) / static_cast<double>(n)))
            return false;
    }
    return true;
}

void KxPointComparison::Rename(KxPointArray& second)
{
    using namespace kxpointcomparison;
    KxPointArray& store = *m_project.GetPointArray();
    KxPointChanges changes;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        const std::int64_t j = PartnerOf(store, i, m_nSlot, second.GetCount());
        // A point that bears its partner's name already is left out: renaming it would change nothing.
        if (j >= 0 && second.GetName(j).trimmed() != store.GetName(i).trimmed())
            changes.Add(i, second.GetName(j), store.GetName(i));
    }
    const std::unique_ptr<std::uint64_t[]> block = changes.MakeBlock();
    if (block && m_project.SetNames(block.get(), changes.GetCount(), 1)) m_changes = changes;
}

void KxPointComparison::BuildDifferenceProject(KxCoorBase& second, const Options& options, KxFeedback& feedback)
{
    using namespace kxpointcomparison;
    auto* target = dynamic_cast<KxCoorBase*>(KxProject::MakeEmptyProject());
    if (!target || !target->GetPointArray() || target->GetPointArray()->GetCount() > 0) return;
    KxPointArray& store = *m_project.GetPointArray();
    KxPointArray& other = *second.GetPointArray();
    KxPointArray& points = *target->GetPointArray();
    const double days = second.GetTime() - m_project.GetTime();
    target->SetName(QStringLiteral("Differenzprojekt"), 1, 0);
    target->LockView(1);
    points.InitFastLoad();
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const std::int64_t i = store.GetRealIndex(static_cast<std::uint64_t>(k), 0);
        const std::int64_t j = PartnerOf(store, i, m_nSlot, other.GetCount());
        ComparedPoint a;
        ComparedPoint b;
        ReadPoint(store, i, a);
        if (j >= 0) {
            ReadPoint(other, j, b);
            KxObjectTypes::CompleteInfo(&a.info, b.info);
        }
        const std::uint32_t common = a.validity & b.validity & 0x7;
        if (common == 0) continue;
        const double value =
            DifferenceValue(options, b.x - a.x, b.y - a.y, b.z - a.z, a.z, b.z, HasPosition(common), HasHeight(common),
                            days);
        const std::uint64_t userSlots[6] = {};
        points.AddPoint(a.name, a.x, a.y, value, common | kHeight, &a.info, userSlots);
    }
    points.FinishFastLoad(feedback);
    target->LockView(0);
    target->SetModifiedL(1);
    target->SetShowOfItem(kNamesItem, 1);
    target->SetShowOfItem(kHeightsItem, 1);
    target->RefreshView(kPointsChanged);
}

double KxPointComparison::DifferenceValue(const Options& options, double dE, double dN, double dH, double z1,
                                          double z2, bool bothPositions, bool bothHeights, double days)
{
    const double plan = std::hypot(dE, dN);
    double value = 0.0;
    switch (options.source) {
    case 0: value = bothHeights ? dH : 0.0; break;
    case 1: value = dE; break;
    case 2: value = dN; break;
    case 3: value = plan; break;
    case 4: value = bothHeights && bothPositions ? std::hypot(plan, dH) : 0.0; break;
    default: value = z1 + z2; break;
    }
    const double length = ConvertLength(value, options.lengthUnit);
    if (options.dimension != 1) return length;
    const double time = ConvertTime(days, options.timeUnit);
    return std::fabs(time) > 1e-10 ? length / time : length;
}

double KxPointComparison::ConvertLength(double metres, int unit)
{
    static const double factors[] = {1000.0, 100.0, 10.0, 1.0, 0.001, 1.0 / 0.0254, 1.0 / 0.3048, 1.0 / 0.9144};
    return unit >= 0 && unit < 8 ? metres * factors[unit] : metres;
}

double KxPointComparison::ConvertTime(double days, int unit)
{
    static const double factors[] = {86400.0, 1440.0, 24.0, 1.0, 1.0 / 7.0, 1.0 / 30.0, 1.0 / 365.25};
    return unit >= 0 && unit < 7 ? days * factors[unit] : days;
}
