#pragma once
// KxRenameTable: renaming points by a table of pairs of an old and a new name. The table is read from and written
// to plain text files, one pair a line:
//   empty or beginning with "!"      a comment
//   containing ","                    old name before the first comma, new name up to the next comma
//   no comma, but a double quote      old name inside the first pair of quotes, new name inside the second
//   anything else                     an error (message 11188 with the line number)
// Both names are trimmed; a line where one of them is empty is skipped. Lines count from 1 and are read up to 64
// characters.
//
// Before renaming the table is checked: rows with equal old and new names, with an empty name or with an old name
// that names no point are ticked and skipped only when the user agrees (questions 11183, 11185, 11184). Then the
// usable rows must not repeat an old name (11181) or a new name (11182) - compared as the store keeps names, the
// last 16 characters or 8 under MAX8 - and a new name must not be the name of a point that keeps its name (11182),
// so that the renaming never makes two points equally named. The renaming is one undo step of kind 8.
//
// Questions go through the feedback handed to the constructor (module tag "NameDlg", help id 11180).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxRenameTable
{
public:
    enum : unsigned
    {
        kHelpId = 11180,
        kSameNames = 11183,
        kEmptyNames = 11185,
        kUnknownOld = 11184,
        kRepeatedOld = 11181,
        kRepeatedNew = 11182,
        kBadLine = 11188,
    };
    struct Row
    {
        QString oldName;
        QString newName;
        std::int64_t point = -1; ///< the point of the old name, -1 when none
        bool ticked = false;     ///< marked by a check as offending
    };

    KxRenameTable(KxCoorBase& project, KxFeedback& feedback);

    /// Reads one line: 1 a pair into the names, 0 a line to skip, -1 an error line.
    static int ParseLine(const QString& line, QString& oldName, QString& newName);
    /// Reads the text of a table file into rows (with the points of their old names); every error line writes
    /// message 11188 with its number as a note. The numbers of the error lines.
    std::vector<int> ReadTable(const QString& text, std::vector<Row>& rows);
    /// The table file: three comment lines (the comment line between two hyphen lines), then one "old,new" line
    /// per usable row.
    static QString WriteTable(const std::vector<Row>& rows, const QString& commentLine);

    /// Ticks the offending rows and asks whether they are ignored; the number of usable rows, 0 when the user
    /// refused or none is left.
    std::int64_t CheckTable(std::vector<Row>& rows);
    /// Ticks the rows that repeat an old or a new name, or whose new name another point keeps, and tells so;
    /// true when there is none. Only usable rows (see CheckTable) take part.
    bool CheckDuplicates(std::vector<Row>& rows);
    /// The whole renaming: table check, duplicate check, the names with one undo step. 1 when renamed.
    int Apply(std::vector<Row>& rows);

    /// Whether a row takes part in the renaming (both names, a point, different names).
    static bool IsUsable(const Row& row);
    /// The point of the name, -1 when none.
    std::int64_t PointOf(const QString& name) const;

private:
    KxCoorBase& m_project;
    KxFeedback& m_feedback;
};
