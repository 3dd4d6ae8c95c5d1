// KxNivFile: the writer of the native levelling file. Values arrive one at a time, tagged with their entry of the
// levelling option table; context values are kept and written as context records in front of the next reading
// when they changed. Back and fore lines stay pending until the next reading of the same side, a context change,
// an intermediate sight or FlushData writes them, so that a second reading can still join its line.

#include "rawfile/KxNivFile.h"

#include "rawfile/KxRawTexts.h"
#include "rawfile/KxZFileColumns.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace
{
// Longest line information that ReadingLine appends; with the 71 characters of its template a
// reading line ends at 255 characters.
constexpr int kNivInfoRoom = 184;
// These constants index m_sourceLines, which keeps the source line that last delivered a value for
// each record type, so a record written later still carries that number.
constexpr int kNivRecord04 = 0;
constexpr int kNivRecord05 = 1;
constexpr int kNivRecord06 = 2;
constexpr int kNivRecord15 = 3;
constexpr int kNivRecord16 = 4;
constexpr int kNivReading = 5;

/// The reading kind of a reading entry, 0 for other entries.
int NivReadingKind(int entry)
{
    switch (entry) {
    // Kinds 5 and 6 are second readings, which SaveValues joins to a pending line; 1, 2 and 3 are
    // first readings, to which SaveValue adds 10 when the line has no analysis.
    case KxNivFile::kBackSight2:
        return 5;
    case KxNivFile::kForeSight2:
        return 6;
    case KxNivFile::kBackSight:
        return 1;
    case KxNivFile::kForeSight:
        return 2;
    case KxNivFile::kSideSight:
    case KxNivFile::kSetOutSight:
        return 3;
    default:
        return 0;
    }
}

/// A text placed into 16 characters, left-aligned with leading blanks skipped or right-aligned with trailing blanks
/// skipped.
void NivNameField(char16_t (&field)[16], const QString& text, bool left)
{
    StrEntry(field, 16, text, 0, left ? 1 : 0, 1, 0);
}
} // namespace

// Pending lines are dropped here, not written, so FlushData has to run before when they still
// belong in the file.
void KxNivFile::Reset()
{
    m_lineNumberText.clear();
    m_dateText.clear();
    m_timeText.clear();
    m_centerLineText.clear();
    m_project.clear();
    m_team.clear();
    m_lastDate.clear();
    m_lastTime.clear();
    m_values.fill(0.0);
    m_flags.fill(0);
    m_sourceLines.fill(0);
    m_remarks.clear();
    KxObjectTypes::ResetObjInfo(&m_objInfo);
    // The name has 16 characters at all times, because ReadingLine copies that many without
    // looking at the length.
    m_name = QString(16, u'?');
    m_nameSet = false;
    // These start values equal the substitutes that WriteContextRecords puts in for out-of-range
    // weather values, so such a value alone causes no record 06 at the start.
    m_lastTemperature = -999.0;
    m_lastPressure = 0.0;
    m_staffPair = 0;
    m_singleStaff = 0;
    m_back = PendingLine();
    m_fore = PendingLine();
    m_linesWritten = 0;
}

// Remarks wait until WriteContextRecords runs for a reading; FlushData leaves them queued.
void KxNivFile::SetRemark(const QString& text)
{
    if (!text.isEmpty())
        m_remarks.append(text);
}

void KxNivFile::RemoveZeros(char16_t name[16])
{
    if (name[15] == u' ')
        StrMove(name, 16, 0);
    KxPointArray::RemoveLeadingZeros(name, 16);
}

// Takes one value; 1 means stored, written or ignored, 0 a failed write. A reading value is the
// trigger: SaveValues builds the line from what has been collected and then clears the flags.
// Name, distance, point code and staff values therefore have to arrive before their reading.
int KxNivFile::SaveValue(int pass, std::vector<int>* kinds, std::vector<QString>* names, int64_t lineIndex,
                         int entry, double value, const QString& text, KxFile* source, int removeZeros)
{
    if (entry < 0 || entry >= kEntryCount)
        return 1;
    char16_t field[16];
    switch (entry) {
    case kProject:
    case kTeam:
        m_sourceLines[kNivRecord04] = lineIndex;
        return SetContextValue(entry, value, text, source);
    case kLineNumber:
    case kInstrument:
        m_sourceLines[kNivRecord15] = lineIndex;
        return SetContextValue(entry, value, text, source);
    case kDate:
    case kTime:
        m_sourceLines[kNivRecord05] = lineIndex;
        // Flagged even when the text is unchanged; WriteContextRecords compares with the last date
        // and time and skips a repetition.
        m_flags[entry] = 1;
        return SetContextValue(entry, value, text, source);
    case kPressure:
    case kTemperature:
        m_sourceLines[kNivRecord06] = lineIndex;
        return SetContextValue(entry, value, text, source);
    case kStaffPair:
        m_sourceLines[kNivRecord16] = lineIndex;
        return SetContextValue(entry, value, text, source);
    case kCenterLineOffset:
        // In an open profile the offset serves as the point name; ReadingLine turns it back into a
        // number for column 57.
        if (m_profileOpen) {
            NivNameField(field, FormatDouble(value, 3), true);
            RemoveZeros(field);
            m_name = QString::fromUtf16(field, 16);
            m_nameSet = true;
        }
        return 1;
    case kCenterLineName:
        NivNameField(field, text, true);
        if (removeZeros)
            RemoveZeros(field);
        // Only stored for now: the name becomes context, and can flush pending lines, when
        // kProfilesOn passes it to SetContextValue.
        m_centerLineName = QString::fromUtf16(field, 16);
        return 1;
    case kProfilesOn:
        m_values[entry] = value;
        m_flags[entry] = 1;
        m_profileOpen = true;
        return SetContextValue(kCenterLineName, 0.0, m_centerLineName, source);
    case kProfilesOff:
        m_values[entry] = value;
        m_profileOpen = false;
        return 1;
    case kPointCode:
        m_objInfo.pObjType = m_objectTypes->GetObjectType(text, 1, 1);
        m_flags[entry] = 1;
        return 1;
    case kPointName:
        // Within an open profile a name already set for this reading, such as the offset, is not
        // replaced by a point name arriving later.
        if (!m_profileOpen || !m_nameSet) {
            NivNameField(field, text, false);
            if (removeZeros)
                RemoveZeros(field);
            m_name = QString::fromUtf16(field, 16);
            m_nameSet = true;
        }
        return 1;
    default:
        break;
    }
    if (entry >= kAttribute1 && entry <= kAttribute8) {
        StrSetPart(m_objInfo.attributes, entry - kAttribute1, text, u'|');
        m_flags[entry] = 1;
        return 1;
    }
    m_values[entry] = value;
    m_flags[entry] = 1;
    const int kind = NivReadingKind(entry);
    if (kind == 0)
        return 1;
    m_sourceLines[kNivReading] = lineIndex;
    const bool inTable = kinds && lineIndex >= 1 && lineIndex <= static_cast<int64_t>(kinds->size());
    // Pass 0 only notes kind and name of the reading. A later pass takes the kind from the table,
    // so what stands there by then, not the entry, decides how the line is written.
    if (pass == 0 && inTable && names && lineIndex <= static_cast<int64_t>(names->size())) {
        (*kinds)[lineIndex - 1] = kind;
        (*names)[lineIndex - 1] = m_name;
        ClearReadingFlags();
        return 1;
    }
    if (inTable)
        return SaveValues((*kinds)[lineIndex - 1], source);
    // Without an analysis every reading keeps its point name.
    return SaveValues(kind == 5 || kind == 6 ? kind : kind + 10, source);
}

// Stores a context value and, when it differs from the stored one, flushes the pending lines,
// which were measured under the old context. The new context record itself waits for the next
// reading.
int KxNivFile::SetContextValue(int entry, double value, const QString& text, KxFile* source)
{
    QString* stored = nullptr;
    switch (entry) {
    case kProject:
        stored = &m_project;
        break;
    case kTeam:
        stored = &m_team;
        break;
    case kLineNumber:
        stored = &m_lineNumberText;
        break;
    case kDate:
        stored = &m_dateText;
        break;
    case kTime:
        stored = &m_timeText;
        break;
    case kCenterLineName:
        stored = &m_centerLineText;
        break;
    default:
        break;
    }
    bool changed = false;
    if (stored) {
        changed = *stored != text;
        *stored = text;
        m_values[entry] = value;
    } else if (entry == kInstrument || entry == kPressure || entry == kStaffPair || entry == kTemperature) {
        // Temperature comes as a scaled number: with one decimal, 185 is compared and stored as
        // 18.5.
        const double v = entry == kTemperature ? value / std::pow(10.0, m_temperatureDecimals) : value;
        changed = std::fabs(v - m_values[entry]) > 0.001;
        m_values[entry] = v;
    } else {
        return 1;
    }
    if (!changed)
        return 1;
    m_flags[entry] = 1;
    return FlushData(source);
}

void KxNivFile::ClearReadingFlags()
{
    // An open profile spans many readings, so its flag survives. The other flags go, but their
    // values stay in m_values for later comparison.
    const int profile = m_flags[kProfilesOn];
    m_flags.fill(0);
    m_flags[kProfilesOn] = profile;
    m_nameSet = false;
}

int KxNivFile::SetComment(KxFile* source)
{
    return WriteCommentHeader(6540, 6541, 0, source);
}

int KxNivFile::WriteLine(int64_t number, QString line, KxFile* source)
{
    // The comment header belongs in front of the first line, so each path that can write that line
    // makes this check while the count is still 0.
    if (m_linesWritten == 0 && !SetComment(source))
        return 0;
    // Without a source line the record gets its own place in the output: after 7 written lines it
    // is number 8.
    if (number < 1)
        number = m_linesWritten + 1;
    KxZFileColumns::PutLineNumber(line, number);
    kxw::Trace(QStringLiteral("NivFile.WriteLine: buf=%s"), line);
    if (!Write(line, 0))
        return 0;
    ++m_linesWritten;
    return 1;
}

void KxNivFile::FormatPending(PendingLine& pending, const QString& line, int64_t number, int kind) const
{
    // The number is fixed now, not when the line is written; SaveValues compares it to order a
    // pending back and fore line.
    pending.number = number < 1 ? m_linesWritten + 1 : number;
    pending.text = line;
    KxZFileColumns::PutLineNumber(pending.text, pending.number);
    // A negative kind turns the line into a "!" line, the form remarks have too.
    if (kind < 0)
        pending.text[0] = u'!';
    // Kinds below 10 lose their point name, and the field becomes 15 blanks and "0"; 11 and 12
    // keep it.
    if (std::abs(kind) < 10)
        pending.text.replace(16, 16, QString(15, u' ') + u'0');
}

int KxNivFile::WritePending(PendingLine& pending, bool fore, KxFile* source)
{
    if (pending.text.isEmpty())
        return 1;
    if (m_linesWritten == 0 && !SetComment(source))
        return 0;
    if (!Write(pending.text, 0))
        return 0;
    ++m_linesWritten;
    // Emptying the slot marks it free. After a failed write the line stays pending.
    pending = PendingLine();
    m_lastWasFore = fore;
    return 1;
}

int KxNivFile::FlushData(KxFile* source)
{
    // Picks the side that continues the sequence. With m_sightOrder 0 the sides alternate (back,
    // fore, back, fore): after a fore line the back line goes first. Otherwise the side written
    // last goes first again, giving back, fore, fore, back.
    const bool backFirst = (m_sightOrder == 0) == m_lastWasFore;
    if (backFirst)
        return WritePending(m_back, false, source) && WritePending(m_fore, true, source) ? 1 : 0;
    return WritePending(m_fore, true, source) && WritePending(m_back, false, source) ? 1 : 0;
}

// Writes the records due before a reading, in the order 04, remarks, 05, 06, 15, 16. The flags are
// left set; SaveValues clears them afterwards.
int KxNivFile::WriteContextRecords(KxFile* source)
{
    if (!m_project.isEmpty() || !m_team.isEmpty()) {
        QString line = QStringLiteral("#### 04 ??????? ????????????????");
        KxZFileColumns::PutRight(line, 8, 7, m_team);
        KxZFileColumns::PutRight(line, 16, 16, m_project);
        // Emptied with the record, so record 04 comes again only after a project or team has been
        // set anew.
        m_project.clear();
        m_team.clear();
        if (!WriteLine(m_sourceLines[kNivRecord04], line, source))
            return 0;
    }
    if (!m_remarks.isEmpty() && m_linesWritten == 0 && !SetComment(source))
        return 0;
    for (const QString& remark : m_remarks) {
        if (!Write(QStringLiteral("! ") + remark, 0))
            return 0;
        ++m_linesWritten;
    }
    m_remarks.clear();
    if (m_flags[kDate] || m_flags[kTime]) {
        // The text has priority; the number stands in when no text came.
        const QString date = m_dateText.isEmpty() ? QString::number(IntOfDouble(m_values[kDate])) : m_dateText;
        const QString time = m_timeText.isEmpty() ? QString::number(IntOfDouble(m_values[kTime])) : m_timeText;
        if (date != m_lastDate || time != m_lastTime) {
            m_lastDate = date;
            m_lastTime = time;
            QString line = QStringLiteral("#### 05 ??????? ????????????????");
            KxZFileColumns::PutRight(line, 8, 7, time);
            KxZFileColumns::PutRight(line, 16, 16, date);
            if (!WriteLine(m_sourceLines[kNivRecord05], line, source))
                return 0;
        }
    }
    if (m_flags[kPressure] || m_flags[kTemperature]) {
        // A pressure below 500 or a temperature below -200 counts as not given.
        const double pressure = m_values[kPressure] < 500.0 ? 0.0 : m_values[kPressure];
        const double temperature = m_values[kTemperature] < -200.0 ? -999.0 : m_values[kTemperature];
        // The fields hold whole numbers, so smaller changes give no record: 1013.0 to 1013.4 is
        // skipped, 1013.0 to 1014.0 is written. A record caused by one value repeats the last
        // known other one.
        const bool changed = (m_flags[kPressure] && std::fabs(pressure - m_lastPressure) > 0.5) ||
                             (m_flags[kTemperature] && std::fabs(temperature - m_lastTemperature) > 0.5);
        if (m_flags[kPressure])
            m_lastPressure = pressure;
        if (m_flags[kTemperature])
            m_lastTemperature = temperature;
        if (changed) {
            QString line = QStringLiteral("#### 06 0000000         ***#***#");
            SetInt(IntOfDouble(m_lastTemperature), line, 24, 4);
            SetInt(IntOfDouble(m_lastPressure), line, 28, 4);
            if (!WriteLine(m_sourceLines[kNivRecord06], line, source))
                return 0;
        }
    }
    if (m_flags[kLineNumber] || m_flags[kInstrument]) {
        QString line = QStringLiteral("#### 15 ******#         ***#***#");
        // Keeps the last seven digits to fit the field: 123456789 becomes 3456789.
        SetInt(IntOfDouble(m_values[kInstrument]) % 10000000, line, 8, 7);
        KxZFileColumns::PutRight(line, 16, 16, m_lineNumberText);
        if (!WriteLine(m_sourceLines[kNivRecord15], line, source))
            return 0;
    }
    if (m_flags[kStaffPair]) {
        m_staffPair = IntOfDouble(m_values[kStaffPair]) % 100000000;
        m_singleStaff = 0;
        // Two staff numbers of four digits: every place shows its digit.
        QString line = QStringLiteral("#### 16 0000000         *******#");
        SetInt(m_staffPair, line, 24, 8);
        if (!WriteLine(m_sourceLines[kNivRecord16], line, source))
            return 0;
    }
    if (m_flags[kStaffNumber]) {
        // A single staff has no record of its own; ReadingLine puts it into columns 11 to 14. Pair
        // and single staff exclude each other, so setting one clears the other.
        m_singleStaff = IntOfDouble(m_values[kStaffNumber]) % 10000;
        m_staffPair = 0;
    }
    if (m_flags[kCenterLineName])
        m_centerLineName = m_centerLineText.isEmpty() ? m_centerLineName : m_centerLineText;
    return 1;
}

QString KxNivFile::ReadingLine(int code, KxFile*)
{
    KxCoreServices& core = m_services;
    QString line = QStringLiteral("#### *# 000***#         PPPPPPPP ########### ########### ###########  |");
    SetInt(code, line, 5, 2);
    // No single staff writes "0000", which reads back as none.
    SetInt(m_singleStaff, line, 11, 4);
    double reading = 0.0;
    // The first flagged entry in this order supplies the reading.
    for (int entry : {kBackSight, kForeSight, kBackSight2, kForeSight2, kSideSight, kSetOutSight}) {
        if (m_flags[entry]) {
            reading = m_values[entry];
            break;
        }
    }
    const int distanceDecimals = core.GetDecimals(2);
    KxZFileColumns::PutValue(line, 45, reading, core.GetDecimals(4));
    // Codes 28 and 38 are profile points: the name field takes the centre line, column 33 the
    // value given with kProfilesOn and column 57 the offset.
    if (code % 10 == 8) {
        KxZFileColumns::PutRight(line, 16, 16, m_centerLineName);
        KxZFileColumns::PutValue(line, 33, m_values[kProfilesOn], distanceDecimals);
        KxZFileColumns::PutValue(line, 57, GetDouble(m_name), distanceDecimals);
    } else {
        char16_t name[16];
        std::copy(m_name.utf16(), m_name.utf16() + 16, name);
        KxPointArray::AdaptName(name, 0);
        line.replace(16, 16, QString::fromUtf16(name, 16));
        // A sight without a distance is written with 30.0.
        KxZFileColumns::PutValue(line, 33, m_flags[kDistance] ? m_values[kDistance] : 30.0, distanceDecimals);
        // Column 57 starts as zero and is overwritten when a second reading joins the line.
        KxZFileColumns::PutValue(line, 57, 0.0, distanceDecimals);
    }
    QString info = KxObjectTypes::ObjInfoToString(m_objInfo);
    while (info.endsWith(u'|'))
        info.chop(1);
    return line + info.left(kNivInfoRoom);
}

// Writes one reading according to its kind: magnitudes 1 and 11 are back sights, 2 and 12 fore
// sights, 13 intermediate sights, 5 and 6 second readings. Back and fore lines are held as
// pending; an intermediate sight is written at once.
int KxNivFile::SaveValues(int kind, KxFile* source)
{
    // The reading is left out, which counts as success.
    if (kind == -9 || kind == 0) {
        ClearReadingFlags();
        return 1;
    }
    int code = 0;
    // The record code follows the flagged entry, not the kind, which may come from the analysis
    // table.
    if (m_flags[kBackSight] || m_flags[kBackSight2])
        code = 25;
    else if (m_flags[kForeSight] || m_flags[kForeSight2])
        code = 26;
    else if (m_flags[kSideSight] || m_flags[kSetOutSight])
        code = m_profileOpen ? 28 : 27;
    if (code == 0) {
        ClearReadingFlags();
        return 1;
    }
    // A reversed staff adds 10, so a profile point becomes 38 and still ends in 8, which
    // ReadingLine tests.
    if (m_flags[kReverseStaff])
        code += 10;
    if (!WriteContextRecords(source))
        return 0;
    const int magnitude = std::abs(kind);
    if (magnitude == 5 || magnitude == 6) {
        // A second reading joins the pending line of its side.
        PendingLine& pending = magnitude == 5 ? m_back : m_fore;
        // With no line pending on that side the second reading is dropped.
        if (!pending.text.isEmpty()) {
            const double reading = m_flags[kBackSight2] ? m_values[kBackSight2] : m_values[kForeSight2];
            KxZFileColumns::PutValue(pending.text, 57, reading, m_services.GetDecimals(4));
            pending.text[8] = u'2';
        }
        ClearReadingFlags();
        return 1;
    }
    const QString line = ReadingLine(code, source);
    const int64_t number = m_sourceLines[kNivReading];
    int ok = 1;
    if (magnitude == 1 || magnitude == 11) {
        // Each side has a single slot, so the earlier back line must go out before the new one
        // takes its place.
        ok = WritePending(m_back, false, source);
        FormatPending(m_back, line, number, kind);
    } else if (magnitude == 2 || magnitude == 12) {
        ok = WritePending(m_fore, true, source);
        FormatPending(m_fore, line, number, kind);
    } else if (magnitude == 13) {
        // A pending back line has to stand before the intermediate sight. A fore line goes along
        // only if it is older: fore 12 and back 14 are both written, fore first, whereas fore 15
        // stays pending.
        if (!m_back.text.isEmpty()) {
            if (!m_fore.text.isEmpty() && m_fore.number < m_back.number)
                ok = WritePending(m_fore, true, source);
            ok = ok && WritePending(m_back, false, source);
        }
        ok = ok && WriteLine(number, line, source);
    }
    ClearReadingFlags();
    return ok;
}
