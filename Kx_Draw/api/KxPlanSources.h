#pragma once
// KxPlanSources: the profile pool's record of where each plan's copies came from, by plan. One flat table (open
// addressing over a power of two of slots, probing forward, at most half of them taken) instead of a node per
// plan, so that the place of a plan's record follows from the plan's address alone: a list exchange asks for it
// before it reads the plan (Prefetch), and a look-up reads one slot and the plan's list.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxAxes;
class KxProfile;
class KxProfileSet;

class KxPlanSources
{
public:
    /// Where a copy of the plan came from: the project profile of its alignment collection, alignment, type and
    /// position in metres (null for one that no project gave); once that profile left its project (replaced or
    /// removed), the change count it left with.
    struct Source
    {
        const KxAxes* axes;
        QString axisName;
        unsigned type;
        double position;
        const KxProfile* profile;
        bool left = false;
        std::uint64_t leftChange = 0;
    };

    /// The plan's sources; null when it has none recorded.
    const std::vector<Source>* Find(const KxProfileSet* set) const;
    /// The plan's sources, an empty list recorded first when it has none.
    std::vector<Source>& Take(const KxProfileSet* set);
    /// Forgets the plan's sources.
    void Erase(const KxProfileSet* set);
    /// Notes that the profile, a source of the plan's copies, leaves its project now (the first time only).
    void NoteLeft(const KxProfileSet* set, const KxProfile* profile);
    /// Forgets every plan's sources.
    void Clear();
    /// The number of plans with recorded sources.
    std::size_t Count() const { return m_count; }
    /// Asks the cache ahead for the plan's slot (stage 0), or, once that is read, for its list (any other stage).
    void Prefetch(const KxProfileSet* set, int stage) const;

private:
    struct Slot
    {
        const KxProfileSet* set = nullptr;
        std::vector<Source> sources;
    };

    /// The first slot probed for the plan.
    std::size_t Home(const KxProfileSet* set) const;
    /// The plan's slot, or the table's size when it has none.
    std::size_t Locate(const KxProfileSet* set) const;
    /// Doubles the slots (at least 16) and places every record again.
    void Grow();

    std::vector<Slot> m_slots;
    int m_bits = 0;
    std::size_t m_count = 0;
};
