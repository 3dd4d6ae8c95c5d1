#pragma once
// KxListImExFormat: the text forms shared by the list's import and export of text files, without any
// window: splitting a file line into elements, the row text an import builds from them, the export line
// of a row, and the column assignment (per list column the file element it takes or gives, counted from
// 1; 0 none) with its stored form "n|n|...|".
//
// Rows are handled as their stored texts: the column texts joined by "|", whatever separator the list uses.
// Separators: "|", tab, ";", "," and blank. With the blank, texts in double quotes may hold blanks; with
// the others every separator ends an element and quotes have no meaning.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class KxListImExFormat
{
public:
    /// The separators of both dialogs, in the order of their combo boxes (texts of string 2863).
    static constexpr std::array<char16_t, 5> kSeparators{u'|', u'\t', u';', u',', u' '};
    /// A line gives at most this many elements.
    static constexpr int kMaxElements = 999;

    /// The elements of a line, each trimmed of surrounding white space. Blank separator: runs of
    /// non-blank characters, a text in double quotes counting as one run ("" gives no element). Other
    /// separators: every separator ends an element; one at the very end adds no empty element.
    static QStringList SplitLine(const QString& line, char16_t separator);
    /// The separator a line is written with: "|", else tab, else ";", else ",", else blank.
    static char16_t DetectSeparator(const QString& line);
    /// The row text of an import: per column the assigned element (nothing for 0 or an element the line
    /// does not have), each followed by "|".
    static QString ImportRowText(const QStringList& elements, const QList<int>& assignment);

    /// Column i takes element i + 1.
    static QList<int> DefaultAssignment(int columns);
    /// The stored form "n|n|...|".
    static QString FormatAssignment(const QList<int>& assignment);
    /// Part i of the stored form is column i's element; a missing or unreadable part, or one outside
    /// 0 .. maxElement, is 0.
    static QList<int> ParseAssignment(const QString& text, int columns, int maxElement);
    /// The highest element number assigned, 0 when none.
    static int HighestElement(const QList<int>& assignment);
    /// The first column assigned to element, -1 when none.
    static int ColumnOfElement(const QList<int>& assignment, int element);

    /// Whether an export must put its texts in double quotes: only with the blank separator, when a column
    /// text of a row is empty or holds a blank, or an element up to the highest one has no column.
    static bool NeedsQuotes(char16_t separator, const QStringList& rows, int columns, const QList<int>& assignment);
    /// The export line of a row: elements 1 .. highest, each the assigned column's text (quoted when quote;
    /// a missing element then becomes ""), each followed by the separator.
    static QString ExportLine(const QString& rowText, const QList<int>& assignment, char16_t separator, bool quote);
    /// The element line of the export header: "! Elementfolge: " and, per element, the prompt of its
    /// column (quoted when quote; nothing for an element without column) followed by the separator.
    static QString ElementLine(const QStringList& prompts, const QList<int>& assignment, char16_t separator,
                               bool quote);
    /// text in double quotes; a quote already at its start or end is not doubled.
    static QString Quoted(const QString& text);
};
