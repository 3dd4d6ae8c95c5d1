#pragma once
// KxProfilePlaceIndex: the list positions of a collection's profiles by alignment name, type and identity value
// (station of a cross section, else axis distance) in cells of 1 mm about whole millimetres, so that the lookups of
// KxProfilesFacade find the profiles of an identity without searching the list. The index answers candidates only:
// the caller tests each against its own rule and keeps the list order by the positions. The entries stand in one
// open-addressed table (a hash of name, type and cell with the position), so that a lookup reads one or two cache
// lines.
//
// The index follows the list through appends, removals at the end and replacements in place; any other change
// (an insertion or a removal inside the list, a renamed alignment) leaves it stale, and the collection searches
// the list until enough lookups have gone that way to pay for a rebuild. Values that are not finite are not
// indexed: no tolerance test accepts them.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxProfile;

class KxProfilePlaceIndex
{
public:
    /// The width (m) of a cell; a lookup answers for tolerances up to it.
    static constexpr double kCell = 1e-3;

    /// Whether the index holds every profile of the list at its position.
    bool IsValid() const { return m_valid; }
    /// Forgets the positions until the next Rebuild.
    void Invalidate();
    /// Counts a lookup that searched the list while the index was stale: true when as many have gone that way as
    /// an eighth of the list's profiles since the last rebuild, so that the rebuild costs less than their searches.
    bool CountSearch(std::int64_t count);
    /// Indexes every profile of the list at its position.
    void Rebuild(const std::vector<std::unique_ptr<KxProfile>>& profiles);
    /// The profile stands at the position now (Add) or no longer (Remove); nothing while stale.
    void Add(const KxProfile& profile, std::int64_t position);
    void Remove(const KxProfile& profile, std::int64_t position);
    /// The replacement takes the place of the profile at the position.
    void Replace(const KxProfile& old, const KxProfile& replacement, std::int64_t position);
    /// Whether Candidates answers for the value and tolerance (m) once the index is valid.
    static bool Answers(double value, double tolerance);
    /// Adds to the list the positions of the profiles of the name and type whose value may lie within the
    /// tolerance (m) of the value, a superset in no order; false (nothing added) while stale, for a value or
    /// tolerance that is not finite, a negative tolerance or one wider than a cell.
    bool Candidates(const QString& name, unsigned type, double value, double tolerance,
                    std::vector<std::int64_t>& positions) const;
    /// Asks for the slot where Candidates begins for the value and the one after it, so that a look-up after other
    /// work finds them read.
    void Prefetch(const QString& name, unsigned type, double value) const;
    /// Asks for what Candidates of the value reads after that slot (which must have been asked for before):
    /// stage 1 the list entries of the profiles indexed in the value's cell and their values beside the list (a
    /// replacement writes both), stage 2 (the entries read) the profiles themselves. Reads the slots and, for
    /// stage 2, the entries; nothing while stale.
    void PrefetchFound(const QString& name, unsigned type, double value,
                       const std::vector<std::unique_ptr<KxProfile>>& profiles, const std::vector<double>& places,
                       int stage) const;

private:
    /// An entry of the table; the positions below 0 mark a slot never used and one whose entry was removed.
    struct Slot
    {
        std::uint64_t key;
        std::int64_t position;
    };
    static constexpr std::int64_t kFree = -1;
    static constexpr std::int64_t kRemoved = -2;

    /// The cell of a finite value, clamped far inside the range of its integer.
    static std::int64_t CellOf(double value);
    static std::uint64_t Key(const QString& name, unsigned type, std::int64_t cell);
    static std::uint64_t KeyOf(const KxProfile& profile);
    static bool Indexed(const KxProfile& profile);
    void Insert(std::uint64_t key, std::int64_t position);
    /// A table of at least two slots per entry, with the entries that are live.
    void Resize(std::size_t entries);

    std::vector<Slot> m_slots;
    /// The slots in use, removed ones included, and the live entries.
    std::size_t m_used = 0;
    std::size_t m_live = 0;
    bool m_valid = true;
    std::int64_t m_searches = 0;
};
