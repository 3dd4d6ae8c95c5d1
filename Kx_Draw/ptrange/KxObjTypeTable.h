#pragma once
// KxObjTypeTable: a table of object-type code pairs (old code -> new code) and its ".TAB" file.
//
// A row is valid when at least one of its codes is not empty and the two differ (exact, case-sensitive); only
// valid rows are saved, swapped and applied. The file is text: a line beginning with "!" is a comment, empty lines
// are skipped, every other line holds the old and the new code as its first two fields separated by "|" (both
// trimmed). A written file begins with three comment lines: "!" and 85 "-", "! " and the line that names the
// program, its module date and the date and time of writing, and again "!" and 85 "-".
//
// Reading refuses a malformed file as a whole and names the line and the reason: a line without "|", a line with
// control characters, a line of more than kMaxLineLength characters, more than kMaxRows rows. A line that is
// well-formed but not a valid row counts as an invalid row (the caller decides whether to take the valid ones).

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxObjTypeTable
{
public:
    static constexpr int kMaxLineLength = 1000;
    static constexpr std::int64_t kMaxRows = 100000;

    struct Row
    {
        QString oldCode;
        QString newCode;
        bool operator==(const Row&) const = default;
    };
    /// What reading a file found.
    struct ReadResult
    {
        enum Status
        {
            kRead,      ///< the valid rows are in the table
            kNotOpened, ///< the file cannot be opened; the table stays
            kMalformed, ///< line and reason tell why; the table stays
        };
        Status status = kNotOpened;
        std::int64_t valid = 0;   ///< valid rows
        std::int64_t invalid = 0; ///< well-formed lines that are no valid row
        std::int64_t line = 0;    ///< kMalformed: the line (from 1)
        QString reason;           ///< kMalformed: why, in German
    };

    static bool IsValidRow(const QString& oldCode, const QString& newCode);
    static bool IsValidRow(const Row& row) { return IsValidRow(row.oldCode, row.newCode); }
    /// The row of a text "old|new" (codes trimmed; further fields ignored; without "|" the new code is empty).
    static Row ParseRow(const QString& text);
    /// "old|new" of the trimmed codes.
    static QString RowText(const Row& row);
    /// The three comment lines of a written file around the line that names the program and the time.
    static QStringList HeaderLines(const QString& creationLine);

    const std::vector<Row>& Rows() const { return m_rows; }
    std::vector<Row>& Rows() { return m_rows; }
    void SetRows(std::vector<Row> rows) { m_rows = std::move(rows); }
    std::vector<Row> ValidRows() const;
    /// The table's rows are empty, or one row that is not valid.
    bool IsEmpty() const;

    /// Reads the file; with status kRead (and at least one valid line) the table holds its valid rows in file
    /// order, otherwise it stays as it was.
    ReadResult Read(const QString& path);
    /// Writes the header lines and the valid rows; false when the file cannot be written completely.
    bool Write(const QString& path, const QString& creationLine) const;

    /// Every valid row becomes new -> old; the number of rows swapped.
    std::int64_t Swap();
    /// The old codes of valid rows that a later valid row repeats, once per such row, in row order.
    QStringList RepeatedOldCodes() const;
    /// Old code -> new code of the valid rows; for a repeated old code the first row counts.
    QHash<QString, QString> Map() const;

private:
    std::vector<Row> m_rows;
};
