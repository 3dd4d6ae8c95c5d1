// KxPointNameList.

#include "ptselect/KxPointNameList.h"

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <utility>

namespace kxpointnamelist
{
// Resolves a typed line of point names to point indices, and places a clicked name into such a
// line. GetIndices cuts the line into entries; AddEntry decides whether each is a mask, a single
// point or a range and appends to the one vector passed through all steps, so the order of the
// text is kept. Ranges are tried as numbered names first and otherwise found by binary search in
// the name order. Positions in that order are turned into point indices by GetRealPointIndex
// before they are stored.
bool IsSeparator(QChar c)
{
    return c == u',' || c == u'-' || c == u';';
}

// Trimmed before the cut, so leading blanks do not use up the permitted length.
QString RangeEnd(const QString& text)
{
    return text.trimmed().left(KxPointArray::kNameLength);
}

/// A name of a prefix that holds a letter followed by a number ("R11": "R" and 11); false for any other name.
bool SplitNumberedName(const QString& name, QString& prefix, std::uint64_t& number)
{
    // Scans back over the ASCII digits at the end: "A1B22" splits into "A1B" and 22.
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1) >= u'0' && name.at(digits - 1) <= u'9')
        --digits;
    // A name has at most 16 characters: its number fits 64 bits.
    if (digits == name.size()) return false;
    prefix = name.left(digits);
    // Also rejects an empty prefix, so ends that are plain numbers, such as 200 and 2600, are
    // compared by name order instead.
    if (std::none_of(prefix.cbegin(), prefix.cend(), [](QChar c) { return c.isLetter(); })) return false;
    number = name.mid(digits).toULongLong();
    return true;
}
} // namespace kxpointnamelist

// Holds a reference only; the project must outlive this object.
KxPointNameList::KxPointNameList(const KxCoorBase& project) : m_project(project) {}

std::vector<std::int64_t> KxPointNameList::GetIndices(const QString& text) const
{
    std::vector<std::int64_t> indices;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts))
        AddEntry(entry, indices);
    return indices;
}

int KxPointNameList::AddEntry(const QString& entry, std::vector<std::int64_t>& indices) const
{
    const qsizetype comma = entry.indexOf(u',');
    qsizetype split = comma;
    // A comma settles the matter before masks and names are looked at, so range ends given with a
    // comma may contain hyphens themselves.
    if (comma < 0) {
        if (entry.contains(u'?') || entry.contains(u'*')) {
            AddMask(entry.trimmed(), indices);
            return 1;
        }
        const QString name = entry.trimmed();
        if (name.isEmpty()) return 1;
        // Looked up before the hyphen is considered: "12-5" is the point of that name if it
        // exists, and otherwise the range from 12 to 5.
        const std::int64_t index = m_project.GetPointIndex(name);
        if (index >= 0) {
            indices.push_back(index);
            return 1;
        }
        split = entry.indexOf(u'-');
        if (split < 0) return 1;
    }
    const QString first = kxpointnamelist::RangeEnd(entry.left(split));
    const QString second = kxpointnamelist::RangeEnd(entry.mid(split + 1));
    if (first.isEmpty() || second.isEmpty()) return 0;
    AddRange(first, second, indices);
    return 1;
}

int KxPointNameList::IsValidEntry(const QString& entry) const
{
    std::vector<std::int64_t> indices;
    // AddEntry also returns 1 for a name that matches nothing, so the list has to be checked as
    // well.
    return AddEntry(entry, indices) && !indices.empty() ? 1 : 0;
}

void KxPointNameList::AddRange(const QString& first, const QString& second, std::vector<std::int64_t>& indices) const
{
    const int order = KxPointArray::CompareName(first, second);
    // A numbered range that finds no points still counts as handled and does not fall back to the
    // name order.
    if (order == 0 || AddNumberedRange(first, second, indices)) return;
    const QString& low = order < 0 ? first : second;
    const QString& high = order < 0 ? second : first;
    // The names between the ends are one run of the name order: its bounds by two binary searches.
    const std::int64_t begin =
        FirstPosition([&low](const QString& name) { return KxPointArray::CompareName(name, low) >= 0; });
    // The first position beyond the upper end, so a point named exactly like that end is included.
    const std::int64_t end =
        FirstPosition([&high](const QString& name) { return KxPointArray::CompareName(name, high) > 0; });
    const size_t start = indices.size();
    for (std::int64_t position = begin; position < end; ++position)
        indices.push_back(m_project.GetRealPointIndex(position, 0));
    // Reverses just the part added here; indices of earlier entries keep their places.
    if (order > 0) std::reverse(indices.begin() + static_cast<std::ptrdiff_t>(start), indices.end());
}

bool KxPointNameList::AddNumberedRange(const QString& first, const QString& second,
                                       std::vector<std::int64_t>& indices) const
{
    QString prefix;
    QString otherPrefix;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    if (!kxpointnamelist::SplitNumberedName(first, prefix, from) ||
        !kxpointnamelist::SplitNumberedName(second, otherPrefix, to) ||
        KxPointArray::CompareName(prefix, otherPrefix) != 0)
        return false;
    const std::uint64_t low = std::min(from, to);
    const std::uint64_t high = std::max(from, to);
    // The numbered names of the prefix are no run of the name order: one pass in name order, then by number.
    std::vector<std::pair<std::uint64_t, std::int64_t>> numbered;
    const std::int64_t count = m_project.GetPointCount();
    QString namePrefix;
    std::uint64_t number = 0;
    for (std::int64_t position = 0; position < count; ++position) {
        const std::int64_t index = m_project.GetRealPointIndex(position, 0);
        // The split comes first because prefix and number are valid only when it succeeds; both
        // variables are reused from point to point.
        if (kxpointnamelist::SplitNumberedName(m_project.GetPointName(index, 0).trimmed(), namePrefix, number) &&
            number >= low && number <= high && KxPointArray::CompareName(namePrefix, prefix) == 0)
            numbered.emplace_back(number, index);
    }
    // "R1" and "R01" have the same number; the stable sort leaves them in name order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (from > to) std::reverse(numbered.begin(), numbered.end());
    for (const auto& entry : numbered)
        indices.push_back(entry.second);
    return true;
}

std::int64_t KxPointNameList::FirstPosition(const std::function<bool(const QString&)>& reached) const
{
    // The test must be false up to some position and true from there on. For names 100, 200, 300,
    // 400 and the bound 250, the middle 2 (300) sets high to 2, the middle 1 (200) sets low to 2,
    // and 2 is returned. If no name reaches the bound, the result is the point count.
    std::int64_t low = 0;
    std::int64_t high = m_project.GetPointCount();
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (reached(m_project.GetPointName(m_project.GetRealPointIndex(middle, 0), 0)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void KxPointNameList::AddMask(const QString& mask, std::vector<std::int64_t>& indices) const
{
    const std::int64_t count = m_project.GetPointCount();
    for (std::int64_t position = 0; position < count; ++position) {
        const std::int64_t index = m_project.GetRealPointIndex(position, 0);
        // Masks follow no run of the name order, so every point is tested.
        if (KxPointArray::MatchName(mask, m_project.GetPointName(index, 0).trimmed())) indices.push_back(index);
    }
}

QString KxPointNameList::InsertName(const QString& text, int start, int end, const QString& name)
{
    // The start is clamped first because it is the lower bound for the end.
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    QString inserted = name.trimmed();
    // With "200300", a cursor at 3 and the name "250", both neighbours are digits and the result
    // is "200;250;300".
    if (end < text.size() - 1 && !kxpointnamelist::IsSeparator(text.at(end))) inserted += u';';
    if (start > 0 && !kxpointnamelist::IsSeparator(text.at(start - 1))) inserted.prepend(u';');
    return text.left(start) + inserted + text.mid(end);
}
