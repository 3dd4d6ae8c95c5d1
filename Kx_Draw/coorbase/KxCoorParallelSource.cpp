/*
 * Answers questions about a polyline named by its index and adds new polylines to the project.
 * Methods that take an index resolve it through Line first, and an index out of range ends in a
 * neutral result (false, 0, an unchanged distance or a negative code) instead of a table access.
 * The geometry itself is left to KxCoorLine. AddLine is the path that changes data: it builds the
 * polyline completely before it touches the line table.
 */
#include "coorbase/KxCoorParallelSource.h"

#include "api/KxProject.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "drawing/KxDrawArcs.h"

#include <cmath>
#include <memory>

bool KxCoorParallelSource::LineVertices(std::int64_t line, std::vector<tagPOLYVERTEX>& vertices,
                                        std::vector<std::int64_t>& points)
{
    KxCoorLine* l = Line(line);
    if (!l) return false;
    l->GetPolyVertices(vertices, nullptr, 1);
    points.clear();
    for (std::int64_t n = 0; n < l->GetVertexCount(); ++n)
        points.push_back(l->GetIndexOfVertex(n));
    // Callers can pair vertices[i] with points[i] only on true; on a count mismatch both vectors
    // stay filled although the result is false.
    return points.size() == vertices.size();
}

bool KxCoorParallelSource::CanParallel(std::int64_t line, double distance)
{
    KxCoorLine* l = Line(line);
    return l && l->CanParallel(distance, nullptr);
}

bool KxCoorParallelSource::CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                                        Parallel& parallel)
{
    return KxCoorLine::CalcParallel(vertices, distance, &parallel.vertices, &parallel.starts, 1, &parallel.sources,
                                    nullptr, m_parts.services) != 0;
}

bool KxCoorParallelSource::DrawParallel(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop,
                                        double distance)
{
    KxCoorLine* l = Line(line);
    return l && l->DrawParallel(dc, sx, x0, sy, ytop, distance, true);
}

bool KxCoorParallelSource::DeclinesReverseLegs(std::int64_t line, KxFeedback& feedback)
{
    KxCoorLine* l = Line(line);
    return l && l->HasReverseLegs(1, nullptr, feedback);
}

double KxCoorParallelSource::ReduceDist(std::int64_t line, double distance, int direction, double heightOffset)
{
    KxCoorLine* l = Line(line);
    // Without a line the distance comes back unreduced, so this result does not reveal a bad
    // index.
    return l ? l->GetReduceDist(distance, m_parts.project.GetDatum(), direction, heightOffset) : distance;
}

double KxCoorParallelSource::MeanElevation(std::int64_t line)
{
    KxCoorLine* l = Line(line);
    const double mean = l ? l->GetMeanElevation() : KxCoorLine::kNoHeight;
    // A missing line and a line without heights both end as kUnset; kNoHeight is never passed on.
    return mean == KxCoorLine::kNoHeight ? KxCoorLine::kUnset : mean;
}

int KxCoorParallelSource::OffsetPoint(std::int64_t line, double x, double y, double* offset, KxPoint* foot)
{
    KxCoorLine* l = Line(line);
    double result[KxCoorLine::kOffsetResultSize] = {};
    std::int64_t ends[2] = {-1, -1};
    const int found = l ? l->OffsetPoint(x, y, result, ends, 1) : 0;
    // offset and foot keep the caller's values when nothing is found.
    if (found == 0) return 0;
    *offset = result[KxCoorLine::kOffset];
    *foot = KxPoint(result[KxCoorLine::kFootX], result[KxCoorLine::kFootY]);
    return found;
}

bool KxCoorParallelSource::KnowsObjectType(const tag_OBJINFO& info)
{
    return m_parts.objTypes.GetObjTypeIndex(&info) >= 0;
}

std::int64_t KxCoorParallelSource::AddLine(std::int64_t source, const QString& name, const tag_OBJINFO* info,
                                           const std::vector<std::int64_t>& points, const std::vector<double>& bulges)
{
    KxCoorLine* from = Line(source);
    if (!from) return -1;
    std::int64_t entry = from->GetObjType();
    // With info the new line takes that type, and -2 reports an unknown one; with null it keeps
    // the source's entry and code.
    if (info) {
        entry = m_parts.objTypes.GetObjTypeIndex(info);
        if (entry < 0) return -2;
    }
    auto line = std::make_unique<KxCoorLine>(int(entry), name, from->GetPointArray(), info ? info : from->GetCode(),
                                             0, m_parts.services);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // bulges[i - 1] belongs to the leg from points[i - 1] to points[i], and its radius is
        // added before the leg's end point. With points {7, 8, 9} and bulges {0, 0.5}, leg 7-8 is
        // straight and leg 8-9 gets an arc. Legs beyond the end of bulges are straight.
        if (i > 0 && i - 1 < bulges.size() && std::fabs(bulges[i - 1]) > 1e-16) {
            const KxPoint3D a = m_parts.project.GetPoint3D(points[i - 1]);
            const KxPoint3D b = m_parts.project.GetPoint3D(points[i]);
            double radius = 0.0;
            unsigned kind = 0;
            KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, bulges[i - 1], &radius, &kind);
            line->AddRadius(radius, kind);
        }
        line->AddPoint(points[i]);
    }
    // On failure the unique_ptr frees the line and the table is still unchanged.
    if (!line->EndLine(nullptr, 1, nullptr)) return -1;
    const int locked = m_parts.project.LockEdit(0);
    // release hands the line over to the table. The index returned below relies on the new line
    // standing last.
    m_parts.lines.ReplaceLine(-1, line.release(), -1, 1);
    if (info) m_parts.objTypes.SetObjTypeVisibility(entry, 1);
    m_parts.project.LockEdit(locked);
    return m_parts.project.GetLineCount(0) - 1;
}

void KxCoorParallelSource::UndoLastGroup()
{
    m_parts.undo.Undo();
}

KxCoorLine* KxCoorParallelSource::Line(std::int64_t line) const
{
    return line >= 0 && line < m_parts.project.GetLineCount(0) ? m_parts.access.GetLine(line) : nullptr;
}
