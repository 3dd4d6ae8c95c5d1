#pragma once
// Straight alignments for the facade dialogs: the test program has no alignment model, so the project's alignments
// are these straights (installed as the project's alignments while a KxFacadeFakeAxes::Installed lives). Their
// geometry is plain plane geometry: stations from the start, offsets right of the direction, the parallel of a
// straight shifted along its right normal and lengthened along itself.

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "platform/KxDC.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kxfacadefakeaxes
{
/// A straight from (ax, ay) to (bx, by) starting at station 0, with an optional even gradient.
struct Straight
{
    QString name;
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    std::optional<double> h1, h2; ///< the gradient's heights at start and end
};

class StraightAxis : public KxLineAxis
{
public:
    explicit StraightAxis(const Straight& s) : m_s(s) {}
    double Length() const { return std::hypot(m_s.bx - m_s.ax, m_s.by - m_s.ay); }
    double Ux() const { return (m_s.bx - m_s.ax) / Length(); }
    double Uy() const { return (m_s.by - m_s.ay) / Length(); }

    QString GetName() const override { return m_s.name; }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0.0;
        *last = Length();
        return 1;
    }
    int IsClosed(double) const override { return 0; }
    std::int64_t GetVtElementCount() const override { return m_s.h1 ? 1 : 0; }
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        *x = m_s.ax + Ux() * station + Uy() * offset;
        *y = m_s.ay + Uy() * station - Ux() * offset;
        return 1;
    }
    // The foot on the straight or its prolongations (-1) within the windows.
    int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                   double foot[2]) const override
    {
        const double station = (x - m_s.ax) * Ux() + (y - m_s.ay) * Uy();
        const double offset = (x - m_s.ax) * Uy() - (y - m_s.ay) * Ux();
        if (station < sMin || station > sMax || offset < dMin || offset > dMax) return 0;
        result[0] = offset, result[1] = station;
        if (foot) GetPosition(station, 0.0, &foot[0], &foot[1]);
        return station < 0.0 || station > Length() ? -1 : 1;
    }
    int GetElevation(double station, double* height) const override
    {
        if (!m_s.h1) return 0;
        *height = *m_s.h1 + (*m_s.h2 - *m_s.h1) * station / Length();
        return 1;
    }
    void Draw(kxw::DC& dc, const double t[4], double offset, double from, double to) const override
    {
        double x1, y1, x2, y2;
        GetPosition(std::max(from, 0.0), offset, &x1, &y1);
        GetPosition(std::min(to, Length()), offset, &x2, &y2);
        dc.MoveTo(QPoint(int((x1 - t[1]) * t[0] + 0.5), int((t[3] - y1) * t[2] + 0.5)));
        dc.LineTo(QPoint(int((x2 - t[1]) * t[0] + 0.5), int((t[3] - y2) * t[2] + 0.5)));
    }
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest&, KxReports&) const override { return 0; }
    // The straight prolonged to the stations beyond its ends (unlimited: not prolonged).
    int GetMinMaxBox(double box[4], double, double offset, double from, double to) const override
    {
        double x1, y1, x2, y2;
        GetPosition(from < 0.0 && from > -1e99 ? from : 0.0, offset, &x1, &y1);
        GetPosition(to > Length() && to < 1e99 ? to : Length(), offset, &x2, &y2);
        box[0] = std::min(x1, x2), box[1] = std::min(y1, y2), box[2] = std::max(x1, x2), box[3] = std::max(y1, y2);
        return 1;
    }
    int IntersectSegment(double x1, double y1, double x2, double y2, double offset, double extension,
                         std::vector<double>& distances) const override
    {
        double px, py;
        GetPosition(-extension, offset, &px, &py);
        const double sx = Ux() * (Length() + 2.0 * extension), sy = Uy() * (Length() + 2.0 * extension);
        const double rx = x2 - x1, ry = y2 - y1;
        const double denominator = rx * sy - ry * sx;
        if (std::abs(denominator) < 1e-12) return 0;
        const double t = ((px - x1) * sy - (py - y1) * sx) / denominator;
        const double u = ((px - x1) * ry - (py - y1) * rx) / denominator;
        if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return 0;
        distances.push_back(t * std::hypot(rx, ry));
        return 1;
    }
    std::int64_t GetHzElementCount() const override { return 1; }
    void GetElementMinMaxStation(std::int64_t, double* s1, double* s2) const override
    {
        *s1 = 0.0;
        *s2 = Length();
    }
    int GetMinMaxElevation(double* lowest, double* highest) const override
    {
        if (!m_s.h1) return 0;
        *lowest = std::min(*m_s.h1, *m_s.h2);
        *highest = std::max(*m_s.h1, *m_s.h2);
        return 1;
    }

private:
    Straight m_s;
};

inline std::vector<Straight>& Straights()
{
    static std::vector<Straight> straights;
    return straights;
}

class StraightAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return static_cast<std::int64_t>(Straights().size()); }
    QString GetName(std::int64_t index) const override
    {
        return index >= 0 && index < GetCount() ? Straights()[std::size_t(index)].name : QString();
    }
    std::unique_ptr<KxLineAxis> GetLineAxis(std::int64_t index) const override
    {
        if (index < 0 || index >= GetCount()) return nullptr;
        return std::make_unique<StraightAxis>(Straights()[std::size_t(index)]);
    }
    QString FormatStation(double station, int decimals, int) const override
    {
        const double km = std::floor(station / 1000.0);
        return QStringLiteral("%1+%2").arg(int(km)).arg(station - km * 1000.0, 3 + 1 + decimals, 'f', decimals,
                                                        QLatin1Char('0'));
    }
};

inline std::unique_ptr<KxCoorFacade> MakeStraightAxes(KxProject&)
{
    return std::make_unique<StraightAxes>();
}

/// The straights are the alignments of the projects made while this lives.
struct Installed
{
    explicit Installed(std::vector<Straight> straights)
    {
        Straights() = std::move(straights);
        KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, MakeStraightAxes);
    }
    ~Installed()
    {
        KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
        Straights().clear();
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};
} // namespace kxfacadefakeaxes
