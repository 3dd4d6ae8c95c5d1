/*
 * Turns the type 69 records of a DC file into a point table in one pass, which Find and Code then
 * serve by name. Unit and axis order are picked up from the header during that pass, so EastNorth
 * follows the file only after Read has run. NextRecord uses none of this state.
 */
#include "fieldrep/KxDcPoints.h"

#include "fieldrep/KxDcRecords.h"

#include "files/KxFile.h"
#include "points/KxPointArray.h"

namespace kxdcpoints
{
constexpr int kRecordWidth = 256;
constexpr int kPointRecord = 69;
} // namespace kxdcpoints

KxDcPoints::KxDcPoints(bool keepCodes) : m_keepCodes(keepCodes) {}

KxDcPoints::~KxDcPoints() = default;

void KxDcPoints::EastNorth(const QString& record, double& east, double& north) const
{
    const double first = KxDcRecords::Number(record, 20) * m_unit;
    const double second = KxDcRecords::Number(record, 36) * m_unit;
    // With axis order 1 the field at 20 holds north and the one at 36 east.
    east = m_axisOrder ? second : first;
    north = m_axisOrder ? first : second;
}

void KxDcPoints::Read(KxFile& file, KxFeedback& feedback, const std::function<QString(const QString&)>& prepare)
{
    // Created before the first line is read, so IsRead is true even when the file yields no point.
    if (!m_points)
        m_points = std::make_unique<KxPointArray>(1000, 0);
    m_points->SetFeedback(&feedback);
    QString record;
    for (uint64_t line = 1; file.Read(record, line, 0) >= 0; ++line) {
        record.truncate(kxdcpoints::kRecordWidth);
        const int type = KxDcRecords::RecordType(record);
        if (line == 1 && type == 0) {
            m_unit = KxDcRecords::UnitFactor(record);
            m_axisOrder = KxDcRecords::AxisOrder(record);
        }
        if (type != kxdcpoints::kPointRecord)
            continue;
        const QString name = prepare(record.mid(4, 16));
        double east = 0, north = 0;
        EastNorth(record, east, north);
        m_points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, east, north,
                           KxDcRecords::Number(record, 52) * m_unit, nullptr, nullptr, -1, nullptr, 1);
        if (m_keepCodes)
            m_codes.insert(name, record.mid(68, 16).trimmed());
    }
}

uint32_t KxDcPoints::Find(const QString& name, double& x, double& y, double& z) const
{
    const int64_t index = m_points ? m_points->GetIndex(reinterpret_cast<const char16_t*>(name.utf16())) : -1;
    return index < 0 ? 0 : m_points->GetPoint(index, &x, &y, &z);
}

unsigned KxDcPoints::NextRecord(KxFile& file, int64_t& line, const std::function<unsigned(const QString&)>& handle)
{
    QString record;
    for (;;) {
        ++line;
        if (file.Read(record, static_cast<uint64_t>(line), 0) < 0)
            return 0;
        record.truncate(kxdcpoints::kRecordWidth);
        if (const unsigned kind = handle(record))
            return kind;
    }
}
