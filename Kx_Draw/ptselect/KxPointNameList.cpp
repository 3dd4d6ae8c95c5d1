// KxPointNameList.

#include "ptselect/KxPointNameList.h"

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"

namespace kxpointnamelist
{
bool IsSeparator(QChar c)
{
    return c == u',' || c == u'-' || c == u';';
}

QString RangeEnd(const QString& text)
{
    return text.trimmed().left(KxPointArray::kNameLength);
}
} // namespace kxpointnamelist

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
    if (comma < 0) {
        if (entry.contains(u'?') || entry.contains(u'*')) {
            AddMask(entry.trimmed(), indices);
            return 1;
        }
        const QString name = entry.trimmed();
        if (name.isEmpty()) return 1;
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
    return AddEntry(entry, indices) && !indices.empty() ? 1 : 0;
}

void KxPointNameList::AddRange(const QString& first, const QString& second, std::vector<std::int64_t>& indices) const
{
    const int order = KxPointArray::CompareName(first, second);
    if (order == 0) return;
    const QString& low = order < 0 ? first : second;
    const QString& high = order < 0 ? second : first;
    const std::int64_t count = m_project.GetPointCount();
    const size_t start = indices.size();
    for (std::int64_t position = 0; position < count; ++position) {
        const std::int64_t index = m_project.GetRealPointIndex(position, 0);
        const QString name = m_project.GetPointName(index, 0);
        if (KxPointArray::CompareName(low, name) <= 0 && KxPointArray::CompareName(name, high) <= 0)
            indices.push_back(index);
    }
    if (order > 0) std::reverse(indices.begin() + static_cast<std::ptrdiff_t>(start), indices.end());
}

void KxPointNameList::AddMask(const QString& mask, std::vector<std::int64_t>& indices) const
{
    const std::int64_t count = m_project.GetPointCount();
    for (std::int64_t position = 0; position < count; ++position) {
        const std::int64_t index = m_project.GetRealPointIndex(position, 0);
        if (KxPointArray::MatchName(mask, m_project.GetPointName(index, 0).trimmed())) indices.push_back(index);
    }
}

QString KxPointNameList::InsertName(const QString& text, int start, int end, const QString& name)
{
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    QString inserted = name.trimmed();
    if (end < text.size() - 1 && !kxpointnamelist::IsSeparator(text.at(end))) inserted += u';';
    if (start > 0 && !kxpointnamelist::IsSeparator(text.at(start - 1))) inserted.prepend(u';');
    return text.left(start) + inserted + text.mid(end);
}
