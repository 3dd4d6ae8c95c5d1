#include "list/KxListImExFormat.h"

#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
/// Blank-separated elements; quoted texts keep their blanks.
QStringList SplitBlanks(const QString& line)
{
    // Pass 1: drop the opening and closing quotes and mark the blanks inside quoted texts.
    QString text;
    QList<bool> kept;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"' && !quoted && (i == 0 || line[i - 1] == u' ')) {
            quoted = true;
            continue;
        }
        if (c == u'"' && quoted && (i + 1 == line.size() || line[i + 1] == u' ')) {
            quoted = false;
            continue;
        }
        text += c;
        kept << (quoted && c == u' ');
    }
    // Pass 2: runs of characters other than free blanks.
    QStringList elements;
    QString run;
    for (qsizetype i = 0; i <= text.size() && elements.size() < KxListImExFormat::kMaxElements; ++i) {
        const bool separates = i == text.size() || (text[i] == u' ' && !kept[i]);
        if (!separates) {
            run += text[i];
            continue;
        }
        if (!run.isEmpty())
            elements << run.trimmed();
        run.clear();
    }
    return elements;
}

QString ColumnText(const QString& rowText, int column)
{
    return rowText.section(u'|', column, column);
}
} // namespace

QStringList KxListImExFormat::SplitLine(const QString& line, char16_t separator)
{
    if (separator == u' ')
        return SplitBlanks(line);
    QStringList elements;
    qsizetype start = 0;
    while (start < line.size() && elements.size() < kMaxElements) {
        qsizetype end = line.indexOf(QChar(separator), start);
        if (end < 0)
            end = line.size();
        elements << line.mid(start, end - start).trimmed();
        start = end + 1;
    }
    return elements;
}

char16_t KxListImExFormat::DetectSeparator(const QString& line)
{
    for (char16_t separator : kSeparators) {
        if (separator != u' ' && line.contains(QChar(separator)))
            return separator;
    }
    return u' ';
}

QString KxListImExFormat::ImportRowText(const QStringList& elements, const QList<int>& assignment)
{
    QString row;
    for (int element : assignment) {
        if (element > 0 && element <= elements.size())
            row += elements[element - 1];
        row += u'|';
    }
    return row;
}

QList<int> KxListImExFormat::DefaultAssignment(int columns)
{
    QList<int> assignment;
    for (int i = 0; i < columns; ++i)
        assignment << i + 1;
    return assignment;
}

QString KxListImExFormat::FormatAssignment(const QList<int>& assignment)
{
    QString text;
    for (int element : assignment)
        text += QString::number(element) + u'|';
    return text;
}

QList<int> KxListImExFormat::ParseAssignment(const QString& text, int columns, int maxElement)
{
    const QStringList parts = text.split(u'|');
    QList<int> assignment;
    for (int i = 0; i < columns; ++i) {
        const int64_t element = i < parts.size() ? GetInt(parts[i]) : 0;
        assignment << (element >= 0 && element <= maxElement ? int(element) : 0);
    }
    return assignment;
}

int KxListImExFormat::HighestElement(const QList<int>& assignment)
{
    return assignment.isEmpty() ? 0 : std::max(0, *std::max_element(assignment.begin(), assignment.end()));
}

int KxListImExFormat::ColumnOfElement(const QList<int>& assignment, int element)
{
    return int(assignment.indexOf(element));
}

bool KxListImExFormat::NeedsQuotes(char16_t separator, const QStringList& rows, int columns,
                                   const QList<int>& assignment)
{
    if (separator != u' ')
        return false;
    for (int element = 1; element <= HighestElement(assignment); ++element) {
        if (ColumnOfElement(assignment, element) < 0)
            return true;
    }
    for (const QString& row : rows) {
        for (int column = 0; column < columns; ++column) {
            const QString text = ColumnText(row, column);
            if (text.isEmpty() || text.contains(u' '))
                return true;
        }
    }
    return false;
}

QString KxListImExFormat::Quoted(const QString& text)
{
    QString quoted = text;
    if (!quoted.startsWith(u'"'))
        quoted.prepend(u'"');
    if (quoted.size() < 2 || !quoted.endsWith(u'"'))
        quoted.append(u'"');
    return quoted;
}

QString KxListImExFormat::ExportLine(const QString& rowText, const QList<int>& assignment, char16_t separator,
                                     bool quote)
{
    QString line;
    for (int element = 1; element <= HighestElement(assignment); ++element) {
        const int column = ColumnOfElement(assignment, element);
        if (column >= 0)
            line += quote ? Quoted(ColumnText(rowText, column)) : ColumnText(rowText, column);
        else if (quote)
            line += QStringLiteral("\"\"");
        line += QChar(separator);
    }
    return line;
}

QString KxListImExFormat::ElementLine(const QStringList& prompts, const QList<int>& assignment, char16_t separator,
                                      bool quote)
{
    QString line = QStringLiteral("! Elementfolge: ");
    for (int element = 1; element <= HighestElement(assignment); ++element) {
        const int column = ColumnOfElement(assignment, element);
        if (column >= 0) {
            const QString prompt = column < prompts.size() ? prompts[column] : QString();
            line += quote ? Quoted(prompt) : prompt;
        }
        line += QChar(separator);
    }
    return line;
}
