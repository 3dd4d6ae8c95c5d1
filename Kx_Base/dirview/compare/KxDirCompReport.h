#pragma once
// KxDirCompReport: the text report of a directory comparison: the compared folders and the settings,
// then one row per entry that has a row in the trees, in the trees' order (at each level the folders,
// each followed by its contents, then the files), and the probable time offset of the right side.

#include <QString>
#include <vector>

class KxDirCompare;
class KxFile;

namespace KxDirCompReportText
{
class RowWriter;
}

class KxDirCompReport
{
public:
    KxDirCompReport(const KxDirCompare& compare, const QString& title) : m_compare(compare), m_title(title) {}

    /// Writes the report to path; 0 (nothing written) when the file cannot be opened.
    int Write(const QString& path);

    /// Widths of the name column (NW) and of the date and time column (TW); keeps the time texts of the rows.
    void GetReportWidths(int& nameWidth, int& timeWidth);
    /// The trimmed date and time text of a file time.
    static QString TimeText(const struct KxFileTime& fileTime);

private:
    void WriteHeader(KxFile& file) const;
    void WriteReportLines(KxDirCompReportText::RowWriter& rows, int folder) const;
    void AppendRow(QString& out, int i) const;
    void AppendSideCell(QString& out, int i, int side) const;
    QString Separator() const;

    const KxDirCompare& m_compare;
    QString m_title;
    std::vector<QString> m_timeTexts; ///< the time text of entry i's side s at 2 i + s - 1
    int m_nameWidth = 20;
    int m_timeWidth = 14;
};
