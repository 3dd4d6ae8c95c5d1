#pragma once
// KxFileCompare: the pairing of the lines of two texts, the old (left) and the new (right) one. Every line of
// the old text is paired with a line of the new text of the same content where the longest runs of equal lines
// allow it; pairs never cross. Lines left without partner are marked (line mark 1): in the old text they count
// as deleted, in the new one as inserted.
//
// Lines are compared through 64-bit hashes of their visible characters (KxEditBase::GetHashTable); the runs of
// equal hashes are found through the hashes of sampled lines (KxFileCompareSamples) and, in large regions without
// a run, the slots of each hash (KxLineHashIndex), never line against line; only the pairs proposed are checked
// character by character (KxEditBase::IsEqualLine's rule).
//
// The texts are not owned and must outlive the object. Messages go to the feedback handed in. UI thread only.
//
//     KxFileCompare compare(feedback);
//     if (compare.Compare(oldText, newText, exact, caseSensitive))
//         view.GotoLine(compare.GetPartnerLine(line, 1, 1));

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class KxEditBase;
class KxFeedback;
class KxLineHashIndex;
class KxFileCompareSamples;

class KxFileCompare
{
public:
    static constexpr unsigned kHelpId = 30680;
    static constexpr unsigned kIdentical = 30681;
    static constexpr unsigned kNoMatch = 30682;
    static constexpr unsigned kSummary = 30683;

    explicit KxFileCompare(KxFeedback& feedback);
    ~KxFileCompare();
    KxFileCompare(const KxFileCompare&) = delete;
    KxFileCompare& operator=(const KxFileCompare&) = delete;

    /// 1 when the comparison was carried out, 0 when both texts are identical (message 30681) or memory ran out.
    int Compare(KxEditBase& oldText, KxEditBase& newText, int exact, int caseSensitive);
    /// The partner of a line (side 1 old, 2 new); without one, with nearest the partner of the nearest line above
    /// that has one (0 when none has), else -1. -1 also for another side or before a comparison.
    std::int64_t GetPartnerLine(std::int64_t line, int side, int nearest) const;
    /// 1 when the line has no partner (side 1 old, anything else new).
    int IsUnmatched(int side, std::int64_t line) const;
    /// Keeps the pairs in step after delta lines were inserted (delta > 0, at line .. line+delta-1) or removed
    /// (delta < 0, the lines line+delta .. line-1) in the text of a side (1 old, anything else new).
    void MoveLines(std::int64_t line, std::int64_t delta, int side);

    /// The counts of the last comparison.
    std::int64_t DeletedCount() const { return m_deleted; }
    std::int64_t InsertedCount() const { return m_inserted; }

private:
    struct Run
    {
        std::int64_t length = 0;
        std::int64_t old = 0;
        std::int64_t next = 0; ///< the new text's start
    };
    bool MakeTables();
    bool HasCommonLine();
    std::int64_t MatchRange(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2);
    Run FindLongestRun(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2);
    Run WalkDiagonal(std::int64_t d, std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2) const;
    Run LongestOffCentre(std::int64_t d0, std::int64_t shorter, std::int64_t a1, std::int64_t b1, std::int64_t a2,
                         std::int64_t b2);
    void SyncRange(std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2, int pass);
    bool FindSyncPoint(std::int64_t lo1, std::int64_t lo2, std::int64_t c1, std::int64_t c2, bool oldMoved,
                       bool newMoved, int pass, std::int64_t* p1, std::int64_t* p2) const;
    std::int64_t FirstNewLike(std::int64_t oldLine, std::int64_t from, std::int64_t to) const;
    std::int64_t FirstOldLike(std::int64_t newLine, std::int64_t from, std::int64_t to) const;
    const KxLineHashIndex& Index();
    void Pair(std::int64_t oldLine, std::int64_t newLine);
    void CheckPairs();
    void MarkUnpaired();
    bool Same(std::int64_t oldLine, std::int64_t newLine) const
    {
        return m_oldHashes[static_cast<size_t>(oldLine)] == m_newHashes[static_cast<size_t>(newLine)];
    }

    KxFeedback& m_feedback;
    KxEditBase* m_pOld = nullptr;
    KxEditBase* m_pNew = nullptr;
    std::vector<std::uint64_t> m_oldHashes;
    std::vector<std::uint64_t> m_newHashes;
    std::int64_t m_oldSlots = 0;
    std::int64_t m_newSlots = 0;
    std::int64_t m_matched = 0;
    std::vector<std::int64_t> m_oldMatch;
    std::vector<std::int64_t> m_newMatch;
    int m_caseSensitive = 1;
    int m_exact = 1;
    std::int64_t m_deleted = 0;
    std::int64_t m_inserted = 0;
    std::int64_t m_oldCounted = 0;
    std::int64_t m_newCounted = 0;
    bool m_countedPair = false; ///< a pair of two counted lines was recorded
    /// Where each hash stands, only while Compare runs and only once a region too large to search through asks for
    /// it.
    std::unique_ptr<KxLineHashIndex> m_pIndex;
    std::unique_ptr<KxFileCompareSamples> m_pSamples;
};
