// KxDirCompReport: the report file of a directory comparison.

#include "dirview/compare/KxDirCompReport.h"

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/KxDirCompare.h"
#include "files/KxFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QStringList>
#include <cmath>

namespace KxDirCompReportText
{
// Each piece is padded to 15 characters, which together with the blank that AppendRow puts in
// front fills the comparison column of 16. The order must follow the kinds: piece 0 is the text of
// kind 1.
const char* const kKinds = "Left only      |Right only     |New > Old      |Old < New      |Different      |Identical      |";
// WriteHeader fetches these pieces by number, so inserting one shifts the titles behind it: 0, 2,
// 3 and 6 form the upper title line, 1, 4, 5, 7 and 8 the lower one.
const char* const kTitles = "Directory\\|File|Left|Right|Size|Date and time|Comparison|result|Operation|";

QString Part(const char* text, int part)
{
    return QString::fromLatin1(text).split(QLatin1Char('|')).value(part);
}

/// The comparison column's text of a kind 1 to 6.
const QString& KindText(int kind)
{
    // Split once and kept, because AppendRow asks for a text per file row; the returned reference
    // also needs strings that outlive the call.
    static const QStringList texts = QString::fromLatin1(kKinds).split(QLatin1Char('|'));
    static const QString none;
    return kind >= 1 && kind <= 6 ? texts[kind - 1] : none;
}

/// Rows gathered into blocks, each block one write of the file (the bytes are those of one write per row).
class RowWriter
{
public:
    explicit RowWriter(KxFile& file) : m_file(file) {}
    // The last, partly filled block reaches the file only here or through Flush, so the writer has
    // to end before anything else is written to the same file.
    ~RowWriter() { Flush(); }
    /// The block to append the next row to; EndRow ends it.
    QString& Block() { return m_block; }
    void EndRow()
    {
        m_block.append(QStringLiteral("\r\n"));
        // Tested after a complete row, so a block always ends at a row end and holds little more
        // than 60000 characters.
        if (m_block.size() > 60000)
            Flush();
    }
    void Flush()
    {
        if (!m_block.isEmpty())
            m_file.Write(m_block, 3);
        m_block.clear();
    }

private:
    KxFile& m_file;
    QString m_block;
};

// A text at or beyond the width comes back unchanged; nothing is cut.
QString PadTo(QString text, int width)
{
    if (text.size() < width)
        text.append(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

/// The text right-aligned in width characters; a longer text keeps its last width characters.
void AppendRight(QString& out, int width, const QString& text)
{
    if (text.size() >= width) {
        out.append(QStringView(text).right(width));
        return;
    }
    out.append(QString(width - text.size(), QLatin1Char(' ')));
    out.append(text);
}

// The fraction of day is the time of day. Without the date a plain duration in days can be passed
// too: a correction of 0.5 appears as the clock time half a day after midnight.
QString DateAndTime(double day, bool withDate)
{
    KxTime time;
    time.SetTime(day, 0);
    return withDate ? time.FormatDate() + QStringLiteral(", ") + time.FormatTime() : time.FormatTime();
}
} // namespace KxDirCompReportText

QString KxDirCompReport::TimeText(const KxFileTime& fileTime)
{
    KxTime time;
    return time.FormatFileTime(fileTime).trimmed();
}

// Has to run before the header and the rows are written: Separator, WriteHeader and AppendRow take
// their padding from the widths, and AppendSideCell reads the texts kept here instead of
// formatting them again.
void KxDirCompReport::GetReportWidths(int& nameWidth, int& timeWidth)
{
    int names = 18;
    int times = 12;
    // Two slots for every entry, also for those without a row, so the index follows from the entry
    // number alone: the right side of entry 3 is at 2 * 3 + 1 = 7.
    m_timeTexts.assign(2 * static_cast<size_t>(m_compare.GetCount()), QString());
    KxTime formatter; // one for all rows: the user's formats are fetched once
    for (int i = 0; i < m_compare.GetCount(); ++i) {
        const DirCompEntry& entry = m_compare.Entry(i);
        if (!entry.m_bRow)
            continue;
        // The same parts that AppendRow writes: two blanks per level, the name and a folder's
        // backslash. A folder "src" at depth 2 needs 4 + 3 + 1 = 8, so the minimum of 18 stays.
        names = std::max(names, static_cast<int>(2 * entry.m_nDepth + entry.Name().size() + (entry.m_bFolder ? 1 : 0)));
        for (int side = 1; side <= 2; ++side)
            if (const KxDirCompSide* data = entry.Side(side); data && !data->folder) {
                QString& text = m_timeTexts[2 * static_cast<size_t>(i) + static_cast<size_t>(side - 1)];
                text = formatter.FormatFileTime(data->fileTime).trimmed();
                times = std::max(times, static_cast<int>(text.size()));
            }
    }
    // The two extra characters are the blank on each side of the text within its column.
    nameWidth = names + 2;
    timeWidth = times + 2;
}

QString KxDirCompReport::Separator() const
{
    // The 13 stands for the size cell of 12 plus the inner "!" between size and time; a change of
    // a cell width in AppendSideCell or AppendRow has to be repeated here and in WriteHeader.
    return QLatin1Char('+') + QString(m_nameWidth, QLatin1Char('-')) + QLatin1Char('+') +
           QString(13 + m_timeWidth, QLatin1Char('-')) + QLatin1Char('+') + QString(13 + m_timeWidth, QLatin1Char('-')) +
           QStringLiteral("+----------------+------------------+");
}

void KxDirCompReport::WriteHeader(KxFile& file) const
{
    using namespace KxDirCompReportText;
    file.Write(m_title);
    file.Write(QString(m_title.size(), QLatin1Char('=')));
    file.Write(QString());
    file.Write(QStringLiteral("Left   :  %1").arg(m_compare.GetFolder(1)));
    file.Write(QStringLiteral("Right  :  %1").arg(m_compare.GetFolder(2)));
    file.Write(QString());
    file.Write(QStringLiteral("Correct file time on the right:          %1").arg(DateAndTime(m_compare.m_Correction, false)));
    // The tolerance is kept in days, hence the factors: 2 seconds are stored as 2 / 86400.
    file.Write(QStringLiteral("Time tolerance used in comparison:       %1 seconds ")
                   .arg(IntOfDouble(m_compare.m_Tolerance * 24 * 60 * 60)));
    // The limit is a day number and 0 means none, so the line appears only when a limit is set.
    if (m_compare.m_OldLimit > 0.5)
        file.Write(QStringLiteral("File 'Old' must be older than:           %1").arg(DateAndTime(m_compare.m_OldLimit, true)));
    if (m_compare.m_NewerOnly)
        file.Write(QStringLiteral("Only files on the left newer than:       %1").arg(DateAndTime(m_compare.m_NewerLimit, true)));
    file.Write(QStringLiteral("File filter:                             %1").arg(m_compare.m_Filter.GetFilter(-1)));
    file.Write(QString());
    const QString separator = Separator();
    file.Write(separator);
    const int side = 13 + m_timeWidth;
    file.Write(PadTo(QStringLiteral("! ") + Part(kTitles, 0), m_nameWidth + 1) + QLatin1Char('!') +
               StrCenter(side, Part(kTitles, 2)) + QLatin1Char('!') + StrCenter(side, Part(kTitles, 3)) + QLatin1Char('!') +
               StrCenter(16, Part(kTitles, 6)) + QLatin1Char('!') + StrCenter(18, QStringLiteral(" ")) + QLatin1Char('!'));
    const QString sizeAndTime = StrCenter(12, Part(kTitles, 4)) + QLatin1Char('!') + StrCenter(m_timeWidth, Part(kTitles, 5)) + QLatin1Char('!');
    file.Write(PadTo(QStringLiteral("! ") + Part(kTitles, 1), m_nameWidth + 1) + QLatin1Char('!') + sizeAndTime + sizeAndTime +
               StrCenter(16, Part(kTitles, 7)) + QLatin1Char('!') + StrCenter(18, Part(kTitles, 8)) + QLatin1Char('!'));
    file.Write(separator);
}

void KxDirCompReport::AppendSideCell(QString& out, int i, int sideNumber) const
{
    const KxDirCompSide* side = m_compare.Entry(i).Side(sideNumber);
    // A folder shows neither size nor time and looks like an absent side: both cells stay blank
    // but keep their width, so the columns line up.
    if (!side || side->folder) {
        out.append(QString(12, QLatin1Char(' ')));
        out.append(QLatin1Char('!'));
        out.append(QString(m_timeWidth, QLatin1Char(' ')));
        out.append(QLatin1Char('!'));
        return;
    }
    // Format 'f' without decimals prints the size, held as a double, as a whole number and never
    // with an exponent.
    KxDirCompReportText::AppendRight(out, 11, QString::number(side->size, 'f', 0));
    out.append(QStringLiteral(" !"));
    KxDirCompReportText::AppendRight(out, m_timeWidth - 1, m_timeTexts[2 * static_cast<size_t>(i) + static_cast<size_t>(sideNumber - 1)]);
    out.append(QStringLiteral(" !"));
}

void KxDirCompReport::AppendRow(QString& out, int i) const
{
    const DirCompEntry& entry = m_compare.Entry(i);
    // The block may already hold earlier rows, so the name's length is measured from here and not
    // from the start of out.
    const qsizetype start = out.size();
    out.append(QStringLiteral("! "));
    out.append(QString(2 * entry.m_nDepth, QLatin1Char(' ')));
    out.append(entry.Name());
    if (entry.m_bFolder)
        out.append(QLatin1Char('\\'));
    const qsizetype name = out.size() - start;
    if (name < m_nameWidth + 1)
        out.append(QString(m_nameWidth + 1 - name, QLatin1Char(' ')));
    out.append(QLatin1Char('!'));
    AppendSideCell(out, i, 1);
    AppendSideCell(out, i, 2);
    // Folder rows carry no comparison or operation text; the two cells are filled with blanks of
    // 16 and 18 characters.
    if (entry.m_bFolder) {
        out.append(QString(16, QLatin1Char(' ')));
        out.append(QLatin1Char('!'));
        out.append(QString(18, QLatin1Char(' ')));
        out.append(QLatin1Char('!'));
        return;
    }
    out.append(QLatin1Char(' '));
    out.append(KxDirCompReportText::KindText(entry.m_nKind));
    out.append(QStringLiteral("! "));
    out.append(KxDirCompOperations::ReportText(entry.m_nOperation));
    out.append(QLatin1Char('!'));
}

// Writes one level and calls itself for each folder; -1 starts at the top. Entries lie in one list
// with a folder's contents directly behind it, and stepping by RangeEnd skips those contents, so
// each loop sees only the direct children.
void KxDirCompReport::WriteReportLines(KxDirCompReportText::RowWriter& rows, int folder) const
{
    const int start = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? m_compare.GetCount() : m_compare.RangeEnd(folder);
    for (int i = start; i < end; i = m_compare.RangeEnd(i))
        if (m_compare.Entry(i).m_bFolder && m_compare.Entry(i).m_bRow) {
            // The folder's own row has to come before the recursive call, which appends the
            // contents to the same block.
            AppendRow(rows.Block(), i);
            rows.EndRow();
            WriteReportLines(rows, i);
        }
    // A second walk over the same level puts the files behind all folders, although the list holds
    // both mixed by name.
    for (int i = start; i < end; i = m_compare.RangeEnd(i)) {
        if (m_compare.Entry(i).m_bFolder || !m_compare.Entry(i).m_bRow)
            continue;
        AppendRow(rows.Block(), i);
        rows.EndRow();
    }
}

int KxDirCompReport::Write(const QString& path)
{
    GetReportWidths(m_nameWidth, m_timeWidth);
    KxFile file(1);
    if (!file.Open(path, 4, 13, 26))
        return 0;
    WriteHeader(file);
    {
        // The inner scope ends the writer, and so flushes it, before the closing separator is
        // written; otherwise the last rows would land behind that line.
        KxDirCompReportText::RowWriter rows(file);
        WriteReportLines(rows, -1);
    }
    const QString separator = Separator();
    file.Write(separator);
    const double offset = m_compare.GetProbableCorrection();
    // The offset is measured on the files themselves, whatever correction is set; one within
    // kSecond in either direction is not reported.
    if (std::fabs(offset) > KxDirCompare::kSecond) {
        file.Write(QStringLiteral("The time correction for the files on the right hand side is probably: %1.")
                       .arg(KxDirCompReportText::DateAndTime(offset, false)));
        file.Write(separator);
    }
    return file.Close(1);
}
