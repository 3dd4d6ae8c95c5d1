#pragma once
// A project double for the 3D objects' container: an undo memory that replays the records of kind 29 through the
// container and frees their objects, as the project's undo memory does, and the modified state of its kinds.

#include "KxPointsOnlyProject.h"
#include "api/KxCoorUndoData.h"
#include "facade/KxObjects3DFacade.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint3D.h"

class KxO3DTestUndo : public KxUndoMemory
{
public:
    KxO3DTestUndo() : KxUndoMemory(0) {}
    ~KxO3DTestUndo() override { Free(); }
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override { return objects->ReplayUndo(*record, true); }
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback*) override { return objects->ReplayUndo(*record, false); }
    void FreeRecord(tagUNDORECORD* record) override
    {
        delete static_cast<KxCoorUndoData*>(record->pData);
        record->pData = nullptr;
    }
    KxObjects3DFacade* objects = nullptr;
};

class KxO3DTestProject : public KxPointsOnlyProject
{
public:
    KxO3DTestProject() : objects(this, KxCoreServices::Get()) { undo.objects = &objects; }
    std::int64_t GetPointCount() const override { return 0; }
    KxPoint3D GetPoint3D(std::int64_t) const override { return KxPoint3D(); }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 0; }
    QString GetPointName(std::int64_t, int) const override { return QString(); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    KxPointArray* GetPointArray() override { return nullptr; }
    KxUndoMemory* GetUndoMemory() override { return &undo; }
    void SetModified(int modified, const int* kinds, int n) override { undo.SetModified(modified, kinds, n); }
    int GetModified(const int* kinds, int n) const override { return undo.GetModified(kinds, n); }
    void SetNameExt(const QString& path, int, int) override { named = path; }

    KxO3DTestUndo undo;
    KxObjects3DFacade objects;
    QString named;
};
