/*
 * Holds the calibration of one levelling staff: its factor values and up to two graduations, each
 * a list of marks with corrections. LoadCalibration reads them from a text file of one F record
 * and U, T and O mark records, and SaveCalibration writes them back in the "|" form. The file's
 * place follows from the staff's number, its file name and the table of the owning KxStaves.
 * Range, length and staff constant take the first and last mark as the ends, so the graduations
 * have to stay sorted. For editing, the values travel as a list of seven texts whose order
 * GetValueTexts, FindUnusualValues and TakeValueTexts share.
 */
#include "staves/KxStaff.h"

#include "app/KxReports.h"
#include "files/KxData.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "staves/KxStaves.h"
#include "staves/KxStavesTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMarkDecimals = 8;
constexpr int kCorrectionDecimals = 2;

QString FormatDay(double day, const QString& pattern)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.Format(pattern);
}

// The colon counts too, so a drive form such as "C:NL0012.DAT" is seen as holding a folder
// although it has no slash.
bool HoldsFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\') || name.contains(u':');
}

// Past the end of the shorter graduation two empty fields are written, which keeps the right side
// in its place. "T||" followed by "|5|0" splits into T, "", "", 5, 0: ReadEntry finds no left mark
// and still finds the right one at part 3.
QString MarkEntry(const KxStaffDivision& division, std::size_t index)
{
    if (index >= division.size())
        return QStringLiteral("||");
    return u'|' + FormatDouble(division[index].Mark, kMarkDecimals) + u'|' +
           FormatDouble(division[index].Correction, kCorrectionDecimals);
}

/// A graduation entry of a fixed-column or "|" record: false when the record has none for that side.
bool ReadEntry(const QString& line, bool left, KxStaffMark& mark)
{
    // In the "|" form the left side is parts 1 and 2, the right side parts 3 and 4. Missing parts
    // come back empty from value(), so a record with only a left entry is no error.
    if (line.contains(u'|')) {
        const QStringList parts = line.split(u'|');
        const int first = left ? 1 : 3;
        const QString markText = parts.value(first);
        if (markText.trimmed().isEmpty())
            return false;
        mark.Mark = GetDouble(markText, 0, 0, 1);
        mark.Correction = GetDouble(parts.value(first + 1), 0, 0, 1);
        return true;
    }
    // In fixed columns each side takes 15 characters, 10 for the mark and 5 for the correction,
    // starting at 2 or 18. Padding to 100 lets a short line be read as blanks there.
    const QString padded = line.leftJustified(100, u' ');
    const int start = left ? 2 : 18;
    if (padded.mid(start, 15).trimmed().isEmpty())
        return false;
    mark.Mark = GetDouble(padded, start, 10, 1);
    mark.Correction = GetDouble(padded, start + 10, 5, 1);
    return true;
}
} // namespace

QString KxStaff::GetCalibFileName() const
{
    if (m_number == 0)
        return QString();
    if (!m_fileName.isEmpty())
        return m_fileName;
    // Staff 12 without a stored name gives "NL0012.DAT". Number 0 has no file at all, which is why
    // it is tested first.
    return kxw::Format(QStringLiteral("NL%04d.DAT"), m_number);
}

// A stored name with a folder is taken as it stands. Otherwise the file lies beside the table, or
// the bare name is used when no folder is known.
QString KxStaff::GetCalibPath() const
{
    if (m_number == 0)
        return QString();
    if (HoldsFolder(m_fileName))
        return m_fileName;
    const QString folder = GetCalibFolder();
    return folder.isEmpty() ? GetCalibFileName() : folder + u'/' + GetCalibFileName();
}

QString KxStaff::GetCalibFolder() const
{
    if (m_number == 0)
        return kxstaves::TextPart(22331, 1);
    if (!m_owner)
        return QString();
    // The scope of the data set goes first, then the staff's own when it is not negative, then the
    // owner's default. The folder is that of the table file in this scope.
    const int scope = m_dataSet ? m_dataSet->GetScope() : (m_scope >= 0 ? m_scope : m_owner->GetDefaultScope(1));
    const QString table = m_owner->GetFileName(scope);
    return table.isEmpty() ? QString() : QFileInfo(table).absolutePath();
}

// The pattern holds year and month but no day, so two calibrations of one staff within the same
// month give the same key.
QString KxStaff::GetKey() const
{
    return kxw::Format(QStringLiteral("%4d/"), m_number) + FormatDay(m_calibDate, QStringLiteral("%4Y.%2m"));
}

QString KxStaff::GetDateText() const
{
    // Day 0 is no date (the standard staff); formatted it would read as December 1949.
    if (m_calibDate < 0.5)
        return QString();
    return FormatDay(m_calibDate, QStringLiteral("%3B-%4Y"));
}

// Taken from the left graduation only: marks from 0.0 to 3.0 with a factor of 1.00001 give
// 3.00003.
double KxStaff::GetLength() const
{
    const Range range = GetDivisionRange(1);
    return (range.top - range.bottom) * m_factor;
}

// Offset between the lowest marks of both graduations, scaled by the factor. A side without marks
// counts as 0, so left 0.0 and right 3.0 with factor 1 give -3.0.
double KxStaff::GetStaffConstant() const
{
    const double left = m_left.empty() ? 0 : m_left.front().Mark;
    const double right = m_right.empty() ? 0 : m_right.front().Mark;
    return (left - right) * m_factor;
}

void KxStaff::GetMarkCounts(int& left, int& right) const
{
    left = int(m_left.size());
    right = int(m_right.size());
}

void KxStaff::SetDivision(int left, const KxStaffDivision& division, KxFeedback& feedback)
{
    Division(left) = division;
    SortDivision(left, 1, feedback);
}

// Any non-zero value selects the left graduation. Front and back are the ends only because the
// marks are sorted; fewer than two marks span nothing and give a default Range.
KxStaff::Range KxStaff::GetDivisionRange(int left) const
{
    const KxStaffDivision& division = left ? m_left : m_right;
    if (division.size() < 2)
        return Range{};
    return Range{division.front().Mark, division.front().Correction, division.back().Mark,
                 division.back().Correction};
}

// Sorts on a copy and always returns 1. With `warn` set, a message comes first when the order is
// not strictly ascending, so two equal marks trigger it as well; the stable sort then leaves those
// two in their given order.
int KxStaff::SortDivision(int left, int warn, KxFeedback& feedback)
{
    KxStaffDivision sorted = Division(left);
    const auto ascending = [](const KxStaffMark& a, const KxStaffMark& b) { return a.Mark < b.Mark; };
    const bool unsorted =
        std::adjacent_find(sorted.begin(), sorted.end(),
                           [](const KxStaffMark& a, const KxStaffMark& b) { return !(a.Mark < b.Mark); }) !=
        sorted.end();
    if (unsorted && warn)
        feedback.Ask(kxstaves::Module(), 22300, 1085, 0, kxstaves::Text(22338));
    std::stable_sort(sorted.begin(), sorted.end(), ascending);
    Division(left) = sorted;
    return 1;
}

// Forces the correction of the lowest mark to 0 and reports the value found. Returns 1 when
// nothing had to change, 0 after a change. Relies on sorted marks, since it looks only at the
// front of each graduation.
int KxStaff::CheckFootCorrection(KxFeedback& feedback)
{
    KxStaffDivision* offending = nullptr;
    if (!m_left.empty() && std::abs(m_left.front().Correction) > 1e-8)
        offending = &m_left;
    else if (!m_right.empty() && std::abs(m_right.front().Correction) > 1e-8)
        offending = &m_right;
    if (!offending)
        return 1;
    feedback.Ask(kxstaves::Module(), 22320, 1105, 0, kxstaves::Text(22348), m_number,
                 int(IntOfDouble(offending->front().Correction)));
    // With the left side at fault the right foot is cleared too, as it was not tested. With the
    // right side at fault the left one has already passed or is empty.
    if (offending == &m_left && !m_right.empty())
        m_right.front().Correction = 0;
    offending->front().Correction = 0;
    return 0;
}

// In the "|" form the fields follow the F in the order temperature coefficient, number of scales,
// factor, constant. "F|0.8|2|1.00001|3.0" sets m_scales to 2 and m_factor to 1.00001.
void KxStaff::ParseFactorRecord(const QString& line)
{
    if (line.contains(u'|')) {
        const QStringList parts = line.split(u'|');
        m_tempCoeff = GetDouble(parts.value(1), 0, 0, 1);
        m_scales = int(GetInt(parts.value(2)));
        m_factor = GetDouble(parts.value(3), 0, 0, 1);
        m_constCheck = GetDouble(parts.value(4), 0, 0, 1);
        return;
    }
    // The last fixed field runs from column 29 to 38, so 40 characters cover all four fields even
    // on a short line.
    const QString padded = line.leftJustified(40, u' ');
    m_tempCoeff = GetDouble(padded, 2, 10, 1);
    m_scales = int(GetInt(padded, 13, 4));
    m_factor = GetDouble(padded, 18, 10, 1);
    m_constCheck = GetDouble(padded, 29, 10, 1);
}

// The right entry is read only when m_scales is 2, so the factor record has to be parsed before
// the first mark line. A line may add to one side alone, and the two lists can differ in length.
void KxStaff::AppendMarks(const QString& line)
{
    KxStaffMark mark;
    if (ReadEntry(line, true, mark))
        m_left.push_back(mark);
    if (m_scales == 2 && ReadEntry(line, false, mark))
        m_right.push_back(mark);
}

bool KxStaff::LoadCalibration(KxFeedback& feedback)
{
    const QString path = GetCalibPath();
    KxFile file;
    file.SetFeedback(&feedback);
    // Number 0 gives an empty path and ends here, like a missing file. The staff keeps its values
    // on each of the early returns of this method.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.Open(path, 0, 13, 26))
        return false;
    QStringList lines;
    QString text;
    for (uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line)
        lines.append(text);
    file.Close(1);

    // The records are counted before any member changes. Only the first F record is used, wherever
    // it stands in the file.
    int bottoms = 0, tops = 0;
    const QString* factorRecord = nullptr;
    for (const QString& line : lines) {
        const QChar kind = line.isEmpty() ? QChar() : line.front();
        if (kind == u'F' && !factorRecord)
            factorRecord = &line;
        bottoms += kind == u'U';
        tops += kind == u'O';
    }
    // Exactly one bottom (U) and one top (O) record are required; a file with two U records is
    // refused with a message and leaves the staff as it was.
    if (bottoms != 1 || tops != 1) {
        feedback.Ask(kxstaves::Module(), 22300, 1085, 0, kxstaves::Text(22339), path);
        return false;
    }
    // Defaults for a file without an F record: factor 1.0 leaves lengths unscaled, and 0 scales
    // means that just the left graduation is read.
    m_tempCoeff = 0;
    m_scales = 0;
    m_factor = 1.0;
    m_constCheck = 0;
    if (factorRecord)
        ParseFactorRecord(*factorRecord);
    m_left.clear();
    m_right.clear();
    for (const QString& line : lines)
        if (!line.isEmpty() && (line.front() == u'U' || line.front() == u'T' || line.front() == u'O'))
            AppendMarks(line);
    m_modified = 0;
    // Sorted without a warning, and before the foot check, which needs the lowest mark in front.
    SortDivision(1, 0, feedback);
    if (m_scales == 2)
        SortDivision(0, 0, feedback);
    CheckFootCorrection(feedback);
    return true;
}

QString KxStaff::FormatFactorRecord() const
{
    return QStringLiteral("F|") + FormatDouble(m_tempCoeff, kMarkDecimals) + u'|' + FormatDouble(m_scales, 0) +
           u'|' + FormatDouble(m_factor, kMarkDecimals) + u'|' + FormatDouble(m_constCheck, kMarkDecimals);
}

// The first line gets U, the last O and those between T: with a count of 3 the letters are U, T,
// O. Both sides are written on every line, an exhausted one as empty fields.
QString KxStaff::FormatMarkLine(int index, int count) const
{
    const QChar letter = index == 0 ? u'U' : (index == count - 1 ? u'O' : u'T');
    return letter + MarkEntry(m_left, std::size_t(index)) + MarkEntry(m_right, std::size_t(index));
}

bool KxStaff::SaveCalibration(KxFeedback& feedback)
{
    // The staff stays modified until its file is written, so that a failed write is tried again with the next
    // save of the table instead of being forgotten.
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(GetCalibPath(), 4, 13, 26))
        return false;
    QStringList lines{FormatFactorRecord()};
    // Without marks the file still gets a U and an O record, built from the default Range, because
    // LoadCalibration refuses a file lacking either.
    if (m_left.empty() && m_right.empty()) {
        const Range range = GetDivisionRange(1);
        QString bottom = u'|' + FormatDouble(range.bottom, kMarkDecimals) + u'|' +
                         FormatDouble(range.bottomCorrection, kCorrectionDecimals);
        QString top = u'|' + FormatDouble(range.top, kMarkDecimals) + u'|' +
                      FormatDouble(range.topCorrection, kCorrectionDecimals);
        if (m_scales == 2) {
            // Appending the text to itself repeats the entry for the right side: "|0|0" becomes
            // "|0|0|0|0".
            bottom += bottom;
            top += top;
        }
        lines << u'U' + bottom << u'O' + top;
    } else {
        // The longer graduation sets the number of lines, so no mark of either side is lost.
        const int count = int(std::max(m_left.size(), m_right.size()));
        for (int i = 0; i < count; ++i)
            lines << FormatMarkLine(i, count);
    }
    for (const QString& line : lines)
        if (!file.Write(line)) {
            file.Close(1);
            return false;
        }
    // Closing can fail as well; the modified flag is cleared only once this has succeeded.
    if (!file.Close(1))
        return false;
    m_modified = 0;
    return true;
}

// Takes over the modified flag, owner, data set and scope along with the values, so the copy
// resolves its calibration file to the same path.
int KxStaff::Copy(KxStaff& destination) const
{
    destination.m_number = m_number;
    destination.m_fileName = m_fileName;
    destination.m_calibDate = m_calibDate;
    destination.m_scales = m_scales;
    destination.m_factor = m_factor;
    destination.m_tempCoeff = m_tempCoeff;
    destination.m_constCheck = m_constCheck;
    destination.m_left = m_left;
    destination.m_right = m_right;
    destination.m_modified = m_modified;
    destination.m_owner = m_owner;
    destination.m_dataSet = m_dataSet;
    destination.m_scope = m_scope;
    return 1;
}

// Compares the calibration alone; owner, data set, scope and modified flag play no part. The
// tolerances absorb rounding: 1/86400 of a day is one second, and marks may differ by 5e-4.
// Graduations of different length are unequal.
bool KxStaff::IsEqual(const KxStaff& other) const
{
    const auto sameDivision = [](const KxStaffDivision& a, const KxStaffDivision& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KxStaffMark& x, const KxStaffMark& y) {
            return std::abs(x.Mark - y.Mark) <= 5e-4 && std::abs(x.Correction - y.Correction) <= 5e-7;
        });
    };
    return m_number == other.m_number && m_fileName == other.m_fileName &&
           std::abs(m_calibDate - other.m_calibDate) <= 1.0 / 86400 && m_scales == other.m_scales &&
           std::abs(m_factor - other.m_factor) <= 5e-9 && std::abs(m_tempCoeff - other.m_tempCoeff) <= 5e-7 &&
           std::abs(m_constCheck - other.m_constCheck) <= 0.05 && sameDivision(m_left, other.m_left) &&
           sameDivision(m_right, other.m_right);
}

// Orders by ascending number and, within one number, by descending date, so the latest calibration
// of a staff comes first. Dates are compared exactly here, unlike in IsEqual.
int KxStaff::Compare(const KxStaff& other) const
{
    if (m_number != other.m_number)
        return m_number < other.m_number ? -1 : 1;
    if (m_calibDate != other.m_calibDate)
        return m_calibDate > other.m_calibDate ? -1 : 1;
    return 0;
}

void KxStaff::SetReportValues(KxReports& reports) const
{
    reports.SetListValue(QStringLiteral("STAFF"), std::int64_t(m_number));
    reports.SetListValue(QStringLiteral("SCALE"), std::int64_t(m_scales));
    reports.SetListValue(QStringLiteral("FACT"), m_factor);
    reports.SetListValue(QStringLiteral("TEMP"), m_tempCoeff);
    reports.SetListValue(QStringLiteral("NULL"), GetStaffConstant());
    reports.SetListValue(QStringLiteral("$FILE"), m_fileName);
}

// Cuts after the last slash, backslash or colon: "C:\calib\NL0012.DAT" gives "NL0012.DAT". Without
// a separator the largest index is -1 and the whole name stays. "." and ".." name folders, not
// files, and give an empty text.
QString KxStaff::BareFileName(const QString& name)
{
    const qsizetype cut = std::max({name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'), name.lastIndexOf(u':')});
    const QString bare = name.mid(cut + 1);
    const QString trimmed = bare.trimmed();
    return trimmed == u"." || trimmed == u".." ? QString() : bare;
}

QStringList KxStaff::GetValueTexts() const
{
    return {kxw::Format(QStringLiteral("%04d"), m_number), GetCalibFileName(), GetDateText(),
            QString::number(m_scales), FormatDouble(m_factor, 8), FormatDouble(m_tempCoeff, 6),
            FormatDouble(m_constCheck, 3)};
}

// Reads the texts in the order of GetValueTexts and checks nothing; FindUnusualValues is the place
// where ranges are tested. Missing entries are read as empty texts.
void KxStaff::TakeValueTexts(const QStringList& values)
{
    // A file name left as it was shown keeps the stored name, so that an implicit default name follows the number.
    const QString shown = GetCalibFileName();
    // The shown name must be taken before m_number changes. Staff 12 without a stored name shows
    // "NL0012.DAT"; if only the number is edited to 15, the name stays empty and the file becomes
    // "NL0015.DAT".
    if (values.value(1) != shown)
        m_fileName = values.value(1);
    m_number = int(GetInt(values.value(0)));
    m_calibDate = ParseMonthText(values.value(2));
    m_scales = int(GetInt(values.value(3)));
    m_factor = GetDouble(values.value(4), 0, 0, 1);
    m_tempCoeff = GetDouble(values.value(5), 0, 0, 1);
    m_constCheck = GetDouble(values.value(6), 0, 0, 1);
}

// Returns the positions of the conspicuous values counted from 1, and sets `refused` when one of
// them cannot be accepted. Number 0 with an unreadable month gives 1 and 3, refused because of the
// number; the month alone would only be pointed out.
QList<int> KxStaff::FindUnusualValues(const QStringList& values, bool& refused)
{
    const int64_t number = GetInt(values.value(0));
    const int64_t scales = GetInt(values.value(3));
    // A folder in the name would place the calibration file outside the table's folders ("/" on this system).
    const bool folder = HoldsFolder(values.value(1));
    const bool findings[] = {number < 1 || number > 9999,
                             folder,
                             ParseMonthText(values.value(2)) < 0.5,
                             scales != 1 && scales != 2,
                             std::abs(GetDouble(values.value(4), 0, 0, 1)) < 5e-5,
                             GetDouble(values.value(5), 0, 0, 1) > 0.5,
                             GetDouble(values.value(6), 0, 0, 1) < -0.05};
    // Number, file name and scale count are the refusing ones; date, factor, temperature
    // coefficient and constant are merely listed. The rows match those of `findings`.
    const bool refusing[] = {true, true, false, true, false, false, false};
    QList<int> parts;
    refused = false;
    for (int row = 0; row < 7; ++row) {
        if (!findings[row])
            continue;
        parts.append(row + 1);
        refused = refused || refusing[row];
    }
    return parts;
}

// A text that is no month gives day 0, the value GetDateText shows as empty and FindUnusualValues
// lists as conspicuous.
double KxStaff::ParseMonthText(const QString& text)
{
    KxTime time;
    return time.SetTime(text, QStringLiteral("my")) ? time.GetTime(0) : 0;
}
