#pragma once
// KxCoorParallelSource: the source of parallels over the project database's own polylines (KxCoorLine): their
// vertices with arcs as bulges, the exact parallel, its preview, the polyline's checks and reductions, and the new
// polyline with its arcs recorded in the open undo group. UI thread only.

#include "api/KxParallelSource.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "drawing/KxDrawArcs.h"

#include <cmath>
#include <memory>

class KxCoorParallelSource : public KxParallelSource
{
public:
    explicit KxCoorParallelSource(KxCoorBase& base) : m_base(base) {}

    bool LineVertices(std::int64_t line, std::vector<tagPOLYVERTEX>& vertices,
                      std::vector<std::int64_t>& points) override
    {
        KxCoorLine* l = Line(line);
        if (!l) return false;
        l->GetPolyVertices(vertices, nullptr, 1);
        points.clear();
        for (std::int64_t n = 0; n < l->GetVertexCount(); ++n)
            points.push_back(l->GetIndexOfVertex(n));
        return points.size() == vertices.size();
    }
    bool CanParallel(std::int64_t line, double distance) override
    {
        KxCoorLine* l = Line(line);
        return l && l->CanParallel(distance, nullptr);
    }
    bool CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance, Parallel& parallel) override
    {
        return KxCoorLine::CalcParallel(vertices, distance, &parallel.vertices, &parallel.starts, 1, &parallel.sources,
                                        nullptr, m_base.Services()) != 0;
    }
    bool DrawParallel(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop,
                      double distance) override
    {
        KxCoorLine* l = Line(line);
        return l && l->DrawParallel(dc, sx, x0, sy, ytop, distance, true);
    }
    bool DeclinesReverseLegs(std::int64_t line, KxFeedback& feedback) override
    {
        KxCoorLine* l = Line(line);
        return l && l->HasReverseLegs(1, nullptr, feedback);
    }
    double ReduceDist(std::int64_t line, double distance, int direction, double heightOffset) override
    {
        KxCoorLine* l = Line(line);
        return l ? l->GetReduceDist(distance, m_base.GetDatum(), direction, heightOffset) : distance;
    }
    double MeanElevation(std::int64_t line) override
    {
        KxCoorLine* l = Line(line);
        const double mean = l ? l->GetMeanElevation() : KxCoorLine::kNoHeight;
        return mean == KxCoorLine::kNoHeight ? KxCoorLine::kUnset : mean;
    }
    int OffsetPoint(std::int64_t line, double x, double y, double* offset, KxPoint* foot) override
    {
        KxCoorLine* l = Line(line);
        double result[KxCoorLine::kOffsetResultSize] = {};
        std::int64_t ends[2] = {-1, -1};
        const int found = l ? l->OffsetPoint(x, y, result, ends, 1) : 0;
        if (found == 0) return 0;
        *offset = result[KxCoorLine::kOffset];
        *foot = KxPoint(result[KxCoorLine::kFootX], result[KxCoorLine::kFootY]);
        return found;
    }
    bool KnowsObjectType(const tag_OBJINFO& info) override { return m_base.GetObjTypeIndex(&info) >= 0; }
    std::int64_t AddLine(std::int64_t source, const QString& name, const tag_OBJINFO* info,
                         const std::vector<std::int64_t>& points, const std::vector<double>& bulges) override
    {
        KxCoorLine* from = Line(source);
        if (!from) return -1;
        std::int64_t entry = from->GetObjType();
        if (info) {
            entry = m_base.GetObjTypeIndex(info);
            if (entry < 0) return -2;
        }
        auto line = std::make_unique<KxCoorLine>(int(entry), name, from->GetPointArray(), info ? info : from->GetCode(),
                                                 0, m_base.Services());
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0 && i - 1 < bulges.size() && std::fabs(bulges[i - 1]) > 1e-16) {
                const KxPoint3D a = m_base.GetPoint3D(points[i - 1]), b = m_base.GetPoint3D(points[i]);
                double radius = 0.0;
                unsigned kind = 0;
                KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, bulges[i - 1], &radius, &kind);
                line->AddRadius(radius, kind);
            }
            line->AddPoint(points[i]);
        }
        if (!line->EndLine(nullptr, 1, nullptr)) return -1;
        const int locked = m_base.LockEdit(0);
        m_base.ReplaceLine(-1, line.release(), -1, 1);
        if (info) m_base.SetObjTypeVisibility(entry, 1);
        m_base.LockEdit(locked);
        return m_base.GetLineCount(0) - 1;
    }
    void UndoLastGroup() override { m_base.Undo(); }

private:
    KxCoorLine* Line(std::int64_t line) const
    {
        return line >= 0 && line < m_base.GetLineCount(0) ? m_base.GetLine(line) : nullptr;
    }
    KxCoorBase& m_base;
};
