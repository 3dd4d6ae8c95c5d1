/*
 * Serves the project interface from one owned point store: count, validity and name calls pass
 * straight to it, and the survey time is kept beside it. Calls about lines answer as for a project
 * that has none, while the notify and undo group calls answer 1 and do nothing. Points are loaded
 * and coordinates read through GetPointArray, because GetPoint3D gives a default point whatever
 * the index.
 */
#pragma once
// One epoch of the epoch benchmarks: a project face over a point store of up to 2^20 points with its survey time;
// no lines, no undo memory.

#include "api/KxProject.h"
#include "points/KxPointArray.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxBenchEpochProject : public KxProject
{
public:
    KxBenchEpochProject() : m_points(std::make_unique<KxPointArray>(1 << 20, 1 << 16)) {}
    std::int64_t GetPointCount() const override { return m_points->GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t) const override { return KxPoint3D(); }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return m_points->GetValidity(index); }
    QString GetPointName(std::int64_t index, int) const override { return m_points->GetName(index); }
    // Finds no name, not even one the store holds, and leaves the second argument unwritten.
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 0; }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t) const override { return QString(); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    KxUndoMemory* GetUndoMemory() override { return nullptr; }
    // Clears `geoid` as well, so that no earlier text of the caller's string survives beside the
    // empty result.
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxDatum* GetDatum() const override { return nullptr; }
    KxPointArray* GetPointArray() override { return m_points.get(); }
    double GetTime() const override { return m_time; }
    void SetTime(double time) override { m_time = time; }

private:
    std::unique_ptr<KxPointArray> m_points;
    double m_time = 0;
};
