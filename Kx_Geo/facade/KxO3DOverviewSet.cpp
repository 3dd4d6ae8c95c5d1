/*
 * Buffers edits of the 3D objects in m_entries, where an entry's number is its position and its
 * source and changed flag say what Commit has to do with it. Edits touch the entry's own object
 * only; removal empties the place but keeps the source, which is how Commit learns that the
 * container's object must go. Commit relies on the container's indices being the same as when the
 * set was built.
 */
#include "facade/KxO3DOverviewSet.h"

#include "api/KxGeoObject3D.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"

#include <algorithm>

KxO3DOverviewSet::KxO3DOverviewSet(const KxObjects3DFacade& objects) : m_containerCount(objects.GetCount())
{
    for (std::int64_t i = 0; i < m_containerCount; ++i)
        m_entries.push_back(Entry{i, objects.CopyObject3D(i), false});
}

KxO3DOverviewSet::~KxO3DOverviewSet() = default;

const KxObject3D* KxO3DOverviewSet::GetObject3D(int entry) const
{
    return entry >= 0 && entry < GetSize() ? m_entries[std::size_t(entry)].object.get() : nullptr;
}

std::int64_t KxO3DOverviewSet::GetSource(int entry) const
{
    // The source is still told for a removed entry, unlike its object.
    return entry >= 0 && entry < GetSize() ? m_entries[std::size_t(entry)].source : -1;
}

std::vector<int> KxO3DOverviewSet::GetEntries(int kind) const
{
    std::vector<int> entries;
    for (int i = 0; i < GetSize(); ++i)
        if (const KxObject3D* object = GetObject3D(i); object && (kind == 0 || object->GetType() == kind))
            entries.push_back(i);
    return entries;
}

int KxO3DOverviewSet::Add(std::unique_ptr<KxObject3D> object)
{
    // Source -1 with the changed flag makes Commit add the object without deleting one for it.
    m_entries.push_back(Entry{-1, std::move(object), true});
    return GetSize() - 1;
}

void KxO3DOverviewSet::Replace(int entry, std::unique_ptr<KxObject3D> object)
{
    // A removed entry cannot be brought back this way, and a null object does not act as a
    // removal.
    if (!GetObject3D(entry) || !object) return;
    Entry& e = m_entries[std::size_t(entry)];
    e.object = std::move(object);
    e.changed = true;
}

void KxO3DOverviewSet::Rename(int entry, const QString& name, KxFeedback& feedback)
{
    if (!GetObject3D(entry)) return;
    Entry& e = m_entries[std::size_t(entry)];
    // The check works on a copy of the name that it may alter. It has already told the feedback of
    // a fault, so SetName gets none.
    QString checked = name;
    if (!KxObject3D::CheckName(checked, &feedback)) return;
    e.object->SetName(checked, nullptr);
    e.changed = true;
}

void KxO3DOverviewSet::Remove(int entry)
{
    if (GetObject3D(entry)) m_entries[std::size_t(entry)].object.reset();
}

void KxO3DOverviewSet::RemoveKind(int kind)
{
    for (int entry : GetEntries(kind))
        Remove(entry);
}

// To be asked before Commit, which empties the set. The pointer outlives it, because ownership
// moves into the container without a copy.
const KxObject3D* KxO3DOverviewSet::GetCommittedObject(int entry, const KxObjects3DFacade& objects) const
{
    const KxObject3D* own = GetObject3D(entry);
    if (!own) return nullptr;
    const Entry& e = m_entries[std::size_t(entry)];
    return e.changed || e.source < 0 ? own : objects.GetObject3D(e.source);
}

int KxO3DOverviewSet::Commit(KxObjects3DFacade& objects, KxProject* project)
{
    // The container's objects that leave it: removed from the set, or replaced by their changed copies.
    std::vector<bool> kept(std::size_t(m_containerCount), false);
    // With three container objects, the second renamed and the third removed, only the first is
    // kept: the second and third leave and the renamed copy arrives.
    for (const Entry& e : m_entries)
        if (e.source >= 0 && e.object && !e.changed) kept[std::size_t(e.source)] = true;
    // Noted as pointers, since the additions below shift the indices.
    std::vector<const KxObject3D*> leaving;
    for (std::int64_t i = 0; i < m_containerCount; ++i)
        if (!kept[std::size_t(i)]) leaving.push_back(objects.GetObject3D(i));
    std::vector<Entry*> arriving;
    for (Entry& e : m_entries)
        if (e.object && e.changed) arriving.push_back(&e);
    if (leaving.empty() && arriving.empty()) return 0;
    if (project) project->StartUndoGroup(std::int64_t(leaving.size() + arriving.size()), 0);
    for (Entry* e : arriving)
        objects.ReplaceObject3D(-1, std::move(e->object), -1, 1);
    // Added objects take their sorted places: the leaving ones are found by their objects, from the end.
    std::vector<std::int64_t> indices;
    for (const KxObject3D* object : leaving)
        indices.push_back(objects.GetObject3DIndex(object));
    // Deleting from the highest index down leaves the indices still to come valid.
    std::sort(indices.rbegin(), indices.rend());
    for (std::int64_t index : indices)
        objects.DeleteObject3D(index, 1);
    if (project) project->CloseUndoGroup();
    m_entries.clear();
    m_containerCount = 0;
    return 1;
}
