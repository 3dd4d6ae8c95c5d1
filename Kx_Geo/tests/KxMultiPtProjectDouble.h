#pragma once
// KxMultiPtProjectDouble: a project face over a real point store with an undo memory, for the tests of the
// many-point computations: AddTaskPoint appends a point or, for a name that exists, gives the point the new
// coordinates, each recorded in the open undo group; the n-th add can be made to fail, as a project that refuses a
// point does; `datum` gives it a reference system.

#include "KxPointsOnlyProject.h"

#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"

#include <memory>

class KxMultiPtProjectDouble : public KxPointsOnlyProject
{
public:
    KxMultiPtProjectDouble() : m_undo(*this) {}

    void Add(const QString& name, std::uint32_t validity, double x, double y, double z)
    {
        store.AddPoint(Fixed(name).name, validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }

    std::int64_t GetPointCount() const override { return store.GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        double x = 1e100, y = 1e100, z = 1e100;
        const std::uint32_t v = store.GetPoint(index, &x, &y, &z);
        return KxPoint3D((v & 3) ? x : 1e100, (v & 3) ? y : 1e100, (v & 4) ? z : 1e100);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return store.GetValidity(index) & 7; }
    QString GetPointName(std::int64_t index, int) const override { return store.GetName(index).trimmed(); }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        tagPTITEM f = Fixed(name);
        return const_cast<KxPointArray&>(store).GetIndex(f.name, range);
    }
    KxPointArray* GetPointArray() override { return &store; }
    KxDatum* GetDatum() const override { return datum; }
    int StartUndoGroup(std::int64_t size, std::uint64_t id) override
    {
        ++groupsStarted;
        return m_undo.StartGroup(size, id);
    }
    int CloseUndoGroup() override { return m_undo.CloseGroup(); }
    KxUndoMemory* GetUndoMemory() override { return &m_undo; }

    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& p, std::uint32_t validity, const tag_OBJINFO&, int*,
                              KxFeedback&) override
    {
        if (++adds == failAt) return -1;
        const std::int64_t existing = GetPointIndex(name, nullptr);
        if (existing >= 0) {
            auto* before = new tagPTITEM;
            store.GetPoint(existing, before);
            const double position[3] = {p.x, p.y, p.z};
            store.SetPointPos(existing, position, validity);
            m_undo.SaveRecord(std::uint64_t(existing), 1, 0, before, 1);
            return existing;
        }
        const std::int64_t index =
            store.AddPoint(Fixed(name).name, validity, p.x, p.y, p.z, nullptr, nullptr, -1, nullptr, 1);
        m_undo.SaveRecord(std::uint64_t(index), 0, 0, nullptr, 1);
        return index;
    }

    /// The place of a point (also of a point of height only), recorded in the open undo group.
    int SetTaskPointPlace(std::int64_t index, double x, double y, std::uint32_t validity, KxFeedback&) override
    {
        auto* before = new tagPTITEM;
        if (!store.GetPoint(index, before)) {
            delete before;
            return 0;
        }
        tagPTITEM after = *before;
        after.x = x;
        after.y = y;
        after.validity = validity;
        Place(index, after);
        m_undo.SaveRecord(std::uint64_t(index), 1, 0, before, 1);
        ++placed;
        return 1;
    }

    KxPointArray store{1000, 0};
    int placed = 0; ///< calls of SetTaskPointPlace
    KxDatum* datum = nullptr; ///< the reference system (not owned), none by default
    int adds = 0;
    int failAt = -1; ///< the 1-based add that fails, -1 none
    int groupsStarted = 0;

private:
    /// Coordinates and validity of the item, x and y also without a plan position.
    void Place(std::int64_t index, const tagPTITEM& item)
    {
        const double position[3] = {item.x, item.y, item.z};
        store.SetPointPos(index, position, KxPointArray::kPosition);
        if (item.validity & 7) store.SetPointPos(index, position, item.validity & 7);
    }

    static tagPTITEM Fixed(const QString& name)
    {
        tagPTITEM item;
        for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
            item.name[i] = name[i].unicode();
        return item;
    }

    class Memory : public KxUndoMemory
    {
    public:
        explicit Memory(KxMultiPtProjectDouble& owner) : KxUndoMemory(0), m_owner(owner) {}
        ~Memory() override { Free(); }
        std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
        {
            const auto index = std::int64_t(record->nPos);
            if (record->nBefore == 0) {
                m_owner.store.DeletePoint(index);
                return -1;
            }
            const auto* before = static_cast<tagPTITEM*>(record->pData);
            m_owner.Place(index, *before);
            return -1;
        }
        void FreeRecord(tagUNDORECORD* record) override
        {
            delete static_cast<tagPTITEM*>(record->pData);
            record->pData = nullptr;
        }

    private:
        KxMultiPtProjectDouble& m_owner;
    };
    Memory m_undo;
};
