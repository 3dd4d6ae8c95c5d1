// KxCoorLine parallels: the sheet's exact parallel of the vertices with bulges, as vertices or as a polyline
// on a point store of its own.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace coorlineparallel
{
/// A polyline through the vertices on a new point store it owns (points named by their number, validity 7),
/// an arc marker for each bulge, over the services; its cache is filled. Null when it cannot be ended.
std::unique_ptr<KxCoorLine> LineOnOwnStore(const std::vector<tagPOLYVERTEX>& vertices, const QString& name,
                                           KxCoreServices& services)
{
    auto* store = new KxPointArray(1000, 0);
    auto line = std::make_unique<KxCoorLine>(0, name, store, nullptr, 1, services);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& v = vertices[i];
        const bool closing = i > 1 && i + 1 == vertices.size() && std::fabs(v.x - vertices[0].x) <= 1e-6 &&
                             std::fabs(v.y - vertices[0].y) <= 1e-6;
        const QString pointName = QString::number(i + 1);
        // A closed ring ends on its first point, so that the polyline counts as closed.
        const std::int64_t index =
            closing ? 0
                    : store->AddPoint(reinterpret_cast<const char16_t*>(pointName.utf16()), v.x, v.y, v.z, 7u,
                                      nullptr, nullptr);
        if (i > 0 && std::fabs(vertices[i - 1].bulge) > 1e-16) {
            const tagPOLYVERTEX& a = vertices[i - 1];
            double radius = 0.0;
            unsigned kind = 0;
            KxDrawBase::BulgeToRadius(a.x, a.y, v.x, v.y, a.bulge, &radius, &kind);
            line->AddRadius(radius, kind);
        }
        line->AddPoint(index);
    }
    if (!line->EndLine(nullptr, 0, nullptr) || !line->UpdatePoints(-1, 0)) return nullptr;
    return line;
}

/// The parallel's runs laid out one by one through a temporary polyline each (an arc as its arc points); the run
/// starts and the index map follow the laid-out list (an arc point maps as the vertex its arc starts at). False
/// when a run cannot be made a polyline. The temporary polylines lay out their arcs under the services' tolerance.
bool LayOutRuns(std::vector<tagPOLYVERTEX>& parallel, std::vector<std::int64_t>* runStarts,
                std::vector<std::int64_t>* indexMap, KxCoreServices& services)
{
    const std::vector<std::int64_t> starts = runStarts ? *runStarts : std::vector<std::int64_t>{0};
    std::vector<tagPOLYVERTEX> laidOut;
    std::vector<std::int64_t> newStarts, newMap;
    for (std::size_t r = 0; r < starts.size(); ++r) {
        const auto from = static_cast<std::size_t>(starts[r]);
        const std::size_t to = r + 1 < starts.size() ? static_cast<std::size_t>(starts[r + 1]) : parallel.size();
        const std::vector<tagPOLYVERTEX> run(parallel.begin() + static_cast<std::ptrdiff_t>(from),
                                             parallel.begin() + static_cast<std::ptrdiff_t>(to));
        const std::unique_ptr<KxCoorLine> temp = LineOnOwnStore(run, QStringLiteral("temp"), services);
        if (!temp) return false;
        std::vector<tagPOLYVERTEX> points;
        temp->GetPolyVertices(points, nullptr, 0);
        newStarts.push_back(static_cast<std::int64_t>(laidOut.size()));
        std::size_t k = from;
        for (std::size_t p = 0; p < points.size(); ++p) {
            if (p > 0 && !points[p].arcPoint) ++k;
            if (indexMap) newMap.push_back((*indexMap)[std::min(k, to - 1)]);
        }
        laidOut.insert(laidOut.end(), points.begin(), points.end());
    }
    parallel = std::move(laidOut);
    if (runStarts) *runStarts = std::move(newStarts);
    if (indexMap) *indexMap = std::move(newMap);
    return true;
}
} // namespace coorlineparallel

int KxCoorLine::CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                             std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts, int raw,
                             std::vector<std::int64_t>* indexMap, std::int64_t* problem, KxCoreServices& services)
{
    if (vertices.size() < 2) return 0;
    std::vector<tagPOLYVERTEX> parallel;
    if (!KxDrawSheet::CalcParallel(vertices, distance, &parallel, runStarts, problem, indexMap)) return 0;
    if (!raw && !coorlineparallel::LayOutRuns(parallel, runStarts, indexMap, services)) return 0;
    if (result) *result = std::move(parallel);
    return 1;
}

int KxCoorLine::CanParallel(double distance, std::int64_t* problem)
{
    std::vector<tagPOLYVERTEX> vertices;
    GetPolyVertices(vertices, nullptr, 1);
    std::vector<tagPOLYVERTEX> parallel;
    return KxDrawSheet::CalcParallel(vertices, distance, &parallel, nullptr, problem, nullptr);
}

KxCoorLine* KxCoorLine::GetParallelLine(double distance)
{
    if (std::fabs(distance) < m_services.GetTolerance(2, 0)) return nullptr;
    if (!UpdatePoints(-1, 0)) return nullptr;
    std::vector<tagPOLYVERTEX> vertices;
    GetPolyVertices(vertices, nullptr, 1);
    std::vector<tagPOLYVERTEX> parallel;
    if (!CalcParallel(vertices, distance, &parallel, nullptr, 1, nullptr, nullptr, m_services)) return nullptr;
    return coorlineparallel::LineOnOwnStore(parallel, QStringLiteral("Parallel"), m_services).release();
}
