#pragma once
// KxFileTypeList: the rows of the file dialog's type box, built from the caller's filter strings, and the
// mapping between a row and the dialog's filter index.
//
// Filter strings hold fields separated by "|" or by zero characters, in pairs of a description and a
// pattern list ("Textdateien (*.TXT)|*.TXT|"); the list ends at the first empty field or after 8192
// characters. A user-defined filter contributes only its first pair, shown as row 0.
//
// Filter index: with a user-defined pair the index is the row; without one it is the row + 1 (the
// counting of the platform's file dialog). With the all-files option, index 0 stands for the all-files
// row (the first row whose pattern is "*.*", or the row "Alle Dateien (*.*)" appended for it). The same
// counting is used in both directions, so an index read after a run selects the same row again.

#include <QList>
#include <QString>
#include <QStringList>

class KxFileTypeList
{
public:
    /// Longest filter string read, in characters.
    static constexpr int kMaxFilterLength = 8192;

    struct Row
    {
        QString description;
        QString pattern;
    };

    /// filter: the caller's pairs; userFilter: its first pair becomes row 0; allFiles: append the pair
    /// (allFilesText, "*.*") when no row has the pattern "*.*".
    KxFileTypeList(const QString& filter, const QString& userFilter, int allFiles, const QString& allFilesText);

    /// The description/pattern pairs of a filter string (at most `maxPairs`, negative: all).
    static QList<Row> ParsePairs(const QString& filter, int maxPairs = -1);

    int Count() const { return int(m_rows.size()); }
    const Row& At(int row) const { return m_rows.at(row); }
    QString Pattern(int row) const;
    QStringList Descriptions() const;
    int HasUserPair() const { return m_bUser; }
    /// Length of the user-defined pair as written back into the caller's buffer (description, a zero,
    /// the pattern, a zero); 0 without user pair.
    int UserPairLength() const { return m_nUserLength; }
    /// The all-files row, -1 when there is none.
    int AllFilesRow() const { return m_nAllRow; }

    /// The row that a filter index selects (always a valid row while there are rows, else -1).
    int RowOfIndex(int filterIndex) const;
    /// The filter index of a row.
    int IndexOfRow(int row) const;
    /// The first row whose pattern matches every path (name part), -1 when none.
    int FirstRowMatchingAll(const QStringList& paths) const;

private:
    QList<Row> m_rows;
    int m_bUser = 0;
    int m_bAllFiles = 0;
    int m_nUserLength = 0;
    int m_nAllRow = -1;
};
