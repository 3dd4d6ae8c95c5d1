// KxRawFile: the writer of the native raw file. One SaveValues call turns the value slots of one target into its
// records, preceded by the pending project, remark, date, meteorological, station and eccentricity records; date,
// meteorological and station records are written lazily, in front of the next measurement record, and the date
// and meteorological records only when their values change.

#include "rawfile/KxRawFile.h"

#include "rawfile/KxRawTexts.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileColumns.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFileName.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
enum RawSlot : int
{
    kSlotProject = 0,
    kSlotCrew = 1,
    kSlotDate = 2,
    kSlotTime = 3,
    kSlotPressure = 4,
    kSlotTemperature = 5,
    kSlotStation = 7,
    kSlotInstrumentHeight = 8,
    kSlotInstrumentNumber = 9,
    kSlotTarget = 11,
    kSlotTargetHeight = 12,
    kSlotPrism = 13,
    kSlotEccentricityFirst = 14,
    kSlotEccentricityLast = 17,
    kSlotControlDirection = 18,
    kSlotBaseStaff = 19,
    kSlotSlope = 30,
    kSlotDirection = 31,
    kSlotZenith = 32,
    kSlotHorizontal = 33,
    kSlotHeightDiff = 34,
    kSlotFace1Direction = 35,
    kSlotFace1Zenith = 36,
    kSlotFace2Direction = 37,
    kSlotFace2Zenith = 38,
};

/// One measurement kind: its code and the slots of values 1 to 3 (-1: none).
struct RawMeasureRow
{
    int code;
    int valueSlots[3];
};

constexpr RawMeasureRow kRawMeasureRows[] = {
    {20, {30, 31, 32}}, {20, {-1, 31, 32}}, {20, {30, 31, -1}}, {50, {33, 31, 34}}, {50, {-1, 31, 34}},
    {30, {30, -1, -1}}, {40, {-1, -1, 32}}, {60, {33, -1, -1}}, {70, {-1, -1, 34}}, {80, {-1, 31, -1}},
};

/// The row whose flagged slots are the most; -1 when none scores.
int ChooseMeasureRow(const KxRawValues& v)
{
    int best = -1;
    int bestScore = 0;
    for (int r = 0; r < static_cast<int>(std::size(kRawMeasureRows)); ++r) {
        int score = 0;
        for (int slot : kRawMeasureRows[r].valueSlots) {
            if (slot < 0)
                continue;
            if (v.flag[slot] <= 0) {
                score = 0;
                break;
            }
            ++score;
        }
        if (score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

void MoveSlot(KxRawValues& v, int from, int to)
{
    if (v.flag[from] <= 0)
        return;
    v.value[to] = v.value[from];
    v.flag[to] = v.flag[from];
    v.value[from] = 0.0;
    v.flag[from] = 0;
}

void ClearSlot(KxRawValues& v, int slot)
{
    v.value[slot] = 0.0;
    v.flag[slot] = 0;
}

/// The text of a slot 0 to 3: its text, or its value as a whole number.
QString SlotText(const KxRawValues& v, int slot, const QString& text)
{
    return text.isEmpty() ? QString::number(IntOfDouble(v.value[slot])) : text;
}

/// Value column `column` (0-2) of a measurement record: the value with `decimals` places, or a bare "0".
void PutValue(QString& line, int column, double value, int decimals, bool present)
{
    const int start = 33 + 12 * column;
    if (!present) {
        line.replace(start, 11, QStringLiteral("          0"));
        return;
    }
    KxZFileColumns::PutValue(line, start, value, decimals);
}

int SlotDecimals(int slot, int distance, int angle, int height)
{
    if (slot == kSlotSlope || slot == kSlotHorizontal)
        return distance;
    if (slot == kSlotHeightDiff)
        return height;
    return angle;
}

/// A 16-character name normalised by the point store's rule.
QString NormalisedName(const QString& name)
{
    char16_t field[16];
    std::fill(std::begin(field), std::end(field), u' ');
    const int count = std::min<int>(16, name.size());
    std::copy(name.utf16(), name.utf16() + count, field);
    KxPointArray::AdaptName(field, 0);
    return QString::fromUtf16(field, 16);
}

/// The name counted up in its 16-character field.
void CountUpName(QString& name)
{
    if (name.size() < 16)
        name = QString(16 - name.size(), u' ') + name;
    IncrementName(name.data(), 16);
}
} // namespace

void KxRawFile::Reset()
{
    m_projectText.clear();
    m_crewText.clear();
    m_lastDate.clear();
    m_lastTime.clear();
    m_lastPressure = 0.0;
    m_lastTemperature = -999.0;
    m_stationName = QStringLiteral("?");
    m_remarks.clear();
    m_linesWritten = 0;
    m_lastTargetHeight = -1e30;
    m_newFormat = 1;
    m_checkTargetHeight = 0;
    m_explicitZeroHeights = 0;
    m_oldInfoVariant = -1;
}

void KxRawFile::SetRemark(const QString& text)
{
    if (!text.isEmpty())
        m_remarks.append(text);
}

int KxRawFile::SetComment(KxFile* source)
{
    return WriteCommentHeader(6351, 6352, 6353, source);
}

QString KxRawFile::TypeDescription(int index) const
{
    return KxRawType().GetDescription(index);
}

int KxRawFile::WriteLine(int64_t line, QString buffer, KxFile* source)
{
    return WriteRecord(line, std::move(buffer), nullptr, source);
}

int KxRawFile::WriteLine(int64_t line, QString buffer, const QString& lineInfo, KxFile* source)
{
    return WriteRecord(line, std::move(buffer), &lineInfo, source);
}

int KxRawFile::WriteRecord(int64_t line, QString buffer, const QString* lineInfo, KxFile* source)
{
    if (m_linesWritten == 0 && !SetComment(source))
        return 0;
    if (line < 1)
        line = m_linesWritten + 1;
    KxZFileColumns::PutLineNumber(buffer, line);
    if (lineInfo)
        buffer += *lineInfo;
    else
        kxw::Trace(QStringLiteral("RawFile.WriteLine: buf=%s"), buffer);
    if (!Write(buffer, 0))
        return 0;
    ++m_linesWritten;
    return 1;
}

int KxRawFile::FindEccentricity(const KxRawValues& v, const QString& targetName, double& distance)
{
    int number = 0;
    for (int slot = kSlotEccentricityFirst; slot <= kSlotEccentricityLast; ++slot) {
        if (v.flag[slot] <= 0 || std::fabs(v.value[slot]) <= 0.0001)
            continue;
        if (number != 0)
            Warn(6369, {targetName.trimmed()});
        number = slot - kSlotEccentricityFirst + 1;
        distance = v.value[slot];
    }
    return number;
}

void KxRawFile::CheckTargetHeight(KxRawValues& v, const QString& stationName, const QString& targetName)
{
    if (v.flag[kSlotTargetHeight] <= 0)
        return;
    const double height = v.value[kSlotTargetHeight];
    if (m_checkTargetHeight && height < 99998.5 && m_lastTargetHeight > -1e20 &&
        std::fabs(m_lastTargetHeight - height) > 0.5)
        SetRemark(kxw::Format(kxraw::Text(6415), m_lastTargetHeight / 1000.0, height / 1000.0));
    m_lastTargetHeight = height;
    if (height >= -9999.0 && height <= 99999.5)
        return;
    const double replaced = height > 99999.0 ? 99990.0 : -9999.0;
    // The station of this target: the one whose record is due with it, else the last one written.
    const QString station = v.flag[kSlotStation] > 0 ? stationName : m_stationName;
    Warn(6365, {m_zFile, height / 1000.0, station.trimmed(), targetName.trimmed(), replaced / 1000.0});
    v.value[kSlotTargetHeight] = replaced;
}

int KxRawFile::WriteProjectRecord(const std::array<int64_t, 6>& lines, KxFile* source)
{
    if (m_projectText.isEmpty() && m_crewText.isEmpty())
        return 1;
    QString line = QStringLiteral("#### 04 ******# ***************#");
    KxZFileColumns::PutRight(line, 8, 7, m_crewText);
    KxZFileColumns::PutRight(line, 16, 16, m_projectText);
    m_projectText.clear();
    m_crewText.clear();
    return WriteLine(lines[1], line, source);
}

int KxRawFile::WriteRemarks(KxFile* source)
{
    if (m_remarks.isEmpty())
        return 1;
    if (m_linesWritten == 0 && !SetComment(source))
        return 0;
    for (const QString& remark : m_remarks) {
        if (!Write(QStringLiteral("! ") + remark, 0))
            return 0;
        ++m_linesWritten;
    }
    m_remarks.clear();
    return 1;
}

int KxRawFile::WriteDateRecord(KxRawValues& v, const std::array<int64_t, 6>& lines,
                               const std::array<QString, 4>& texts, KxFile* source)
{
    if (v.flag[kSlotDate] <= 0 && v.flag[kSlotTime] <= 0)
        return 1;
    const QString date = v.flag[kSlotDate] > 0 ? SlotText(v, kSlotDate, texts[kSlotDate]) : m_lastDate;
    const QString time = v.flag[kSlotTime] > 0 ? SlotText(v, kSlotTime, texts[kSlotTime]) : m_lastTime;
    ClearSlot(v, kSlotDate);
    ClearSlot(v, kSlotTime);
    if (date == m_lastDate && time == m_lastTime)
        return 1;
    m_lastDate = date;
    m_lastTime = time;
    QString line = QStringLiteral("#### 05 ??????? ????????????????");
    KxZFileColumns::PutRight(line, 8, 7, time);
    KxZFileColumns::PutRight(line, 16, 16, date);
    return WriteLine(lines[2], line, source);
}

int KxRawFile::WriteMeteoRecord(KxRawValues& v, const std::array<int64_t, 6>& lines, KxFile* source)
{
    const bool hasPressure = v.flag[kSlotPressure] > 0;
    const bool hasTemperature = v.flag[kSlotTemperature] > 0;
    if (!hasPressure && !hasTemperature)
        return 1;
    double pressure = v.value[kSlotPressure] < 500.0 ? 0.0 : v.value[kSlotPressure];
    double temperature = v.value[kSlotTemperature] < -200.0 ? -999.0 : v.value[kSlotTemperature];
    ClearSlot(v, kSlotPressure);
    ClearSlot(v, kSlotTemperature);
    const bool changed = (hasPressure && std::fabs(pressure - m_lastPressure) > 0.5) ||
                         (hasTemperature && std::fabs(temperature - m_lastTemperature) > 0.5);
    if (hasPressure)
        m_lastPressure = pressure;
    else
        pressure = m_lastPressure;
    if (hasTemperature)
        m_lastTemperature = temperature;
    else
        temperature = m_lastTemperature;
    if (!changed)
        return 1;
    QString line = QStringLiteral("#### 06 0000000         ***#***#");
    SetInt(IntOfDouble(temperature), line, 24, 4);
    SetInt(IntOfDouble(pressure), line, 28, 4);
    return WriteLine(lines[3], line, source);
}

int KxRawFile::WriteStationRecord(KxRawValues& v, const QString& stationName, const QString& targetName,
                                  const tag_LINEINFO& stationInfo, const std::array<int64_t, 6>& lines,
                                  KxFile* source)
{
    if (v.flag[kSlotStation] <= 0)
        return 1;
    m_stationName = stationName;
    if (m_stationName.trimmed().startsWith(u'?'))
        Warn(6363, {m_zFile, targetName.trimmed()});
    m_stationName = NormalisedName(m_stationName);
    double height = v.flag[kSlotInstrumentHeight] > 0 ? v.value[kSlotInstrumentHeight] : 0.0;
    if (height < -9999.0 || height > 99999.5) {
        const double replaced = height > 99999.5 ? 99990.0 : -9999.0;
        Warn(6364, {m_zFile, height / 1000.0, m_stationName.trimmed(), replaced / 1000.0});
        height = replaced;
    }
    QString number = QStringLiteral("*******#");
    SetInt(IntOfDouble(v.flag[kSlotInstrumentNumber] > 0 ? v.value[kSlotInstrumentNumber] : 0.0), number, 0, 8);
    QString line = QStringLiteral("#### 10 *#****#         PPPPPPPP                                      |");
    line.replace(8, 2, number.right(2));
    SetInt(IntOfDouble(height), line, 10, 5);
    line.replace(16, 16, m_stationName);
    ClearSlot(v, kSlotStation);
    v.flag[kSlotInstrumentHeight] = 0;
    return WriteLine(lines[4], line, KxObjectTypes::LineInfoToString(stationInfo), source);
}

int KxRawFile::SaveValues(KxRawValues& v, const QString& stationName, QString& targetName,
                          const tag_LINEINFO& stationInfo, const tag_LINEINFO& targetInfo,
                          std::array<int64_t, 6>& lines, const std::array<QString, 4>& texts, int autoNumber,
                          int secondSetFirst, int eccentricityRecords, KxFile* source)
{
    KxCoreServices& core = m_services;
    const int distanceDecimals = core.GetDecimals(2);
    const int angleDecimals = core.GetDecimals(3);
    const int heightDecimals = core.GetDecimals(4);
    kxw::Trace(QStringLiteral("RawFile.SaveValues: ps=%16s pz=%16s"), stationName, targetName);

    double eccentricity = 0.0;
    int eccentricityNumber = FindEccentricity(v, targetName, eccentricity);
    if (v.flag[kSlotHorizontal] > 0 && v.value[kSlotHorizontal] < core.GetTolerance(2, 0))
        v.flag[kSlotHorizontal] = 0;
    if (v.flag[kSlotZenith] > 0 && std::fabs(v.value[kSlotZenith]) < core.GetTolerance(3, 0))
        v.flag[kSlotZenith] = 0;
    if (secondSetFirst == 1) {
        if (v.flag[kSlotFace1Direction] > 0)
            v.flag[kSlotDirection] = 0;
        if (v.flag[kSlotFace1Zenith] > 0)
            v.flag[kSlotZenith] = 0;
    } else {
        if (v.flag[kSlotDirection] > 0)
            v.flag[kSlotFace1Direction] = 0;
        if (v.flag[kSlotZenith] > 0)
            v.flag[kSlotFace1Zenith] = 0;
        v.flag[kSlotFace2Direction] = 0;
        v.flag[kSlotFace2Zenith] = 0;
    }
    if (autoNumber == 1 && v.flag[kSlotTarget] <= 0) {
        if (secondSetFirst != 1)
            CountUpName(targetName);
        v.flag[kSlotTarget] = 1;
    }
    if (v.flag[kSlotProject] > 0)
        m_projectText = SlotText(v, kSlotProject, texts[kSlotProject]);
    if (v.flag[kSlotCrew] > 0)
        m_crewText = SlotText(v, kSlotCrew, texts[kSlotCrew]);
    ClearSlot(v, kSlotProject);
    ClearSlot(v, kSlotCrew);
    CheckTargetHeight(v, stationName, targetName);
    if (v.flag[kSlotPrism] > 0 && (v.value[kSlotPrism] < -0.5 || v.value[kSlotPrism] > 99.5))
        Warn(6367, {m_zFile, static_cast<int>(IntOfDouble(v.value[kSlotPrism]))});

    bool hadDirectionOnly = false;
    for (int pass = 0;; ++pass) {
        if (v.flag[kSlotDirection] <= 0 && v.flag[kSlotZenith] <= 0) {
            const bool face1 = v.flag[kSlotFace1Direction] > 0 || v.flag[kSlotFace1Zenith] > 0;
            MoveSlot(v, face1 ? kSlotFace1Direction : kSlotFace2Direction, kSlotDirection);
            MoveSlot(v, face1 ? kSlotFace1Zenith : kSlotFace2Zenith, kSlotZenith);
        }
        const int row = ChooseMeasureRow(v);
        if (row < 0) {
            if (pass == 0)
                Warn(6362, {source ? source->GetName() : QString(), lines[5]});
            for (int slot = kSlotEccentricityFirst; slot <= kSlotControlDirection; ++slot)
                ClearSlot(v, slot);
            v.flag[kSlotTarget] = 0;
            if (hadDirectionOnly)
                lines[5] = -1;
            return 1;
        }
        if (!WriteProjectRecord(lines, source) || !WriteRemarks(source) ||
            !WriteDateRecord(v, lines, texts, source) || !WriteMeteoRecord(v, lines, source) ||
            !WriteStationRecord(v, stationName, targetName, stationInfo, lines, source))
            return 0;
        const QString target = NormalisedName(targetName);
        if (eccentricityNumber != 0 && eccentricityRecords == 1) {
            QString line = QStringLiteral("#### 1# ******#         PPPPPPPP");
            SetInt(10 + eccentricityNumber, line, 5, 2);
            SetInt(IntOfDouble(eccentricity), line, 8, 7);
            line.replace(16, 16, target);
            if (!WriteLine(lines[5], line, source))
                return 0;
            eccentricityNumber = 0;
        }
        const RawMeasureRow& kind = kRawMeasureRows[row];
        int code = kind.code + eccentricityNumber;
        const bool zeroFirst = v.flag[kSlotControlDirection] > 0 || v.flag[kSlotBaseStaff] > 0;
        if (v.flag[kSlotControlDirection] > 0)
            code = 85;
        else if (v.flag[kSlotBaseStaff] > 0)
            code = 90;
        hadDirectionOnly = hadDirectionOnly || (code >= 80 && code <= 84);
        QString line = QStringLiteral("#### *# *#****#         PPPPPPPP ########### ########### ###########  |");
        SetInt(code, line, 5, 2);
        SetInt(v.flag[kSlotPrism] > 0 ? IntOfDouble(v.value[kSlotPrism]) : 0, line, 8, 2);
        // The code field's height columns hold the eccentric distance where the code carries an eccentricity,
        // which is where a reader of the record takes it; else the target height.
        const bool noHeight = (code >= 60 && code <= 69) || code >= 80;
        const double height = eccentricityNumber != 0 ? eccentricity
                              : (noHeight || v.flag[kSlotTargetHeight] <= 0) ? 0.0
                                                                             : v.value[kSlotTargetHeight];
        SetInt(IntOfDouble(height), line, 10, 5);
        if (m_explicitZeroHeights && eccentricityNumber == 0 && !noHeight && v.flag[kSlotTargetHeight] > 0 &&
            std::fabs(height) < 0.5)
            line.replace(10, 5, QStringLiteral("-0000"));
        line.replace(16, 16, target);
        for (int column = 0; column < 3; ++column) {
            const int slot = kind.valueSlots[column];
            if (slot < 0) {
                PutValue(line, column, 0.0, 0, false);
                continue;
            }
            const double value = (column == 0 && zeroFirst) ? 0.0 : v.value[slot];
            PutValue(line, column, value, SlotDecimals(slot, distanceDecimals, angleDecimals, heightDecimals), true);
            v.flag[slot] = 0;
        }
        if (v.flag[kSlotTarget] > 0 &&
            !WriteLine(lines[5], line, KxObjectTypes::LineInfoToString(targetInfo), source))
            return 0;
        if (autoNumber)
            CountUpName(targetName);
    }
}
