// KxRawStation: writing the readings back to a Z-file. Each reading becomes one call of the raw file's writer
// with the value slots of its kind; the writer adds the date, weather and station records in front of it where
// they change. The file's reader takes a height field "00000" as "the target keeps its height", so every
// reading hands its own height (a height of 0 mm is written "-0000"), and an eccentric reading without a height
// of its own carries the eccentricity in its code, as it was read, so that the target's height stays.

#include "tachy/KxRawStation.h"

#include "objects/KxObjectTypes.h"
#include "rawfile/KxRawFile.h"
#include "utilities/KxTime.h"

namespace kxrawsave
{
enum SaveSlot : int
{
    kSaveDate = 2,
    kSaveTime = 3,
    kSavePressure = 4,
    kSaveTemperature = 5,
    kSaveStation = 7,
    kSaveInstrumentHeight = 8,
    kSaveInstrumentNumber = 9,
    kSavePointType = 10,
    kSaveTarget = 11,
    kSaveTargetHeight = 12,
    kSavePrism = 13,
    kSaveEccentricity = 13, ///< plus the eccentric position 1 to 4
    kSaveControlDirection = 18,
    kSaveSubtenseBar = 19,
    kSaveSlope = 30,
    kSaveDirection = 31,
    kSaveZenith = 32,
    kSaveHorizontal = 33,
    kSaveHeightDiff = 34,
};

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

/// The date and time texts of a reading's time (empty when it has none).
std::array<QString, 4> TimeTexts(double time, int dateFormat, int timeFormat)
{
    std::array<QString, 4> texts;
    if (time <= 0.5)
        return texts;
    KxTime stamp;
    stamp.SetTime(time, 0);
    const QString year = QStringLiteral("%1").arg(stamp.GetYear(), 4, 10, QChar(u'0'));
    const QString day = TwoDigits(stamp.GetDay());
    const QString month = TwoDigits(stamp.GetMonth());
    texts[kSaveDate] = dateFormat == 0 ? day + month + year : dateFormat == 1 ? month + day + year : year + month + day;
    const QString hour = TwoDigits(stamp.GetHour());
    texts[kSaveTime] = timeFormat == 0   ? hour + TwoDigits(stamp.GetMinute())
                       : timeFormat == 1 ? hour + TwoDigits(stamp.GetMinute()) + TwoDigits(stamp.GetSecond())
                                         : hour;
    return texts;
}

/// The observation slots of a reading by its kind.
void SetObservation(KxRawValues& v, const KxRawReading& r)
{
    switch (r.Kind()) {
    case KxRawReading::kSlopeFull:
        v.Set(kSaveSlope, r.dist);
        v.Set(kSaveDirection, r.hz);
        v.Set(kSaveZenith, r.v);
        break;
    case KxRawReading::kSlope:
        v.Set(kSaveSlope, r.dist);
        break;
    case KxRawReading::kZenith:
        v.Set(kSaveZenith, r.v);
        break;
    case KxRawReading::kHorizontalFull:
        v.Set(kSaveHorizontal, r.dist);
        v.Set(kSaveDirection, r.hz);
        v.Set(kSaveHeightDiff, r.v);
        break;
    case KxRawReading::kHorizontal:
        v.Set(kSaveHorizontal, r.dist);
        break;
    case KxRawReading::kHeight:
        v.Set(kSaveHeightDiff, r.v);
        break;
    default:
        v.Set(kSaveDirection, r.hz);
        break;
    }
    if (r.code == KxRawReading::kControlDirection)
        v.Set(kSaveControlDirection, 1);
    else if (r.Kind() == KxRawReading::kSubtenseBar)
        v.Set(kSaveSubtenseBar, 1);
}
} // namespace kxrawsave

int64_t KxRawStation::SaveReadings(KxRawFile& file, int dateFormat, int timeFormat, double start, double range)
{
    using namespace kxrawsave;
    const int64_t before = file.GetLinesWritten();
    tag_LINEINFO stationInfo;
    KxObjectTypes::ObjInfoToLineInfo(&stationInfo, m_info);
    file.SetExplicitZeroHeights(1);
    const double step = m_readings.empty() ? 0 : range / static_cast<double>(m_readings.size());
    int setup = 0;
    bool stationDue = true;
    for (size_t i = 0; i < m_readings.size(); ++i) {
        const KxRawReading& r = m_readings[i];
        if (!Progress(start + static_cast<double>(i) * step))
            return -1;
        if (r.Kind() == KxRawReading::kSubtenseDistance)
            continue;
        KxRawValues v;
        const std::array<QString, 4> texts = TimeTexts(r.time, dateFormat, timeFormat);
        if (!texts[kSaveDate].isEmpty()) {
            v.Set(kSaveDate, 0);
            v.Set(kSaveTime, 0);
        }
        v.Set(kSavePressure, r.press);
        v.Set(kSaveTemperature, r.temp);
        if (stationDue || r.setup != setup)
            v.Set(kSaveStation, 1);
        stationDue = false;
        setup = r.setup;
        v.Set(kSaveInstrumentHeight, r.ih);
        v.Set(kSaveInstrumentNumber, r.instr);
        v.Set(kSavePointType, 0);
        v.Set(kSaveTarget, 0);
        v.Set(kSaveTargetHeight, r.th);
        v.Set(kSavePrism, r.prism);
        SetObservation(v, r);
        const int eccentric = r.code == KxRawReading::kControlDirection ? 0 : r.Eccentric();
        if (eccentric >= 1 && eccentric <= 4)
            v.Set(kSaveEccentricity + eccentric, r.ecc);
        // An eccentricity record lets the reading carry its own height; a reading without one keeps the code.
        const int eccentricityRecords =
            r.th < kxtachy::kHeightGivenBelow || r.Kind() == KxRawReading::kSubtenseBar ? 1 : 0;
        QString target = r.Name16();
        std::array<int64_t, 6> lines{};
        if (!file.SaveValues(v, m_record.name, target, stationInfo, r.lineinfo, lines, texts, 0, 0, eccentricityRecords,
                             nullptr))
            return -1;
    }
    return file.GetLinesWritten() - before;
}
