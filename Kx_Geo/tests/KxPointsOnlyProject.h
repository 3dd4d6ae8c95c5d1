#pragma once
// A project face of points only, for the test doubles of the geodetic library: no polylines, notifications always
// on, undo groups always granted, no reference system text. The points are the double's own.

#include "api/KxProject.h"

#include <QString>

class KxPointsOnlyProject : public KxProject
{
public:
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
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
};
