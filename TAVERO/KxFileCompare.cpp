#include "KxFileCompare.h"

#include "KxFileCompareSamples.h"
#include "KxLineHashIndex.h"
#include "KxLineReader.h"
#include "TaveroTexts.h"
#include "editor/KxEditBase.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace KxFileCompareNs
{
const QString kCompareModule = QStringLiteral("FileComp");
constexpr unsigned kComparePicture = 1055;
constexpr std::int64_t kCompareSpare = 1000;
/// A region of at most this many lines on each side is searched through for its sync points; a larger one asks the
/// index where each hash stands.
constexpr std::int64_t kScanLines = 64;

/// The line check of KxEditBase::IsEqualLine on two texts read in place.
bool EqualLines(std::u16string_view a, std::u16string_view b, int exact, int caseSensitive)
{
    if (exact && a.size() != b.size())
        return false;
    // Equal or not is all that counts: the bytes compared at once, not character by character as the string
    // view's ordering compare does.
    if (exact && caseSensitive)
        return a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    size_t i = 0, j = 0;
    for (;; ++i, ++j) {
        if (!exact) {
            while (i < a.size() && a[i] <= 32)
                ++i;
            while (j < b.size() && b[j] <= 32)
                ++j;
        }
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if ((caseSensitive ? a[i] : ToUpper(a[i])) != (caseSensitive ? b[j] : ToUpper(b[j])))
            return false;
    }
}

/// The place of a diagonal in the search order d0, d0+1, d0-1, d0+2, ...
std::int64_t DiagonalRank(std::int64_t d, std::int64_t d0)
{
    return d > d0 ? 2 * (d - d0) - 1 : 2 * (d0 - d);
}
} // namespace KxFileCompareNs
using namespace KxFileCompareNs;

KxFileCompare::KxFileCompare(KxFeedback& feedback) : m_feedback(feedback) {}

KxFileCompare::~KxFileCompare() = default;

int KxFileCompare::Compare(KxEditBase& oldText, KxEditBase& newText, int exact, int caseSensitive)
{
    m_pOld = &oldText;
    m_pNew = &newText;
    m_exact = exact;
    m_caseSensitive = caseSensitive;
    m_deleted = m_inserted = 0;
    if (oldText.HasEqualText(newText)) {
        m_feedback.Ask(kCompareModule, kHelpId, kComparePicture, 0, tavero::Text(kIdentical));
        return 0;
    }
    if (!MakeTables())
        return 0;
    m_matched = 0;
    m_countedPair = false;
    // Whether the counted lines have one in common is seen from the pairs in nearly every case: the search runs
    // first, and its pairs are dropped again when no common line stands among the counted ones.
    const bool matched = MatchRange(0, m_oldSlots, 0, m_newSlots) > 0 && HasCommonLine();
    if (matched) {
        CheckPairs();
    } else {
        std::fill(m_oldMatch.begin(), m_oldMatch.end(), 0);
        std::fill(m_newMatch.begin(), m_newMatch.end(), 0);
    }
    MarkUnpaired();
    m_pIndex.reset();
    m_pSamples.reset();
    m_oldHashes = {};
    m_newHashes = {};
    if (!matched)
        m_feedback.Ask(kCompareModule, kHelpId, kComparePicture, 0, tavero::Text(kNoMatch));
    else
        m_feedback.Ask(kCompareModule, kHelpId, kComparePicture, 0, tavero::Text(kSummary), m_deleted, m_inserted);
    return 1;
}

bool KxFileCompare::MakeTables()
{
    try {
        m_oldHashes = m_pOld->GetHashTable(m_caseSensitive);
        m_newHashes = m_pNew->GetHashTable(m_caseSensitive);
        m_oldSlots = m_pOld->LinesInDoc() + 1;
        m_newSlots = m_pNew->LinesInDoc() + 1;
        m_oldCounted = m_oldSlots - (m_pOld->TestLastLine(3) ? 0 : 1);
        m_newCounted = m_newSlots - (m_pNew->TestLastLine(3) ? 0 : 1);
        m_oldMatch.assign(static_cast<size_t>(m_oldSlots + kCompareSpare), 0);
        m_newMatch.assign(static_cast<size_t>(m_newSlots + kCompareSpare), 0);
    } catch (const std::bad_alloc&) {
        m_oldHashes = {};
        m_newHashes = {};
        return false;
    }
    return true;
}

bool KxFileCompare::HasCommonLine()
{
    if (m_countedPair)
        return true;
    const KxLineHashIndex& index = Index();
    for (std::int64_t j = 0; j < m_newCounted; ++j)
        if (index.FirstOld(index.NewGroup(j)) < m_oldCounted)
            return true;
    return false;
}

const KxLineHashIndex& KxFileCompare::Index()
{
    if (!m_pIndex) {
        m_pIndex = std::make_unique<KxLineHashIndex>();
        m_pIndex->Build(m_oldHashes, m_newHashes);
    }
    return *m_pIndex;
}

// The regions left of and right of each run are matched in turn; a stack instead of recursion, since a run at
// the edge of every region would nest as deep as the text is long.
std::int64_t KxFileCompare::MatchRange(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2)
{
    struct Region
    {
        std::int64_t a1, b1, a2, b2;
    };
    std::vector<Region> pending{{a1, b1, a2, b2}};
    while (!pending.empty()) {
        const Region r = pending.back();
        pending.pop_back();
        if (r.a1 >= r.b1 || r.a2 >= r.b2)
            continue;
        const Run run = FindLongestRun(r.a1, r.b1, r.a2, r.b2);
        if (run.length == 0)
            continue;
        m_matched += run.length;
        if (run.length == 1) {
            SyncRange(r.a1, r.b1, r.a2, r.b2, 0);
            continue;
        }
        for (std::int64_t i = 0; i < run.length; ++i)
            Pair(run.old + i, run.next + i);
        pending.push_back({run.old + run.length, r.b1, run.next + run.length, r.b2});
        pending.push_back({r.a1, run.old, r.a2, run.next});
    }
    return m_matched;
}

// The longest run of equal hashes, the first one in the order of the diagonals d0, d0+1, d0-1, ... and the
// earliest on its diagonal. The central diagonal is walked; a longer run elsewhere holds an old line whose index
// is a multiple of (central run + 1), so only those lines are looked for among the new lines of the range.
KxFileCompare::Run KxFileCompare::FindLongestRun(std::int64_t a1, std::int64_t b1, std::int64_t a2,
                                                 std::int64_t b2)
{
    const std::int64_t limit = std::min(b1 - a1, b2 - a2);
    if (limit <= 0)
        return {};
    const std::int64_t d0 = (a2 + b2) / 2 - (a1 + b1) / 2;
    const Run central = WalkDiagonal(d0, a1, b1, a2, b2);
    if (central.length >= limit)
        return central;
    const Run other = LongestOffCentre(d0, central.length, a1, b1, a2, b2);
    return other.length > central.length ? other : central;
}

KxFileCompare::Run KxFileCompare::WalkDiagonal(std::int64_t d, std::int64_t a1, std::int64_t b1, std::int64_t a2,
                                               std::int64_t b2) const
{
    Run best;
    const std::int64_t start = a1 + d > a2 ? a1 : a2 - d;
    const std::int64_t end = std::min(b2, b1 + d) - d;
    std::int64_t runStart = start;
    for (std::int64_t i = start; i <= end; ++i) {
        if (i < end && Same(i, i + d))
            continue;
        if (i - runStart > best.length)
            best = {i - runStart, runStart, runStart + d};
        runStart = i + 1;
    }
    return best;
}

KxFileCompare::Run KxFileCompare::LongestOffCentre(std::int64_t d0, std::int64_t shorter, std::int64_t a1,
                                                   std::int64_t b1, std::int64_t a2, std::int64_t b2)
{
    const std::int64_t step = shorter + 1;
    if (!m_pSamples)
        m_pSamples = std::make_unique<KxFileCompareSamples>();
    KxFileCompareSamples& samples = *m_pSamples;
    samples.Build(m_oldHashes.data(), a1, b1, step);
    // The best run is the longest, then the one on the diagonal searched first, then the earliest: an order of
    // the runs alone, so the pass may meet them in any order.
    Run best;
    std::int64_t bestRank = 0;
    for (std::int64_t j = a2; j < b2; ++j) {
        const std::uint64_t hash = m_newHashes[static_cast<size_t>(j)];
        if (!samples.MayHold(hash))
            continue;
        for (std::int64_t k = samples.First(hash); k >= 0; k = samples.Next(k)) {
            const std::int64_t i = samples.Line(k);
            const std::int64_t d = j - i;
            if (d == d0)
                continue;
            std::int64_t back = 0;
            while (back < step && i - back > a1 && j - back > a2 && Same(i - back - 1, j - back - 1))
                ++back;
            if (back == step)
                continue; // the sample one step back lies in this run and took it
            std::int64_t length = back + 1;
            while (i + length - back < b1 && j + length - back < b2 && Same(i + length - back, j + length - back))
                ++length;
            if (length <= shorter)
                continue;
            const std::int64_t rank = DiagonalRank(d, d0);
            const std::int64_t s1 = i - back;
            if (length > best.length || (length == best.length && (rank < bestRank || (rank == bestRank && s1 < best.old)))) {
                best = {length, s1, j - back};
                bestRank = rank;
            }
        }
    }
    return best;
}

// Pass 0 pairs the lines with visible characters, pass 1 the blank lines (hash 0) between the sync points.
void KxFileCompare::SyncRange(std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2, int pass)
{
    if (hi1 - lo1 > kScanLines || hi2 - lo2 > kScanLines)
        Index();
    for (;;) {
        std::int64_t c1 = lo1;
        std::int64_t c2 = lo2;
        bool synced = false;
        for (;;) {
            const bool oldMoved = c1 < hi1;
            const bool newMoved = c2 < hi2;
            if (!oldMoved && !newMoved)
                break;
            c1 += oldMoved ? 1 : 0;
            c2 += newMoved ? 1 : 0;
            std::int64_t p1 = -1;
            std::int64_t p2 = -1;
            if (!FindSyncPoint(lo1, lo2, c1, c2, oldMoved, newMoved, pass, &p1, &p2))
                continue;
            if (pass == 0)
                SyncRange(lo1, p1 + 1, lo2, p2 + 1, 1);
            Pair(p1, p2);
            lo1 = p1 + 1;
            lo2 = p2 + 1;
            synced = true;
            break;
        }
        if (synced)
            continue;
        if (pass == 1)
            return;
        pass = 1;
    }
}

bool KxFileCompare::FindSyncPoint(std::int64_t lo1, std::int64_t lo2, std::int64_t c1, std::int64_t c2,
                                  bool oldMoved, bool newMoved, int pass, std::int64_t* p1, std::int64_t* p2) const
{
    auto eligible = [pass](std::uint64_t hash) { return pass == 0 ? hash != 0 : hash == 0; };
    if (oldMoved && eligible(m_oldHashes[static_cast<size_t>(c1 - 1)])) {
        const std::int64_t j = FirstNewLike(c1 - 1, lo2, c2);
        if (j >= 0) {
            *p1 = c1 - 1;
            *p2 = j;
            return true;
        }
    }
    if (newMoved && eligible(m_newHashes[static_cast<size_t>(c2 - 1)])) {
        const std::int64_t i = FirstOldLike(c2 - 1, lo1, oldMoved ? c1 - 1 : c1);
        if (i >= 0) {
            *p1 = i;
            *p2 = c2 - 1;
            return true;
        }
    }
    return false;
}

// The first new line in [from, to) with the hash of an old line, -1 when none has it.
std::int64_t KxFileCompare::FirstNewLike(std::int64_t oldLine, std::int64_t from, std::int64_t to) const
{
    if (m_pIndex) {
        const std::int64_t j = m_pIndex->FirstNewAtOrAfter(m_pIndex->OldGroup(oldLine), from);
        return j < to ? j : -1;
    }
    const std::uint64_t hash = m_oldHashes[static_cast<size_t>(oldLine)];
    for (std::int64_t j = from; j < to; ++j)
        if (m_newHashes[static_cast<size_t>(j)] == hash)
            return j;
    return -1;
}

std::int64_t KxFileCompare::FirstOldLike(std::int64_t newLine, std::int64_t from, std::int64_t to) const
{
    if (m_pIndex) {
        const std::int64_t i = m_pIndex->FirstOldAtOrAfter(m_pIndex->NewGroup(newLine), from);
        return i < to ? i : -1;
    }
    const std::uint64_t hash = m_newHashes[static_cast<size_t>(newLine)];
    for (std::int64_t i = from; i < to; ++i)
        if (m_oldHashes[static_cast<size_t>(i)] == hash)
            return i;
    return -1;
}

void KxFileCompare::Pair(std::int64_t oldLine, std::int64_t newLine)
{
    m_oldMatch[static_cast<size_t>(oldLine)] = newLine + 1;
    m_newMatch[static_cast<size_t>(newLine)] = oldLine + 1;
    m_countedPair = m_countedPair || (oldLine < m_oldCounted && newLine < m_newCounted);
}

// The pairs never cross, so both texts are read forward.
void KxFileCompare::CheckPairs()
{
    KxLineReader oldLines(*m_pOld);
    KxLineReader newLines(*m_pNew);
    for (std::int64_t i = 0; i < m_oldSlots; ++i) {
        const std::int64_t partner = m_oldMatch[static_cast<size_t>(i)];
        if (partner > 0 &&
            !EqualLines(oldLines.Read(i), newLines.Read(partner - 1), m_exact, m_caseSensitive)) {
            m_oldMatch[static_cast<size_t>(i)] = 0;
            m_newMatch[static_cast<size_t>(partner - 1)] = 0;
        }
    }
}

void KxFileCompare::MarkUnpaired()
{
    auto mark = [](KxEditBase& text, const std::vector<std::int64_t>& match, std::int64_t slotCount,
                   std::int64_t counted) {
        KxEditMarks& marks = text.Marks();
        if (!marks.HasLineMarks() || marks.LineMarkSize() < slotCount)
            marks.InitLineMarks(slotCount);
        std::int64_t count = 0;
        for (std::int64_t i = 0; i < counted; ++i)
            if (match[static_cast<size_t>(i)] <= 0) {
                marks.SetLineMark(i, 1);
                ++count;
            }
        return count;
    };
    m_deleted = mark(*m_pOld, m_oldMatch, m_oldSlots, m_oldCounted);
    m_inserted = mark(*m_pNew, m_newMatch, m_newSlots, m_newCounted);
}

std::int64_t KxFileCompare::GetPartnerLine(std::int64_t line, int side, int nearest) const
{
    if ((side != 1 && side != 2) || m_oldMatch.empty())
        return -1;
    const std::vector<std::int64_t>& match = side == 1 ? m_oldMatch : m_newMatch;
    if (line < 0)
        return -1;
    const std::int64_t size = static_cast<std::int64_t>(match.size());
    if (line < size && match[static_cast<size_t>(line)] > 0)
        return match[static_cast<size_t>(line)] - 1;
    if (!nearest)
        return -1;
    for (std::int64_t above = std::min(line, size) - 1; above >= 0; --above)
        if (match[static_cast<size_t>(above)] > 0)
            return match[static_cast<size_t>(above)] - 1;
    return 0;
}

int KxFileCompare::IsUnmatched(int side, std::int64_t line) const
{
    const std::vector<std::int64_t>& match = side == 1 ? m_oldMatch : m_newMatch;
    if (line < 0 || line >= static_cast<std::int64_t>(match.size()))
        return 1;
    return match[static_cast<size_t>(line)] <= 0 ? 1 : 0;
}

void KxFileCompare::MoveLines(std::int64_t line, std::int64_t delta, int side)
{
    std::vector<std::int64_t>& match = side == 1 ? m_oldMatch : m_newMatch;
    std::vector<std::int64_t>& other = side == 1 ? m_newMatch : m_oldMatch;
    const KxEditBase* text = side == 1 ? m_pOld : m_pNew;
    if (!text || delta == 0 || match.empty())
        return;
    const std::int64_t slotCount = text->LinesInDoc() + 1;
    try {
        if (static_cast<std::int64_t>(match.size()) < slotCount)
            match.resize(static_cast<size_t>(slotCount + kCompareSpare), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    const auto at = match.begin() + std::clamp<std::int64_t>(line, 0, static_cast<std::int64_t>(match.size()));
    if (delta > 0) {
        const std::int64_t room = std::min<std::int64_t>(delta, match.end() - at);
        std::move_backward(at, match.end() - room, match.end());
        std::fill(at, at + room, 0);
    } else {
        const auto from = match.begin() + std::max<std::int64_t>(0, line + delta);
        const auto end = std::move(at, match.end(), from);
        std::fill(end, match.end(), 0);
    }
    // Entries that referred to removed lines are cleared: those lines are gone.
    for (std::int64_t& entry : other) {
        if (delta < 0 && entry > line + delta && entry <= line)
            entry = 0;
        else if (entry >= line + 1)
            entry += delta;
    }
}
