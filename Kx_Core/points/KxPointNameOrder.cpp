// The name order of a point store: pieces over a base list and shifts of its real indices.

#include "points/KxPointNameOrder.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace
{
/// Makes room for the next entry: twice the capacity, eight times from 65536 entries on, the new memory
/// advised for large pages before anything is written to it. A load appends 10^6 entries once; every
/// step to a new buffer writes fresh memory again, which costs more than the unused address space of a
/// larger step (only the pages written take memory).
void GrowNameOrderAdvised(std::vector<std::int64_t>& entries)
{
    if (entries.size() < entries.capacity())
        return;
    const std::size_t factor = entries.capacity() >= 65536 ? 8 : 2;
    std::vector<std::int64_t> grown;
    grown.reserve(std::max<std::size_t>(1024, entries.capacity() * factor));
    KxLargeMemory::Advise(grown.data(), grown.capacity() * sizeof(std::int64_t));
    grown.assign(entries.begin(), entries.end());
    entries.swap(grown);
}
} // namespace

void KxPointNameOrder::Clear()
{
    m_size = 0;
    m_baseIndices.clear();
    m_baseReadings.clear();
    m_readingsValid = true;
    m_numberCeiling = -std::numeric_limits<double>::infinity();
    m_numberCeilingKnown = true;
    DropPending();
    ReleaseSpares();
}

void KxPointNameOrder::DropPending()
{
    m_addedIndices.clear();
    m_addedReadings.clear();
    m_pieces.clear();
    m_pieceEnds.clear();
    m_shiftFrom.clear();
    m_shiftBy.clear();
    m_renumberings = 0;
}

void KxPointNameOrder::ReleaseSpares()
{
    m_spareIndices = {};
    m_spareReadings = {};
    m_spareShift = {};
}

const void* KxPointNameOrder::IndexAddress(std::int64_t position) const
{
    return m_pieces.empty() ? m_baseIndices.data() + position : nullptr;
}

const void* KxPointNameOrder::ReadingAddress(std::int64_t position) const
{
    return m_pieces.empty() && m_readingsValid ? m_baseReadings.data() + position : nullptr;
}

const std::vector<std::int64_t>& KxPointNameOrder::Indices()
{
    Fold();
    return m_baseIndices;
}

std::vector<double>& KxPointNameOrder::ReadingsToFill()
{
    Fold();
    m_baseReadings.resize(m_baseIndices.size());
    m_readingsValid = true;
    m_numberCeilingKnown = false;
    return m_baseReadings;
}

void KxPointNameOrder::Assign(std::vector<std::int64_t> indices, std::vector<double> readings)
{
    Clear();
    m_size = static_cast<std::int64_t>(indices.size());
    m_baseIndices = std::move(indices);
    m_readingsValid = readings.size() == m_baseIndices.size();
    m_baseReadings = std::move(readings);
    m_numberCeilingKnown = false;
}

void KxPointNameOrder::Append(std::int64_t realIndex)
{
    Fold();
    GrowNameOrderAdvised(m_baseIndices);
    m_baseIndices.push_back(realIndex);
    ++m_size;
    m_readingsValid = false;
    m_numberCeilingKnown = false;
}

double KxPointNameOrder::NumberCeiling() const
{
    if (!m_numberCeilingKnown) {
        // Over every reading held, the added entries' too; readings of entries erased since only leave it higher.
        double ceiling = -std::numeric_limits<double>::infinity();
        for (const std::vector<double>* readings : {&m_baseReadings, &m_addedReadings})
            for (const double reading : *readings)
                if (reading > ceiling)
                    ceiling = reading;
        m_numberCeiling = ceiling;
        m_numberCeilingKnown = true;
    }
    return m_numberCeiling;
}

// ---- Reading ------------------------------------------------------------------------------------------

std::int64_t KxPointNameOrder::ShiftedBase(std::int64_t value) const
{
    const auto after = std::upper_bound(m_shiftFrom.begin(), m_shiftFrom.end(), value);
    return after == m_shiftFrom.begin() ? value
                                        : value + m_shiftBy[static_cast<std::size_t>(after - m_shiftFrom.begin() - 1)];
}

std::size_t KxPointNameOrder::PieceAt(std::int64_t position, std::int64_t* offset) const
{
    const auto found = std::upper_bound(m_pieceEnds.begin(), m_pieceEnds.end(), position);
    const auto piece = static_cast<std::size_t>(found - m_pieceEnds.begin());
    *offset = position - (piece == 0 ? 0 : m_pieceEnds[piece - 1]);
    return piece;
}

std::int64_t KxPointNameOrder::PieceIndex(std::int64_t position) const
{
    std::int64_t offset = 0;
    const Piece& piece = m_pieces[PieceAt(position, &offset)];
    const auto at = static_cast<std::size_t>(piece.start + offset);
    if (piece.added)
        return m_addedIndices[at];
    const std::int64_t value = m_baseIndices[at];
    return m_shiftFrom.empty() ? value : ShiftedBase(value);
}

double KxPointNameOrder::PieceReading(std::int64_t position) const
{
    std::int64_t offset = 0;
    const Piece& piece = m_pieces[PieceAt(position, &offset)];
    const auto at = static_cast<std::size_t>(piece.start + offset);
    return piece.added ? m_addedReadings[at] : m_baseReadings[at];
}

std::int64_t KxPointNameOrder::Find(std::int64_t realIndex)
{
    const std::vector<std::int64_t>& indices = Indices();
    const auto found = std::find(indices.begin(), indices.end(), realIndex);
    return found == indices.end() ? -1 : found - indices.begin();
}

// ---- Editing the sequence --------------------------------------------------------------------------------

void KxPointNameOrder::MakePieces()
{
    if (!m_pieces.empty() || m_baseIndices.empty())
        return;
    m_pieces.push_back({0, static_cast<std::int64_t>(m_baseIndices.size()), false});
    m_pieceEnds.push_back(m_pieces.back().length);
}

void KxPointNameOrder::UpdateEnds(std::size_t from)
{
    m_pieceEnds.resize(m_pieces.size());
    std::int64_t end = from == 0 ? 0 : m_pieceEnds[from - 1];
    for (std::size_t p = from; p < m_pieces.size(); ++p) {
        end += m_pieces[p].length;
        m_pieceEnds[p] = end;
    }
}

void KxPointNameOrder::Insert(std::int64_t position, std::int64_t realIndex, double reading)
{
    RaiseNumberCeiling(reading);
    // Behind a flat order whose base values read as themselves the entry simply joins the base list.
    if (m_pieces.empty() && m_shiftFrom.empty() && position == m_size) {
        m_baseIndices.push_back(realIndex);
        if (m_readingsValid)
            m_baseReadings.push_back(reading);
        ++m_size;
        return;
    }
    MakePieces();
    const auto added = static_cast<std::int64_t>(m_addedIndices.size());
    m_addedIndices.push_back(realIndex);
    m_addedReadings.push_back(reading);
    // The first piece that changes: the one split, else where the entry goes.
    std::size_t first = m_pieces.size();
    std::size_t at = m_pieces.size();
    if (position < m_size) {
        std::int64_t offset = 0;
        at = PieceAt(position, &offset);
        first = at;
        if (offset > 0) {
            Piece tail = m_pieces[at];
            tail.start += offset;
            tail.length -= offset;
            m_pieces[at].length = offset;
            m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(at + 1), tail);
            ++at;
        }
    }
    // Entries added one behind the other extend their piece.
    if (at > 0 && m_pieces[at - 1].added && m_pieces[at - 1].start + m_pieces[at - 1].length == added) {
        ++m_pieces[at - 1].length;
        --at;
    } else {
        m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(at), Piece{added, 1, true});
    }
    ++m_size;
    UpdateEnds(std::min(first, at));
    FoldWhenLong();
}

void KxPointNameOrder::InsertMany(const std::vector<std::int64_t>& positions,
                                  const std::vector<std::int64_t>& realIndices, const std::vector<double>& readings)
{
    if (positions.empty())
        return;
    for (const double reading : readings)
        RaiseNumberCeiling(reading);
    Fold();
    const std::size_t n = m_baseIndices.size() + positions.size();
    std::vector<std::int64_t>& indices = m_spareIndices;
    std::vector<double>& values = m_spareReadings;
    indices.clear();
    values.clear();
    indices.reserve(n);
    if (m_readingsValid)
        values.reserve(n);
    std::size_t from = 0;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const auto to = static_cast<std::size_t>(positions[k]);
        indices.insert(indices.end(), m_baseIndices.begin() + static_cast<std::ptrdiff_t>(from),
                       m_baseIndices.begin() + static_cast<std::ptrdiff_t>(to));
        if (m_readingsValid)
            values.insert(values.end(), m_baseReadings.begin() + static_cast<std::ptrdiff_t>(from),
                          m_baseReadings.begin() + static_cast<std::ptrdiff_t>(to));
        indices.push_back(realIndices[k]);
        if (m_readingsValid)
            values.push_back(readings[k]);
        from = to;
    }
    indices.insert(indices.end(), m_baseIndices.begin() + static_cast<std::ptrdiff_t>(from), m_baseIndices.end());
    if (m_readingsValid)
        values.insert(values.end(), m_baseReadings.begin() + static_cast<std::ptrdiff_t>(from), m_baseReadings.end());
    m_baseIndices.swap(indices);
    m_baseReadings.swap(values);
    m_size = static_cast<std::int64_t>(m_baseIndices.size());
}

void KxPointNameOrder::Erase(std::int64_t position)
{
    MakePieces();
    std::int64_t offset = 0;
    const std::size_t at = PieceAt(position, &offset);
    Piece& piece = m_pieces[at];
    if (piece.length == 1) {
        m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (offset == 0) {
        ++piece.start;
        --piece.length;
    } else if (offset + 1 == piece.length) {
        --piece.length;
    } else {
        const Piece tail{piece.start + offset + 1, piece.length - offset - 1, piece.added};
        piece.length = offset;
        m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(at + 1), tail);
    }
    --m_size;
    if (m_size == 0) {
        const bool valid = m_readingsValid;
        Clear();
        m_readingsValid = valid;
        return;
    }
    UpdateEnds(at);
    FoldWhenLong();
}

void KxPointNameOrder::Move(std::int64_t from, std::int64_t to, double reading)
{
    const std::int64_t realIndex = RealIndex(from);
    Erase(from);
    Insert(to, realIndex, reading);
}

// ---- Renumbering -------------------------------------------------------------------------------------

std::int64_t KxPointNameOrder::FirstBaseReaching(std::int64_t target) const
{
    // The shifted values never decrease with the base value, so the segments between the shift values that lie
    // wholly below the target come first; the answer lies in the first segment that does not.
    const std::size_t n = m_shiftFrom.size();
    const auto below = [&](std::size_t segment) {
        const std::int64_t by = segment == 0 ? 0 : m_shiftBy[segment - 1];
        return segment < n && m_shiftFrom[segment] - 1 + by < target;
    };
    std::size_t lo = 0, hi = n;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (below(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    const std::int64_t begin = lo == 0 ? std::numeric_limits<std::int64_t>::min() : m_shiftFrom[lo - 1];
    const std::int64_t by = lo == 0 ? 0 : m_shiftBy[lo - 1];
    return std::max(begin, target - by);
}

void KxPointNameOrder::AddShift(std::int64_t threshold, std::int64_t delta)
{
    const auto found = std::lower_bound(m_shiftFrom.begin(), m_shiftFrom.end(), threshold);
    const auto at = static_cast<std::size_t>(found - m_shiftFrom.begin());
    const std::int64_t before = at == 0 ? 0 : m_shiftBy[at - 1];
    if (found == m_shiftFrom.end() || *found != threshold) {
        m_shiftFrom.insert(found, threshold);
        m_shiftBy.insert(m_shiftBy.begin() + static_cast<std::ptrdiff_t>(at), before);
    }
    for (std::size_t s = at; s < m_shiftBy.size(); ++s)
        m_shiftBy[s] += delta;
    // A shift that its neighbour below now equals says nothing.
    if (m_shiftBy[at] == before) {
        m_shiftFrom.erase(m_shiftFrom.begin() + static_cast<std::ptrdiff_t>(at));
        m_shiftBy.erase(m_shiftBy.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void KxPointNameOrder::PointInserted(std::int64_t realIndex)
{
    // The sign of the difference is the comparison (real indices are far from the ends of the range): the loop
    // over the added entries runs without a branch, several entries at a time.
    for (std::int64_t& index : m_addedIndices)
        index += static_cast<std::int64_t>(static_cast<std::uint64_t>(realIndex - 1 - index) >> 63);
    ++m_renumberings;
    if (!m_baseIndices.empty())
        AddShift(FirstBaseReaching(realIndex), 1);
    FoldWhenLong();
}

void KxPointNameOrder::PointRemoved(std::int64_t realIndex)
{
    for (std::int64_t& index : m_addedIndices)
        index -= static_cast<std::int64_t>(static_cast<std::uint64_t>(realIndex - index) >> 63);
    ++m_renumberings;
    if (!m_baseIndices.empty())
        AddShift(FirstBaseReaching(realIndex + 1), -1);
    FoldWhenLong();
}

// ---- Folding -------------------------------------------------------------------------------------------

void KxPointNameOrder::FoldWhenLong()
{
    // Each edit costs time in proportion to the pending pieces and shifts, a fold in proportion to the size:
    // a bound near four times the square root of the size balances the two (measured at 10^6 points, where
    // twice and eight times made an edit with its undo slower).
    const auto bound = static_cast<std::size_t>(
        std::clamp<std::int64_t>(4 * static_cast<std::int64_t>(std::sqrt(static_cast<double>(m_size))), 32, 4096));
    if (m_pieces.size() > bound || m_renumberings > bound || m_addedIndices.size() > bound)
        Fold();
}

void KxPointNameOrder::Fold()
{
    if (m_pieces.empty() && m_shiftFrom.empty()) {
        m_renumberings = 0;
        return;
    }
    // The shift of every base value below the base list's length, found in one walk over the shift table; a
    // value outside that range is shifted by a search. The lists are written into the spare ones of the last
    // fold, whose memory is in use already: fresh memory would cost the pass more than the pass itself.
    std::vector<std::int32_t>& shift = m_spareShift;
    shift.clear();
    if (!m_shiftFrom.empty()) {
        // Segment by segment: each run of values between two shift values is filled at once.
        const auto size = static_cast<std::int64_t>(m_baseIndices.size());
        shift.reserve(static_cast<std::size_t>(size));
        std::int64_t by = 0;
        for (std::size_t s = 0; s <= m_shiftFrom.size() && static_cast<std::int64_t>(shift.size()) < size; ++s) {
            const std::int64_t next = s < m_shiftFrom.size() ? m_shiftFrom[s] : size;
            const auto until = static_cast<std::size_t>(std::clamp<std::int64_t>(next, 0, size));
            if (until > shift.size())
                shift.insert(shift.end(), until - shift.size(), static_cast<std::int32_t>(by));
            if (s < m_shiftFrom.size())
                by = m_shiftBy[s];
        }
    }
    const std::int32_t* shiftOf = shift.data();
    const std::size_t shiftCount = shift.size();
    const auto shifted = [&](std::int64_t value) {
        return static_cast<std::uint64_t>(value) < shiftCount ? value + shiftOf[static_cast<std::size_t>(value)]
                                                             : ShiftedBase(value);
    };
    if (m_pieces.empty())
        m_pieces.push_back({0, static_cast<std::int64_t>(m_baseIndices.size()), false});
    std::vector<std::int64_t>& indices = m_spareIndices;
    std::vector<double>& readings = m_spareReadings;
    indices.clear();
    readings.clear();
    indices.reserve(static_cast<std::size_t>(m_size));
    if (m_readingsValid)
        readings.reserve(static_cast<std::size_t>(m_size));
    for (const Piece& piece : m_pieces) {
        const auto first = static_cast<std::size_t>(piece.start);
        const auto end = first + static_cast<std::size_t>(piece.length);
        if (piece.added) {
            indices.insert(indices.end(), m_addedIndices.begin() + first, m_addedIndices.begin() + end);
            if (m_readingsValid)
                readings.insert(readings.end(), m_addedReadings.begin() + first, m_addedReadings.begin() + end);
            continue;
        }
        if (shiftCount == 0 && m_shiftFrom.empty())
            indices.insert(indices.end(), m_baseIndices.begin() + first, m_baseIndices.begin() + end);
        else
            for (std::size_t k = first; k < end; ++k)
                indices.push_back(shifted(m_baseIndices[k]));
        if (m_readingsValid)
            readings.insert(readings.end(), m_baseReadings.begin() + first, m_baseReadings.begin() + end);
    }
    m_baseIndices.swap(indices);
    m_baseReadings.swap(readings);
    DropPending();
}
