// KxObsData: the levelled height differences as a graph - height nodes, levelling lines and the network records
// of whole lines.

#include "obs/KxObsData.h"

#include "app/KxReports.h"
#include "obs/KxNetObsPooling.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "obs/KxObsTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
// Turns the levelled height differences of the stations into network records that run from one
// network point to the next, with the legs between them summed up. LoadNetLevelLines drives the
// work: DetectHeightNodes builds the graph of legs and orders it into lines, then the observations
// of a leg are meaned and the legs of a line become one record of the table. The listing runs
// alongside: the head once, then for a line its template, a row per leg and the closing
// comparison, so these calls must keep their order.
constexpr double kxLevelUnset = 1e99;

/// The sums of one levelling line over its legs.
struct KxLevelLineSum
{
    double value = 0;    ///< m
    double variance = 0; ///< m²
    double length = 0;   ///< m
};

// For such a target sigma E holds the negated number of set-ups, so a single set-up is -1 and
// falls below the limit, while a real sigma does not. NetSetupTakes draws the same line for
// kxNetLevelled.
bool LevelIsLevelled(const KxObsTarget& t)
{
    return t.Has(kxObsHeight) && t.sigmaE < -0.5;
}
} // namespace

// Works on positions in names: the graph's nodes, nodeTypes and known share that numbering.
// Without lineEnds the node types come from the graph alone; with it they are overwritten by
// whether the point is known.
KxObsLevelGraph KxObsData::DetectHeightNodes(const QStringList& names, QList<int>& nodeTypes,
                                             QList<std::int64_t>* lineEnds, bool useNetPoints) const
{
    QHash<QString, std::int64_t> byName;
    byName.reserve(names.size());
    // Of two names with the same key the later position stays in the hash.
    for (qsizetype i = 0; i < names.size(); ++i)
        byName.insert(NameKey(names[i]), i);
    KxObsLevelGraph graph;
    for (const KxObsStationRecord& station : m_stations) {
        const std::int64_t from = byName.value(NameKey(station.name), -1);
        if (from < 0)
            continue;
        for (const KxObsTarget& t : station.targets) {
            const std::int64_t to = LevelIsLevelled(t) ? byName.value(NameKey(t.name), -1) : -1;
            if (to >= 0)
                graph.Add(from, to);
        }
    }
    nodeTypes = graph.Classify(names.size());
    if (!lineEnds)
        return graph;
    QList<bool> known(names.size(), false);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::int64_t p = m_points ? m_points->FindPoint(names[i]) : -1;
        // With useNetPoints a network point counts as known, otherwise a point with a height; a
        // name without a point stays unknown.
        if (p >= 0)
            known[i] = useNetPoints ? m_points->NetIndex(p) >= 0 : m_points->Position(p).z < kxLevelUnset;
        nodeTypes[i] = known[i] ? kxLevelNode : kxLevelNoNeighbour;
    }
    *lineEnds = graph.OrderLines(known);
    for (qsizetype i = 0; i < lineEnds->size(); ++i)
        kxw::Trace(QStringLiteral("ObsData.DetectHeightNodes: i=%Id Last=%Id"), static_cast<std::int64_t>(i),
                   (*lineEnds)[i]);
    return graph;
}

std::int64_t KxObsData::LoadNetLevelLines(KxObsTable& table, const KxNetObsSetup& setup, KxFeedback& feedback) const
{
    if (!m_points || m_points->PointCount() < 2)
        return 0;
    QStringList names;
    names.reserve(m_points->PointCount());
    for (std::int64_t i = 0; i < m_points->PointCount(); ++i)
        names.append(m_points->PointName(i));
    QList<int> nodeTypes;
    QList<std::int64_t> lineEnds;
    // The line ends are exclusive positions in the legs: ends 3 and 5 mean legs 0 to 2 for the
    // first line and 3 to 4 for the second.
    const KxObsLevelGraph graph = DetectHeightNodes(names, nodeTypes, &lineEnds, true);
    const QList<KxLevelConnection>& legs = graph.Connections();
    const std::optional<KxObsOrtho::Params> ortho = OrthoWithMeans(setup);
    KxReports* reports = setup.list ? setup.reports : nullptr;
    if (reports && setup.ortho && setup.listOrtho)
        ListOrthoReduction(*setup.ortho, true, true, *reports, feedback);
    const bool listing = reports && ListLevelLinesHead(setup);
    std::int64_t added = 0;
    std::int64_t start = 0;
    KxObsSet set;
    for (qsizetype line = 0; line < lineEnds.size(); ++line) {
        const std::int64_t end = lineEnds[line];
        const std::int64_t first = m_points->FindPoint(names[legs[start].from]);
        const std::int64_t last = m_points->FindPoint(names[legs[end - 1].to]);
        const std::int64_t netFirst = first < 0 ? -1 : m_points->NetIndex(first);
        const std::int64_t netLast = last < 0 ? -1 : m_points->NetIndex(last);
        if (netFirst >= 0 && netLast >= 0) {
            // Loaded ahead of the legs, because ListLevelLeg fills this template and ListLevelLine
            // closes it. If it cannot be loaded, the line is still computed and added.
            const bool listLine = listing && reports->LoadTemplate(QStringLiteral("Network.SetupH2"), 0);
            KxLevelLineSum sum;
            for (std::int64_t leg = start; leg < end; ++leg) {
                const QString& a = names[legs[leg].from];
                const QString& b = names[legs[leg].to];
                const std::int64_t ia = m_points->FindPoint(a);
                const std::int64_t ib = m_points->FindPoint(b);
                const KxPoint3D pa = m_points->Position(ia);
                const KxPoint3D pb = m_points->Position(ib);
                // -1 tells HeightRuleSigma that the points give no distance.
                const double pointDistance =
                    pa.x < kxLevelUnset && pb.x < kxLevelUnset ? std::hypot(pb.x - pa.x, pb.y - pa.y) : -1;
                set.Empty();
                double legLength = 0;
                for (const KxObsPairQuery::Found& f : GetHeight(a, b, KxObsPairQuery::kxPairBothDirections)) {
                    // Filled by the rule alone, so without rule mode the listed lengths stay 0.
                    double length = 0;
                    const double sigma = setup.ruleMode ? HeightRuleSigma(kxNetLevelled, a, b, *f.target, setup,
                                                                          pointDistance, &length)
                                                        : f.sigma;
                    legLength += length;
                    // Reduced to normal heights in the direction it was observed, then turned like the value.
                    const double reduced =
                        !ortho ? f.value
                        : f.direction == 0
                            ? KxObsOrtho::Reduce(*m_points, ia, ib, f.target->dH, *ortho).value
                            : -KxObsOrtho::Reduce(*m_points, ib, ia, f.target->dH, *ortho).value;
                    set.Add(reduced, sigma);
                }
                sum.value += set.GetMean();
                // Variances add up, not sigmas: legs of 3 mm and 4 mm make a line of 5 mm.
                sum.variance += std::pow(set.GetEffectiveSigma(), 2);
                sum.length += legLength;
                if (listLine)
                    ListLevelLeg(*reports, a, b, set, legLength);
            }
            const double sigma = std::max(std::sqrt(sum.variance), KxNetObsPooling::kMinSigma);
            table.Add({kxNetLevelled, 0, netFirst + 1, netLast + 1, sum.value, sigma}, 0);
            ++added;
            if (listLine)
                ListLevelLine(*reports, first, last, added, sum.value, sigma, sum.length);
        }
        // Moves on for a skipped line too, or the next line would begin with that line's legs.
        start = end;
        // With start 50, range 50 and 4 lines, the second line reports 75. A stop leaves the loop,
        // and the lines added so far are still sorted and counted.
        if (setup.progressRange > 0 &&
            !feedback.Progress(setup.progressStart + (line + 1) * setup.progressRange / lineEnds.size()))
            break;
    }
    table.Sort(0);
    return added;
}

// Needs setup.reports, which the caller tests first. False turns off the listing of the lines, not
// their computation.
bool KxObsData::ListLevelLinesHead(const KxNetObsSetup& setup) const
{
    if (!setup.reports->LoadTemplate(QStringLiteral("Network.SetupH1"), 0))
        return false;
    setup.reports->SetListValue(QStringLiteral("$SIGMA"), setup.sigmaText);
    setup.reports->SetListValue(QStringLiteral("$SIGADD"), setup.sigAddText);
    setup.reports->OutputList(1);
    return true;
}

// Sets the values of a row and writes nothing out: the template stays open for further legs until
// ListLevelLine ends it.
void KxObsData::ListLevelLeg(KxReports& reports, const QString& from, const QString& to, const KxObsSet& set,
                             double length) const
{
    reports.SetListValue(QStringLiteral("$FROM"), from);
    reports.SetListValue(QStringLiteral("$TO"), to);
    reports.SetListValue(QStringLiteral("COUNT"), std::int64_t(set.GetCount()));
    reports.SetListValue(QStringLiteral("DVALUE"), set.GetMean());
    reports.SetListValue(QStringLiteral("DSIGMA"), set.GetEffectiveSigma());
    reports.SetListValue(QStringLiteral("DIST"), length);
}

void KxObsData::ListLevelLine(KxReports& reports, std::int64_t first, std::int64_t last, std::int64_t number,
                              double value, double sigma, double length) const
{
    const double h1 = m_points->Position(first).z;
    const double h2 = m_points->Position(last).z;
    // Without both heights the line has nothing to be compared with: blank columns.
    const double calc = h1 < kxLevelUnset && h2 < kxLevelUnset ? h2 - h1 : 1e100;
    const double diff = calc < kxLevelUnset ? calc - value : 1e100;
    // 0 without both heights, so no warning appears. A difference of 12 mm with a sigma of 1 mm
    // gives 12 and one question mark; from 20 on there are two.
    const double ratio = calc < kxLevelUnset ? std::fabs(diff) / sigma : 0;
    reports.SetListValue(QStringLiteral("$NAME1"), m_points->PointName(first));
    reports.SetListValue(QStringLiteral("$NAME2"), m_points->PointName(last));
    reports.SetListValue(QStringLiteral("LINE"), number);
    reports.SetListValue(QStringLiteral("VALUE"), value);
    reports.SetListValue(QStringLiteral("SIGMA"), sigma);
    reports.SetListValue(QStringLiteral("SUMDI"), length);
    reports.SetListValue(QStringLiteral("CALC"), calc);
    reports.SetListValue(QStringLiteral("DIFF"), diff);
    reports.SetListValue(QStringLiteral("$WARN"),
                         ratio >= 20 ? QStringLiteral("??") : (ratio >= 10 ? QStringLiteral("?") : QString()));
    reports.OutputList(1);
}
