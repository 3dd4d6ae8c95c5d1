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
const char* const kKinds = "Left only      |Right only     |New > Old      |Old < New      |Different      |Identical      |";
const char* const kTitles = "Directory\\|File|Left|Right|Size|Date and time|Comparison|result|Operation|";

QString Part(const char* text, int part)
{
    return QString::fromLatin1(text).split(QLatin1Char('|')).value(part);
}

QString PadTo(QString text, int width)
{
    if (text.size() < width)
        text.append(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

QString Right(int width, const QString& text)
{
    return StrRight(width, reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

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

void KxDirCompReport::GetReportWidths(int& nameWidth, int& timeWidth) const
{
    int names = 18;
    int times = 12;
    for (int i = 0; i < m_compare.GetCount(); ++i) {
        const DirCompEntry& entry = m_compare.Entry(i);
        if (!entry.m_bRow)
            continue;
        names = std::max(names, static_cast<int>(2 * entry.m_nDepth + entry.Name().size() + (entry.m_bFolder ? 1 : 0)));
        for (int side = 1; side <= 2; ++side)
            if (const KxDirCompSide* data = entry.Side(side); data && !data->folder)
                times = std::max(times, static_cast<int>(TimeText(data->fileTime).size()));
    }
    nameWidth = names + 2;
    timeWidth = times + 2;
}

QString KxDirCompReport::Separator() const
{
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
    file.Write(QStringLiteral("Time tolerance used in comparison:       %1 seconds ")
                   .arg(IntOfDouble(m_compare.m_Tolerance * 24 * 60 * 60)));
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

QString KxDirCompReport::SideCell(const KxDirCompSide* side) const
{
    if (!side || side->folder)
        return QString(12, QLatin1Char(' ')) + QLatin1Char('!') + QString(m_timeWidth, QLatin1Char(' ')) + QLatin1Char('!');
    return KxDirCompReportText::Right(11, QString::asprintf("%.0f", side->size)) + QStringLiteral(" !") +
           KxDirCompReportText::Right(m_timeWidth - 1, TimeText(side->fileTime)) + QStringLiteral(" !");
}

QString KxDirCompReport::ReportLine(int i) const
{
    const DirCompEntry& entry = m_compare.Entry(i);
    QString line = KxDirCompReportText::PadTo(QStringLiteral("! ") + QString(2 * entry.m_nDepth, QLatin1Char(' ')) + entry.Name() +
                                                  (entry.m_bFolder ? QStringLiteral("\\") : QString()),
                                              m_nameWidth + 1) +
                   QLatin1Char('!') + SideCell(entry.m_pLeft.get()) + SideCell(entry.m_pRight.get());
    if (entry.m_bFolder)
        return line + QString(16, QLatin1Char(' ')) + QLatin1Char('!') + QString(18, QLatin1Char(' ')) + QLatin1Char('!');
    return line + QLatin1Char(' ') + KxDirCompReportText::Part(KxDirCompReportText::kKinds, entry.m_nKind - 1) + QLatin1Char('!') +
           QLatin1Char(' ') + KxDirCompOperations::ReportText(entry.m_nOperation) + QLatin1Char('!');
}

void KxDirCompReport::WriteReportLines(KxFile& file, int folder) const
{
    const int start = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? m_compare.GetCount() : m_compare.RangeEnd(folder);
    for (int i = start; i < end; i = m_compare.RangeEnd(i))
        if (m_compare.Entry(i).m_bFolder && m_compare.Entry(i).m_bRow) {
            file.Write(ReportLine(i), 2);
            WriteReportLines(file, i);
        }
    for (int i = start; i < end; i = m_compare.RangeEnd(i))
        if (!m_compare.Entry(i).m_bFolder && m_compare.Entry(i).m_bRow)
            file.Write(ReportLine(i), 2);
}

int KxDirCompReport::Write(const QString& path)
{
    GetReportWidths(m_nameWidth, m_timeWidth);
    KxFile file(1);
    if (!file.Open(path, 4, 13, 26))
        return 0;
    WriteHeader(file);
    WriteReportLines(file, -1);
    const QString separator = Separator();
    file.Write(separator);
    const double offset = m_compare.GetProbableCorrection();
    if (std::fabs(offset) > KxDirCompare::kSecond) {
        file.Write(QStringLiteral("The time correction for the files on the right hand side is probably: %1.")
                       .arg(KxDirCompReportText::DateAndTime(offset, false)));
        file.Write(separator);
    }
    return file.Close(1);
}
