#pragma once
// KxTideRecord: which points of an open project the tide correction has corrected. The correction adds to the
// heights, so a second one would count the tide twice; the record lets the terrain model ask before it corrects a
// point again. A point counts as corrected while it still has the name and exactly the height that a correction
// gave it: an undo of that correction takes the point out of the record and a redo puts it back, without the
// record having to follow the undo memory itself. Every correction is kept, so undoing a second one leaves the
// point corrected once. The records live as long as the program; a project that is closed leaves its record
// behind, which then matches no point of another project (the names and heights must match exactly).
//
//     KxTideRecord& record = KxTideRecord::Of(project);
//     const std::vector<std::int64_t> again = record.Corrected(store, points);
//     ...
//     record.Note(store, points, corrections);   // after the corrections were added
//
// UI thread only.

#include <cstdint>
#include <utility>
#include <vector>

class KxPointArray;
class KxProject;

class KxTideRecord
{
public:
    /// The record of the project (made on first use).
    static KxTideRecord& Of(const KxProject& project);
    /// Drops the project's record.
    static void Forget(const KxProject& project);

    /// Those of `points` that a noted correction gave their present height, in the order given.
    std::vector<std::int64_t> Corrected(const KxPointArray& store, const std::vector<std::int64_t>& points) const;
    /// Points whose correction again the user has just agreed to (the tide dialog asks before it lists): the next
    /// check of the terrain model takes them (TakeConfirmed) and does not ask again.
    void ConfirmAgain(std::vector<std::int64_t> points) { m_confirmed = std::move(points); }
    std::vector<std::int64_t> TakeConfirmed() { return std::move(m_confirmed); }
    /// Notes the points whose correction is not 0 with the heights they have now (after the correction).
    void Note(const KxPointArray& store, const std::vector<std::int64_t>& points,
              const std::vector<double>& corrections);

private:
    struct Entry
    {
        std::int64_t index;
        std::uint64_t height; ///< bits of the corrected height
        std::uint32_t name;   ///< hash of the point's name
    };
    static bool Matches(const KxPointArray& store, const Entry& entry);

    /// One list per correction, each sorted by point index.
    std::vector<std::vector<Entry>> m_runs;
    std::vector<std::int64_t> m_confirmed;
};
