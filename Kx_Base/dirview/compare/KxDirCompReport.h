#pragma once
// KxDirCompReport: the text report of a directory comparison: the compared folders and the settings,
// then one row per entry that has a row in the trees, in the trees' order (at each level the folders,
// each followed by its contents, then the files), and the probable time offset of the right side.

#include <QString>

class KxDirCompare;
class KxFile;

class KxDirCompReport
{
public:
    KxDirCompReport(const KxDirCompare& compare, const QString& title) : m_compare(compare), m_title(title) {}

    /// Writes the report to path; 0 (nothing written) when the file cannot be opened.
    int Write(const QString& path);

    /// Widths of the name column (NW) and of the date and time column (TW).
    void GetReportWidths(int& nameWidth, int& timeWidth) const;
    /// The trimmed date and time text of a file time.
    static QString TimeText(const struct KxFileTime& fileTime);

private:
    void WriteHeader(KxFile& file) const;
    void WriteReportLines(KxFile& file, int folder) const;
    QString ReportLine(int i) const;
    QString SideCell(const struct KxDirCompSide* side) const;
    QString Separator() const;

    const KxDirCompare& m_compare;
    QString m_title;
    int m_nameWidth = 20;
    int m_timeWidth = 14;
};
