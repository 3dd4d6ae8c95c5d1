// KxAxis: positions, station range, bounding box and line crossings of a polyline alignment.

#include "axis/KxAxis.h"

#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kAxisGonPerRadian = 63.66197723;
constexpr double kAxisOnVertex = 1e-9;
} // namespace

KxAxis::KxAxis(const QString& name, std::vector<KxPoint> vertices, double startStation)
    : m_name(name), m_vertices(std::move(vertices))
{
    double station = startStation;
    for (std::size_t k = 0; k < m_vertices.size(); ++k) {
        if (k > 0)
            station += std::hypot(m_vertices[k].x - m_vertices[k - 1].x, m_vertices[k].y - m_vertices[k - 1].y);
        m_stations.push_back(station);
    }
}

std::size_t KxAxis::ElementAt(double station) const
{
    const std::size_t last = m_vertices.size() - 2;
    for (std::size_t k = 0; k < last; ++k) {
        if (station < m_stations[k + 1])
            return k;
    }
    return last;
}

int KxAxis::GetPosition(double station, double offset, double* x, double* y, double direction[4], int mode) const
{
    if (m_vertices.size() < 2)
        return kNoGeometry;
    int result = 0;
    if (station < m_stations.front())
        result = kBeforeStart;
    else if (station > m_stations.back())
        result = kBeyondEnd;
    if (result != 0 && mode == 0)
        return result;
    const std::size_t element = ElementAt(station);
    const KxPoint& a = m_vertices[element];
    const KxPoint& b = m_vertices[element + 1];
    const double length = m_stations[element + 1] - m_stations[element];
    const double sinB = (b.x - a.x) / length, cosB = (b.y - a.y) / length;
    const double along = station - m_stations[element];
    *x = a.x + along * sinB + offset * cosB;
    *y = a.y + along * cosB - offset * sinB;
    double bearing = std::atan2(sinB, cosB) * kAxisGonPerRadian;
    if (bearing < 0.0)
        bearing += 400.0;
    direction[0] = sinB;
    direction[1] = cosB;
    direction[2] = bearing;
    direction[3] = 0.0;
    if (result != 0)
        return result;
    if (element > 0 && std::fabs(along) <= kAxisOnVertex)
        return kKink;
    return static_cast<int>(element);
}

int KxAxis::GetMinMaxStation(double* first, double* last, int /*unused*/) const
{
    if (m_vertices.size() < 2)
        return 0;
    *first = m_stations.front();
    *last = m_stations.back();
    return 1;
}

void KxAxis::GetMinMaxBox(KxRect& rect, double margin, double offset, double first, double last) const
{
    rect.SetRectEmpty();
    if (m_vertices.size() < 2)
        return;
    const double from = std::max(first, m_stations.front());
    const double to = std::min(last, m_stations.back());
    double direction[4];
    double x = 0.0, y = 0.0;
    const auto add = [&](double station, std::size_t element) {
        const KxPoint& a = m_vertices[element];
        const KxPoint& b = m_vertices[element + 1];
        const double length = m_stations[element + 1] - m_stations[element];
        const double sinB = (b.x - a.x) / length, cosB = (b.y - a.y) / length;
        const double along = station - m_stations[element];
        rect.AddPoint(a.x + along * sinB + offset * cosB, a.y + along * cosB - offset * sinB, 1);
    };
    for (std::size_t k = 0; k + 1 < m_vertices.size(); ++k) {
        const double start = std::max(from, m_stations[k]), end = std::min(to, m_stations[k + 1]);
        if (start > end)
            continue;
        add(start, k);
        add(end, k);
    }
    if (rect.IsRectEmpty() && GetPosition(from, offset, &x, &y, direction, 1) != kNoGeometry)
        rect.AddPoint(x, y, 1);
    rect.InflateRect(margin, margin);
}

int KxAxis::IntersectLine(double x1, double y1, double x2, double y2, std::vector<double>& stations,
                          std::vector<double>& distances, double offset, double first, double last) const
{
    const double ex = x2 - x1, ey = y2 - y1;
    const double segmentLength = std::hypot(ex, ey);
    if (m_vertices.size() < 2 || segmentLength <= 0.0)
        return -1;
    int count = 0;
    for (std::size_t k = 0; k + 1 < m_vertices.size(); ++k) {
        const KxPoint& a = m_vertices[k];
        const KxPoint& b = m_vertices[k + 1];
        const double length = m_stations[k + 1] - m_stations[k];
        const double sinB = (b.x - a.x) / length, cosB = (b.y - a.y) / length;
        // The element's parallel from (px, py) along (sinB, cosB).
        const double px = a.x + offset * cosB, py = a.y - offset * sinB;
        const double denominator = ex * cosB - ey * sinB;
        if (std::fabs(denominator) <= 1e-12 * segmentLength)
            continue;
        const double wx = px - x1, wy = py - y1;
        const double lambda = (wx * cosB - wy * sinB) / denominator;
        const double along = (wx * ey - wy * ex) / denominator;
        if (lambda < 0.0 || lambda > 1.0 || along < 0.0 || along > length)
            continue;
        const double station = m_stations[k] + along;
        if (station < first || station > last)
            continue;
        stations.push_back(station);
        distances.push_back(lambda * segmentLength);
        ++count;
    }
    return count;
}
