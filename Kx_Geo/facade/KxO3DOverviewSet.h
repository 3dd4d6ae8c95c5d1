#pragma once
// KxO3DOverviewSet: the 3D objects as the overview edits them - a copy of each object of the container, with the
// index it came from, beside the new objects (copies made in the overview) and with the edits (renames, replaced
// versions) on the copies only. The container learns of them in Commit, as one undo group: the new and changed
// copies are added (sorted, as the container adds), then the objects they replace and those removed from the set
// are deleted. Until then the container is untouched, so that Cancel leaves everything as it was.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxObject3D;
class KxObjects3DFacade;
class KxProject;

class KxO3DOverviewSet
{
public:
    /// A copy of every object of the container.
    explicit KxO3DOverviewSet(const KxObjects3DFacade& objects);
    ~KxO3DOverviewSet();

    /// The number of entries ever made (removed ones stay as empty places, so that an entry keeps its number).
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    /// The object of the entry; null when it was removed or the number is out of range.
    const KxObject3D* GetObject3D(int entry) const;
    /// The container index the entry came from; -1 for a new entry.
    std::int64_t GetSource(int entry) const;
    /// The entries of a kind (1 line to 5 sphere; 0 all), in the order they were made.
    std::vector<int> GetEntries(int kind) const;

    /// A new entry holding the object; its number.
    int Add(std::unique_ptr<KxObject3D> object);
    /// The entry's object replaced by another version.
    void Replace(int entry, std::unique_ptr<KxObject3D> object);
    /// The entry's object renamed (the name checked as objects check it; the feedback tells of an empty one).
    void Rename(int entry, const QString& name, KxFeedback& feedback);
    void Remove(int entry);
    /// Every entry of the kind removed (0: all).
    void RemoveKind(int kind);

    /// The object that stands for the entry in the container once Commit has run: the entry's own when it is new
    /// or changed (Commit moves it in), else the container's object it was copied from; null for a removed entry.
    const KxObject3D* GetCommittedObject(int entry, const KxObjects3DFacade& objects) const;
    /// Hands the changes to the container as one undo group of the project (null: no group); 1 when something
    /// changed.
    int Commit(KxObjects3DFacade& objects, KxProject* project);

private:
    struct Entry
    {
        std::int64_t source = -1;
        std::unique_ptr<KxObject3D> object;
        bool changed = false;
    };
    std::vector<Entry> m_entries;
    std::int64_t m_containerCount = 0;
};
