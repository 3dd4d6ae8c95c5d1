// KxProfile: the points of a profile kept in the order of their stations or offsets.

#include "api/KxProfile.h"

#include <cmath>

namespace kxprofile
{
bool IsEqualPoint(const KxProfile::Point& a, const KxProfile::Point& b)
{
    return std::abs(a.offset - b.offset) <= KxProfile::kTolerance &&
           std::abs(a.station - b.station) <= KxProfile::kTolerance &&
           std::abs(a.height - b.height) <= KxProfile::kTolerance && a.validity == b.validity && a.name == b.name;
}
} // namespace kxprofile

KxProfile::KxProfile(KxAxes* axes, const QString& name, int type) : m_axes(axes), m_name(name), m_type(type) {}

KxProfile::KxProfile(KxAxes* axes, const QString& name, int type, double position, bool linked)
    : m_axes(axes), m_name(name), m_type(type), m_position(position), m_linked(linked)
{
}

bool KxProfile::GoesBefore(const Point& point, const Point& existing) const
{
    if (m_type != kCrossSection) return existing.station > point.station;
    if (existing.offset > point.offset) return true;
    // Points of one offset stand by rising height.
    return std::abs(existing.offset - point.offset) < 1e-5 && (existing.validity & 4u) && (point.validity & 4u) &&
           existing.height > point.height;
}

std::int64_t KxProfile::AddPoint(const QString& name, double offset, double station, double height,
                                 const tag_OBJINFO* info, unsigned validity)
{
    Point point{name.left(16), offset, station, height, info ? *info : tag_OBJINFO(), validity & 7u};
    std::size_t place = 0;
    for (; place < m_points.size(); ++place) {
        if (kxprofile::IsEqualPoint(point, m_points[place])) return static_cast<std::int64_t>(place);
        if (GoesBefore(point, m_points[place])) break;
    }
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(place), std::move(point));
    return static_cast<std::int64_t>(place);
}

std::int64_t KxProfile::GetPointAt(double station, double offset, double stationTolerance,
                                   double offsetTolerance) const
{
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        if (std::abs(m_points[k].station - station) <= stationTolerance &&
            std::abs(m_points[k].offset - offset) <= offsetTolerance)
            return static_cast<std::int64_t>(k);
    }
    return -1;
}
