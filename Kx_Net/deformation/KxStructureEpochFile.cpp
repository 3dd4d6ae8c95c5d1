/*
 * Reads one epoch of a levelling from a text file whose three-character extension encodes year and
 * month, and recognises and dates project files by name. Read and Parse differ only in where the
 * lines come from; both end in ParseLines, which takes the date from line one, the observer from
 * line two and temperatures or marks from the rest.
 */
#include "deformation/KxStructureEpochFile.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include "files/KxFile.h"

#include <QFileInfo>

namespace kxstructureepochfile
{
QString Extension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

// Two digits of year, then the month as 1 to 9 or A to C for 10 to 12: 98B is year 98, month 11. A
// month of 0 is taken as January, and the day is the first. The extension must have passed
// IsLevellingName, as the third character is read unchecked.
double ExtensionDate(const QString& extension)
{
    const QChar m = extension.at(2);
    const int month = m.isDigit() ? m.digitValue() : 10 + (m.unicode() - u'A');
    KxTime time;
    time.SetTime(extension.left(2).toInt(), month >= 1 && month <= 12 ? month : 1, 1, 0, 0, 0);
    return time.GetTime(0);
}

// The prefixes are tested first, so a line starting with BT or LT never becomes a mark. Other
// lines have fixed columns counted from 0: name 0 to 9, height 19 to 28, remark from 30. A line
// with a blank height is dropped.
void ParseLine(const QString& line, KxStructureEpoch& epoch)
{
    if (line.startsWith(QStringLiteral("BT"))) {
        epoch.concTemperature = GetDouble(line.mid(2));
        return;
    }
    if (line.startsWith(QStringLiteral("LT"))) {
        epoch.airTemperature = GetDouble(line.mid(2));
        return;
    }
    const QString height = line.mid(19, 10).trimmed();
    if (height.isEmpty()) return;
    epoch.marks.push_back({line.left(10).trimmed(), GetDouble(height), line.mid(30).trimmed()});
}
} // namespace kxstructureepochfile

bool KxStructureEpochFile::IsLevellingName(const QString& fileName)
{
    const QString e = kxstructureepochfile::Extension(fileName);
    if (e.size() != 3 || !e.at(0).isDigit() || !e.at(1).isDigit()) return false;
    const QChar m = e.at(2);
    return (m >= u'0' && m <= u'9') || m == u'A' || m == u'B' || m == u'C';
}

bool KxStructureEpochFile::IsProjectName(const QString& fileName)
{
    const QString e = kxstructureepochfile::Extension(fileName);
    if (e.compare(QStringLiteral("KX"), Qt::CaseInsensitive) != 0) return false;
    return fileName.left(fileName.size() - 3).contains(u'_');
}

bool KxStructureEpochFile::DateFromProjectName(const QString& fileName, double& time)
{
    const QString base = fileName.left(fileName.lastIndexOf(u'.'));
    const qsizetype first = base.indexOf(u'_');
    if (first < 0) return false;
    const qsizetype next = base.indexOf(u'_', first + 1);
    // The date is the part between the first two underscores, or up to the end without a second:
    // Bridge_199805_2.KX gives 199805, hence 1 May 1998. The time is left untouched on failure.
    const QString part = base.mid(first + 1, next < 0 ? -1 : next - first - 1);
    if (part.size() != 6) return false;
    KxTime t;
    t.SetDate(part.left(4).toInt(), part.right(2).toInt(), 1);
    time = t.GetTime(0);
    return true;
}

bool KxStructureEpochFile::Parse(const QString& fileName, const QString& text, KxStructureEpoch& epoch)
{
    const qsizetype end = text.indexOf(QChar(26));
    QString body = end < 0 ? text : text.left(end);
    // Line feeds go first, so CR LF pairs and single carriage returns split alike.
    body.remove(u'\n');
    return ParseLines(fileName, body.split(u'\r'), epoch);
}

bool KxStructureEpochFile::ParseLines(const QString& fileName, const QStringList& lines, KxStructureEpoch& epoch)
{
    if (!IsLevellingName(fileName)) return false;
    // Resetting here keeps marks of an earlier read out; a refused name leaves the epoch
    // unchanged.
    epoch = KxStructureEpoch();
    epoch.fileName = fileName;
    KxTime date;
    const bool dated = !lines.isEmpty() && date.SetTime(lines.front().trimmed(), QStringLiteral("dmy")) == 1;
    epoch.time = dated ? date.GetTime(0) : kxstructureepochfile::ExtensionDate(kxstructureepochfile::Extension(fileName));
    if (lines.size() > 1) epoch.observer = lines[1].trimmed();
    for (qsizetype i = 2; i < lines.size(); ++i)
        kxstructureepochfile::ParseLine(lines[i], epoch);
    return true;
}

bool KxStructureEpochFile::Read(const QString& path, KxStructureEpoch& epoch)
{
    const QFileInfo info(path);
    if (!IsLevellingName(info.fileName()) || info.size() > kMaxBytes) return false;
    KxFile file;
    if (!file.Open(path, 1, 13, 26)) return false;
    QStringList lines;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines << line;
    return ParseLines(info.fileName(), lines, epoch);
}
