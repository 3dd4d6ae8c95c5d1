#pragma once
// A project for the tests of a new terrain model: a point store with its model (KxDtmTargetProject), a selection,
// an edit lock and an undo memory that replays the model's records through the model, as the project's undo does.

#include "KxDtmTargetProject.h"
#include "framework/KxUndoMemory.h"
#include "model/KxDtmBase.h"

#include <set>
#include <vector>

class KxDtmNewModelUndo : public KxUndoMemory
{
public:
    KxDtmNewModelUndo() : KxUndoMemory(0) {}
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override { return dtm->ReplayUndo(*record, true); }
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback*) override { return dtm->ReplayUndo(*record, false); }
    KxDtmFacade* dtm = nullptr;
};

class KxDtmNewModelProject : public KxDtmTargetProject
{
public:
    KxDtmNewModelProject()
    {
        MakeFacade(KxCoorFacadeKind::Dtm);
        undo.dtm = Dtm();
    }
    int IsSelPoint(std::int64_t index) const override { return selected.count(index) ? 1 : 0; }
    KxUndoMemory* GetUndoMemory() override { return &undo; }
    int LockEdit(int lock) override
    {
        const int was = editLock;
        editLock = lock;
        return was;
    }

    /// Adds a point with position and height (validity 7).
    void Add(const QString& name, double x, double y, double z)
    {
        const std::u16string text = name.toStdU16String();
        points.AddPoint(text.c_str(), 7, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }
    /// The store index of the point of that name; -1 when there is none.
    std::int64_t Index(const QString& name) const
    {
        for (std::int64_t k = 0; k < points.GetCount(); ++k)
            if (points.GetName(k).trimmed() == name) return k;
        return -1;
    }
    /// Adds the points of a 6 x 6 grid 10 m apart on the plane z = 100 + 0.01 x + 0.02 y, named G1 to G36.
    void AddGrid()
    {
        for (int k = 0; k < 36; ++k) {
            const double x = 10.0 * (k % 6), y = 10.0 * (k / 6);
            Add(QStringLiteral("G%1").arg(k + 1), x, y, 100.0 + 0.01 * x + 0.02 * y);
        }
    }
    /// The store indices of the model's points.
    std::vector<std::int64_t> ModelPoints() const
    {
        std::vector<std::int64_t> model;
        for (std::int64_t k = 0; k < points.GetCount(); ++k)
            if (points.GetValidity(k) & KxPointArray::kDtmPoint) model.push_back(k);
        return model;
    }
    /// The model's line table, five values a row.
    std::vector<std::int64_t> Lines() const
    {
        std::int64_t count = 0;
        const std::int64_t* table = Dtm()->GetDtmBase()->GetLineTable(&count);
        return table ? std::vector<std::int64_t>(table, table + 5 * count) : std::vector<std::int64_t>();
    }

    std::set<std::int64_t> selected;
    KxDtmNewModelUndo undo;
    int editLock = 0;
};
