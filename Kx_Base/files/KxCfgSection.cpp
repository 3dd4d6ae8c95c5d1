#include "files/KxCfgSection.h"

#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStrings.h"

#include <algorithm>

KxCfgSection::KxCfgSection(const QString& name, int index) : m_Name(name), m_nIndex(index)
{
}

KxCfgSection::~KxCfgSection() = default;

const QString& KxCfgSection::GetLineText(int64_t index) const
{
    if (index < 0 || index >= m_Lines.size())
        throw KxInvalidArgException("KxCfgSection::GetLineText: index outside the lines");
    return m_Lines.at(index);
}

void KxCfgSection::RemoveLines()
{
    m_Lines.clear();
    m_Keys.clear();
}

void KxCfgSection::CopyFrom(const KxCfgSection& other)
{
    m_Lines.append(other.m_Lines);
}

int KxCfgSection::AddLine(const QString& line, int* duplicate)
{
    const bool added = m_Keys.insert(ExtractKey(line)).second;
    if (added)
        m_Lines.append(line);
    if (duplicate)
        *duplicate = added ? 0 : 1;
    return 1;
}

int KxCfgSection::Search(const QString& text, int64_t& line, int& column) const
{
    QString wanted = text;
    ToUpper(wanted);
    int from = std::max(column, 0);
    for (int64_t number = std::max<int64_t>(line, 0); number < m_Lines.size(); ++number, from = 0) {
        QString upper = m_Lines.at(number);
        ToUpper(upper);
        const qsizetype found = upper.indexOf(wanted, from);
        if (found >= 0) {
            line = number;
            column = static_cast<int>(found);
            return 1;
        }
    }
    return 0;
}

QString KxCfgSection::ExtractKey(const QString& line)
{
    const qsizetype equal = line.indexOf(u'=');
    return equal <= 0 ? QString() : line.left(equal).trimmed();
}
