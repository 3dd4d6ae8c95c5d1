#pragma once
// KxPlanMapper: the device point of a plan point under an unturned view, inline for the loops over the hundreds of
// thousands of points of a plan. It gives exactly what KxDrawBase::PlanToWorkspace gives for the view
// {x0, y0, sx, sy, 0}: the same products and sums (the terms with the cosine 1 and the sine 0 included, so that
// infinite and NaN coordinates come out alike), each coordinate + 0.5 truncated toward zero into the int range.

#include <QPoint>

#include <climits>
#include <cmath>

class KxPlanMapper
{
public:
    /// x0, y0 the plan point at the device origin (metres); sx, sy device pixels per metre.
    KxPlanMapper(double x0, double y0, double sx, double sy) : m_x0(x0), m_y0(y0), m_sx(sx), m_sy(sy) {}

    QPoint Map(double x, double y) const
    {
        const double u = m_sx * (x - m_x0);
        const double w = m_sy * (m_y0 - y);
        return QPoint(Truncate(u + 0.0 * w + 0.5), Truncate(w - 0.0 * u + 0.5));
    }

private:
    static int Truncate(double value)
    {
        // NaN fails both comparisons.
        if (value > INT_MIN && value < INT_MAX) return static_cast<int>(value);
        if (std::isnan(value)) return 0;
        return value > 0.0 ? INT_MAX : INT_MIN;
    }

    double m_x0;
    double m_y0;
    double m_sx;
    double m_sy;
};
