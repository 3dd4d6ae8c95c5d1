// KxProfile: the point list of a profile in profile order, its names and object types, whole-profile copies.

#include "api/KxProfile.h"

#include "api/KxAxes.h"

#include <cmath>
#include <stdexcept>

namespace kxprofile
{
// Keeps the points of a profile in order as they are inserted, cross sections by offset and the
// other types by station, and finds them again by index or by position. Both ways of adding a
// point end in one insert, which returns the index of an equal point or else looks for the place
// in the order. An insert shifts the indices behind it, so it also marks the box as outdated and
// drops the two derived orders.
QString PaddedName(const QString& name)
{
    // Keeps the last characters of a name that is too long and fills a short one with blanks on
    // the left: at a width of 16, "P7" becomes 14 blanks and "P7".
    const QString cut = name.right(KxProfile::kNameLength);
    return cut.rightJustified(KxProfile::kNameLength, u' ');
}
} // namespace kxprofile

KxProfile::KxProfile(KxAxes* axes, const QString& axisName, unsigned type, double station, KxAxis* axis)
    : m_axes(axes), m_axisName(axisName), m_axis(axis), m_type(type), m_station(station)
{
    Init();
}

KxProfile::KxProfile(const QString& axisName) : m_axisName(axisName) { Init(); }

KxProfile::~KxProfile() = default;

void KxProfile::SetAxes(KxAxes* axes)
{
    m_axes = axes;
    // The axis given at construction is dropped as well; otherwise GetAxis would still return it
    // after a change to null axes.
    m_axis = nullptr;
}

KxAxis* KxProfile::GetAxis() const { return m_axes ? m_axes->GetAxis(m_axisName) : m_axis; }

KxProject* KxProfile::GetBase() const { return m_axes ? m_axes->GetCoorBase() : nullptr; }

void KxProfile::CheckIndex(std::int64_t index) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_points.size()))
        throw std::invalid_argument("KxProfile: point index out of range");
}

void KxProfile::InvalidateSort()
{
    m_nameOrder.reset();
    m_ellingOrder.reset();
}

std::int64_t KxProfile::AddPoint(const QString& name, double offset, double station, double elevation,
                                 const tag_OBJINFO* info, unsigned flags)
{
    PTPROF record;
    record.name = kxprofile::PaddedName(name);
    record.offset = offset;
    record.station = station;
    record.elevation = elevation;
    record.flags = flags & 7u;
    if (info) record.objInfo = *info;
    return AddPoint(record, kTolerance);
}

std::int64_t KxProfile::AddPoint(PTPROF& record, double tolerance)
{
    std::size_t place = 0;
    for (; place < m_points.size(); ++place) {
        const PTPROF& existing = m_points[place];
        // Names are left out of the comparison, so a coinciding point under another name is not
        // inserted; the caller gets the index of the point already there.
        if (IsEqualPoint(record, existing, 1, 0, tolerance)) return static_cast<std::int64_t>(place);
        if (m_type == kCrossSection) {
            if (existing.offset > record.offset) break;
            // Of two points at the same offset that both carry flag 4, the lower one comes first;
            // without that flag the new point goes behind the existing one.
            if (std::abs(existing.offset - record.offset) < 1e-5 && (existing.flags & 4u) && (record.flags & 4u) &&
                existing.elevation > record.elevation)
                break;
        } else if (existing.station > record.station) {
            break;
        }
    }
    record.flags &= 7u;
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(place), record);
    m_boxValid = 0;
    InvalidateSort();
    return static_cast<std::int64_t>(place);
}

int KxProfile::IsEqualPoint(const PTPROF& a, const PTPROF& b, int /*compareCodes*/, int compareNames,
                            double tolerance)
{
    if (std::abs(a.offset - b.offset) > tolerance || std::abs(a.station - b.station) > tolerance ||
        std::abs(a.elevation - b.elevation) > tolerance || a.flags != b.flags)
        return 0;
    if (compareNames && a.name != b.name) return 0;
    return 1;
}

const PTPROF& KxProfile::GetPoint(std::int64_t index) const
{
    CheckIndex(index);
    return m_points[static_cast<std::size_t>(index)];
}

std::int64_t KxProfile::GetPointCount(int /*complete*/, int /*line*/, int /*lineNumber*/) const
{
    return static_cast<std::int64_t>(m_points.size());
}

std::int64_t KxProfile::GetPointAt(double station, double offset, double stationTolerance,
                                   double offsetTolerance) const
{
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        // Both limits are inclusive, and the first match in profile order wins.
        if (std::abs(m_points[k].station - station) <= stationTolerance &&
            std::abs(m_points[k].offset - offset) <= offsetTolerance)
            return static_cast<std::int64_t>(k);
    }
    return -1;
}
