#include "measure/KxLineLengthLabels.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "measure/KxDimensionText.h"
#include "selection/KxMultiPlanRules.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxlinelengthlabels
{
constexpr double kMinPlanLength = 0.01;
constexpr double kStraightBulge = 1e-16;
constexpr double kDegree = 57.2957795;
constexpr double kRadiusLift = 1.3;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
};

Vec Direction(double degrees)
{
    return {std::cos(degrees / kDegree), std::sin(degrees / kDegree)};
}

double DirectionOf(const Vec& v)
{
    return ArcTan(v.y, v.x, KxAngleDegree, 1);
}

Vec UnitOf(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    return length > 0.0 ? Vec{dx / length, dy / length} : Vec{1.0, 0.0};
}

KxDimensionLabel::Point Offset(double x, double y, double z, const Vec& v, double by)
{
    return {x + v.x * by, y + v.y * by, z};
}
} // namespace kxlinelengthlabels

struct KxLineLengthLabels::Segment
{
    tagPOLYVERTEX p;
    tagPOLYVERTEX q;
    double chord = 0.0;
    double direction = 0.0;
    kxlinelengthlabels::Vec u;
    kxlinelengthlabels::Vec left;
    bool arc = false;
    double radius = 0.0;
    kxlinelengthlabels::Vec radialP;
    kxlinelengthlabels::Vec radialQ;
    double radialDirP = 0.0;
    double radialDirQ = 0.0;
    double planLength = 0.0;
    double length = 0.0;
    double sagitta = 0.0;
    bool corrected = false;
};

struct KxLineLengthLabels::Writer
{
    const KxDimensionLabel::Style& style;
    std::vector<tagDRAWDESC*>& out;
    int upright = 0;
    int written = 0;
    bool failed = false;

    void Text(const QString& text, const KxDimensionLabel::Point& at, const KxDimensionLabel::Point& anchor,
              double angle, int alignment, bool mayTurn)
    {
        if (failed) return;
        if (mayTurn && upright) KxDimensionLabel::Upright(&angle, &alignment);
        Keep(KxDimensionLabel::Make(style, text, at, anchor, angle, alignment));
    }
    void Tick(const tagPOLYVERTEX& from, const kxlinelengthlabels::Vec& direction, double length)
    {
        if (failed) return;
        tagPOLYVERTEX to = from;
        to.x += direction.x * length;
        to.y += direction.y * length;
        to.bulge = 0.0;
        tagPOLYVERTEX start = from;
        start.bulge = 0.0;
        tagDRAWDESC* tick = KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{start, to}, kDrawPolyline, 0);
        if (tick) {
            tick->pLayer = style.layer;
            tick->dwPen = style.pen;
        }
        Keep(tick);
    }
    void Keep(tagDRAWDESC* e)
    {
        if (!e) {
            failed = true;
            return;
        }
        out.push_back(e);
        ++written;
    }
};

KxLineLengthLabels::KxLineLengthLabels(const Frame& frame, const Options& options) : m_frame(frame), m_options(options)
{
    m_mpu = frame.hzScale > 0.0 ? 0.01 / frame.hzScale : 0.0;
    const double vertical = frame.vtScale > 0.0 ? 0.01 / frame.vtScale : 0.0;
    m_equalScales = std::fabs(m_mpu - vertical) < 1e-10;
}

double KxLineLengthLabels::WorldLength(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to) const
{
    if (std::fabs(from.bulge) > kxlinelengthlabels::kStraightBulge) {
        if (m_equalScales) {
            double radius = 0.0, length = 0.0;
            unsigned large = 0;
            KxDrawBase::BulgeToRadius(from.x, from.y, to.x, to.y, from.bulge, &radius, &large, nullptr, nullptr,
                                      &length);
            return length * m_mpu;
        }
        return m_frame.base ? m_frame.base->ApproxUtmLength(from.x, from.y, to.x, to.y, from.bulge) : 0.0;
    }
    if (!m_frame.base) return std::hypot(to.x - from.x, to.y - from.y) * m_mpu;
    const KxPoint a = m_frame.base->PlanToUtm(from.x, from.y);
    const KxPoint b = m_frame.base->PlanToUtm(to.x, to.y);
    return std::hypot(b.x - a.x, b.y - a.y);
}

double KxLineLengthLabels::Corrected(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to, double length) const
{
    if (!m_frame.datum || !m_frame.base) return length;
    double height = m_frame.datum->GetSiteLevel();
    if (from.z != 0.0) height = from.z;
    if (to.z != 0.0) height = to.z;
    if (from.z != 0.0 && to.z != 0.0) height = (from.z + to.z) / 2.0;
    const KxPoint a = m_frame.base->PlanToUtm(from.x, from.y);
    const KxPoint b = m_frame.base->PlanToUtm(to.x, to.y);
    const double middle[3] = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, height};
    const double bearing = ArcTan(b.x - a.x, b.y - a.y, KxAngleGon, 1);
    return m_frame.datum->ReduceDist(middle, length, bearing, 0);
}

double KxLineLengthLabels::BisectorAt(const std::vector<tagPOLYVERTEX>& vertices, std::size_t index)
{
    if (index + 1 < vertices.size()) return KxMultiPlanRules::GetVertexBisectorAngle(std::int64_t(index), vertices);
    const std::vector<tagPOLYVERTEX> around = {vertices[index - 1], vertices[index], vertices[1]};
    return KxMultiPlanRules::GetVertexBisectorAngle(1, around);
}

KxLineLengthLabels::Segment KxLineLengthLabels::Measure(const std::vector<tagPOLYVERTEX>& vertices, std::size_t i) const
{
    using namespace kxlinelengthlabels;
    Segment s;
    s.p = vertices[i];
    s.q = vertices[i + 1];
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    s.chord = std::hypot(dx, dy);
    s.direction = ArcTan(dy, dx, KxAngleDegree, 1);
    s.u = UnitOf(dx, dy);
    s.left = {-s.u.y, s.u.x};
    s.arc = std::fabs(s.p.bulge) > kStraightBulge;
    if (s.arc) {
        double cx = 0.0, cy = 0.0;
        unsigned large = 0;
        KxDrawBase::BulgeToRadius(s.p.x, s.p.y, s.q.x, s.q.y, s.p.bulge, &s.radius, &large, &cx, &cy, &s.planLength);
        s.radius = std::fabs(s.radius);
        const double turn = s.p.bulge < 0.0 ? -1.0 : 1.0;
        const Vec fromP = UnitOf(s.p.x - cx, s.p.y - cy), fromQ = UnitOf(s.q.x - cx, s.q.y - cy);
        s.radialP = {fromP.x * turn, fromP.y * turn};
        s.radialQ = {fromQ.x * turn, fromQ.y * turn};
        s.sagitta = -s.chord / 2.0 * s.p.bulge;
    } else {
        s.planLength = s.chord;
        s.radialP = s.radialQ = {s.u.y, -s.u.x};
    }
    s.radialDirP = DirectionOf(s.radialP);
    s.radialDirQ = DirectionOf(s.radialQ);
    s.length = WorldLength(s.p, s.q);
    if (m_frame.datum) {
        const double corrected = Corrected(s.p, s.q, s.length);
        if (s.length > 0.0) s.radius *= corrected / s.length;
        s.length = corrected;
        s.corrected = true;
    }
    if (m_options.in3D) s.length = std::sqrt(s.length * s.length + (s.q.z - s.p.z) * (s.q.z - s.p.z));
    return s;
}

int KxLineLengthLabels::Build(const std::vector<tagPOLYVERTEX>& vertices, int closed,
                              const KxDimensionLabel::Style& style, std::vector<tagDRAWDESC*>& out) const
{
    using namespace kxlinelengthlabels;
    if (vertices.size() < 2) return 0;
    Writer writer{style, out, m_options.upright};
    const std::size_t n = vertices.size();
    const double a = style.heightMm * 0.1;
    const bool ticks = m_options.ticks && (m_options.eachSide || m_options.stationing || m_options.radii);
    double total = 0.0;
    bool corrected = false;
    KxDimensionLabel::Point totalAt;
    double totalAngle = 0.0;
    bool lastTooShort = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Segment s = Measure(vertices, i);
        corrected = corrected || s.corrected;
        s.corrected = corrected;
        const bool last = i + 2 == n;
        if (ticks && (!last || closed) && !(last && n < 3)) writer.Tick(s.q, Direction(BisectorAt(vertices, i + 1)), a);
        total += s.length;
        lastTooShort = s.planLength <= kMinPlanLength;
        if (!lastTooShort) WriteSegment(writer, s, vertices, i, total);
        if (i + 1 == n / 2) totalAt = TotalPoint(s, vertices, i, closed, a, &totalAngle);
    }
    const bool single = n == 2;
    if (m_options.total && total > 0.0 && (!single || !m_options.eachSide || lastTooShort)) {
        QString text;
        FormatLength(text, total, m_options.decimals, m_options.hyphens, m_options.unit, m_options.in3D,
                     corrected ? 1 : 0, 0);
        writer.Text(text, totalAt, totalAt, totalAngle, KxDimensionLabel::kBottomCentre, true);
    }
    return writer.written;
}

void KxLineLengthLabels::WriteSegment(Writer& writer, const Segment& s, const std::vector<tagPOLYVERTEX>& vertices,
                                      std::size_t i, double total) const
{
    using namespace kxlinelengthlabels;
    const double a = writer.style.heightMm * 0.1;
    const double dl = m_options.lengthwiseMm * 0.1, dq = m_options.lateralMm * 0.1;
    const int mark = s.corrected ? 1 : 0;
    const double mx = (s.p.x + s.q.x) / 2.0 + s.u.x * dl, my = (s.p.y + s.q.y) / 2.0 + s.u.y * dl;
    const double z = (s.p.z + s.q.z) / 2.0 + (s.q.z - s.p.z) * dl;
    const KxDimensionLabel::Point anchor = Offset(mx, my, z, s.left, s.sagitta);
    QString text;
    if (m_options.eachSide) {
        FormatLength(text, s.length, m_options.decimals, m_options.hyphens, m_options.unit, m_options.in3D, mark, 0);
        writer.Text(text, Offset(mx, my, z, s.left, s.sagitta + 0.1 + dq), anchor, s.direction,
                    KxDimensionLabel::kBottomCentre, true);
    }
    if (m_options.stationing) WriteStation(writer, s, vertices, i, total);
    if (m_options.radii && s.arc) {
        FormatLength(text, s.radius * m_mpu, m_options.decimals, 0, m_options.unit, 0, mark, 0);
        text = DimensionTextPart(KxDimensionTextIds::kMarks, 3) + text;
        const double lift = m_options.eachSide ? a * kRadiusLift + s.sagitta : s.sagitta;
        writer.Text(text, Offset(mx, my, z, s.left, lift + 0.1 + dq), anchor, s.direction,
                    KxDimensionLabel::kBottomCentre, true);
    }
}

void KxLineLengthLabels::WriteStation(Writer& writer, const Segment& s, const std::vector<tagPOLYVERTEX>& vertices,
                                      std::size_t i, double station) const
{
    using namespace kxlinelengthlabels;
    const double a = writer.style.heightMm * 0.1;
    const int mark = s.corrected ? 1 : 0;
    QString text;
    double v = a / 2.0 + 0.1;
    if (i == 0) {
        FormatLength(text, m_options.startStation, m_options.decimals, m_options.hyphens, m_options.unit,
                     m_options.in3D, mark, 0);
        writer.Text(text, Offset(s.p.x, s.p.y, s.p.z, s.radialP, v), {s.p.x, s.p.y, s.p.z}, s.radialDirP,
                    KxDimensionLabel::kMiddleLeft, false);
    }
    FormatLength(text, station + m_options.startStation, m_options.decimals, m_options.hyphens, m_options.unit,
                 m_options.in3D, mark, 0);
    const KxDimensionLabel::Point at = {s.q.x, s.q.y, s.q.z};
    if (i + 2 == vertices.size()) {
        writer.Text(text, Offset(s.q.x, s.q.y, s.q.z, s.radialQ, v), at, s.radialDirQ, KxDimensionLabel::kMiddleLeft,
                    false);
        return;
    }
    const double e = BisectorAt(vertices, i + 1);
    double along = s.radialDirQ + 90.0;
    AdaptCyclically(0.0, &along, 360.0, 180.0);
    double w = std::fmod(std::fabs(along - e), 360.0);
    if (w >= 45.0) {
        if (w <= 90.0) v += std::fabs(std::sin(2.0 * w / kDegree)) * a / 2.0;
        writer.Text(text, Offset(s.q.x, s.q.y, s.q.z, Direction(e + 180.0), v), at, e + 180.0,
                    KxDimensionLabel::kMiddleLeft, false);
        return;
    }
    if (m_options.ticks) v += 2.0 * a;
    writer.Text(text, Offset(s.q.x, s.q.y, s.q.z, Direction(e), v), at, e + 180.0, KxDimensionLabel::kMiddleRight,
                false);
}

KxDimensionLabel::Point KxLineLengthLabels::TotalPoint(const Segment& s, const std::vector<tagPOLYVERTEX>& vertices,
                                                       std::size_t i, int closed, double a, double* angle) const
{
    using namespace kxlinelengthlabels;
    const double dq = m_options.lateralMm * 0.1;
    const std::size_t n = vertices.size();
    double k = m_options.eachSide ? 1.0 : 0.0;
    if (n % 2 == 1) {
        const tagPOLYVERTEX& r = vertices[i + 2];
        Vec t = UnitOf(r.x - s.p.x, r.y - s.p.y);
        *angle = DirectionOf(t);
        if (closed && n == 3) {
            k = 1.0;
            t = UnitOf(r.x - s.q.x, r.y - s.q.y);
            *angle = s.radialDirQ + 90.0;
        }
        return Offset(s.q.x, s.q.y, s.q.z, Vec{-t.y, t.x}, a * kRadiusLift * k + 0.2);
    }
    if (n == 2 && s.planLength <= kMinPlanLength) k = 0.0;
    *angle = s.direction;
    const double mx = (s.p.x + s.q.x) / 2.0, my = (s.p.y + s.q.y) / 2.0;
    return Offset(mx, my, (s.p.z + s.q.z) / 2.0, s.left, s.sagitta + 0.3 + (a * kRadiusLift + dq) * k);
}
