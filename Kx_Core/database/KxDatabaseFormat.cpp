// KxDatabase: the static texts that turn values and names into SQL text.

#include "database/KxDatabase.h"

#include "utilities/KxNumbers.h"

namespace
{
bool DatabaseFormatIsTextType(int sqlType)
{
    switch (sqlType) {
    case 1:   // CHAR
    case 12:  // VARCHAR
    case 91:  // DATE
    case 92:  // TIME
    case -1:  // LONGVARCHAR
    case -8:  // WCHAR
    case -9:  // WVARCHAR
    case -10: // WLONGVARCHAR
        return true;
    default:
        return false;
    }
}

QString DatabaseFormatLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString DatabaseFormatInteger(const QString& text)
{
    QString field(text.size(), QLatin1Char('#'));
    SetInt(GetInt(text), field);
    return field;
}

/// A number in the width and with the decimals of its text. NUMERIC and DECIMAL columns come here too: read as an
/// integer their decimal point would be skipped and 4500000.1234 stored as 45000001234.
QString DatabaseFormatNumber(const QString& text)
{
    QString field = text;
    for (QChar& c : field)
        if (c != QLatin1Char('.')) c = QLatin1Char('#');
    SetDouble(GetDouble(text), field);
    return field;
}

qsizetype DatabaseFormatLeadingWhite(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace() && text[start] != QChar(0xA0))
        ++start;
    return start;
}
} // namespace

QString KxDatabase::FormatText(const QString& value, int sqlType)
{
    const QString text = StrReplaceHeadTail(value.mid(DatabaseFormatLeadingWhite(value)), 0xA0, u' ', 1);
    if (DatabaseFormatIsTextType(sqlType)) return DatabaseFormatLiteral(text);
    if (text.isEmpty()) return text;
    switch (sqlType) {
    case 4: // INTEGER
        return DatabaseFormatInteger(text);
    case 2: // NUMERIC
    case 3: // DECIMAL
    case 6: // FLOAT
    case 7: // REAL
    case 8: // DOUBLE
        return DatabaseFormatNumber(text);
    default:
        return text;
    }
}

QString KxDatabase::StrReplaceHeadTail(const QString& text, char16_t from, char16_t to, int flag)
{
    QString result = text;
    if (!flag) return result;
    qsizetype head = 0;
    while (head < result.size() && result[head] == QChar(from))
        result[head++] = QChar(to);
    for (qsizetype tail = result.size() - 1; tail >= head && result[tail] == QChar(from); --tail)
        result[tail] = QChar(to);
    return result;
}

QString KxDatabase::StrReplaceHeadTail(const char16_t* text, char16_t from, char16_t to, int flag)
{
    return StrReplaceHeadTail(text ? QString::fromUtf16(text) : QString(), from, to, flag);
}

QString KxDatabase::DBQuote(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}
