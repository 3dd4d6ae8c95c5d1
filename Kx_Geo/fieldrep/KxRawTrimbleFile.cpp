/*
 * Reads Trimble records by their type number and hands stations, points and stake-out differences
 * over as items. Before the first record, ReadNext lets m_points read the file, which supplies the
 * coordinates looked up for stations and the unit factor applied to lengths. Stake-out results
 * carry no target name of their own: ReadRecord remembers it from an earlier record of type 79 or
 * 139, so the order of the records matters.
 */
#include "fieldrep/KxRawTrimbleFile.h"

#include "fieldrep/KxDcRecords.h"

#include "instruments/KxTrimbleRecords.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

KxRawTrimbleFile::KxRawTrimbleFile(KxFeedback& feedback) : KxRawFile(feedback), m_feedbackRef(feedback)
{
    SetType(16);
}

KxRawTrimbleFile::~KxRawTrimbleFile() = default;

int KxRawTrimbleFile::Open(const QString& name, int mode)
{
    ResetData();
    SetCurrentLine(0);
    // Until a record of type 79 or 139 names a target, differences are handed over under a blank
    // name.
    m_lastTarget = QString(16, u' ');
    if (mode != 1 || !DetectTrimbleType(name, 1, m_feedbackRef))
        return 0;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

QString KxRawTrimbleFile::Value(const QString& record, int column) const
{
    // The number is scaled by the unit factor of m_points, so that must have been read first.
    return KxDcRecords::Fixed(KxDcRecords::Number(record, column) * m_points.Unit(), 9);
}

void KxRawTrimbleFile::SetStationCoordinates(const QString& name)
{
    double x = 0, y = 0, z = 0;
    const uint32_t validity = m_points.Find(name, x, y, z);
    // Position and height are tested separately: a point known only by height fills item 15 and
    // leaves 13 and 14 unset.
    if (validity & KxPointArray::kPosition) {
        setTempText(13, x);
        setTempText(14, y);
    }
    if (validity & KxPointArray::kHeight)
        setTempText(15, z);
}

unsigned KxRawTrimbleFile::ReadRecord(const QString& record, QString& name, int64_t* line)
{
    const int type = KxDcRecords::RecordType(record);
    // Type 69 has two roles: with "RS" at index 2 it is a station, otherwise a target point. The
    // test must come before the switch, whose case 69 assumes a target.
    const bool station = type == 2 || (type == 69 && record.mid(2, 2) == QStringLiteral("RS"));
    if (station || type == 140) {
        const QString stationName = PrepareName(record.mid(4, 16), nullptr);
        setTempText(10, stationName);
        // Type 140 gives only the station's name; its coordinates are not looked up.
        if (station)
            SetStationCoordinates(stationName);
        return TryTempToData(10, name, line);
    }
    switch (type) {
    // Goes to the context group 0, so it names neither a station nor a target.
    case 10:
        setTempText(1, record.mid(4, 16));
        return TryTempToData(0, name, line);
    case 69: {
        setTempText(30, PrepareName(record.mid(4, 16), nullptr));
        double east = 0, north = 0;
        m_points.EastNorth(record, east, north);
        setTempText(50, KxDcRecords::Fixed(east, 5));
        setTempText(51, KxDcRecords::Fixed(north, 5));
        setTempText(52, KxDcRecords::Fixed(KxDcRecords::Number(record, 52) * m_points.Unit(), 5));
        setTempText(71, record.mid(68, 16));
        return TryTempToData(30, name, line);
    }
    case 79:
    case 139:
        // The name is taken from index 20, not from index 4 as in the other records, and kept for
        // the types 101 and 105 that follow.
        m_lastTarget = PrepareName(record.mid(20, 16), nullptr);
        return TryTempToData(0, name, line);
    case 101:
        setTempText(30, m_lastTarget);
        setTempText(54, Value(record, 21));
        setTempText(55, Value(record, 36));
        setTempText(61, Value(record, 52));
        return TryTempToData(30, name, line);
    case 105:
        setTempText(30, m_lastTarget);
        // East is read from column 20 and north from column 4, so north comes first in the record
        // while item 59 is east.
        setTempText(59, Value(record, 20));
        setTempText(60, Value(record, 4));
        setTempText(61, Value(record, 36));
        return TryTempToData(30, name, line);
    default:
        return TryTempToData(0, name, line);
    }
}

unsigned KxRawTrimbleFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    // The points are read once, before any record is delivered, so a station can find coordinates
    // that stand further down in the file.
    if (GetCurrentLine() == 0 && !m_points.IsRead())
        m_points.Read(*this, m_feedbackRef, [this](const QString& text) { return PrepareName(text, nullptr); });
    TempToData();
    int64_t current = GetCurrentLine();
    const unsigned kind = KxDcPoints::NextRecord(*this, current, [&](const QString& record) {
        // Sets the line of the record at hand before ReadRecord passes it on; current is captured
        // by reference and so shows the value NextRecord has reached.
        SetCurrentLine(current);
        return ReadRecord(record, name, line);
    });
    SetCurrentLine(current);
    if (kind)
        return kind;
    // With no record left, a target still held back is delivered as 30; otherwise 0 reports the
    // end.
    return ToUser(30, name, line) ? 30 : 0;
}
