#pragma once
// KxPointNameOrder: the name order of a point store - the real indices of its points in name order, each with
// the reading of its name as a number - kept so that inserting, removing or moving one entry, and the
// renumbering of the real indices that inserting or deleting a point makes, cost time that hardly grows with the
// store.
//
// The entries stand in a base list as the last sort or the last fold left them. While edits are pending the
// order is a sequence of pieces: runs of the base list and runs of the entries added since. The real indices of
// the base list are not renumbered: a short table of shifts over their values (from a value on, every value up
// or down by so much) corrects them on reading. Added entries carry their real index as it is now and are
// renumbered one by one. When the pieces, the renumberings or the added entries pass a bound (about four times
// the square root of the size) a fold writes the order back into one base list in a single pass; the members
// that hand out the whole order fold first. A single edit reads and writes the pending tables (a few thousand entries
// at 10^6 points) and pays its share of the next fold.
//
// Memory: 16 bytes per entry for the base list, about 20 more per entry for the lists a fold writes into while
// the order is being edited (they go with the next sort or Clear).
//
// Readings: while ReadingsValid, Reading(k) is the reading of the name at position k; otherwise the readings
// are left to be filled in (ReadingsToFill).

#include <cstdint>
#include <limits>
#include <vector>

class KxPointNameOrder
{
public:
    std::int64_t Size() const { return m_size; }
    /// Empties the order; the readings of the empty order are valid.
    void Clear();
    /// The real index at a position (0 <= position < Size()).
    std::int64_t RealIndex(std::int64_t position) const
    {
        if (m_pieces.empty()) {
            const std::int64_t value = m_baseIndices[static_cast<std::size_t>(position)];
            return m_shiftFrom.empty() ? value : ShiftedBase(value);
        }
        return PieceIndex(position);
    }
    /// The reading at a position, while ReadingsValid.
    double Reading(std::int64_t position) const
    {
        return m_pieces.empty() ? m_baseReadings[static_cast<std::size_t>(position)] : PieceReading(position);
    }
    bool ReadingsValid() const { return m_readingsValid; }
    /// While ReadingsValid: a reading no number reading of the order exceeds (-infinity when none is a number), so
    /// that a name reading as a larger number is known to sort behind every entry without a search. Entries erased
    /// leave it as it was: it stays a bound.
    double NumberCeiling() const;
    /// Where the entry at a position lies, for a read ahead; null while edits are pending.
    const void* IndexAddress(std::int64_t position) const;
    const void* ReadingAddress(std::int64_t position) const;

    /// The whole order as one list (pending edits folded in).
    const std::vector<std::int64_t>& Indices();
    /// The readings to fill in, one per entry, in order; valid from then on.
    std::vector<double>& ReadingsToFill();
    /// A new order with its readings (valid where there is one per entry).
    void Assign(std::vector<std::int64_t> indices, std::vector<double> readings);
    /// Appends an entry without a reading (a load); the readings are no longer valid.
    void Append(std::int64_t realIndex);

    /// A new entry before `position` (Size() appends); its reading is kept where the readings are valid.
    void Insert(std::int64_t position, std::int64_t realIndex, double reading);
    /// Many new entries at once, as Insert one by one would leave them: entry k goes before the entry now at
    /// positions[k] (Size() appends), entries of one position in their given order; the positions ascend. One pass
    /// over the order instead of one edit per entry.
    void InsertMany(const std::vector<std::int64_t>& positions, const std::vector<std::int64_t>& realIndices,
                    const std::vector<double>& readings);
    void Erase(std::int64_t position);
    /// The entry at `from` to `to` (a position in the order without it) with a new reading.
    void Move(std::int64_t from, std::int64_t to, double reading);
    /// A point was inserted at this real index: every real index from it on goes up by one.
    void PointInserted(std::int64_t realIndex);
    /// The point at this real index was deleted: every real index above it goes down by one.
    void PointRemoved(std::int64_t realIndex);
    /// The first position holding the real index, -1 when none does.
    std::int64_t Find(std::int64_t realIndex);

private:
    /// A run of the base list, or with `added` of the added entries.
    struct Piece
    {
        std::int64_t start;
        std::int64_t length;
        bool added;
    };

    std::int64_t ShiftedBase(std::int64_t value) const;
    std::int64_t PieceIndex(std::int64_t position) const;
    double PieceReading(std::int64_t position) const;
    /// The piece holding a position and the position's offset in it.
    std::size_t PieceAt(std::int64_t position, std::int64_t* offset) const;
    /// The first edit of a flat order: the base list becomes its one piece.
    void MakePieces();
    void UpdateEnds(std::size_t from);
    /// The smallest base value that its shift brings to `target` or above.
    std::int64_t FirstBaseReaching(std::int64_t target) const;
    /// Every base value from `threshold` on moves by delta.
    void AddShift(std::int64_t threshold, std::int64_t delta);
    void FoldWhenLong();
    void Fold();
    /// Forgets the pieces, the added entries and the shifts.
    void DropPending();
    void ReleaseSpares();

    std::int64_t m_size = 0;
    std::vector<std::int64_t> m_baseIndices;
    std::vector<double> m_baseReadings;
    bool m_readingsValid = true;
    std::vector<std::int64_t> m_addedIndices;
    std::vector<double> m_addedReadings;
    /// Empty while the order is the base list as it stands.
    std::vector<Piece> m_pieces;
    /// The position behind each piece.
    std::vector<std::int64_t> m_pieceEnds;
    /// Ascending base values; a base value from m_shiftFrom[i] up to the next one reads as itself plus
    /// m_shiftBy[i] (below the first as itself).
    std::vector<std::int64_t> m_shiftFrom;
    std::vector<std::int64_t> m_shiftBy;
    /// The renumberings since the last fold: no shift is larger.
    std::size_t m_renumberings = 0;
    /// The lists a fold writes into, kept from the last fold until the order is cleared or assigned anew (about
    /// 20 bytes per entry while a store is being edited).
    std::vector<std::int64_t> m_spareIndices;
    std::vector<double> m_spareReadings;
    std::vector<std::int32_t> m_spareShift;
    /// NumberCeiling, worked out on first use after the readings were filled in from outside or assigned.
    mutable double m_numberCeiling = -std::numeric_limits<double>::infinity();
    mutable bool m_numberCeilingKnown = true;
    /// Raises the ceiling to a reading of a new entry.
    void RaiseNumberCeiling(double reading)
    {
        if (m_numberCeilingKnown && reading > m_numberCeiling)
            m_numberCeiling = reading;
    }
};
