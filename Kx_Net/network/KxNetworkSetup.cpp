// KxNetwork: what the dimension classes' set-ups share - the block's points and control records, the loading of
// observation kinds through the project's geodetic library and the taking over of the records.

#include "network/KxNetwork.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

int KxNetwork::Setup(std::vector<std::int64_t>& /*block*/, std::int64_t /*points*/, int /*value*/,
                     KxFeedback& /*feedback*/, int /*report*/)
{
    return 0;
}

// The words of the block also carry doubles by bit pattern, so this reinterprets and does not
// convert: the word 0x3FF0000000000000 yields 1.0, whereas a cast would give about 4.6e18. A
// position outside the block throws from at().
double KxNetwork::BlockDouble(const std::vector<std::int64_t>& block, std::size_t position)
{
    return std::bit_cast<double>(block.at(position));
}

// Checks the block and takes over its points. The layout is the point indices, the number of
// control points, their indices, then at least `tail` further words. With 3 points, 2 controls and
// a tail of 4 the block needs 3 + 2 + 1 + 4 = 10 words. Returns the number of controls, or -1.
std::int64_t KxNetwork::BeginSetup(const std::vector<std::int64_t>& block, std::int64_t points, std::size_t tail)
{
    // The count of controls sits right behind the points, so the block must be longer than
    // `points` before that word may be read.
    if (points <= 0 || block.size() <= static_cast<std::size_t>(points)) return -1;
    const std::int64_t controls = block[static_cast<std::size_t>(points)];
    if (controls < 0 || block.size() < static_cast<std::size_t>(points + controls + 1) + tail) return -1;
    // Called after both checks, so a rejected block leaves the network's points as they were.
    SetNetPoints(block.data(), points);
    return controls;
}

// `count` is the number of points and so also the position of the control count. The control
// indices are read without a bounds check, which relies on BeginSetup having accepted the block.
// Each pair in `marks` joins a control mark with the position of its standard error.
void KxNetwork::AddControlRecords(const std::vector<std::int64_t>& block, std::size_t count,
                                  std::initializer_list<std::pair<std::int64_t, std::size_t>> marks,
                                  std::vector<KxNetObs>& table) const
{
    const std::size_t controls = static_cast<std::size_t>(block.at(count));
    for (std::size_t k = count + 1; k <= count + controls; ++k) {
        const std::int64_t store = block[k];
        const std::int64_t index = GetNetIndexOfPoint(store);
        // A control point that does not belong to the network gets no record.
        if (index < 0) continue;
        for (const auto& [mark, position] : marks) {
            // Attributes 5, 6 and 7 hold the standard errors of easting, northing and height.
            const double micrometres = static_cast<double>(std::llabs(block.at(position)));
            const double sigma = GetPointSigma(store, static_cast<int>(mark) + 4, micrometres);
            // In a control record `from` is the network index counted from 1 and `to` holds the
            // mark, not a second point.
            table.push_back(KxNetObs{kxNetFixed, 0, index + 1, mark, 0.0, sigma});
        }
    }
}

bool KxNetwork::LoadSetupKinds(std::vector<SetupKind> kinds, std::vector<std::int64_t>& block,
                               std::vector<KxNetObs>& table, std::vector<unsigned>& setSizes, KxFeedback& feedback)
{
    // The first kind's report flag decides for the whole set-up. A null result means that no sum
    // report was opened, so none may be ended below.
    KxReports* reports = StartSetupReport(!kinds.empty() && kinds.front().load.report);
    const bool reduction =
        std::any_of(kinds.begin(), kinds.end(), [](const SetupKind& k) { return k.load.reduction != 0; });
    if (reports && reduction) ListSetupReduction();
    // A baseline kind whose selector is 0 is dropped again in LoadKinds and therefore does not ask
    // for the WGS list.
    const bool baselines = std::any_of(kinds.begin(), kinds.end(), [&block](const SetupKind& k) {
        return k.kind == kxNetBaseline && block.at(k.selector) != 0;
    });
    if (reports && baselines) ListWgs(*reports);
    // This moves `kinds` away; whatever depends on them has to be worked out above.
    const bool loaded = LoadKinds(std::move(kinds), block, table, setSizes, feedback);
    if (!reports) return loaded;
    // The loaders' warnings were gathered in the sum report; a failed set-up ends it without the note.
    reports->EndSumReport(loaded && reports->GetSumCount(2) > 0
                              ? QStringLiteral("Warnings were emitted during creation of the network.")
                              : QString());
    return loaded;
}

// Returns a report only after its sum report has been started; LoadSetupKinds ends it on that
// condition.
KxReports* KxNetwork::StartSetupReport(bool report) const
{
    KxReports* reports = report ? Services().GetReports(1) : nullptr;
    if (!reports || !reports->LoadTemplate(QStringLiteral("Network.Setup1"), 1)) return nullptr;
    reports->StartSumReport();
    reports->OutputList(1);
    return reports;
}

// The reductions are listed for one place, the centre of the points' extent. Without a geodetic
// library, points or an extent nothing is written.
void KxNetwork::ListSetupReduction() const
{
    auto* geo = dynamic_cast<KxGeo*>(m_project.GetFacade(KxCoorFacadeKind::Geo));
    KxRect extent;
    if (!geo || !m_pPoints || !m_pPoints->GetMinMaxBox(&extent, 0)) return;
    geo->ListReduction(extent.Center());
}

bool KxNetwork::ListWgs(KxReports& reports) const
{
    KxDatum* datum = m_project.GetDatum();
    if (!datum) return false;
    datum->Report(reports, QString(), 0);
    if (!reports.LoadTemplate(QStringLiteral("Network.ListWgs"), 1)) return false;
    for (std::int64_t i = 0; i < m_netPointCount; ++i) {
        double grid[3] = {};
        double wgs[3] = {};
        GetNetPointCoords(i, &grid[0], &grid[1], &grid[2]);
        // A point that cannot be converted is left out of the list and does not end it.
        if (!datum->TerrestrialToWgs(grid, wgs, 1, 0, nullptr)) continue;
        reports.SetListValue(QStringLiteral("$NAME"), GetNetPointName(i).trimmed());
        reports.SetListValue(QStringLiteral("XWGS"), wgs[0]);
        reports.SetListValue(QStringLiteral("YWGS"), wgs[1]);
        reports.SetListValue(QStringLiteral("ZWGS"), wgs[2]);
    }
    reports.OutputList(1);
    return true;
}

bool KxNetwork::LoadKinds(std::vector<SetupKind> kinds, std::vector<std::int64_t>& block, std::vector<KxNetObs>& table,
                          std::vector<unsigned>& setSizes, KxFeedback& feedback)
{
    // A selector of 0 in the block switches its kind off. Having no kind left is a success, and
    // the geodetic library is then not needed.
    std::erase_if(kinds, [&block](const SetupKind& k) { return block.at(k.selector) == 0; });
    if (kinds.empty()) return true;
    auto* geo = dynamic_cast<KxGeo*>(m_project.GetFacade(KxCoorFacadeKind::Geo));
    if (!geo) return false;
    // The first 2 percent are left free and the kinds share the rest equally: four kinds get 24.5
    // each and start at 2, 26.5, 51 and 75.5.
    const double span = 98.0 / static_cast<double>(kinds.size());
    double start = 2.0;
    for (SetupKind& k : kinds) {
        // A false return from the progress display ends the loading; records of the kinds already
        // loaded remain in the caller's table.
        if (!feedback.Progress(GetObsTypeText(static_cast<int>(k.kind), false))) return false;
        k.load.progressStart = start;
        k.load.progressSpan = span;
        const std::int64_t count = geo->LoadNetObs(k.kind, table, setSizes, k.load, feedback);
        if (count < 0) return false;
        // The selector word is reused for the answer: the caller finds the number of loaded
        // observations where it had switched the kind on.
        block[k.selector] = count;
        start += span;
    }
    return true;
}

void KxNetwork::TakeTable(std::vector<KxNetObs> table, std::vector<unsigned> setSizes)
{
    // The blocks of the table follow the type number. The sort has to be stable: direction sets
    // are described by m_setSizes in loading order and a baseline takes three successive records,
    // so records of one type may not change places.
    std::stable_sort(table.begin(), table.end(), [](const KxNetObs& a, const KxNetObs& b) { return a.type < b.type; });
    std::fill(std::begin(m_typeCounts), std::end(m_typeCounts), 0);
    // Types outside 1 to 9 stay in the table but are not counted; the check keeps the index inside
    // the array.
    for (const KxNetObs& record : table)
        if (record.type >= 1 && record.type <= 9) ++m_typeCounts[record.type - 1];
    // The capacity can grow here but does not shrink when a smaller table arrives.
    m_capacity = std::max<std::int64_t>(m_capacity, static_cast<std::int64_t>(table.size()));
    m_table = std::move(table);
    m_setSizes = std::move(setSizes);
    Discard();
}
