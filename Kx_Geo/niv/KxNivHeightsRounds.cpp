/*
 * Brings heights to the marked lines by repeatedly picking the ones whose ends are best known. The
 * constructor notes each line's end names and sorts the line positions into sets by the number of
 * known ends; Run then drains these sets. Every computed line adds points to the shared list, and
 * Computed uses just those additions to move other lines between the sets. The marks and the sort
 * index of the data must therefore be ready before construction, and the list should grow only
 * through these rounds while they run.
 */
#include "niv/KxNivHeightsRounds.h"

#include "niv/KxNivData.h"
#include "niv/KxNivEvaluateTolerance.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

KxNivHeightsRounds::KxNivHeightsRounds(KxNivData& data, KxPointArray& list, const KxNivEvaluateTolerance& tolerance)
    : m_data(data), m_list(list), m_tolerance(tolerance)
{
    const std::int64_t count = data.GetLineCount();
    m_lines.resize(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        Line& line = m_lines[std::size_t(i)];
        line.line = data.GetLine(data.GetSortedIndex(i));
        // An unmarked line keeps its slot, so that positions still match the sort index, but it
        // enters no set.
        if (!line.line->IsMarked()) continue;
        line.first = line.line->GetFirstName();
        line.last = line.line->GetLastName();
        m_byEnd[Key(line.first)].push_back(i);
        // A loop is entered once under its single name, otherwise it would be looked at twice for
        // each new point.
        if (Key(line.last) != Key(line.first)) m_byEnd[Key(line.last)].push_back(i);
        Refresh(i);
    }
}

QString KxNivHeightsRounds::Key(const QString& name)
{
    // Folding the case may bring together names that differ, which costs only a needless Refresh,
    // since GetKnownHeight decides whether an end is known.
    return name.trimmed().toUpper();
}

void KxNivHeightsRounds::Refresh(std::int64_t position)
{
    Line& line = m_lines[std::size_t(position)];
    // Lines with heights have lost their mark, so points added later cannot bring them back into a
    // set.
    if (!line.line || !line.line->IsMarked()) return;
    // A loop on a known point counts 2 and is closed on itself: start and end are equal and the
    // misclosure is minus its summed rise.
    const int known = (m_data.GetKnownHeight(line.first, &m_list, nullptr) > 0 ? 1 : 0) +
                      (m_data.GetKnownHeight(line.last, &m_list, nullptr) > 0 ? 1 : 0);
    if (known == line.known) return;
    if (line.known >= 0) m_known[line.known].erase(position);
    line.known = known;
    m_known[known].insert(position);
}

void KxNivHeightsRounds::Forget(std::int64_t position)
{
    Line& line = m_lines[std::size_t(position)];
    if (line.known >= 0) m_known[line.known].erase(position);
    line.known = -1;
}

void KxNivHeightsRounds::Computed(std::int64_t position, std::int64_t listBefore)
{
    Forget(position);
    // `listBefore` is the list's count taken before the computation, so the loop sees just the
    // points that the line appended.
    for (std::int64_t i = listBefore; i < m_list.GetCount(); ++i) {
        const auto it = m_byEnd.constFind(Key(m_list.GetName(i)));
        if (it == m_byEnd.constEnd()) continue;
        for (const std::int64_t other : *it)
            Refresh(other);
    }
}

void KxNivHeightsRounds::CloseTwoEnded()
{
    for (bool computed = true; computed;) {
        computed = false;
        for (std::int64_t cursor = 0;;) {
            // The search starts anew from the cursor because Computed erases and inserts in this
            // set, which could invalidate a held iterator. If position 5 makes 2 and 8 ready, 8
            // follows in this pass and 2 in the next.
            const auto next = m_known[2].lower_bound(cursor);
            if (next == m_known[2].end()) break;
            const std::int64_t position = *next;
            cursor = position + 1;
            KxNivLine& line = *m_lines[std::size_t(position)].line;
            double start = 0, end = 0;
            const int startLevel = m_data.GetKnownHeight(m_lines[std::size_t(position)].first, &m_list, &start);
            const int endLevel = m_data.GetKnownHeight(m_lines[std::size_t(position)].last, &m_list, &end);
            const std::int64_t before = m_list.GetCount();
            line.ComputeHeights(start, startLevel, end, endLevel, m_tolerance.Get(line.GetDistanceSum()), &m_list);
            Computed(position, before);
            computed = true;
        }
    }
}

bool KxNivHeightsRounds::CarryOneEnded()
{
    if (m_known[1].empty()) return false;
    const std::int64_t position = *m_known[1].begin();
    const Line& entry = m_lines[std::size_t(position)];
    double start = 0, end = 0;
    const int startLevel = m_data.GetKnownHeight(entry.first, &m_list, &start);
    const int endLevel = m_data.GetKnownHeight(entry.last, &m_list, &end);
    const std::int64_t before = m_list.GetCount();
    entry.line->ComputeHeights(start, startLevel, end, endLevel, 0, &m_list);
    Computed(position, before);
    // Stops after one line, as its points may give another line its second known end, and that
    // line should then be closed rather than carried.
    return true;
}

bool KxNivHeightsRounds::TieFloating()
{
    bool tied = false;
    for (std::int64_t cursor = 0;;) {
        const auto next = m_known[0].lower_bound(cursor);
        if (next == m_known[0].end()) break;
        const std::int64_t position = *next;
        cursor = position + 1;
        const std::int64_t before = m_list.GetCount();
        // A line that cannot be tied stays in the set for a later round; the cursor has already
        // moved past it, so this pass still ends.
        if (!m_lines[std::size_t(position)].line->ComputeFloatingHeights(&m_list)) continue;
        Computed(position, before);
        tied = true;
    }
    return tied;
}

bool KxNivHeightsRounds::Run(KxFeedback* dialog, double progStart, double progRange)
{
    // The extra one keeps the divisor above zero without lines. With 9 lines and 4 still waiting,
    // progress stands at (10 - 4) / 10 of the range.
    const double lines = double(m_lines.size()) + 1;
    for (;;) {
        const double done = lines - double(m_known[0].size() + m_known[1].size() + m_known[2].size());
        if (dialog && !dialog->Progress(progStart + progRange * done / lines)) return false;
        CloseTwoEnded();
        if (CarryOneEnded()) continue;
        // Lines still waiting here keep their mark and get no heights; that counts as a normal
        // end, not as a failure.
        if (!TieFloating()) return true;
    }
}
