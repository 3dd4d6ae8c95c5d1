#pragma once
// KxHhkCodeTable: the code table of the GEOgraf connection ("*.TAB", by default "CodeArt.TAB" in the data folder):
// for every object code of the suite the GEOgraf point type, point level and point catalogue and the line type,
// line level and line catalogue that its points and lines take. A text file: lines beginning with "!" are comments;
// a row is read by the number of "|" it holds (none: the code in the first four characters and point type + 10000 x
// point level after them; one or two: code, that combined number and the catalogue; three or four: code and the
// three point fields; five or more: all seven fields). Written: a separator line, the comment block (string 6155),
// the separator again and one line "code|6 numbers" per row; the meaning is not written.
//
// UI thread only.

#include <QString>
#include <vector>

class KxFeedback;

/// One row of the table; the meaning is the object type's description, not part of the file.
struct KxHhkCodeRow
{
    QString code;
    QString meaning;
    int pointType = 0;
    int pointLevel = 0;
    int pointCatalogue = 0;
    int lineType = 0;
    int lineLevel = 0;
    int lineCatalogue = 0;

    /// The six numbers joined by "|", as the order file's code map holds them.
    QString MapValue() const;
    bool operator==(const KxHhkCodeRow&) const = default;
};

class KxHhkCodeTable
{
public:
    static constexpr unsigned kCommentText = 6155;
    static QString DefaultFileName() { return QStringLiteral("CodeArt.TAB"); }

    /// The row of a table line; false for a comment or a line without code.
    static bool ParseLine(const QString& line, KxHhkCodeRow& row);
    /// The line of a row as the table writes it.
    static QString FormatRow(const KxHhkCodeRow& row);
    /// The rows of the file in order; false when it cannot be opened.
    static bool Read(const QString& path, std::vector<KxHhkCodeRow>& rows, KxFeedback& feedback);
    /// Writes the header and the rows (appending with `append`); false when the file cannot be opened or a row
    /// cannot be written (the rows before it stay).
    static bool Write(const QString& path, const std::vector<KxHhkCodeRow>& rows, bool append, KxFeedback& feedback);
};
