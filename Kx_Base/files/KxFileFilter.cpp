// KxFileFilter.

#include "files/KxFileFilter.h"

#include "files/KxFileName.h"
#include "utilities/KxStrings.h"

#include <QStringList>

namespace
{
// Removes "/", "\" and ":" from a filter text and splits it into at most 50 fields at runs of the
// delimiters (LimitText without the every-delimiter flag).
QStringList SplitFilter(const QString& filter, const QString& delimiters)
{
    // "C:\*.TXT" becomes "C*.TXT": just the separator characters go, the rest of a folder part
    // stays in the pattern.
    QString cleaned;
    cleaned.reserve(filter.size());
    for (const QChar c : filter)
        if (!IsDirSeparator(c) && c != QLatin1Char(':'))
            cleaned += c;
    QStringList fields;
    // Without delimiters the whole cleaned text is one pattern.
    if (delimiters.isEmpty())
    {
        if (!cleaned.isEmpty())
            fields << cleaned;
        return fields;
    }
    // The limit also protects m_Starts and m_Ends, which SetFilter fills with one entry per field
    // and which hold MaxPatterns entries.
    for (int64_t index = 0; index < KxFileFilter::MaxPatterns; ++index)
    {
        int64_t range[2] = {0, 0};
        if (!LimitText(KxBuffer(cleaned), KxBuffer(delimiters), index, range, 0))
            break;
        fields << cleaned.mid(range[0], range[1] - range[0]);
    }
    return fields;
}

// Works character by character, so the length stays the same. MatchFile relies on this when it
// applies the offsets of m_Text to the folded text.
QString Fold(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = QChar(ToCompare(text.at(i).unicode(), 0));
    return folded;
}

// Pattern [0, p) against name [0, n), from the right ends.
int MatchRight(const QString& pattern, qsizetype p, const QString& name, qsizetype n)
{
    qsizetype i = p - 1;
    qsizetype j = n - 1;
    while (i >= 0)
    {
        const QChar pc = pattern.at(i);
        if (pc == QLatin1Char('*'))
        {
            // A run of "*" counts as one.
            while (i > 0 && pattern.at(i - 1) == QLatin1Char('*'))
                --i;
            if (i == 0)
                return 1; // a leading "*" takes the rest of the name
            const QChar next = pattern.at(i - 1);
            // Tries each place where the character left of the "*" can stand, beginning with an
            // empty run for the "*". "A*B" against "AXB": B matches, X is not A, then A at index 0
            // fits and the recursion ends with nothing left over. If the name is used up, the loop
            // does not run and the match fails.
            for (qsizetype k = j; k >= 0; --k)
            {
                if ((next == QLatin1Char('?') || name.at(k) == next) && MatchRight(pattern, i, name, k + 1))
                    return 1;
            }
            return 0;
        }
        if (j < 0)
            return 0;
        if (pc != QLatin1Char('?') && pc != name.at(j))
            return 0;
        --i;
        --j;
    }
    // The pattern is used up: "AB" matches "  AB" but not "XAB".
    for (qsizetype k = 0; k <= j; ++k)
        if (name.at(k) != QLatin1Char(' '))
            return 0;
    return 1;
}
} // namespace

KxFileFilter::KxFileFilter(const QString& filter, const QString& delimiters)
{
    SetFilter(filter, delimiters);
}

// A null pointer is allowed and gives the all-files filter.
KxFileFilter::KxFileFilter(const KxFileFilter* other)
{
    if (other)
        *this = *other;
    else
        SetFilter(QString());
}

int KxFileFilter::SetFilter(const QString& filter, const QString& delimiters)
{
    // Null keeps the present delimiters; an empty, non-null text means that the filter is not
    // split at all.
    if (!delimiters.isNull())
        m_Delimiters = delimiters;
    m_All = 1;
    if (filter.isNull())
    {
        m_Text = QStringLiteral("*.*");
        m_Count = 1;
        m_Starts[0] = 0;
        m_Ends[0] = 3;
        m_FirstDot = 1;
        return 1;
    }
    const QStringList fields = SplitFilter(filter, m_Delimiters);
    m_All = 0;
    m_Count = int(fields.size());
    m_Text.clear();
    for (int i = 0; i < m_Count; ++i)
    {
        if (i > 0)
            m_Text += QLatin1Char(';');
        // Start and end are taken around the append and leave out the ";": "*.TXT, *.DXF" is
        // stored as "*.TXT;*.DXF" with the ranges 0 to 5 and 6 to 11.
        m_Starts[i] = int(m_Text.size());
        m_Text += fields.at(i);
        m_Ends[i] = int(m_Text.size());
        if (fields.at(i) == QLatin1String("*.*"))
            m_All = 1;
    }
    if (m_Count > 0)
    {
        const qsizetype dot = fields.at(0).indexOf(QLatin1Char('.'));
        m_FirstDot = int(dot < 0 ? fields.at(0).size() : dot);
    }
    else
        m_FirstDot = 0;
    // A filter that restricts something switches itself on again after SetActive(0); an all-files
    // filter leaves m_Active alone.
    if (!m_All)
        m_Active = 1;
    return 1;
}

int KxFileFilter::MatchPattern(const QString& pattern, const QString& name)
{
    if (pattern.isEmpty() || name.isEmpty())
        return 0;
    return MatchRight(pattern, pattern.size(), name, name.size());
}

int KxFileFilter::MatchFile(const QString& name) const
{
    if (!m_Active || m_All)
        return 1;
    const QString foldedName = Fold(name);
    const QString foldedText = Fold(m_Text);
    for (int i = 0; i < m_Count; ++i)
    {
        const QString pattern = foldedText.mid(m_Starts[i], m_Ends[i] - m_Starts[i]);
        // The added ".X" lets "PLAN.*" match "PLAN", compared as "PLAN.X". "PLAN.TXT.X" still
        // matches, since "*" takes "TXT.X". A first pattern that is just ".*" is compared with the
        // bare name.
        const bool anyExtension = pattern.endsWith(QLatin1String(".*")) && !(i == 0 && pattern.size() == 2);
        if (MatchPattern(pattern, anyExtension ? foldedName + QStringLiteral(".X") : foldedName))
            return 1;
    }
    return 0;
}

QString KxFileFilter::GetFilter(int index) const
{
    if (index < 0)
        return m_Text;
    if (index >= m_Count)
        return QString();
    return m_Text.mid(m_Starts[index], m_Ends[index] - m_Starts[index]);
}

QString KxFileFilter::GetExtension() const
{
    if (m_All || m_Count <= 0)
        return QString();
    const QString first = GetFilter(0);
    // Cuts at the first dot, not the last: "*.TAR.GZ" gives "TAR.GZ".
    const qsizetype dot = first.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : first.mid(dot + 1);
}

QString KxFileFilter::AddWildcard(const QString& filter, const QString& delimiters, int nameFlag)
{
    if (filter.isEmpty())
        return QStringLiteral("*.*");
    if (delimiters.isEmpty())
        return filter;
    // Folding makes the result upper case, while the early returns above hand back their text
    // unfolded. A field with a dot counts as a complete pattern: "txt a.dxf" gives "*.TXT;A.DXF".
    const QStringList fields = SplitFilter(Fold(filter), delimiters);
    QStringList completed;
    for (const QString& field : fields)
    {
        if (field.contains(QLatin1Char('.')))
            completed << field;
        else
            completed << (nameFlag ? field + QStringLiteral(".*") : QStringLiteral("*.") + field);
    }
    return completed.join(QLatin1Char(';'));
}
