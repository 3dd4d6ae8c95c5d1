// KxFileName, IsDirSeparator, IncrementName. Deviations for Linux: see KxFileName.h.

#include "files/KxFileName.h"

#include "files/KxFileFilter.h"
#include "utilities/KxStrings.h"

namespace
{
constexpr int kMaxName = 256;

QString RemoveTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString RemoveTrailingWhiteSpace(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

qsizetype LastSeparator(const QString& text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (IsDirSeparator(text.at(i)))
            return i;
    return -1;
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Natural ("logical") order in place of the shell's StrCmpLogicalW: runs of digits compare by their
// value, every other character by its code after folding with ToLower. Equal values with different
// spellings (007 and 7) go on; the fewer leading zeros sort first only when nothing else differs.
int CompareLogical(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    int zeroTie = 0;
    while (i < a.size() && j < b.size())
    {
        if (IsDigit(a.at(i)) && IsDigit(b.at(j)))
        {
            qsizetype si = i, sj = j;
            while (si < a.size() && a.at(si) == QLatin1Char('0'))
                ++si;
            while (sj < b.size() && b.at(sj) == QLatin1Char('0'))
                ++sj;
            qsizetype ei = si, ej = sj;
            while (ei < a.size() && IsDigit(a.at(ei)))
                ++ei;
            while (ej < b.size() && IsDigit(b.at(ej)))
                ++ej;
            const qsizetype li = ei - si, lj = ej - sj;
            if (li != lj)
                return li < lj ? -1 : 1;
            for (qsizetype k = 0; k < li; ++k)
                if (a.at(si + k) != b.at(sj + k))
                    return a.at(si + k) < b.at(sj + k) ? -1 : 1;
            if (zeroTie == 0 && (si - i) != (sj - j))
                zeroTie = (si - i) < (sj - j) ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = ToLower(a.at(i).unicode());
        const QChar cb = ToLower(b.at(j).unicode());
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    const qsizetype ra = a.size() - i, rb = b.size() - j;
    if (ra != rb)
        return ra < rb ? -1 : 1;
    return zeroTie;
}

// One part of a copy mask applied to one part of the source name (GetCopyName step 3).
QString ApplyCopyMask(const QString& mask, const QString& source)
{
    QString out;
    bool starUsed = false;
    int question = 0;
    for (const QChar c : mask)
    {
        if (c == QLatin1Char('*'))
        {
            if (!starUsed)
                out += source;
            starUsed = true;
        }
        else if (c == QLatin1Char('?'))
        {
            if (question < source.size())
                out += source.at(question);
            ++question;
        }
        else
            out += c;
    }
    return out;
}
} // namespace

int IsDirSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') ? 1 : 0;
}

int IncrementName(QChar* buffer, int length)
{
    if (buffer == nullptr || length <= 0)
        return 0;
    int count = 0;
    for (int i = length - 1; i >= 0; --i)
    {
        const char16_t c = buffer[i].unicode();
        if ((c >= u'0' && c <= u'8') || (c >= u'A' && c <= u'Y') || (c >= u'a' && c <= u'y'))
        {
            buffer[i] = QChar(char16_t(c + 1));
            return count + 1;
        }
        if (c == u'9' || c == u'Z' || c == u'z')
        {
            buffer[i] = QChar(c == u'9' ? u'0' : (c == u'Z' ? u'A' : u'a'));
            ++count;
            continue;
        }
        if (c == u' ')
        {
            buffer[i] = QLatin1Char('1');
            return count + 1;
        }
        if (c == u'-' && count > 0 && i + 1 < length && buffer[i + 1] == QLatin1Char('0') && i > 0
            && (buffer[i - 1] == QLatin1Char(' ') || buffer[i - 1].isLetter()))
        {
            buffer[i - 1] = QLatin1Char('-');
            buffer[i] = QLatin1Char('1');
            return count + 2;
        }
        // Any other character is passed over; the carry goes on.
    }
    return -count;
}

int IncrementName(QString& name)
{
    return IncrementName(name.data(), int(name.size()));
}

KxFileName::KxFileName(const QString& name, int trusted)
{
    SetName(name, trusted);
}

int KxFileName::SetName(const QString& name, int trusted)
{
    m_Trimmed = 0;
    m_Valid = 0;
    if (name.isNull())
        return 0;
    const qsizetype sep = LastSeparator(name);
    if (sep < 0)
        m_Name = name;
    else if (sep + 1 < name.size())
        m_Name = name.mid(sep + 1);
    // An argument that ends with a separator leaves the name as it was.
    m_Name.remove(QStringLiteral(" *"));
    if (m_Name.isEmpty() || m_Name.size() > kMaxName)
        return 0;
    m_Trimmed = trusted ? 1 : 0;
    m_Valid = trusted ? 1 : 0;
    return 1;
}

void KxFileName::Trim()
{
    if (m_Trimmed)
        return;
    const qsizetype dot = m_Name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        m_Name = RemoveTrailingBlanks(m_Name);
    else
    {
        const QString first = RemoveTrailingBlanks(m_Name.left(dot));
        const QString second = RemoveTrailingBlanks(m_Name.mid(dot + 1));
        m_Name = second.isEmpty() ? first : first + QLatin1Char('.') + second;
    }
    m_Trimmed = 1;
}

int KxFileName::SetExtension(const QString& extension, int append)
{
    if (extension.size() > kMaxName)
        return 0;
    QString base = m_Name;
    if (!append)
    {
        const qsizetype dot = m_Name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            base = m_Name.left(dot);
    }
    if (!extension.isEmpty())
    {
        if (!extension.startsWith(QLatin1Char('.')))
            base += QLatin1Char('.');
        base += extension;
    }
    m_Name = base;
    return 1;
}

QString KxFileName::GetName(int maxLength, int withExtension)
{
    Trim();
    QString result = m_Name;
    if (!withExtension)
    {
        const qsizetype dot = m_Name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            result = m_Name.left(dot);
    }
    // The test uses the length of the full name, also when the extension is left out.
    if (maxLength > 0 && m_Name.size() > maxLength)
        result = result.left(qMax(0, maxLength - 3)) + QStringLiteral("...");
    return result;
}

QString KxFileName::GetExtension(int withDot)
{
    Trim();
    const qsizetype dot = m_Name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot + 1 >= m_Name.size())
        return QString();
    return withDot ? m_Name.mid(dot) : m_Name.mid(dot + 1);
}

int KxFileName::IsValid()
{
    if (m_Valid)
        return 1;
    if (m_Name.isEmpty())
        return 0;
    Trim();
    if (m_Name.isEmpty())
        return 0;
    // Names that cannot be written on Windows machines, shares and in archives are refused here too,
    // because projects travel there.
    static const QString forbidden = QStringLiteral("*:<>?|");
    for (const QChar c : std::as_const(m_Name))
    {
        if (c.unicode() < 0x20 || IsDirSeparator(c) || forbidden.contains(c))
            return 0;
    }
    m_Valid = 1;
    return 1;
}

int KxFileName::IsMask() const
{
    return m_Name.contains(QLatin1Char('*')) || m_Name.contains(QLatin1Char('?')) ? 1 : 0;
}

int KxFileName::CompareNames(const QString& a, const QString& b, unsigned mode)
{
    if (mode == 1)
        return CompareLogical(a, b);
    return mode == 0 ? StrCompareFileNames(a, b) : 0;
}

int KxFileName::Compare(const QString& other, int what)
{
    if (what == 2)
        return CompareNames(GetExtension(0), other, 0);
    if (what == 1)
        return CompareNames(GetExtension(0), KxFileName(other).GetExtension(0), 0);
    return CompareNames(GetName(0, 1), other, 0);
}

int KxFileName::GetMatch(const QString& other)
{
    Trim();
    const qsizetype n = qMin(m_Name.size(), other.size());
    qsizetype i = 0;
    while (i < n && ToUpper(m_Name.at(i).unicode()) == ToUpper(other.at(i).unicode()))
        ++i;
    if (i == m_Name.size() && i == other.size())
        return 999;
    return int(i);
}

int KxFileName::MatchMask(const QString& masks)
{
    if (masks == QLatin1String("*.*"))
        return 1;
    Trim();
    const QString delimiters = QStringLiteral(";, ");
    QString current;
    auto tryMask = [&](const QString& mask) {
        return !mask.isEmpty() && KxFileFilter(mask).MatchFile(m_Name) == 1;
    };
    for (const QChar c : masks)
    {
        if (delimiters.contains(c))
        {
            if (tryMask(current))
                return 1;
            current.clear();
        }
        else
            current += c;
    }
    return tryMask(current) ? 1 : 0;
}

int KxFileName::SetCopyMask(const QString& mask)
{
    const QString m = mask.isEmpty() ? QStringLiteral("*.*") : mask;
    const qsizetype dot = m.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
    {
        m_CopyName = RemoveTrailingWhiteSpace(m);
        m_CopyExt = QStringLiteral("*");
    }
    else
    {
        m_CopyName = RemoveTrailingWhiteSpace(m.left(dot));
        m_CopyExt = RemoveTrailingWhiteSpace(m.mid(dot + 1));
    }
    return 1;
}

QString KxFileName::GetCopyMask() const
{
    return m_CopyExt.isEmpty() ? m_CopyName : m_CopyName + QLatin1Char('.') + m_CopyExt;
}

QString KxFileName::GetCopyName(const QString& source) const
{
    if (source.isEmpty())
        return QString();
    const qsizetype sep = LastSeparator(source);
    const QString last = sep < 0 ? source : source.mid(sep + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    const QString name = RemoveTrailingWhiteSpace(dot < 0 ? last : last.left(dot));
    const QString ext = dot < 0 ? QString() : RemoveTrailingWhiteSpace(last.mid(dot + 1));
    QString target = ApplyCopyMask(m_CopyName, name);
    if (!ext.isEmpty() || (!m_CopyExt.isEmpty() && !m_CopyExt.startsWith(QLatin1Char('*'))))
        target += QLatin1Char('.') + ApplyCopyMask(m_CopyExt, ext);
    return target;
}
