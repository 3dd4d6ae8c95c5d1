// KxPointLoadCheck: the check after loading a point file and the unique names the project may demand.

#include "points/KxPointLoadCheck.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointAreaDecision.h"
#include "points/KxPointReports.h"
#include "points/KxPointTexts.h"
#include "points/KxZoneDecision.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace
{
// Settles a point store in place after a load, in a fixed sequence. Points are counted by zone and
// one zone may be kept, then height points without position are laid out in a grid, and last the
// sum report is closed and critical points may be listed. The zone choice comes before the grid
// because the grid is placed beside the extent of the points that are left. The pass over double
// names is a separate entry that works on the name order.
constexpr std::int64_t kMaxCriticalCheck = 10000;
constexpr std::int64_t kMaxCriticalReport = 30;
constexpr std::int64_t kMaxZoneLines = 1000;
constexpr int kZoneSlot = 2;

bool HasFullPositionPointLoadCheck(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

// Truncates toward zero: x = 4512345.6 gives zone 4, and both x = 999999 and x = -500000 give zone
// 0.
std::int64_t ZoneOf(double x)
{
    return static_cast<std::int64_t>(std::trunc(x * 1e-6));
}
} // namespace

std::int64_t KxPointLoadCheck::Check(int report, int chooseZone, std::vector<std::int64_t>* removed, unsigned helpId,
                                     double progressStart, double progressSpan)
{
    const bool traced = m_points.CoreServices() != nullptr;
    std::map<std::int64_t, std::int64_t> zones;
    for (const auto& block : m_points.m_blocks)
        for (const Point& p : block->points)
            if (p.validity & kPosition) ++zones[ZoneOf(p.x)];
    if (traced) kxw::Trace(QStringLiteral("PtArray.CheckAfterLoad: Zones=%I64d"), static_cast<qint64>(zones.size()));
    KxReports* reports = report ? m_points.Reports() : nullptr;
    if (reports) reports->StartSumReport();
    if (removed) removed->clear();
    const std::int64_t dropped = chooseZone && zones.size() >= 2 ? KeepOneZone(zones, report, removed, helpId) : 0;
    PlaceHeightPoints(report);
    if (!reports) return m_points.m_count;
    EndLoadReport(reports, dropped);
    // The search for critical points is limited to stores of up to 10000 points, and a result of
    // 30 or more points is dropped without a line.
    if (m_points.Setting(KxCoreServices::kEqual, 0) && m_points.m_count <= kMaxCriticalCheck) {
        KxPointReports pointReports(m_points);
        const std::unique_ptr<KxPointArray> critical =
            pointReports.ExtractCriticalPoints(0.03, 0.06, m_feedback, progressStart, progressSpan);
        if (critical && critical->GetCount() < kMaxCriticalReport) pointReports.ReportCriticalPoints(critical.get());
    }
    return m_points.m_count;
}

std::int64_t KxPointLoadCheck::KeepOneZone(const std::map<std::int64_t, std::int64_t>& zones, int report,
                                           std::vector<std::int64_t>* removed, unsigned helpId)
{
    QStringList items;
    std::vector<std::int64_t> rows;
    for (const auto& [zone, count] : zones) {
        items.append(kxw::Format(QStringLiteral("%Id|%Id x"), zone, count));
        rows.push_back(zone);
    }
    const int row = ChooseZone(items, helpId);
    if (row < 0) return 0;
    const std::int64_t kept = rows[static_cast<std::size_t>(row)];
    std::int64_t outside = 0;
    // The total is needed before the first line is written, as it decides the form of the report:
    // 1000 points outside give one line each, 1001 give one line per zone left out.
    for (const auto& [zone, count] : zones)
        outside += zone == kept ? 0 : count;
    KxReports* reports = report ? m_points.Reports() : nullptr;
    // Slot 2 of the whole store is overwritten and serves as the deletion mark: 0 stays, 1 goes.
    m_points.SetUserSlot(0, kZoneSlot);
    for (std::int64_t i = 0; i < m_points.m_count; ++i) {
        Point& p = m_points.At(i);
        // Points without any position bit belong to no zone and stay.
        if (!(p.validity & kPosition) || ZoneOf(p.x) == kept) continue;
        m_points.SetSlot(p, kZoneSlot, 1);
        // These are indices from before the deletion; they no longer fit the store once
        // DeletePoints has run.
        if (removed) removed->push_back(i);
        if (reports && outside <= kMaxZoneLines)
            reports->WriteError(2, kxpoints::Module(), 5414u, QString::fromUtf16(p.name, kNameLength).trimmed(),
                                static_cast<int>(ZoneOf(p.x)), kept);
    }
    const std::int64_t deleted = m_points.DeletePoints(1, kZoneSlot);
    if (reports && outside > kMaxZoneLines)
        for (const auto& [zone, count] : zones)
            if (zone != kept) reports->WriteError(2, kxpoints::Module(), 5418u, count, zone);
    if (m_points.CoreServices())
        kxw::Trace(QStringLiteral("PtArray.CheckAfterLoad: Zone=%I64d removed=%I64d"), static_cast<qint64>(kept),
                   static_cast<qint64>(deleted));
    return deleted;
}

void KxPointLoadCheck::EndLoadReport(KxReports* reports, std::int64_t dropped)
{
    if (dropped > 0 && m_points.m_count == 0) {
        reports->WriteError(2, kxpoints::Module(), kxpoints::Text(5413));
        reports->EndSumReport(kxpoints::Text(5413));
        return;
    }
    reports->EndSumReport(dropped > 0 ? kxpoints::Text(5412) : QString());
}

void KxPointLoadCheck::PlaceHeightPoints(int report)
{
    const double tolerance = m_points.PositionTolerance(1);
    std::vector<std::int64_t> heightPoints;
    for (std::int64_t k = 0; k < m_points.m_count; ++k) {
        const Point& p = m_points.At(m_points.m_nameOrder.RealIndex(k));
        if (!HasFullPositionPointLoadCheck(p.validity) && std::fabs(p.x) + std::fabs(p.y) < tolerance)
            heightPoints.push_back(m_points.m_nameOrder.RealIndex(k));
    }
    const std::int64_t j = static_cast<std::int64_t>(heightPoints.size());
    if (j == 0) return;
    KxRect area;
    m_points.GetMinMaxBox(&area, 1);
    const std::int64_t d = m_points.m_count - j;
    if (d >= 1) {
        // The strip lies directly left of the located extent and is half as wide, so placed points
        // do not cover located ones: an extent of 400 x 60 gives a strip 200 wide and 100 high,
        // centred on the same y.
        const double width = std::max(100.0, area.Width()) * 0.5;
        const double height = std::max(100.0, area.Height());
        const double centreY = area.Center().y;
        area.SetRect(area.left - width, centreY - height * 0.5, area.left, centreY + height * 0.5);
    }
    // A lone height point keeps its coordinates when the origin is near: a 200 x 100 strip has a
    // diagonal of about 224, so its centre may lie up to about 2236 away. As no coordinate
    // changes, the sort order can stay and just the box is invalidated.
    if (j == 1 && area.Center().DistTo(0.0, 0.0) < 10.0 * area.Diagonale()) {
        m_points.At(heightPoints.front()).validity |= 0x1;
        m_points.m_boxValid = 0;
        return;
    }
    // With hardly any located points their extent says little: the user gives the area.
    if (d < 3 && m_points.CoreServices()) AskProjectArea(&area, d);
    const double w = std::max(100.0, area.Width());
    const double h = std::max(100.0, area.Height());
    const double spacing = std::sqrt(w * h * 0.5 / static_cast<double>(j));
    // Adding 2.01 and taking 1 off keeps both counts at 1 or above, so the divisions below are
    // defined. For w = 200, h = 100 and 4 points the spacing is 50, nx and ny are 3, and the steps
    // are about 66.7 and 33.3.
    const double nx = std::floor(w / spacing * 0.5 + 2.01) - 1.0;
    const double ny = std::floor(h / spacing + 2.01) - 1.0;
    const double dx = w / nx, dy = h / ny;
    const double startX = area.left - dx / 2;
    double x = startX, y = area.bottom - dy / 2;
    KxReports* reports = report ? m_points.Reports() : nullptr;
    for (std::int64_t index : heightPoints) {
        Point& p = m_points.At(index);
        // The validity bits stay untouched, so the point still counts as one without full
        // position.
        p.x = x;
        p.y = y;
        if (reports)
            reports->WriteError(2, kxpoints::Module(), 5419u, QString::fromUtf16(p.name, kNameLength).trimmed());
        x += dx;
        if (x > startX + w) {
            x = startX;
            y += dy;
        }
    }
    if (report)
        m_feedback.Ask(QStringLiteral("PtArray"), 5450, 1055, 0, 5420u, static_cast<qint64>(j));
    // Coordinates have changed under the box, the sort order and the subset tables, so each is
    // marked stale.
    m_points.m_boxValid = 0;
    m_points.m_keyCriterion = -1;
    m_points.InvalidateSubsetTables();
}

void KxPointLoadCheck::AskProjectArea(KxRect* area, std::int64_t positioned)
{
    KxPointAreaDecision decision(*area, positioned);
    m_feedback.Decide(decision);
    *area = decision.area;
}

int KxPointLoadCheck::ChooseZone(const QStringList& rows, unsigned helpId) const
{
    // Parented as before: to the main window of the application the store was made in, if it still runs.
    KxZoneDecision decision(kxpoints::Text(5415), rows, helpId, m_points.CoreServices() != nullptr);
    if (!m_feedback.Decide(decision)) return -1;
    // -1 is reserved for no choice, so a decision that comes back with a negative row counts as
    // the first row.
    return decision.row > 0 ? decision.row : 0;
}

void KxPointLoadCheck::EnforceUniqueNames()
{
    if (!m_points.m_askUniqueNames || m_points.Setting(KxCoreServices::kUnique, 0) != 1) return;
    m_points.EnsureNameKeys();
    QStringList names;
    // Equal names are neighbours in the name order, so comparing each position with the one before
    // finds them; A, A, A, B, B yields the names A and B.
    for (std::int64_t k = 1; k < m_points.m_count; ++k) {
        if (m_points.CompareNamesAt(k - 1, k) != 0) continue;
        const QString name =
            QString::fromUtf16(m_points.At(m_points.m_nameOrder.RealIndex(k)).name, kNameLength).trimmed();
        if (names.isEmpty() || names.back() != name) names << name;
    }
    if (names.isEmpty()) return;
    QString listed = names.mid(0, 3).join(QStringLiteral(", "));
    if (names.size() > 3) listed += QStringLiteral("...");
    const std::int64_t answer =
        m_feedback.Ask(QStringLiteral("PtArray"), 5430, 1095, 0, 5404u, static_cast<qint64>(names.size()), listed);
    if (answer != 1) {
        if (KxCoreServices* services = m_points.CoreServices()) services->SetSetting(0, KxCoreServices::kUnique);
        return;
    }
    // Indices are gathered before any point is marked, so the comparison of neighbours sees an
    // unchanged store. For A, A, A the second and third are taken and the first in name order
    // stays.
    std::vector<std::int64_t> doubles;
    for (std::int64_t k = 1; k < m_points.m_count; ++k)
        if (m_points.CompareNamesAt(k - 1, k) == 0) doubles.push_back(m_points.m_nameOrder.RealIndex(k));
    for (std::int64_t index : doubles)
        m_points.MarkDeleted(m_points.At(index));
    m_points.Compress();
}
