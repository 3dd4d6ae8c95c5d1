/*
 * Keeps two lists of stripes, one for columns and one for lines, and works out which colour shows
 * where. The text form is read by ParseList and written by FormatList. GetTempColorAreas cuts each
 * stripe to the runs inside the range asked for and lays them over the runs of the stripes before
 * it, so the order in a list decides what is on top. Temporary stripes share the lists with the
 * permanent ones and are told apart by free being 0, and the current-line stripe by coloured being
 * -2 as well; the add, take and remove methods rest on these marks.
 */
#include "editor/KxBkColorMethod.h"

#include "editor/KxColorMethod.h"
#include "utilities/KxNumbers.h"

#include <QChar>
#include <QStringList>
#include <algorithm>

namespace KxBkColorMethodNs
{
constexpr QChar kEntryEnd(127);
constexpr int kMaxEntries = 10000;

/// A run of cells shown in the colour of one stripe (its index in the list).
struct Run
{
    std::int64_t start;
    std::int64_t end;
    size_t owner;
};

bool IsTemp(const KxBkHighlight& stripe)
{
    // Holds for the current-line stripe too, so whatever picks by this test can take that one as
    // well.
    return stripe.free == 0;
}

bool IsCurrentLine(const KxBkHighlight& stripe)
{
    return stripe.free == 0 && stripe.coloured == -2;
}

/// A stripe the user added over the lines (not the current-line stripe).
bool IsUserLayer(const KxBkHighlight& stripe)
{
    return stripe.free == 0 && stripe.coloured == -1;
}

/// An open end reaches to the end of any range, so it covers every cell from the start on.
bool Covers(const KxBkHighlight& stripe, std::int64_t cell)
{
    return cell == 0 || (stripe.start <= cell && (stripe.end <= 0 || stripe.end >= cell));
}

std::vector<KxBkHighlight> ParseList(const QString& text)
{
    std::vector<KxBkHighlight> list;
    const QStringList entries = text.split(kEntryEnd);
    for (const QString& entry : entries) {
        // The first empty entry ends the list: the text closes with two end characters, which
        // split into empty entries. Stripes beyond the limit are dropped.
        if (entry.isEmpty() || static_cast<int>(list.size()) >= kMaxEntries) break;
        const QStringList parts = entry.split(QLatin1Char('\t'));
        // A short entry is no error: its absent parts read as 0.
        const auto part = [&parts](int k) { return k < parts.size() ? GetInt(parts[k]) : 0; };
        list.push_back({part(0), part(1), static_cast<int>(part(2)), part(3), static_cast<unsigned>(part(4))});
    }
    return list;
}

QString FormatList(const std::vector<KxBkHighlight>& list)
{
    QString text;
    for (const KxBkHighlight& stripe : list)
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5")
                    .arg(stripe.start)
                    .arg(stripe.end)
                    .arg(stripe.free)
                    .arg(stripe.coloured)
                    .arg(static_cast<int>(stripe.colour)) +
                kEntryEnd;
    // The extra end character makes the empty entry at which ParseList stops; an empty list is
    // written as this one character.
    return text + kEntryEnd;
}

/// The cells of the stripe inside from .. to that the mode shows, ascending and apart.
std::vector<Run> StripeRuns(const KxBkHighlight& stripe, size_t owner, int mode, std::int64_t from, std::int64_t to)
{
    std::vector<Run> runs;
    // An open end, or one past the range, is cut to the range's end.
    const std::int64_t end = stripe.end <= 0 || stripe.end > to ? to : stripe.end;
    if (stripe.start > to || end < from) return runs;
    const bool temporary = mode == 1 || mode == 3;
    const bool permanent = mode == 2 || mode == 3;
    if (stripe.free <= 0) {
        if (stripe.free == 0 ? temporary : permanent) runs.push_back({std::max(stripe.start, from), end, owner});
        return runs;
    }
    // A periodic stripe without a positive coloured run has nothing to show (and no period to step by).
    if (!permanent || stripe.coloured <= 0) return runs;
    const std::int64_t period = stripe.coloured + stripe.free;
    std::int64_t begin = stripe.start;
    // Jumps over whole periods instead of stepping through them. With start 1, coloured 2, free 3
    // and from 14 the period is 5, and begin moves by 13 / 5 * 5 = 10 to 11.
    if (begin < from) begin += (from - begin) / period * period;
    for (; begin <= end; begin += period) {
        const std::int64_t last = std::min(end, begin + stripe.coloured - 1);
        // The run reached by the jump may end before the range: 11 to 12 is skipped for from 14,
        // and the next one, 16 to 17, is the first kept. For from 12 it is cut to the single cell
        // 12.
        if (last >= from) runs.push_back({std::max(begin, from), last, owner});
    }
    return runs;
}

/// The runs of below that top leaves uncovered, together with top, by ascending start.
std::vector<Run> Overlay(const std::vector<Run>& below, const std::vector<Run>& top)
{
    // Both inputs must be ascending and free of overlaps, and the result is so again. Below 1 to
    // 10 with top 3 to 4 and 7 to 8 leaves the pieces 1 to 2, 5 to 6 and 9 to 10, to which the top
    // runs are then merged.
    std::vector<Run> result;
    size_t first = 0;
    for (const Run& run : below) {
        // Top runs that end before this run also end before the later ones, so first never moves
        // back. The inner loop uses its own index because one top run may reach over several runs
        // below.
        while (first < top.size() && top[first].end < run.start)
            ++first;
        std::int64_t start = run.start;
        for (size_t k = first; start <= run.end; ++k) {
            if (k == top.size() || top[k].start > run.end) {
                result.push_back({start, run.end, run.owner});
                break;
            }
            if (top[k].start > start) result.push_back({start, top[k].start - 1, run.owner});
            // Goes on behind the top run. When that run reaches past run.end, start does too and
            // the loop ends with nothing left to show.
            start = std::max(start, top[k].end + 1);
        }
    }
    // The insertion can move the vector's storage, so the border between the two sorted halves is
    // taken from its return value.
    const auto middle = result.insert(result.end(), top.begin(), top.end());
    std::inplace_merge(result.begin(), middle, result.end(),
                       [](const Run& a, const Run& b) { return a.start < b.start; });
    return result;
}

std::optional<KxBkHighlight> TakeFirst(std::vector<KxBkHighlight>& list, bool (*pick)(const KxBkHighlight&),
                                       std::int64_t cell)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const KxBkHighlight& stripe) { return pick(stripe) && Covers(stripe, cell); });
    if (found == list.end()) return std::nullopt;
    // Copied first, because erasing invalidates the iterator.
    const KxBkHighlight taken = *found;
    list.erase(found);
    return taken;
}

int RemoveFirst(std::vector<KxBkHighlight>& list, bool (*pick)(const KxBkHighlight&), std::int64_t cell)
{
    return TakeFirst(list, pick, cell) ? 1 : 0;
}

int RemoveAllTemp(std::vector<KxBkHighlight>& list)
{
    return static_cast<int>(std::erase_if(list, IsTemp));
}

int RemoveLastTemp(std::vector<KxBkHighlight>& list)
{
    // Looks at the end of the list alone: with a permanent stripe there nothing is removed, even
    // if temporary ones stand before it.
    if (list.empty() || !IsTemp(list.back())) return 0;
    list.pop_back();
    return 1;
}
} // namespace KxBkColorMethodNs

int KxBkColorMethod::SetValues(const QString& name, const QString& patterns, const QString& columns,
                               const QString& lines)
{
    m_Name = name;
    m_Patterns = patterns;
    m_Columns = KxBkColorMethodNs::ParseList(columns);
    m_Lines = KxBkColorMethodNs::ParseList(lines);
    return 1;
}

void KxBkColorMethod::GetValues(QString& name, QString& patterns, QString& columns, QString& lines) const
{
    name = m_Name;
    patterns = m_Patterns;
    columns = KxBkColorMethodNs::FormatList(m_Columns);
    lines = KxBkColorMethodNs::FormatList(m_Lines);
}

bool KxBkColorMethod::IsEqual(const KxBkColorMethod& other) const
{
    return m_Name.compare(other.m_Name, Qt::CaseInsensitive) == 0 && m_Patterns == other.m_Patterns &&
           m_Columns == other.m_Columns && m_Lines == other.m_Lines;
}

namespace KxBkColorMethodNs
{
/// The patterns are those of the syntax methods: a syntax method holding only them reads and matches them.
std::unique_ptr<KxColorMethod> PatternMethod(const QString& patterns)
{
    QStringList values;
    for (int i = 0; i < KxColorMethod::kValueCount; ++i)
        values << QString();
    // Index 1 is where KxColorMethod::SetValues expects the patterns.
    values[1] = patterns;
    auto method = std::make_unique<KxColorMethod>();
    method->SetValues(values);
    return method;
}
} // namespace KxBkColorMethodNs

bool KxBkColorMethod::MatchFile(const QString& fileName) const
{
    return KxBkColorMethodNs::PatternMethod(m_Patterns)->MatchFile(fileName);
}

QStringList KxBkColorMethod::GetPatterns() const
{
    return KxBkColorMethodNs::PatternMethod(m_Patterns)->GetPatterns();
}

std::unique_ptr<KxBkColorMethod> KxBkColorMethod::Clone() const
{
    return std::make_unique<KxBkColorMethod>(*this);
}

int KxBkColorMethod::TakeTempStripes(const KxBkColorMethod* old)
{
    using KxBkColorMethodNs::IsTemp;
    if (!old || (std::none_of(old->m_Columns.begin(), old->m_Columns.end(), IsTemp) &&
                 std::none_of(old->m_Lines.begin(), old->m_Lines.end(), IsTemp)))
        return 0;
    // Appending puts the temporary stripes above this method's own, in their old order. The old
    // method keeps its stripes. It must not be this object, as a list growing while it is being
    // read would invalidate the iterators.
    std::copy_if(old->m_Columns.begin(), old->m_Columns.end(), std::back_inserter(m_Columns), IsTemp);
    std::copy_if(old->m_Lines.begin(), old->m_Lines.end(), std::back_inserter(m_Lines), IsTemp);
    return 1;
}

std::vector<KxBkHighlight> KxBkColorMethod::GetTempColorAreas(int kindAndMode, std::int64_t from, std::int64_t to) const
{
    // The tens choose the list and the units the mode: 13 asks for the line stripes, temporary and
    // permanent.
    const std::vector<KxBkHighlight>& list = kindAndMode / 10 == 0 ? m_Columns : m_Lines;
    const int mode = kindAndMode % 10;
    std::vector<KxBkColorMethodNs::Run> runs;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::vector<KxBkColorMethodNs::Run> own = KxBkColorMethodNs::StripeRuns(list[i], i, mode, from, to);
        // Going through the list in order, with the newer runs on top, is what makes later stripes
        // paint over earlier ones.
        if (!own.empty()) runs = KxBkColorMethodNs::Overlay(runs, own);
    }
    std::vector<KxBkHighlight> areas;
    areas.reserve(runs.size());
    for (const KxBkColorMethodNs::Run& run : runs)
        areas.push_back({run.start, run.end, -1, -1, list[run.owner].colour});
    return areas;
}

int KxBkColorMethod::AddTempColor(std::int64_t start, std::int64_t end, unsigned colour)
{
    m_Columns.push_back({start, end, 0, -1, colour});
    return 1;
}

bool KxBkColorMethod::HasTempColor(std::int64_t column) const
{
    return std::any_of(m_Columns.begin(), m_Columns.end(), [column](const KxBkHighlight& stripe) {
        return KxBkColorMethodNs::IsTemp(stripe) && KxBkColorMethodNs::Covers(stripe, column);
    });
}

int KxBkColorMethod::RemoveTempColor(std::int64_t column)
{
    return KxBkColorMethodNs::RemoveFirst(m_Columns, KxBkColorMethodNs::IsTemp, column);
}

std::optional<KxBkHighlight> KxBkColorMethod::TakeTempColor(std::int64_t column)
{
    return KxBkColorMethodNs::TakeFirst(m_Columns, KxBkColorMethodNs::IsTemp, column);
}

int KxBkColorMethod::RemoveTempColors()
{
    return KxBkColorMethodNs::RemoveAllTemp(m_Columns);
}

int KxBkColorMethod::RemoveLastTempColor()
{
    return KxBkColorMethodNs::RemoveLastTemp(m_Columns);
}

int KxBkColorMethod::AddTempLayer(std::int64_t start, std::int64_t end, unsigned colour)
{
    m_Lines.push_back({start, end, 0, -1, colour});
    return 1;
}

bool KxBkColorMethod::HasTempLayer(std::int64_t line) const
{
    return std::any_of(m_Lines.begin(), m_Lines.end(), [line](const KxBkHighlight& stripe) {
        // Tested with IsUserLayer, as a marked current line would otherwise count as a stripe of
        // the user.
        return KxBkColorMethodNs::IsUserLayer(stripe) && KxBkColorMethodNs::Covers(stripe, line);
    });
}

int KxBkColorMethod::RemoveTempLayer(std::int64_t line)
{
    return KxBkColorMethodNs::RemoveFirst(m_Lines, KxBkColorMethodNs::IsUserLayer, line);
}

std::optional<KxBkHighlight> KxBkColorMethod::TakeTempLayer(std::int64_t line)
{
    return KxBkColorMethodNs::TakeFirst(m_Lines, KxBkColorMethodNs::IsUserLayer, line);
}

int KxBkColorMethod::RemoveTempLayers()
{
    return KxBkColorMethodNs::RemoveAllTemp(m_Lines);
}

int KxBkColorMethod::RemoveLastTempLayer()
{
    // Takes the current-line stripe when that is the last in the list.
    return KxBkColorMethodNs::RemoveLastTemp(m_Lines);
}

void KxBkColorMethod::SetTempLine(std::int64_t line, unsigned colour)
{
    auto found = std::find_if(m_Lines.begin(), m_Lines.end(), KxBkColorMethodNs::IsCurrentLine);
    // A new stripe goes to the end and so lies on top; an existing one keeps its place, and layers
    // added after it paint over it.
    if (found == m_Lines.end()) found = m_Lines.insert(m_Lines.end(), KxBkHighlight{0, 0, 0, -2, 0});
    found->start = found->end = line + 1;
    found->colour = colour;
}

std::int64_t KxBkColorMethod::RemoveTempLine()
{
    const auto found = std::find_if(m_Lines.begin(), m_Lines.end(), KxBkColorMethodNs::IsCurrentLine);
    if (found != m_Lines.end()) m_Lines.erase(found);
    // Counts permanent and temporary stripes alike, also when there was no current-line stripe to
    // remove.
    return static_cast<std::int64_t>(m_Columns.size() + m_Lines.size());
}
