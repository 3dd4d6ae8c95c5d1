#include "measure/KxLineGradeLabels.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "measure/KxDimensionText.h"
#include "measure/KxLineLengthLabels.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxlinegradelabels
{
constexpr double kMinPlanLength = 0.01;
constexpr double kMinRun = 1e-4;
constexpr double kLevel = 1e-8;
constexpr double kStraightBulge = 1e-16;
constexpr double kDegree = 57.2957795;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
};

Vec UnitOf(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    return length > 0.0 ? Vec{dx / length, dy / length} : Vec{1.0, 0.0};
}

KxDimensionLabel::Point Offset(double x, double y, double z, const Vec& v, double by)
{
    return {x + v.x * by, y + v.y * by, z};
}
} // namespace kxlinegradelabels

struct KxLineGradeLabels::Segment
{
    tagPOLYVERTEX p;
    tagPOLYVERTEX q;
    kxlinegradelabels::Vec u;
    kxlinegradelabels::Vec left;
    double direction = 0.0;
    double planLength = 0.0;
    double sagitta = 0.0;
    double run = 0.0;
    double rise = 0.0;
    bool corrected = false;
};

struct KxLineGradeLabels::Writer
{
    const KxDimensionLabel::Style& style;
    std::vector<tagDRAWDESC*>& out;
    const Options& options;
    int written = 0;

    void Keep(tagDRAWDESC* e)
    {
        if (!e) return;
        out.push_back(e);
        ++written;
    }
    void Text(const QString& text, const KxDimensionLabel::Point& at, const KxDimensionLabel::Point& anchor,
              double angle)
    {
        int alignment = KxDimensionLabel::kBottomCentre;
        if (options.upright) KxDimensionLabel::Upright(&angle, &alignment);
        Keep(KxDimensionLabel::Make(style, text, at, anchor, angle, alignment));
    }
    void Symbol(const KxDimensionLabel::Point& at, double angle)
    {
        if (!options.symbol) return;
        KxSymbolElement::Values values;
        values.x = at.x, values.y = at.y, values.z = at.z;
        values.sizeMm = options.symbolSizeMm;
        values.rotation = angle;
        values.symbol = options.symbol;
        tagDRAWDESC* e = KxSymbolElement::Build(nullptr, values, nullptr);
        if (e) {
            e->pLayer = style.layer;
            e->dwPen = style.pen;
        }
        Keep(e);
    }
};

KxLineGradeLabels::KxLineGradeLabels(const Frame& frame, const Options& options) : m_frame(frame), m_options(options) {}

double KxLineGradeLabels::SymbolTurn(double rise)
{
    if (std::fabs(rise) <= kxlinegradelabels::kLevel) return 90.0;
    return rise > 0.0 ? 180.0 : 0.0;
}

QString KxLineGradeLabels::Text(double rise, double run, int corrected) const
{
    QString text;
    if (m_options.interpretation == 2)
        return FormatLength(text, rise, m_options.decimals, 0, m_options.heightUnit, 0, 0, 0);
    if (m_options.gradeUnit > 2)
        return FormatAngleText(ArcTan(rise, run, KxAngleDegree, 0), m_options.decimals, m_options.gradeUnit - 3,
                               corrected);
    return FormatGrade(text, rise / run, m_options.decimals, m_options.gradeUnit, corrected);
}

KxLineGradeLabels::Segment KxLineGradeLabels::Measure(const std::vector<tagPOLYVERTEX>& vertices, std::size_t i) const
{
    using namespace kxlinegradelabels;
    Segment s;
    s.p = vertices[i];
    s.q = vertices[i + 1];
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    const double chord = std::hypot(dx, dy);
    s.u = UnitOf(dx, dy);
    s.left = {-s.u.y, s.u.x};
    s.direction = ArcTan(dy, dx, KxAngleDegree, 0);
    const bool arc = std::fabs(s.p.bulge) > kStraightBulge && m_options.interpretation == 0;
    s.planLength = chord;
    if (arc) {
        double radius = 0.0;
        unsigned large = 0;
        KxDrawBase::BulgeToRadius(s.p.x, s.p.y, s.q.x, s.q.y, s.p.bulge, &radius, &large, nullptr, nullptr,
                                  &s.planLength);
    }
    if (arc || m_options.interpretation == 2) s.sagitta = -chord / 2.0 * s.p.bulge;
    const KxPoint a = m_frame.base->PlanToUtm(s.p.x, s.p.y), b = m_frame.base->PlanToUtm(s.q.x, s.q.y);
    s.rise = b.y - a.y;
    if (m_options.interpretation == 1)
        s.run = b.x - a.x;
    else
        s.run = arc && m_frame.scale > 0.0 ? s.planLength * 0.01 / m_frame.scale : std::hypot(b.x - a.x, b.y - a.y);
    if (m_frame.datum && m_options.interpretation == 0) {
        double height = m_frame.datum->GetSiteLevel();
        if (s.p.z != 0.0) height = s.p.z;
        if (s.q.z != 0.0) height = s.q.z;
        if (s.p.z != 0.0 && s.q.z != 0.0) height = (s.p.z + s.q.z) / 2.0;
        const double middle[3] = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, height};
        s.run = m_frame.datum->ReduceDist(middle, s.run, ArcTan(b.x - a.x, b.y - a.y, KxAngleGon, 1), 0);
        s.corrected = true;
    }
    if (!m_frame.profile && m_options.interpretation != 1) s.rise = s.q.z - s.p.z;
    return s;
}

int KxLineGradeLabels::Build(const std::vector<tagPOLYVERTEX>& vertices, int closed,
                             const KxDimensionLabel::Style& style, std::vector<tagDRAWDESC*>& out) const
{
    using namespace kxlinegradelabels;
    if (vertices.size() < 2 || !m_frame.base) return 0;
    Writer writer{style, out, m_options};
    const std::size_t n = vertices.size();
    const double a = style.heightMm * 0.1, dl = m_options.lengthwiseMm * 0.1, dq = m_options.lateralMm * 0.1;
    const double size = m_options.symbolSizeMm;
    double total = 0.0;
    bool corrected = false, lastTooShort = false;
    KxDimensionLabel::Point totalAt, symbolAt;
    double totalAngle = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Segment s = Measure(vertices, i);
        corrected = corrected || s.corrected;
        const bool last = i + 2 == n;
        if (m_options.ticks && m_options.eachSegment && (!last || closed) && !(last && n < 3)) {
            const double e = KxLineLengthLabels::BisectorAt(vertices, i + 1) / kDegree;
            tagPOLYVERTEX from = s.q, to = s.q;
            from.bulge = to.bulge = 0.0;
            to.x += a * std::cos(e), to.y += a * std::sin(e);
            tagDRAWDESC* tick =
                KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{from, to}, kDrawPolyline, 0);
            if (tick) tick->pLayer = style.layer, tick->dwPen = style.pen;
            writer.Keep(tick);
        }
        total += s.run;
        lastTooShort = s.planLength <= kMinPlanLength;
        const double mx = (s.p.x + s.q.x) / 2.0 + s.u.x * dl, my = (s.p.y + s.q.y) / 2.0 + s.u.y * dl;
        const double z = (s.p.z + s.q.z) / 2.0;
        const Vec right = {-s.left.x, -s.left.y};
        if (m_options.eachSegment && !lastTooShort && std::fabs(s.run) > kMinRun) {
            const KxDimensionLabel::Point anchor = {mx + s.left.x * s.sagitta, my + s.left.y * s.sagitta,
                                                    z + (s.q.z - s.p.z) * dl};
            writer.Text(Text(s.rise, s.run, s.corrected ? 1 : 0), Offset(mx, my, z, s.left, s.sagitta + 0.1 + dq),
                        anchor, s.direction);
            writer.Symbol(Offset(mx, my, z, right, size * 0.05 - s.sagitta + dq),
                          s.direction + m_options.symbolRotation + SymbolTurn(s.rise));
        }
        if (i + 1 != n / 2) continue;
        double k = m_options.eachSegment ? 1.0 : 0.0;
        if (n % 2 == 1) {
            const tagPOLYVERTEX& r = vertices[i + 2];
            const Vec t = UnitOf(r.x - s.p.x, r.y - s.p.y);
            totalAngle = ArcTan(t.y, t.x, KxAngleDegree, 0);
            totalAt = Offset(s.q.x, s.q.y, s.q.z, Vec{-t.y, t.x}, (a + 0.1) * k + dq + 0.1);
            symbolAt = Offset(s.q.x, s.q.y, s.q.z, Vec{t.y, -t.x}, size * 0.05 - s.sagitta + dq + size * 0.1 * k);
            continue;
        }
        if (n == 2 && s.planLength <= kMinPlanLength) k = 0.0;
        totalAngle = s.direction;
        const double cx = (s.p.x + s.q.x) / 2.0, cy = (s.p.y + s.q.y) / 2.0;
        totalAt = Offset(cx, cy, z, s.left, s.sagitta + 0.1 + dq + (a + 0.1) * k);
        symbolAt = Offset(cx, cy, z, right, size * 0.05 - s.sagitta + dq + size * 0.1 * k);
    }
    const bool single = n == 2;
    if (m_options.total && std::fabs(total) > 0.0 && (!single || !m_options.eachSegment || lastTooShort)) {
        const tagPOLYVERTEX& first = vertices.front();
        const tagPOLYVERTEX& end = vertices.back();
        double rise = end.z - first.z;
        if (m_options.interpretation == 1 || (m_options.interpretation == 2 && m_frame.profile))
            rise = m_frame.base->PlanToUtm(end.x, end.y).y - m_frame.base->PlanToUtm(first.x, first.y).y;
        writer.Text(Text(rise, total, corrected ? 1 : 0), totalAt, totalAt, totalAngle);
        writer.Symbol(symbolAt, totalAngle + m_options.symbolRotation + SymbolTurn(rise));
    }
    return writer.written;
}
