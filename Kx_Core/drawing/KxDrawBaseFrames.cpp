// KxDrawBase: coordinate frames - the six parameters that tie the plan to UTM, the point, length and angle
// conversions between plan, UTM and DXF coordinates, the conversion of elements and of the whole drawing,
// and the view transformation from plan to device points.
//
// UTM to plan:  x = p2 (e - p0) + p3 (n - p1),  y = p4 (e - p0) + p5 (n - p1).
// Plan to UTM:  x' = x / (p2² + p3²), y' = y / (p4² + p5²); e = p0 + p2 x' + p4 y', n = p1 + p3 x' + p5 y' -
//               the inverse when the rows are perpendicular, the same formula otherwise.
// The DXF frame keeps the UTM origin and rotation and uses the x scale on both axes, so that a sheet with
// exaggerated heights reaches DXF undistorted. Sizes go with s = |(p2, p3)| (plan units per UTM unit),
// angles with rho, the direction of (p2, p3) in degrees.
//
// Until SetTransParams is called the parameters are (0, 0, 100, 0, 0, 100): plan = 100 x UTM, scales 1.

#include "drawing/KxDrawBase.h"

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
/// Smallest symbol size, text height and pixel size that a conversion to the plan stores.
constexpr double kFramesMinPlanSize = 1e-5;
/// Symbol sizes up to this (such as -1, fixed on the device) are never converted.
constexpr double kFramesMinSymbolSize = 1e-6;

/// The parameters and scales of a drawing.
struct KxFramesFrame
{
    const double* p;
    double xs;
    double ys;
};

/// Which frame an element conversion goes to.
enum class KxFramesTarget
{
    kUtm,
    kPlanFromUtm,
    kDxf,
    kPlanFromDxf,
};

bool FramesTowardsWorld(KxFramesTarget target)
{
    return target == KxFramesTarget::kUtm || target == KxFramesTarget::kDxf;
}

bool FramesIsDxf(KxFramesTarget target)
{
    return target == KxFramesTarget::kDxf || target == KxFramesTarget::kPlanFromDxf;
}

/// World coordinates of the reduced plan coordinates (x', y').
void FramesWorldOf(const KxFramesFrame& f, double xr, double yr, double& e, double& n)
{
    e = f.p[0] + f.p[2] * xr + f.p[4] * yr;
    n = f.p[1] + f.p[3] * xr + f.p[5] * yr;
}

void FramesPlanToUtm(const KxFramesFrame& f, double x, double y, double& e, double& n)
{
    FramesWorldOf(f, x * 0.0001 / f.xs / f.xs, y * 0.0001 / f.ys / f.ys, e, n);
}

void FramesPlanToDxf(const KxFramesFrame& f, double x, double y, double& a, double& b)
{
    FramesWorldOf(f, x * 0.0001 / f.xs / f.xs, y * 0.0001 / f.ys / f.xs, a, b);
}

void FramesUtmToPlan(const KxFramesFrame& f, double e, double n, double& x, double& y)
{
    KxDrawBase::UtmToPlan(f.p, e, n, &x, &y);
}

void FramesDxfToPlan(const KxFramesFrame& f, double a, double b, double& x, double& y)
{
    FramesUtmToPlan(f, a, b, x, y);
    if (f.xs != f.ys)
        y = y * f.xs / f.ys;
}

/// The point (in place) into the target frame.
void FramesConvertPoint(const KxFramesFrame& f, KxFramesTarget target, double& x, double& y)
{
    double a = 0.0;
    double b = 0.0;
    switch (target) {
    case KxFramesTarget::kUtm:
        FramesPlanToUtm(f, x, y, a, b);
        break;
    case KxFramesTarget::kPlanFromUtm:
        FramesUtmToPlan(f, x, y, a, b);
        break;
    case KxFramesTarget::kDxf:
        FramesPlanToDxf(f, x, y, a, b);
        break;
    case KxFramesTarget::kPlanFromDxf:
        FramesDxfToPlan(f, x, y, a, b);
        break;
    }
    x = a;
    y = b;
}

/// rho: the direction of (p2, p3) in degrees, by which angles grow from the plan to the world.
double FramesRotation(const double* p)
{
    return ArcTan(p[3], p[2], KxAngleDegree, 0);
}

/// Every point of a slope's border lines and hatch lines; nothing else of a slope changes.
void FramesConvertSlope(const KxFramesFrame& f, KxFramesTarget target, tagDRAWDESC* slope)
{
    if (!slope || slope->nType != kDrawSlope)
        return;
    double* d = KxDrawDesc::Slots(slope);
    auto points = [&f, target](double* first, std::int64_t count, std::int64_t stride) {
        for (std::int64_t i = 0; i < count; ++i)
            FramesConvertPoint(f, target, first[stride * i], first[stride * i + 1]);
    };
    points(d + KxDrawDesc::kSlopeLine1, slope->nInfo, 3);
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    points(d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    const auto hatches = static_cast<std::int64_t>(d[ih]);
    points(d + ih + 1, hatches, 6);
    points(d + ih + 4, hatches, 6);
}

/// Points, angles and (by the table of the frames) sizes of one element; rho is FramesRotation(f.p), taken once
/// for all elements of a drawing.
void FramesConvertElement(const KxFramesFrame& f, KxFramesTarget target, tagDRAWDESC* e, int sizes, double rho)
{
    if (!e)
        return;
    if (e->nType == kDrawSlope) {
        FramesConvertSlope(f, target, e);
        return;
    }
    const bool world = FramesTowardsWorld(target);
    const double s = 100.0 * f.xs;
    const double turn = world ? rho : -rho;
    auto size = [world, s](double value) { return world ? value / s : value * s; };
    auto planSize = [world, &size](double value) {
        const double result = size(value);
        return !world && result < kFramesMinPlanSize ? kFramesMinPlanSize : result;
    };
    auto point = [&f, target](double& x, double& y) { FramesConvertPoint(f, target, x, y); };
    double* d = KxDrawDesc::Slots(e);
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea: {
        const std::int64_t count = KxDrawDesc::VertexCount(e);
        const bool gaps = sizes && FramesIsDxf(target);
        for (std::int64_t i = 0; i < count; ++i) {
            point(d[4 * i], d[4 * i + 1]);
            if (gaps)
                d[4 * i + 3] = size(d[4 * i + 3]);
        }
        if (e->nType == kDrawArea && sizes)
            d[4 * count + 3] = size(d[4 * count + 3]);
        break;
    }
    case kDrawSymbol:
        point(d[0], d[1]);
        d[4] += turn;
        if (sizes && d[3] > kFramesMinSymbolSize)
            d[3] = planSize(d[3]);
        break;
    case kDrawText:
        point(d[0], d[1]);
        point(d[KxDrawDesc::kTextRefX], d[KxDrawDesc::kTextRefX + 1]);
        for (int i = 0; i < 6; ++i) {
            double& x = d[KxDrawDesc::kTextOutline + i];
            double& y = d[KxDrawDesc::kTextOutline + 6 + i];
            if (x != KxDrawDesc::kNotComputed && y != KxDrawDesc::kNotComputed)
                point(x, y);
        }
        d[KxDrawDesc::kTextAngle] += turn;
        if (sizes) {
            d[KxDrawDesc::kTextHeight] = planSize(d[KxDrawDesc::kTextHeight]);
            d[KxDrawDesc::kTextRefGap] = size(d[KxDrawDesc::kTextRefGap]);
        }
        break;
    case kDrawImage:
    case kDrawWMS:
        point(d[0], d[1]);
        d[2] = planSize(d[2]);
        d[3] += turn;
        break;
    default:
        break;
    }
}

} // namespace

void KxDrawBase::SetTransParams(const double params[6])
{
    for (int i = 0; i < 6; ++i)
        m_dTrans[i] = params[i];
    m_dXScale = std::sqrt(params[2] * params[2] + params[3] * params[3]) / 100.0;
    m_dYScale = std::sqrt(params[4] * params[4] + params[5] * params[5]) / 100.0;
}

void KxDrawBase::GetTransParams(double params[6]) const
{
    for (int i = 0; i < 6; ++i)
        params[i] = m_dTrans[i];
}

int KxDrawBase::CanConvertPoints() const
{
    return m_pFirst || m_bStarted ? 1 : 0;
}

void KxDrawBase::UtmToPlan(const double params[6], double e, double n, double* x, double* y)
{
    const double de = e - params[0];
    const double dn = n - params[1];
    *x = params[2] * de + params[3] * dn;
    *y = params[4] * de + params[5] * dn;
}

int KxDrawBase::UtmToPlan(double e, double n, double* x, double* y) const
{
    if (!CanConvertPoints())
        return 0;
    UtmToPlan(m_dTrans, e, n, x, y);
    return 1;
}

int KxDrawBase::UtmToPlan(const double* e, const double* n, std::size_t count, double* x, double* y) const
{
    if (!CanConvertPoints()) return 0;
    for (std::size_t k = 0; k < count; ++k)
        UtmToPlan(m_dTrans, e[k], n[k], &x[k], &y[k]);
    return 1;
}

KxPoint KxDrawBase::UtmToPlan(double e, double n) const
{
    KxPoint point;
    UtmToPlan(e, n, &point.x, &point.y);
    return point;
}

int KxDrawBase::PlanToUtm(double x, double y, double* e, double* n) const
{
    if (!CanConvertPoints())
        return 0;
    FramesPlanToUtm({m_dTrans, m_dXScale, m_dYScale}, x, y, *e, *n);
    return 1;
}

KxPoint KxDrawBase::PlanToUtm(double x, double y) const
{
    KxPoint point;
    PlanToUtm(x, y, &point.x, &point.y);
    return point;
}

int KxDrawBase::DxfToPlan(double a, double b, double* x, double* y) const
{
    if (!CanConvertPoints())
        return 0;
    FramesDxfToPlan({m_dTrans, m_dXScale, m_dYScale}, a, b, *x, *y);
    return 1;
}

int KxDrawBase::PlanToDxf(double x, double y, double* a, double* b) const
{
    if (!CanConvertPoints())
        return 0;
    FramesPlanToDxf({m_dTrans, m_dXScale, m_dYScale}, x, y, *a, *b);
    return 1;
}

double KxDrawBase::UtmToPlanLength(double length) const
{
    return CanConvertPoints() ? length * m_dXScale / 0.01 : 0.0;
}

double KxDrawBase::PlanToUtmLength(double length) const
{
    return CanConvertPoints() ? length * 0.01 / m_dXScale : 0.0;
}

void KxDrawBase::PlanToPlan(double point[2], const double otherParams[6]) const
{
    double e = 0.0;
    double n = 0.0;
    FramesPlanToUtm({m_dTrans, m_dXScale, m_dYScale}, point[0], point[1], e, n);
    const double de = e - otherParams[0];
    const double dn = n - otherParams[1];
    point[0] = m_dTrans[2] * de + m_dTrans[3] * dn;
    point[1] = m_dTrans[4] * de + m_dTrans[5] * dn;
}

double KxDrawBase::GetPlanAngle(double bearing) const
{
    const double t = bearing / kRhoGon;
    const double dx = m_dTrans[2] * std::sin(t) + m_dTrans[3] * std::cos(t);
    const double dy = m_dTrans[4] * std::sin(t) + m_dTrans[5] * std::cos(t);
    return ArcTan(dy, dx, KxAngleDegree, 0);
}

double KxDrawBase::GetDxfAngle(double angle) const
{
    double value = FramesRotation(m_dTrans) + angle;
    AdaptCyclically(180.0, &value, 360.0, 1e20);
    return value;
}

// ---- Elements -------------------------------------------------------------------------------------------

void KxDrawBase::PlanToUtm(tagDRAWDESC* e, int sizes) const
{
    FramesConvertElement({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kUtm, e, sizes,
                         FramesRotation(m_dTrans));
}

void KxDrawBase::UtmToPlan(tagDRAWDESC* e, int sizes) const
{
    FramesConvertElement({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kPlanFromUtm, e, sizes,
                         FramesRotation(m_dTrans));
}

void KxDrawBase::PlanToDxf(tagDRAWDESC* e, int sizes) const
{
    FramesConvertElement({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kDxf, e, sizes,
                         FramesRotation(m_dTrans));
}

void KxDrawBase::DxfToPlan(tagDRAWDESC* e, int sizes) const
{
    FramesConvertElement({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kPlanFromDxf, e, sizes,
                         FramesRotation(m_dTrans));
}

void KxDrawBase::PlanToUtmSlope(tagDRAWDESC* slope) const
{
    FramesConvertSlope({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kUtm, slope);
}

void KxDrawBase::UtmToPlanSlope(tagDRAWDESC* slope) const
{
    FramesConvertSlope({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kPlanFromUtm, slope);
}

void KxDrawBase::PlanToDxfSlope(tagDRAWDESC* slope) const
{
    FramesConvertSlope({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kDxf, slope);
}

void KxDrawBase::DxfToPlanSlope(tagDRAWDESC* slope) const
{
    FramesConvertSlope({m_dTrans, m_dXScale, m_dYScale}, KxFramesTarget::kPlanFromDxf, slope);
}

// ---- Whole drawing --------------------------------------------------------------------------------------

void KxDrawBase::ConvertAll(int target, int sizes)
{
    ++m_nEditStamp;
    const KxFramesFrame frame{m_dTrans, m_dXScale, m_dYScale};
    const double rho = FramesRotation(m_dTrans);
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        FramesConvertElement(frame, static_cast<KxFramesTarget>(target), e, sizes, rho);
}

void KxDrawBase::PlanToUtm(int sizes)
{
    ConvertAll(static_cast<int>(KxFramesTarget::kUtm), sizes);
    m_bUtm = 1;
}

void KxDrawBase::UtmToPlan(int sizes)
{
    ConvertAll(static_cast<int>(KxFramesTarget::kPlanFromUtm), sizes);
    m_bUtm = 0;
}

void KxDrawBase::PlanToDxf()
{
    ConvertAll(static_cast<int>(KxFramesTarget::kDxf), 1);
    m_bDxf = 1;
}

void KxDrawBase::DxfToPlan()
{
    ConvertAll(static_cast<int>(KxFramesTarget::kPlanFromDxf), 1);
    m_bDxf = 0;
}
