// KxDtmLineCrossings: the sweep over the lines' extents and the pair intersections.

#include "linetasks/KxDtmLineCrossings.h"

#include "drawing/KxDrawBase.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "platform/KxFormat.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kxdtmlinecrossings
{
const QString kModule = QStringLiteral("LineDlg");
constexpr unsigned kHelpId = 16300;
constexpr unsigned kPicture = 1055;

void RegisterStringsDtmLineCrossings(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { registry.AddString(module, id, QString::fromUtf8(text)); };
    add(KxDtmLineCrossings::kHeading, "Die in das DGM zu importierenden Linien schneiden sich. Es wurden folgende "
                                      "Schnittpunkte gefunden:");
    add(KxDtmLineCrossings::kColumns, "Erste Linie      Zweite Linie     Schnittpunkt (Rechts, Hoch)");
    add(KxDtmLineCrossings::kGoOnAnyway,
        "Die zu importierenden Linien schneiden sich (%Id Schnittpunkte gefunden).\nDie Schnittpunkte sind in der "
        "ERR-Datei aufgeführt und in der Grafik gekennzeichnet.\n\nWollen Sie die Linien trotzdem in das DGM "
        "einbauen?\n\nHinweis: Wenn Sie Linien importieren, die sich schneiden, kann die Dreiecksvermaschung in "
        "diesen Bereichen fehlerhaft sein.|Ja|Lieber nicht");
}

/// The plan extent of a line (m), arcs included, widened by the tolerance.
struct LineExtent
{
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};

/// The extent of the vertices; an arc from a vertex to the next lies within its chord's extent widened by the
/// sagitta (|bulge| × chord / 2) for a minor arc, by |bulge| × chord for a major one (within the circle's
/// diameter of either end).
LineExtent ExtentOf(const std::vector<tagPOLYVERTEX>& line)
{
    LineExtent e{line.front().x, line.front().x, line.front().y, line.front().y};
    for (std::size_t k = 0; k < line.size(); ++k) {
        const tagPOLYVERTEX& v = line[k];
        double widen = 0.0;
        if (v.bulge != 0.0 && k + 1 < line.size()) {
            const double chord = std::hypot(line[k + 1].x - v.x, line[k + 1].y - v.y);
            const double bulge = std::fabs(v.bulge);
            widen = bulge <= 1.0 ? bulge * chord / 2.0 : bulge * chord;
        }
        e.left = std::min(e.left, v.x - widen);
        e.right = std::max(e.right, v.x + widen);
        e.bottom = std::min(e.bottom, v.y - widen);
        e.top = std::max(e.top, v.y + widen);
    }
    const double t = KxDtmLineCrossings::kTolerance;
    return {e.left - t, e.right + t, e.bottom - t, e.top + t};
}

/// The pairs (i < j) of lines whose extents overlap, found by a sweep over the extents' left edges. False when the
/// progress was stopped.
bool OverlappingPairs(const std::vector<LineExtent>& extents, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs,
                      KxFeedback& feedback)
{
    const auto count = static_cast<std::int64_t>(extents.size());
    std::vector<std::int64_t> order(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&extents](std::int64_t a, std::int64_t b) {
        return extents[static_cast<std::size_t>(a)].left < extents[static_cast<std::size_t>(b)].left;
    });
    std::vector<std::int64_t> active;
    for (std::int64_t k = 0; k < count; ++k) {
        if (k % 20 == 0 && !feedback.Progress(static_cast<double>(k) * 100.0 / static_cast<double>(count)))
            return false;
        const std::int64_t line = order[static_cast<std::size_t>(k)];
        const LineExtent& e = extents[static_cast<std::size_t>(line)];
        std::erase_if(active, [&extents, &e](std::int64_t other) {
            return extents[static_cast<std::size_t>(other)].right < e.left;
        });
        for (const std::int64_t other : active) {
            const LineExtent& o = extents[static_cast<std::size_t>(other)];
            if (o.top < e.bottom || o.bottom > e.top) continue;
            pairs.emplace_back(std::min(line, other), std::max(line, other));
        }
        active.push_back(line);
    }
    std::sort(pairs.begin(), pairs.end());
    return true;
}

/// Whether the position lies within the tolerance of the start or end of the line.
bool AtAnEnd(const std::vector<tagPOLYVERTEX>& line, double x, double y)
{
    const double t = KxDtmLineCrossings::kTolerance;
    return std::hypot(line.front().x - x, line.front().y - y) <= t ||
           std::hypot(line.back().x - x, line.back().y - y) <= t;
}

/// The counted crossings of one pair, in the order of the intersections.
void CrossingsOfPair(const std::vector<std::vector<tagPOLYVERTEX>>& lines, std::int64_t i, std::int64_t j,
                     const KxDtmLineCrossings::NearPoint& nearPoint, std::vector<KxDtmLineCrossing>& crossings)
{
    const std::vector<tagPOLYVERTEX>& first = lines[static_cast<std::size_t>(i)];
    const std::vector<tagPOLYVERTEX>& second = lines[static_cast<std::size_t>(j)];
    std::vector<KxPoint> points;
    std::vector<double> stations1, stations2;
    KxDrawBase::CalcIntersection(first, second, points, 0, 0, &stations1, &stations2, KxDtmLineCrossings::kTolerance,
                                 nullptr, nullptr);
    for (const KxPoint& p : points) {
        if (AtAnEnd(first, p.x, p.y) || AtAnEnd(second, p.x, p.y)) continue;
        if (nearPoint && nearPoint(p.x, p.y, KxDtmLineCrossings::kTolerance)) continue;
        crossings.push_back({i, j, p.x, p.y});
    }
}
} // namespace kxdtmlinecrossings

KXW_REGISTER_RESOURCES(KxDtmLineCrossings)
{
    kxdtmlinecrossings::RegisterStringsDtmLineCrossings(r);
}

bool KxDtmLineCrossings::Find(const std::vector<std::vector<tagPOLYVERTEX>>& lines, const NearPoint& nearPoint,
                              std::vector<KxDtmLineCrossing>& crossings, KxFeedback& feedback)
{
    using namespace kxdtmlinecrossings;
    crossings.clear();
    std::vector<LineExtent> extents;
    extents.reserve(lines.size());
    for (const std::vector<tagPOLYVERTEX>& line : lines)
        extents.push_back(line.size() < 2 ? LineExtent{1.0, -1.0, 1.0, -1.0} : ExtentOf(line));
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    if (!OverlappingPairs(extents, pairs, feedback)) return false;
    for (const auto& [i, j] : pairs) {
        if (lines[static_cast<std::size_t>(i)].size() < 2 || lines[static_cast<std::size_t>(j)].size() < 2)
            continue;
        CrossingsOfPair(lines, i, j, nearPoint, crossings);
    }
    return true;
}

bool KxDtmLineCrossings::ReportAndAsk(const std::vector<KxDtmLineCrossing>& crossings,
                                      const std::vector<QString>& names, KxFeedback& feedback)
{
    using namespace kxdtmlinecrossings;
    if (crossings.empty()) return true;
    feedback.Note(kModule, kxw::LoadString(kHeading));
    feedback.Note(kModule, kxw::LoadString(kColumns));
    for (const KxDtmLineCrossing& c : crossings)
        feedback.Note(kModule, kxw::Format(QStringLiteral("%-16s %-16s %12.3f %12.3f"),
                                           names[static_cast<std::size_t>(c.first)].trimmed(),
                                           names[static_cast<std::size_t>(c.second)].trimmed(), c.x, c.y));
    const auto count = static_cast<std::int64_t>(crossings.size());
    return feedback.Ask(kModule, kHelpId, kPicture, 0, kGoOnAnyway, count) == 1;
}
