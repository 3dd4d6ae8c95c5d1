/*
 * Runs the stages of a new model over the facade. ChoosePoints comes first and fills m_chosen with
 * the parallel flags m_dropped; grouping, coincidence count and index list then work on what
 * Remaining leaves of them, so a Drop shows in the next such call. Build puts the new indices and
 * a snapshot of the present model into one block, which feeds the triangulation, the way back
 * after a failure and the undo record.
 */
#include "tasks/KxDtmNewModel.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "framework/KxUndoMemory.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmModelSnapshot.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>
#include <utility>

namespace kxdtmnewmodel
{
/// Holds the messages of the point choice until the model has its points back: a box shown while the points are
/// marked as the new model's would let the project view draw the model's lines over points they do not join.
class HeldMessages : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion& question) override
    {
        // The choice goes on as if 1 had been answered; the answer given when the question is
        // passed on later does not reach it.
        m_questions.push_back(question);
        return 1;
    }
    void Note(const QString& module, const QString& text) override { m_notes.emplace_back(module, text); }
    using KxFeedback::Ask;

    /// Passes the held notes and messages on, in their order of kind.
    void PassOn(KxFeedback& feedback) const
    {
        for (const auto& [module, text] : m_notes)
            feedback.Note(module, text);
        for (const KxQuestion& question : m_questions)
            feedback.Ask(question);
    }

private:
    std::vector<KxQuestion> m_questions;
    std::vector<std::pair<QString, QString>> m_notes;
};
} // namespace kxdtmnewmodel

KxDtmNewModel::KxDtmNewModel(KxDtmFacade& dtm) : m_dtm(dtm) {}

KxDtmNewModel::~KxDtmNewModel() = default;

std::vector<std::int64_t> KxDtmNewModel::CurrentPoints() const
{
    std::vector<std::int64_t> current;
    KxDtmBase* base = m_dtm.GetDtmBase();
    KxPointArray* points = base ? base->GetPointArray() : nullptr;
    if (!points) return current;
    for (std::int64_t k = 0; k < points->GetCount(); ++k)
        if (points->GetValidity(k) & KxPointArray::kDtmPoint) current.push_back(k);
    return current;
}

std::int64_t KxDtmNewModel::ChoosePoints(int choice, KxFeedback& feedback)
{
    m_chosen.clear();
    m_dropped.clear();
    m_groups.reset();
    KxDtmBase* base = m_dtm.GetDtmBase();
    KxPointArray* points = base ? base->GetPointArray() : nullptr;
    if (!points) return 0;
    // Read before SelectDtmPoints marks the new choice, since afterwards the flags no longer tell
    // the old membership.
    const std::vector<std::int64_t> current = CurrentPoints();
    kxdtmnewmodel::HeldMessages held;
    const std::int64_t count = m_dtm.SelectDtmPoints(choice, held);
    KxPointDtmSubset& subset = points->DtmSubset();
    m_chosen.reserve(static_cast<std::size_t>(subset.GetCount()));
    for (std::int64_t i = 0; i < subset.GetCount(); ++i) {
        KxDtmNearPointGroups::Point point;
        point.key = subset.GetRealIndex(i);
        points->GetPoint(point.key, &point.x, &point.y, &point.z);
        m_chosen.push_back(point);
    }
    m_dropped.assign(m_chosen.size(), 0);
    // The same points as before in the same order: the line table fits them again.
    subset.ClearFlags();
    for (const std::int64_t k : current)
        subset.SetFlag(k, 1);
    // A height range worked out while the chosen points were marked would not fit the points put
    // back.
    base->InvalidateMinMaxHeight();
    held.PassOn(feedback);
    return count;
}

std::vector<KxDtmNearPointGroups::Point> KxDtmNewModel::Remaining() const
{
    std::vector<KxDtmNearPointGroups::Point> remaining;
    remaining.reserve(m_chosen.size());
    for (std::size_t k = 0; k < m_chosen.size(); ++k)
        if (!m_dropped[k]) remaining.push_back(m_chosen[k]);
    return remaining;
}

std::int64_t KxDtmNewModel::FindGroups(double tolerance)
{
    // Member places count in the Remaining list of this moment, not in m_chosen. A later Drop
    // leaves these groups as they are, so match points by key.
    m_groups = std::make_unique<KxDtmNearPointGroups>(Remaining());
    return m_groups->Find(tolerance);
}

void KxDtmNewModel::Drop(const std::vector<std::int64_t>& keys)
{
    const std::unordered_set<std::int64_t> dropped(keys.begin(), keys.end());
    // Every flag is written anew: with keys 4, 7, 9, Drop({7}) gives 0, 1, 0 and a following
    // Drop({9}) gives 0, 0, 1. An empty list brings all points back.
    for (std::size_t k = 0; k < m_chosen.size(); ++k)
        m_dropped[k] = dropped.count(m_chosen[k].key) ? 1 : 0;
}

std::int64_t KxDtmNewModel::CountCoincidentGroups() const
{
    // A separate object, so that the groups handed out by GetGroups stay as FindGroups left them.
    KxDtmNearPointGroups coincident(Remaining());
    return coincident.Find(kMinimumDistance);
}

std::vector<std::int64_t> KxDtmNewModel::GetIndices() const
{
    std::vector<std::int64_t> indices;
    indices.reserve(m_chosen.size());
    for (const KxDtmNearPointGroups::Point& point : Remaining())
        indices.push_back(point.key);
    std::sort(indices.begin(), indices.end());
    return indices;
}

int KxDtmNewModel::Build(int method, KxFeedback& feedback)
{
    KxDtmBase* base = m_dtm.GetDtmBase();
    KxPointArray* points = base ? base->GetPointArray() : nullptr;
    if (!points) return 0;
    // The data of the record: the indices of the new model, then the model before.
    std::vector<std::int64_t> block = GetIndices();
    const auto count = static_cast<std::int64_t>(block.size());
    const KxDtmModelSnapshot before = KxDtmModelSnapshot::Of(*base, *points);
    // Four indices and a snapshot of 10 values make a block of 14, the snapshot starting at place
    // 4. The resize can move the block, so its address is taken afterwards.
    block.resize(block.size() + before.BlockSize());
    before.WriteTo(block.data() + count);
    const int modified = m_dtm.GetModified();
    if (m_dtm.Triangulate(block.data(), count, method, feedback) != 1) {
        PutBack(block, count, method, before.BlockSize());
        // Set after PutBack, so that the mark ends as it was whatever the replay did to it.
        m_dtm.SetModified(modified);
        return 0;
    }
    Record(block, count, method, before.BlockSize());
    return 1;
}

void KxDtmNewModel::PutBack(std::vector<std::int64_t>& block, std::int64_t count, int method, std::size_t before)
{
    // The record borrows the block, which has to live until ReplayUndo returns. It carries the
    // same values that Record saves.
    tagUNDORECORD record{static_cast<std::uint64_t>(count), method, static_cast<std::int64_t>(before), block.data(),
                         kUndoKind};
    m_dtm.ReplayUndo(record, true);
}

void KxDtmNewModel::Record(const std::vector<std::int64_t>& block, std::int64_t count, int method, std::size_t before)
{
    KxProject* project = m_dtm.GetProject();
    KxUndoMemory* undo = project ? project->GetUndoMemory() : nullptr;
    if (!undo) return;
    // The memory releases its blocks with ::operator delete.
    const std::size_t bytes = block.size() * sizeof(std::int64_t);
    void* data = ::operator new(bytes, std::nothrow);
    // The model is already replaced here. Without a record of that change the earlier records
    // would no longer fit the model, so they are given up.
    if (!data) {
        undo->Clear(1);
        return;
    }
    // A copy, because the block belongs to Build and ends with it.
    std::memcpy(data, block.data(), bytes);
    project->StartUndoGroup(1, 0);
    undo->SaveRecord(static_cast<std::uint64_t>(count), method, static_cast<std::int64_t>(before), data, kUndoKind);
    project->CloseUndoGroup();
}
