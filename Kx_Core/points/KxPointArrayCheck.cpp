// The point store: the check after loading a point file: the choice of one zone when the points lie
// in several (the user picks it in ChooseZone, KxPointArrayAsk.cpp), the summary of the load
// in the error file and the critical points of the load.

#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointReports.h"
#include "points/KxPointTexts.h"

#include <cmath>

namespace
{
// The search for critical points runs only on stores of at most this many points. Its result is
// reported only below kMaxCriticalReport, so 29 points are listed and 30 are not.
constexpr std::int64_t kMaxCriticalCheck = 10000;
constexpr std::int64_t kMaxCriticalReport = 30;
// Up to 1000 dropped points get one error line each; from 1001 on, KeepOneZone writes one line
// with the count for each dropped zone.
constexpr std::int64_t kMaxZoneLines = 1000;
constexpr int kZoneSlot = 2;

std::int64_t ZoneOf(double x)
{
    // Whole millions of the coordinate, cut towards zero: 32500000.0 gives 32, and -400000.0 gives
    // 0, the same zone as 400000.0.
    return static_cast<std::int64_t>(std::trunc(x * 1e-6));
}
} // namespace

// Returns the point count left after the checks. The report is opened before KeepOneZone, which
// may write into it, and closed by EndLoadReport, so this order has to stay.
std::int64_t KxPointArray::CheckAfterLoad(int report, int chooseZone, std::vector<std::int64_t>* removed,
                                          unsigned helpId, KxFeedback& feedback, double progressStart,
                                          double progressSpan)
{
    const bool traced = CoreServices() != nullptr;
    std::map<std::int64_t, std::int64_t> zones;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points)
            if (p.validity & kPosition)
                ++zones[ZoneOf(p.x)];
    if (traced)
        kxw::Trace(QStringLiteral("PtArray.CheckAfterLoad: Zones=%I64d"), static_cast<qint64>(zones.size()));
    KxReports* reports = report ? Reports() : nullptr;
    if (reports)
        reports->StartSumReport();
    if (removed)
        removed->clear();
    const std::int64_t dropped =
        chooseZone && zones.size() >= 2 ? KeepOneZone(zones, report, removed, helpId, feedback) : 0;
    PlaceHeightPoints(report, feedback);
    if (!reports)
        return m_count;
    EndLoadReport(reports, dropped);
    if (Setting(KxCoreServices::kEqual, 0) && m_count <= kMaxCriticalCheck) {
        KxPointReports pointReports(*this);
        const std::unique_ptr<KxPointArray> critical =
            pointReports.ExtractCriticalPoints(0.03, 0.06, feedback, progressStart, progressSpan);
        if (critical && critical->GetCount() < kMaxCriticalReport)
            pointReports.ReportCriticalPoints(critical.get());
    }
    return m_count;
}

// Returns the number of deleted points, or 0 when the user picks no zone and nothing is deleted.
// Points without a position flag belong to no zone and stay.
std::int64_t KxPointArray::KeepOneZone(const std::map<std::int64_t, std::int64_t>& zones, int report,
                                       std::vector<std::int64_t>* removed, unsigned helpId,
                                       KxFeedback& feedback)
{
    QStringList items;
    std::vector<std::int64_t> rows;
    // The map runs in ascending zone order and fills both lists together, so the row chosen in
    // items is also the index into rows.
    for (const auto& [zone, count] : zones) {
        items.append(kxw::Format(QStringLiteral("%Id|%Id x"), zone, count));
        rows.push_back(zone);
    }
    const int row = ChooseZone(items, helpId, feedback);
    if (row < 0)
        return 0;
    const std::int64_t kept = rows[static_cast<std::size_t>(row)];
    std::int64_t outside = 0;
    for (const auto& [zone, count] : zones)
        outside += zone == kept ? 0 : count;
    KxReports* reports = report ? Reports() : nullptr;
    // The slot serves as the deletion mark and loses its former values. A leftover 1 would make
    // DeletePoints drop points of the kept zone too.
    SetUserSlot(0, kZoneSlot);
    for (std::int64_t i = 0; i < m_count; ++i) {
        Point& p = At(i);
        if (!(p.validity & kPosition) || ZoneOf(p.x) == kept)
            continue;
        SetSlot(p, kZoneSlot, 1);
        // These are ascending indices from before the deletion; once DeletePoints has run they no
        // longer match the store.
        if (removed)
            removed->push_back(i);
        if (reports && outside <= kMaxZoneLines)
            reports->WriteError(2, kxpoints::Module(), 5414u, QString::fromUtf16(p.name, kNameLength).trimmed(),
                                static_cast<int>(ZoneOf(p.x)), kept);
    }
    const std::int64_t deleted = DeletePoints(1, kZoneSlot);
    if (reports && outside > kMaxZoneLines)
        for (const auto& [zone, count] : zones)
            if (zone != kept)
                reports->WriteError(2, kxpoints::Module(), 5418u, count, zone);
    if (CoreServices())
        kxw::Trace(QStringLiteral("PtArray.CheckAfterLoad: Zone=%I64d removed=%I64d"), static_cast<qint64>(kept),
                   static_cast<qint64>(deleted));
    return deleted;
}

void KxPointArray::EndLoadReport(KxReports* reports, std::int64_t dropped)
{
    // When the dropped zones held the whole store, text 5413 goes out both as an error line and as
    // the closing text of the report.
    if (dropped > 0 && m_count == 0) {
        reports->WriteError(2, kxpoints::Module(), kxpoints::Text(5413));
        reports->EndSumReport(kxpoints::Text(5413));
        return;
    }
    reports->EndSumReport(dropped > 0 ? kxpoints::Text(5412) : QString());
}
