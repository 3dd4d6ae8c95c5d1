#pragma once
// Fixture projects for the merge of two terrain models: a project whose model is a grid of points over a rectangle,
// with an undo memory of its own (the model's records go back to the model, the points a task added leave the store
// again), a pair of such projects with their merge evaluation, and core setting 50 set for a test.

#include "KxDtmRegisterComputationResources.h"
#include "KxDtmTargetProject.h"
#include "app/KxCoreServices.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint3D.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "tasks/KxDtmMergeState.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <vector>

namespace kxdtmmergeproject
{
/// Project points added by a task: undo deletes them again.
constexpr unsigned kAddedPointKind = 1;

class MergeProject;

/// The undo memory of the fixture project: the model's kinds go to the model, the added points leave the store.
class MergeUndo : public KxUndoMemory
{
public:
    explicit MergeUndo(MergeProject& project) : KxUndoMemory(0), m_project(project) {}
    /// Large groups are recorded without asking.
    int ConfirmStart() override { return 1; }
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback*) override;

private:
    MergeProject& m_project;
};

/// A project whose model is a grid of points over a rectangle, able to add task points with undo.
class MergeProject : public KxDtmTargetProject
{
public:
    MergeProject() : undo(*this) {}

    /// The grid model over [x0, x1] x [y0, y1] with the step (m); names from the prefix.
    void Grid(double x0, double y0, double x1, double y1, double step, const QString& prefix)
    {
        KxDtmRegisterComputationResources();
        std::vector<std::int64_t> all;
        for (double y = y0; y <= y1 + 1e-9; y += step)
            for (double x = x0; x <= x1 + 1e-9; x += step) {
                const std::u16string name = (prefix + QString::number(all.size() + 1)).toStdU16String();
                int mode = 1;
                all.push_back(points.AddPoint(name.c_str(), 0x87, x, y, 100.0 + 0.01 * x + 0.02 * y, nullptr, nullptr,
                                              -1, &mode, 1));
            }
        MakeFacade(KxCoorFacadeKind::Dtm);
        KxSilentFeedback silent;
        dtm->Triangulate(all.data(), static_cast<std::int64_t>(all.size()), 0, silent);
    }

    /// The model of the points (x, y) alone.
    void Points(const std::vector<std::pair<double, double>>& positions, const QString& prefix)
    {
        KxDtmRegisterComputationResources();
        std::vector<std::int64_t> all;
        for (const auto& [x, y] : positions) {
            const std::u16string name = (prefix + QString::number(all.size() + 1)).toStdU16String();
            int mode = 1;
            all.push_back(points.AddPoint(name.c_str(), 0x87, x, y, 100.0, nullptr, nullptr, -1, &mode, 1));
        }
        MakeFacade(KxCoorFacadeKind::Dtm);
        KxSilentFeedback silent;
        dtm->Triangulate(all.data(), static_cast<std::int64_t>(all.size()), 0, silent);
    }

    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& p, std::uint32_t validity, const tag_OBJINFO& info,
                              int* mode, KxFeedback&) override
    {
        if (refuse) return -1;
        const std::u16string text = name.toStdU16String();
        const std::int64_t index =
            points.AddPoint(text.c_str(), validity, p.x, p.y, p.z, &info, nullptr, -1, mode, 1);
        if (index >= 0) undo.SaveRecord(static_cast<std::uint64_t>(index), 0, 0, nullptr, kAddedPointKind);
        return index;
    }
    int SetPointSel(std::int64_t index, int flag) override
    {
        if (index >= static_cast<std::int64_t>(selected.size())) selected.resize(static_cast<std::size_t>(index + 1), 0);
        const bool changed = selected[static_cast<std::size_t>(index)] != flag;
        selected[static_cast<std::size_t>(index)] = static_cast<char>(flag);
        return changed ? 1 : 0;
    }
    int StartUndoGroup(std::int64_t size, std::uint64_t id) override { return undo.StartGroup(size, id); }
    int CloseUndoGroup() override { return undo.CloseGroup(); }
    KxUndoMemory* GetUndoMemory() override { return &undo; }

    KxDtmBase& Base() { return *dtm->GetDtmBase(); }
    /// The line table and the terrain-model flags of the store.
    std::vector<std::int64_t> State()
    {
        std::int64_t count = 0;
        const std::int64_t* table = Base().GetLineTable(&count);
        std::vector<std::int64_t> state;
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* row = table + 5 * r;
            state.insert(state.end(), {row[0], row[1], std::min(row[2], row[3]), std::max(row[2], row[3]), row[4]});
        }
        state.push_back(-1);
        for (std::int64_t k = 0; k < points.GetCount(); ++k)
            state.push_back(points.GetValidity(k));
        return state;
    }

    MergeUndo undo;
    bool refuse = false;
    /// The point selection by store index.
    std::vector<char> selected;
};

inline std::int64_t MergeUndo::UndoRecord(tagUNDORECORD* record, KxFeedback*)
{
    if (record->nType == kAddedPointKind) return m_project.points.DeletePoint(static_cast<std::int64_t>(record->nPos));
    return m_project.dtm->ReplayUndo(*record, true);
}

inline std::int64_t MergeUndo::RedoRecord(tagUNDORECORD* record, KxFeedback*)
{
    return record->nType == kAddedPointKind ? 0 : m_project.dtm->ReplayUndo(*record, false);
}

/// Core setting 50 set for a test and given back after it.
class UniqueNamesSetting
{
public:
    explicit UniqueNamesSetting(int value) : m_previous(KxCoreServices::Get().GetSetting(KxCoreServices::kUnique))
    {
        KxCoreServices::Get().SetSetting(value, KxCoreServices::kUnique);
    }
    ~UniqueNamesSetting() { KxCoreServices::Get().SetSetting(m_previous, KxCoreServices::kUnique); }
    static int Value() { return KxCoreServices::Get().GetSetting(KxCoreServices::kUnique); }

private:
    int m_previous;
};

struct Rect
{
    double x0, y0, x1, y1;
};

struct Pair
{
    MergeProject one;
    MergeProject two;
    KxDtmMergeState state;
    KxDtmMergeState::Choice choice;

    Pair(Rect a, Rect b, double step = 10.0)
    {
        one.Grid(a.x0, a.y0, a.x1, a.y1, step, QStringLiteral("A"));
        two.Grid(b.x0, b.y0, b.x1, b.y1, step, QStringLiteral("B"));
    }
    int Evaluate() { return state.Update(*one.dtm, two.dtm.get(), choice); }
};

} // namespace kxdtmmergeproject
