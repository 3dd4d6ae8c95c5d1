#pragma once
// New empty projects for the terrain model's results in the tests of the library, where no program makes them: a
// project face over a point store of its own with its terrain model (a KxDtmFacade made on first request), which
// records its name, its view lock, its shown display items and whether it was marked modified. While a
// KxDtmTargetProjects lives, KxProject::MakeEmptyProject hands out a new one of these on each call.

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class KxDtmTargetProject : public KxProject
{
public:
    /// With full the project's file in its folder, when it has one.
    QString GetName(int full) const override
    {
        return full && !folder.isEmpty() ? folder + u'/' + name + QStringLiteral(".KX") : name;
    }
    void SetNameExt(const QString& path, int, int) override { name = path; }
    void LockView(int lock) override { locked = lock; }
    std::int64_t GetPointCount() const override { return points.GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        double x = 0, y = 0, z = 0;
        points.GetPoint(index, &x, &y, &z);
        return KxPoint3D(x, y, z);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return points.GetValidity(index); }
    QString GetPointName(std::int64_t index, int) const override { return points.GetName(index).trimmed(); }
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
    void SetModified(int on, const int*, int) override { modified = on; }
    int GetShowOfItem(unsigned kind) const override
    {
        const auto it = shown.find(kind);
        return it == shown.end() ? -1 : it->second;
    }
    void SetShowOfItem(unsigned kind, int show) override { shown[kind] = show; }
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return &points; }
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override
    {
        return kind == KxCoorFacadeKind::Dtm ? dtm.get() : nullptr;
    }
    KxCoorFacade* MakeFacade(KxCoorFacadeKind kind) override
    {
        if (kind != KxCoorFacadeKind::Dtm) return nullptr;
        if (!dtm) dtm = std::make_unique<KxDtmFacade>(static_cast<KxProject&>(*this));
        return dtm.get();
    }
    KxDtmFacade* Dtm() const { return dtm.get(); }

    mutable KxPointArray points{1000, 0};
    std::unique_ptr<KxDtmFacade> dtm;
    QString name;
    QString folder;
    int locked = 0;
    int modified = 0;
    std::map<unsigned, int> shown;
};

/// Makes the new projects of MakeEmptyProject while it lives (one at a time).
class KxDtmTargetProjects
{
public:
    KxDtmTargetProjects()
    {
        s_current = this;
        KxProject::SetEmptyProjectMaker(&Make);
    }
    KxDtmTargetProjects(const KxDtmTargetProjects&) = delete;
    KxDtmTargetProjects& operator=(const KxDtmTargetProjects&) = delete;
    ~KxDtmTargetProjects()
    {
        KxProject::SetEmptyProjectMaker(nullptr);
        s_current = nullptr;
    }
    std::vector<std::unique_ptr<KxDtmTargetProject>> made;

private:
    static KxProject* Make()
    {
        s_current->made.push_back(std::make_unique<KxDtmTargetProject>());
        return s_current->made.back().get();
    }
    inline static KxDtmTargetProjects* s_current = nullptr;
};
