/*
 * Each call goes with its arguments unchanged to one inner source, which the project makes on
 * construction, and the inner source's answer comes back as it is. A derived class overrides the
 * calls it wants to answer itself and inherits the real behaviour for the others. Calls that the
 * inner source makes on itself do not come back through the derived class.
 */
#pragma once
// KxParallelTestSupport: the project's own source of parallels (KxProject::MakeParallelSource) behind a source that
// hands every call on, so that a test can replace single answers.

#include "api/KxParallelSource.h"
#include "api/KxProject.h"

#include <memory>

namespace kxparalleltest
{
class ForwardingSource : public KxParallelSource
{
public:
    explicit ForwardingSource(KxProject& project) : m_inner(project.MakeParallelSource()) {}

    bool LineVertices(std::int64_t line, std::vector<tagPOLYVERTEX>& vertices,
                      std::vector<std::int64_t>& points) override
    {
        return m_inner->LineVertices(line, vertices, points);
    }
    bool CanParallel(std::int64_t line, double distance) override { return m_inner->CanParallel(line, distance); }
    // Works on the vertices passed in, not on a line index, so it also takes a list that an
    // overridden LineVertices has changed.
    bool CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance, Parallel& parallel) override
    {
        return m_inner->CalcParallel(vertices, distance, parallel);
    }
    bool DrawParallel(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop,
                      double distance) override
    {
        return m_inner->DrawParallel(dc, line, sx, x0, sy, ytop, distance);
    }
    bool DeclinesReverseLegs(std::int64_t line, KxFeedback& feedback) override
    {
        return m_inner->DeclinesReverseLegs(line, feedback);
    }
    double ReduceDist(std::int64_t line, double distance, int direction, double heightOffset) override
    {
        return m_inner->ReduceDist(line, distance, direction, heightOffset);
    }
    double MeanElevation(std::int64_t line) override { return m_inner->MeanElevation(line); }
    int OffsetPoint(std::int64_t line, double x, double y, double* offset, KxPoint* foot) override
    {
        return m_inner->OffsetPoint(line, x, y, offset, foot);
    }
    std::int64_t AddLine(std::int64_t source, const QString& name, const tag_OBJINFO* info,
                         const std::vector<std::int64_t>& points, const std::vector<double>& bulges) override
    {
        return m_inner->AddLine(source, name, info, points, bulges);
    }
    bool KnowsObjectType(const tag_OBJINFO& info) override { return m_inner->KnowsObjectType(info); }
    void UndoLastGroup() override { m_inner->UndoLastGroup(); }

private:
    // Sole owner of the real source, which ends with this object. It is private, so a derived
    // class reaches it through the methods above.
    std::unique_ptr<KxParallelSource> m_inner;
};
} // namespace kxparalleltest
