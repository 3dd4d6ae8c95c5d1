/*
 * Splits the filter strings into description/pattern rows once, in the constructor, and afterwards
 * only answers from them. The user's pair comes first, then the caller's rows, then an all-files
 * row if one is wanted and none was noted on the way. RowOfIndex and IndexOfRow rest on the flags
 * and the all-files row noted there, so the order of these steps fixes the numbering.
 */
#include "files/KxFileTypeList.h"

#include "files/KxFileFilter.h"
#include "files/KxFileName.h"

#include <algorithm>

namespace
{
const QString kAllPattern = QStringLiteral("*.*");

bool IsFieldSeparator(QChar c)
{
    return c == QLatin1Char('|') || c.unicode() == 0;
}
} // namespace

KxFileTypeList::KxFileTypeList(const QString& filter, const QString& userFilter, int allFiles,
                               const QString& allFilesText)
    : m_bAllFiles(allFiles ? 1 : 0)
{
    const QList<Row> user = ParsePairs(userFilter, 1);
    if (!user.isEmpty()) {
        m_bUser = 1;
        m_nAllRow = 0;
        // The 2 counts the two closing zeros: "Text" with "*.TXT" gives 4 + 5 + 2 = 11.
        m_nUserLength = int(user.first().description.size() + user.first().pattern.size()) + 2;
        m_rows = user;
    }
    for (const Row& row : ParsePairs(filter)) {
        if (m_nAllRow < 0 && row.pattern == kAllPattern)
            m_nAllRow = int(m_rows.size());
        m_rows.append(row);
    }
    if (m_nAllRow < 0 && m_bAllFiles) {
        m_nAllRow = int(m_rows.size());
        m_rows.append({allFilesText, kAllPattern});
    }
}

QList<KxFileTypeList::Row> KxFileTypeList::ParsePairs(const QString& filter, int maxPairs)
{
    QList<Row> pairs;
    const QString text = filter.left(kMaxFilterLength);
    QStringList fields;
    qsizetype start = 0;
    // Running one step past the last character closes a final field that has no separator after
    // it.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsFieldSeparator(text.at(i)))
            continue;
        const QString field = text.mid(start, i - start);
        if (field.isEmpty())
            break;
        fields.append(field);
        start = i + 1;
    }
    // A last description without a pattern is dropped: three fields give one pair.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (maxPairs >= 0 && pairs.size() >= maxPairs)
            break;
        pairs.append({fields.at(i), fields.at(i + 1)});
    }
    return pairs;
}

QString KxFileTypeList::Pattern(int row) const
{
    return row >= 0 && row < Count() ? m_rows.at(row).pattern : kAllPattern;
}

QStringList KxFileTypeList::Descriptions() const
{
    QStringList texts;
    for (const Row& row : m_rows)
        texts.append(row.description);
    return texts;
}

int KxFileTypeList::RowOfIndex(int filterIndex) const
{
    if (m_rows.isEmpty())
        return -1;
    if (filterIndex == 0 && m_bAllFiles && m_nAllRow >= 0)
        return m_nAllRow;
    // Without a user pair, index 2 selects row 1. The clamp brings a stray index to the nearest
    // row and needs at least one row, hence the test for empty above.
    const int row = m_bUser ? filterIndex : filterIndex - 1;
    return std::clamp(row, 0, Count() - 1);
}

int KxFileTypeList::IndexOfRow(int row) const
{
    if (row == m_nAllRow && m_bAllFiles)
        return 0;
    return m_bUser ? row : row + 1;
}

int KxFileTypeList::FirstRowMatchingAll(const QStringList& paths) const
{
    for (int row = 0; row < Count(); ++row) {
        const KxFileFilter filter(m_rows.at(row).pattern);
        // With no paths all_of is true, so an empty list answers row 0 if there is one.
        const bool all = std::all_of(paths.begin(), paths.end(), [&filter](const QString& path) {
            return filter.MatchFile(KxFileName(path).GetName()) != 0;
        });
        if (all)
            return row;
    }
    return -1;
}
