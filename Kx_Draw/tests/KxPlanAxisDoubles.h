#pragma once
// Doubles of the alignments and profiles faces for the site-plan tests of profiles: an alignment of a straight and
// a circular arc with exact positions, the alignments' face that lists such alignments by name and formats
// stations, and the profiles' face that holds real profiles. Install() puts both faces into every project made
// afterwards and takes them out again on destruction.
//
//     Straight (element 0 when its length is above 0): from A along the unit vector u for `straight` metres; the right normal is n = (u.y, -u.x).
//     Arc: radius R, turning left (turn +1, centre A + straight u - R n) or right (turn -1, centre + R n); the point
//     at station s and offset d is C + (R + turn d) rot(turn n, turn phi) with phi = (s - straight) / R.

#include "api/KxAxes.h"
#include "api/KxPlanAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kxplanaxisdoubles
{
struct AxisShape
{
    QString name;
    double ax = 1000.0;
    double ay = 2000.0;
    double ux = 0.6;
    double uy = 0.8;
    double straight = 20.0;
    double radius = 20.0;
    double arc = 20.0;
    int turn = 1;
    /// The kind the curved element reports (KxPlanAxis::kArc or kTransition).
    int curvedKind = KxPlanAxis::kArc;
};

/// The exact point of the shape at station and offset (the oracle of the tests as well).
inline void PointOf(const AxisShape& a, double s, double d, double* x, double* y)
{
    const double nx = a.uy;
    const double ny = -a.ux;
    if (s <= a.straight || a.arc <= 0.0) {
        *x = a.ax + s * a.ux + d * nx;
        *y = a.ay + s * a.uy + d * ny;
        return;
    }
    const double t = a.turn;
    const double cx = a.ax + a.straight * a.ux - t * a.radius * nx;
    const double cy = a.ay + a.straight * a.uy - t * a.radius * ny;
    const double phi = t * (s - a.straight) / a.radius;
    const double rx = t * (nx * std::cos(phi) - ny * std::sin(phi));
    const double ry = t * (nx * std::sin(phi) + ny * std::cos(phi));
    *x = cx + (a.radius + t * d) * rx;
    *y = cy + (a.radius + t * d) * ry;
}

class ShapeAxis : public KxPlanAxis
{
public:
    explicit ShapeAxis(const AxisShape& shape) : m_shape(shape) {}
    QString GetName() const override { return m_shape.name; }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0.0;
        *last = m_shape.straight + m_shape.arc;
        return 1;
    }
    std::int64_t GetDrawInfoCount() const override { return 0; }
    QString GetDrawInfo(std::int64_t) const override { return QString(); }
    std::vector<double> GetDrawInfoStations(std::int64_t) const override { return {}; }
    void SetMainDrawInfo(const QString&, const std::vector<double>&) override {}
    void SetDrawInfoStations(std::int64_t, const std::vector<double>&) override {}
    void RemoveAllDrawInfo() override {}
    void AddDrawInfo(const QString&, const std::vector<double>&) override {}
    std::int64_t GetHzElementCount() const override { return (m_shape.straight > 0.0) + (m_shape.arc > 0.0); }
    int GetHzElement(std::int64_t index, Element& element) const override
    {
        const bool straight = m_shape.straight > 0.0 && index == 0;
        if (index < 0 || index >= GetHzElementCount()) return 0;
        element.kind = straight ? kStraight : m_shape.curvedKind;
        element.s1 = straight ? 0.0 : m_shape.straight;
        element.s2 = straight ? m_shape.straight : m_shape.straight + m_shape.arc;
        // Positive curvature turns right.
        element.k1 = element.k2 = straight ? 0.0 : -m_shape.turn / m_shape.radius;
        return 1;
    }
    int GetElementExtent(std::int64_t, double, double[4]) const override { return 0; }
    int GetPosition(double station, double offset, double point[2], double tangent[2]) const override
    {
        const double end = m_shape.straight + m_shape.arc;
        if (station < -1e-9) return -1;
        if (station > end + 1e-9) return -2;
        PointOf(m_shape, station, offset, &point[0], &point[1]);
        const double phi = station <= m_shape.straight ? 0.0 : m_shape.turn * (station - m_shape.straight) / m_shape.radius;
        tangent[0] = m_shape.ux * std::cos(phi) - m_shape.uy * std::sin(phi);
        tangent[1] = m_shape.ux * std::sin(phi) + m_shape.uy * std::cos(phi);
        return station <= m_shape.straight ? 0 : 1;
    }
    double GetMeanCurvature(double, double) const override { return 0.0; }
    std::int64_t GetVtElementCount() const override { return 0; }
    int GetDrawGradiParams(std::int64_t, double[7]) const override { return 0; }
    int GetApex(std::int64_t, double*, double*) const override { return 0; }
    int GetElevation(double, double*) const override { return 0; }
    QString FormatGradient(double, double, int, int) const override { return QString(); }

private:
    AxisShape m_shape;
};

/// What the faces of the next projects hold.
struct Content
{
    std::vector<AxisShape> axes;
    std::vector<std::unique_ptr<KxProfile>> profiles;
};
inline Content* g_content = nullptr;

class ShapeAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return std::int64_t(g_content->axes.size()); }
    QString GetName(std::int64_t index) const override
    {
        return index >= 0 && index < GetCount() ? g_content->axes[std::size_t(index)].name : QString();
    }
    std::unique_ptr<KxPlanAxis> GetPlanAxis(std::int64_t index) override
    {
        if (index < 0 || index >= GetCount()) return nullptr;
        return std::make_unique<ShapeAxis>(g_content->axes[std::size_t(index)]);
    }
    /// "km+mmm.ddd" as the alignment model writes it (zeros kept).
    QString FormatStation(double station, int decimals, int) const override
    {
        const int km = int(station / 1000.0);
        return QStringLiteral("%1+%2").arg(km).arg(station - km * 1000.0, decimals + (decimals > 0 ? 4 : 3), 'f',
                                                   decimals, QLatin1Char('0'));
    }
};

class HeldProfiles : public KxProfiles
{
public:
    std::int64_t GetCount() const override { return std::int64_t(g_content->profiles.size()); }
    KxProfile* GetProfile(std::int64_t index) const override
    {
        return index >= 0 && index < GetCount() ? g_content->profiles[std::size_t(index)].get() : nullptr;
    }
};

inline std::unique_ptr<KxCoorFacade> MakeAxes(KxProject&)
{
    return std::make_unique<ShapeAxes>();
}
inline std::unique_ptr<KxCoorFacade> MakeProfiles(KxProject&)
{
    return std::make_unique<HeldProfiles>();
}

/// Installs both makers over the content for the life of the object.
struct Installed
{
    explicit Installed(Content& content)
    {
        g_content = &content;
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, MakeAxes);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Profiles, MakeProfiles);
    }
    ~Installed()
    {
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Profiles, nullptr);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
        g_content = nullptr;
    }
};

/// A selected profile of the type along the named alignment with points at the offsets (and stations).
inline std::unique_ptr<KxProfile> MakeProfile(const QString& axis, unsigned type, double station,
                                              const std::vector<std::pair<double, double>>& points)
{
    auto profile = std::make_unique<KxProfile>(nullptr, axis, type, station);
    int number = 0;
    for (const auto& [offset, at] : points)
        profile->AddPoint(QStringLiteral("P%1").arg(++number), offset, at, 100.0, nullptr, 7);
    profile->Select(1);
    return profile;
}
} // namespace kxplanaxisdoubles
