/*
 * Holds segments of two point indices and chains them into polylines. ComposeLines works on a copy
 * of the lines: each round grows one chain at both ends through repeated passes, and a used line
 * is invalidated so that it serves only once.
 */
#include "geometry/KxIndexLine.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace
{
using Chain = std::deque<std::int64_t>;

// Joins the line to an end of the chain where one of its indices meets it; false when it touches neither.
bool JoinLine(Chain& chain, const KxIndexLine& line)
{
    if (chain.empty())
    {
        chain = {line.start, line.end};
        return true;
    }
    if (line.start == chain.back())
        chain.push_back(line.end);
    else if (line.start == chain.front())
        chain.push_front(line.end);
    else if (line.end == chain.back())
        chain.push_back(line.start);
    else if (line.end == chain.front())
        chain.push_front(line.start);
    else
        return false;
    return true;
}

// One pass over the working lines in order; true when the chain closed.
bool ChainPass(Chain& chain, std::vector<KxIndexLine>& work)
{
    for (KxIndexLine& line : work)
    {
        if (!line.Valid())
            continue;
        if (JoinLine(chain, line))
            line.Invalidate();
        // A valid line was handled just before, so the chain is not empty. A line with equal
        // indices closes a new chain at once.
        if (chain.front() == chain.back())
            return true;
    }
    return false;
}
} // namespace

KxIndexLine::KxIndexLine() : start(-1), end(-1), ordered(0) {}

KxIndexLine::KxIndexLine(std::int64_t startIndex, std::int64_t endIndex, int orderedFlag)
    : start(-1), end(-1), ordered(0)
{
    SetLine(startIndex, endIndex, orderedFlag);
}

void KxIndexLine::SetLine(std::int64_t startIndex, std::int64_t endIndex, int orderedFlag)
{
    start = startIndex;
    end = endIndex;
    ordered = orderedFlag;
    if (ordered && end < start)
        std::swap(start, end);
}

void KxIndexLine::SetLine(const KxIndexLine& other)
{
    *this = other;
}

int KxIndexLine::Valid() const
{
    return start != -1 && end != -1;
}

int KxIndexLine::IsValid() const
{
    return Valid() && start != end;
}

void KxIndexLine::Invalidate()
{
    start = -1;
    end = -1;
}

int KxIndexLine::operator==(const KxIndexLine& other) const
{
    if (Valid() && other.Valid())
        return start == other.start && end == other.end;
    return !Valid() && !other.Valid();
}

int KxIndexLine::operator!=(const KxIndexLine& other) const
{
    return !(*this == other);
}

KxIndexLine KxIndexLine::CreateReverse() const
{
    // The flag must be 0, or SetLine would exchange the indices back.
    return KxIndexLine(end, start, 0);
}

std::int64_t KxIndexLine::ComposeLines(const std::vector<KxIndexLine>& lines,
                                       std::vector<std::vector<std::int64_t>>& out)
{
    out.clear();
    std::vector<KxIndexLine> work(lines);
    while (!work.empty())
    {
        Chain chain;
        bool closed = false;
        size_t before = 0;
        // A line may fit only after a later one: 1-2, 3-4, 2-3 give 1, 2, 3 in the first pass, and
        // the second adds 4. A pass without growth ends the chain.
        do
        {
            before = chain.size();
            closed = ChainPass(chain, work);
        } while (!closed && chain.size() > before);
        if (!chain.empty())
            out.emplace_back(chain.begin(), chain.end());
        // Drops used lines and those invalid from the start, so the work shrinks each round and
        // the loop ends.
        std::erase_if(work, [](const KxIndexLine& line) { return !line.Valid(); });
    }
    return static_cast<std::int64_t>(out.size());
}
