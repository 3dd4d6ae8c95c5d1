#pragma once
// A project face over a real point store for the network tests: named points, an optional reference system and an
// undo memory that replays the network's records into the network under test; nothing else of a project.

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

/// Undo memory that hands the network's records back to whoever replays them (the network or its facade).
class KxNetTestUndo : public KxUndoMemory
{
public:
    KxNetTestUndo() : KxUndoMemory(1000) {}
    ~KxNetTestUndo() override { Free(); }
    std::function<bool(tagUNDORECORD&, bool)> replay;
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
    {
        return replay && replay(*record, true) ? 1 : -1;
    }
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback*) override
    {
        return replay && replay(*record, false) ? 1 : -1;
    }
    void FreeRecord(tagUNDORECORD* record) override { KxNetwork::FreeUndoData(*record); }
};

class KxNetTestProject : public KxProject
{
public:
    KxNetTestProject() : m_points(std::make_unique<KxPointArray>(1000, 100)) {}

    /// Adds a point (x east, y north, z height in m); its store index.
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity = 7)
    {
        char16_t stored[17] = {};
        const QString right = name.rightJustified(16);
        for (int k = 0; k < 16; ++k)
            stored[k] = right.at(k).unicode();
        return m_points->AddPoint(stored, validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }
    KxDatum* datum = nullptr;
    KxCoorFacade* geo = nullptr; ///< the geodetic facade the project answers (not owned)
    KxCoorFacade* profiles = nullptr; ///< the profiles the project answers (not owned)
    KxNetTestUndo undo;
    QStringList namedAfter;   ///< the paths the project was asked to take its name from
    QList<int> viewLocks;     ///< each lock (1) and unlock (0) of the project view
    std::int64_t activePoint = -1; ///< the point made the active item
    std::int64_t activeLine = -1;  ///< the polyline made the active item
    int uniqueNames = 1;      ///< the answer to the unique point names question

    void SetNameExt(const QString& path, int, int) override { namedAfter << path; }
    void LockView(int lock) override { viewLocks << lock; }
    void ClearActivated() override { activePoint = activeLine = -1; }
    void ActivatePointAt(std::int64_t index) override { activePoint = index; }
    void ActivateLineAt(std::int64_t line) override { activeLine = line; }
    int NeedUniquePointNames(KxFeedback&) override { return uniqueNames; }

    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override
    {
        return kind == KxCoorFacadeKind::Geo ? geo : kind == KxCoorFacadeKind::Profiles ? profiles : nullptr;
    }

    QString GetName(int) const override { return QStringLiteral("Muster"); }
    std::int64_t GetPointCount() const override { return m_points->GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t) const override { return KxPoint3D(); }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return m_points->GetValidity(index); }
    QString GetPointName(std::int64_t index, int) const override { return m_points->GetName(index); }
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
    int StartUndoGroup(std::int64_t size, std::uint64_t id) override { return undo.StartGroup(size, id); }
    int CloseUndoGroup() override { return undo.CloseGroup(); }
    KxUndoMemory* GetUndoMemory() override { return &undo; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxDatum* GetDatum() const override { return datum; }
    KxPointArray* GetPointArray() override { return m_points.get(); }

private:
    std::unique_ptr<KxPointArray> m_points;
};

/// The definition text of a reference system for the project's datum: ETRS89, UTM zone 32 (false easting with the
/// zone number).
inline QString KxNetTestUtm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
}
