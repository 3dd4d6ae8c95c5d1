/*
 * Walks through a DC file record by record and gathers its values as numbered items until a
 * reference point or a rover is ready for the caller. Open accepts the file and sets the record
 * number back to 0; the first ReadNext then reads the file's points, which the unit factor and the
 * grid coordinates are taken from. ReadNext feeds the records to ReadRecord, which sets temporary
 * items and lets TryTempToData decide on the kind to return. A kind other than 0 ends the call,
 * and the next call goes on from the stored record number.
 */
#include "fieldrep/KxGpsTrimbleFile.h"

#include "fieldrep/KxDcRecords.h"

#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxgpstrimblefile
{
/// Record number of the items taken from the file's points rather than from the current record.
constexpr int64_t kFromPoints = 1;

} // namespace kxgpstrimblefile

KxGpsTrimbleFile::KxGpsTrimbleFile(KxFeedback& feedback) : m_feedback(feedback)
{
    SetFeedback(&feedback);
}

KxGpsTrimbleFile::~KxGpsTrimbleFile() = default;

int KxGpsTrimbleFile::CheckTrimbleGpsFile(const QString& path, int ask, KxFeedback& feedback)
{
    QString header;
    if (!KxDcRecords::ReadHeader(path, feedback, header))
        return 0;
    if (KxDcRecords::IsHeader(header))
        return 21;
    if (ask)
        KxDcRecords::Refuse(path, feedback);
    return 0;
}

int KxGpsTrimbleFile::Open(const QString& path, int mode)
{
    // Clearing comes before the checks, so a refused file also drops the items of the one read
    // before.
    ResetData();
    SetRecord(0);
    if (mode != 1 || !CheckTrimbleGpsFile(path, 1, m_feedback))
        return 0;
    SetFileName(path);
    return OpenDevice(path);
}

double KxGpsTrimbleFile::Value(const QString& record, int column) const
{
    return KxDcRecords::Number(record, column) * m_points.Unit();
}

QString KxGpsTrimbleFile::SemiMinor(const QString& record, int axis, int inverseFlattening) const
{
    const double a = Value(record, axis);
    const double f = KxDcRecords::Number(record, inverseFlattening);
    // The semi-minor axis is a - a / f: a = 6378137 and f = 298.257223563 give 6356752.3142. Only
    // the axis is scaled to metres, as f has no unit.
    return KxDcRecords::Fixed(std::fabs(f) > 1e-12 ? a - a / f : a, 4);
}

void KxGpsTrimbleFile::SetReferenceGrid(const QString& name)
{
    double x = 0, y = 0, z = 0;
    // An unknown name leaves items 28 to 30 unset.
    const uint32_t validity = m_points.Find(name, x, y, z);
    if (validity == 0)
        return;
    using kxgpstrimblefile::kFromPoints;
    setTempText(28, KxPointArray::FormatX(x, validity, 0, u'.', 0), kFromPoints);
    setTempText(29, KxPointArray::FormatY(y, validity, 0, u'.', 0), kFromPoints);
    setTempText(30, KxPointArray::FormatZ(z, validity, 0, u'.', 0), kFromPoints);
}

void KxGpsTrimbleFile::SetRoverPosition(const QString& record)
{
    const double dEast = Value(record, 20);
    const double dNorth = Value(record, 4);
    const double dHeight = Value(record, 36);
    setTempText(45, KxDcRecords::Fixed(dEast, 5));
    setTempText(46, KxDcRecords::Fixed(dNorth, 5));
    setTempText(47, KxDcRecords::Fixed(dHeight, 6));
    // No name is read from the difference record itself; it must have come from an earlier record
    // as item 40.
    const QString rover = PrepareName(DataText(40));
    double x = 0, y = 0, z = 0;
    const uint32_t validity = m_points.Find(rover, x, y, z);
    if (validity == 0)
        return;
    using kxgpstrimblefile::kFromPoints;
    // The file's point less the stake-out difference gives the measured position: 1000.000 with a
    // difference of 0.020 gives 999.980. Position and height have validity bits of their own, so a
    // point without a height still fills items 42 and 43.
    if (validity & KxPointArray::kPosition) {
        setTempText(42, KxPointArray::FormatX(x - dEast, validity, 0, u'.', 0), kFromPoints);
        setTempText(43, KxPointArray::FormatY(y - dNorth, validity, 0, u'.', 0), kFromPoints);
    }
    if (validity & KxPointArray::kHeight)
        setTempText(44, KxPointArray::FormatZ(z - dHeight, validity, 0, u'.', 0), kFromPoints);
    setTempText(48, m_points.Code(rover), kFromPoints);
}

unsigned KxGpsTrimbleFile::ReadRecord(const QString& record, QString& name, int64_t* stamp)
{
    switch (KxDcRecords::RecordType(record)) {
    case 10:
        setTempText(1, record.mid(4, 16));
        return TryTempToData(0, name, stamp);
    case 49:
        setTempText(16, KxDcRecords::Fixed(Value(record, 5), 4));
        setTempText(17, SemiMinor(record, 5, 21));
        // Shifts are lengths and go through Value for the unit factor; rotations and the scale are
        // read as plain numbers.
        for (unsigned i = 0; i < 3; ++i) {
            setTempText(8 + i, KxDcRecords::Fixed(KxDcRecords::Number(record, 37 + 16 * static_cast<int>(i)), 10));
            setTempText(11 + i, KxDcRecords::Fixed(Value(record, 85 + 16 * static_cast<int>(i)), 4));
        }
        setTempText(7, KxDcRecords::Fixed(KxDcRecords::Number(record, 133), 8));
        return TryTempToData(0, name, stamp);
    case 57:
        setTempText(21, KxDcRecords::Fixed(Value(record, 4), 4));
        return TryTempToData(20, name, stamp);
    case 65:
        setTempText(14, KxDcRecords::Fixed(Value(record, 4), 4));
        setTempText(15, SemiMinor(record, 4, 20));
        return TryTempToData(0, name, stamp);
    case 66: {
        const QString reference = KxDcRecords::Name(record, 4);
        setTempText(20, reference);
        setTempText(26, KxDcRecords::Fixed(KxDcRecords::Number(record, 20), 10));
        setTempText(25, KxDcRecords::Fixed(KxDcRecords::Number(record, 36), 10));
        setTempText(27, KxDcRecords::Fixed(Value(record, 52), 4));
        SetReferenceGrid(reference);
        return TryTempToData(20, name, stamp);
    }
    case 100:
        setTempText(40, KxDcRecords::Name(record, 4));
        return TryTempToData(40, name, stamp);
    case 105:
        SetRoverPosition(record);
        return TryTempToData(40, name, stamp);
    default:
        // Other record types set no item but still pass through TryTempToData with kind 0.
        return TryTempToData(0, name, stamp);
    }
}

unsigned KxGpsTrimbleFile::ReadNext(QString& name, int64_t* stamp)
{
    if (!IsOpen())
        return 0;
    // The points are read in one go before the first record, so a name can be found wherever its
    // point stands in the file.
    if (GetRecord() == 0 && !m_points.IsRead())
        m_points.Read(*this, m_feedback, [](const QString& text) { return KxDcRecords::Name(text, 0); });
    TempToData();
    int64_t current = GetRecord();
    const unsigned kind = KxDcPoints::NextRecord(*this, current, [&](const QString& record) {
        SetRecord(current);
        return ReadRecord(record, name, stamp);
    });
    SetRecord(current);
    if (kind)
        return kind;
    // No record follows the last rover to bring it out, so it is handed over once the records have
    // run out.
    return ToUser(40, name, stamp) ? 40 : 0;
}
