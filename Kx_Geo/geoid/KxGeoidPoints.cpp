// KxGeoid: the support grid, the conversions between the owner and the geoid's own system, the support points and
// the net built over them (see KxGeoid.h).
#include "geoid/KxGeoid.h"

#include "geoid/KxGeoidDrawing.h"

#include "api/KxDatum.h"
#include "geoid/KxGeoidSource.h"
#include "geoid/KxGeoidSurface.h"
#include "geoid/KxGeoidTexts.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Validity of a support point: position and height.
constexpr std::uint32_t kGeoidSupportBits = 7;
/// Width of the running-number names.
constexpr int kGeoidNameWidth = 16;
/// The most nodes a support grid may have: a fitted area has about 121, a stored text may ask for any distance.
constexpr double kGeoidMaxNodes = 10000;

/// Resets the re-entry mark of a build on every way out.
struct GeoidUpdateMark
{
    explicit GeoidUpdateMark(bool& mark) : flag(mark) { flag = true; }
    ~GeoidUpdateMark() { flag = false; }
    bool& flag;
};

/// Kinds whose list walks the support grid over their source.
bool GeoidListsSource(unsigned kind)
{
    return kind == KxGeoid::kModel || kind == KxGeoid::kGcg05 || kind == KxGeoid::kGcg2011 ||
           kind == KxGeoid::kChgeo04 || kind == KxGeoid::kEgg97 || kind == KxGeoid::kGcg2016;
}

/// The step of the support grid over `width` at about `dist`. The count stays a double: a stored definition may ask for
/// more steps than an int holds, which the caller refuses by the number of nodes.
double GeoidStep(double width, double dist)
{
    const double n = dist > 0 ? std::max(1.0, std::trunc(width / dist + 0.6)) : 1.0;
    return width / n;
}
} // namespace

KxPointArray* KxGeoid::GetPointArray()
{
    if (!m_points) {
        m_points = std::make_unique<KxPointArray>(1000, 0);
        m_points->SetFeedback(&Feedback());
    }
    return m_points.get();
}

void KxGeoid::ClearPoints()
{
    m_drawing.reset();
    m_surface.reset();
    m_points.reset();
    m_triangulated = false;
    GetPointArray();
}

void KxGeoid::GetGridSteps(const KxRect& area, double dist, double* dx, double* dy)
{
    *dx = GeoidStep(area.Width(), dist);
    *dy = GeoidStep(area.Height(), dist);
}

bool KxGeoid::SystemsDiffer(const KxDatum* own) const
{
    return own && m_owner && m_owner->Compare(*own) == 2;
}

KxPoint KxGeoid::PlanToGeo(double x, double y) const
{
    return PlanToGeo(m_datum.get(), x, y);
}

KxPoint KxGeoid::PlanToGeo(const KxDatum* own, double x, double y) const
{
    double grid[3] = {x, y, 0.0}, geo[3] = {}, wgs[3] = {};
    if (!m_owner || !m_owner->TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return KxPoint();
    if (SystemsDiffer(own) && (!m_owner->GeoToWgs(geo, wgs, 1) || !own->GeoToWgs(geo, wgs, -1))) return KxPoint();
    return KxPoint(geo[0], geo[1]);
}

KxPoint KxGeoid::GeoToPlan(double longitude, double latitude) const
{
    double geo[3] = {longitude, latitude, 0.0}, grid[3] = {}, wgs[3] = {};
    if (!m_owner) return KxPoint();
    if (SystemsDiffer() && (!m_datum->GeoToWgs(geo, wgs, 1) || !m_owner->GeoToWgs(geo, wgs, -1))) return KxPoint();
    if (!m_owner->TerrestrialToGeo(grid, geo, 0, 0, nullptr)) return KxPoint();
    return KxPoint(grid[0], grid[1]);
}

double KxGeoid::ConvertUndulation(double longitude, double latitude, double undulation) const
{
    if (!SystemsDiffer()) return undulation;
    double geo[3] = {longitude, latitude, undulation}, wgs[3] = {};
    if (!m_datum->GeoToWgs(geo, wgs, 1) || !m_owner->GeoToWgs(geo, wgs, -1)) return undulation;
    return geo[2];
}

int KxGeoid::AddSupportPoint(double longitude, double latitude, double undulation, const QString* name)
{
    const double n = SystemsDiffer() && !m_edited ? ConvertUndulation(longitude, latitude, undulation) : undulation;
    const KxPoint plan = GeoToPlan(longitude, latitude);
    if (!plan.Valid()) return 0;
    return AddPlanPoint(plan.x, plan.y, n, name);
}

int KxGeoid::AddPlanPoint(double x, double y, double undulation, const QString* name)
{
    if (!m_points) return 0;
    const QString text = name ? *name : QString::number(m_points->GetCount() + 1).rightJustified(kGeoidNameWidth, u' ');
    if (!KxPointArray::CheckName(text, 1, Feedback())) return 0;
    char16_t field[kGeoidNameWidth + 1] = {};
    std::copy_n(text.utf16(), std::min<qsizetype>(text.size(), kGeoidNameWidth), field);
    m_triangulated = false;
    m_drawing.reset();
    const std::int64_t index = m_points->AddPoint(field, kGeoidSupportBits, std::round(x), std::round(y), undulation,
                                                  nullptr, nullptr, -1, nullptr, 0);
    return index >= 0 ? 1 : 0;
}

int KxGeoid::UpdateDtm()
{
    if (m_kind == kNone) return 0;
    if (m_updating) return 1;
    const GeoidUpdateMark mark(m_updating);
    return BuildSurface();
}

int KxGeoid::BuildSurface()
{
    if (!m_points || m_points->GetCount() < 3) {
        if (!GetPointArray()) return 0;
        kxw::Trace(QStringLiteral("Geoid.UpdateDtm(): mRect %.3f %.3f %.3f %.3f"), m_rect.left, m_rect.right,
                   m_rect.bottom, m_rect.top);
        if (m_kind != kTyped) {
            KxRect extent;
            if (GetProjectExtent(extent) && !extent.IsCoveredBy(m_rect)) {
                // The area takes the project in without losing the positions it was widened for, and keeps its
                // grid as small as a fitted area has it.
                KxRect joined;
                joined.UnionRect(&m_rect, &extent);
                m_rect = joined;
                m_dist = FitArea(m_rect);
            }
            if (m_rect.IsRectEmpty()) return 0;
            ClearPoints();
            if (!(m_kind == kPointFile ? LoadPoints() : SamplePoints())) return 0;
        }
    }
    if (m_points->GetCount() < 3) return 0;
    if (!m_triangulated) {
        Feedback().Progress(kxgeoid::Text(23765));
        auto surface = std::make_unique<KxGeoidSurface>();
        const int built = surface->Build(*m_points, Feedback());
        Feedback().EndProgress();
        if (!built) return 0;
        m_surface = std::move(surface);
        m_triangulated = true;
    }
    return 1;
}

int KxGeoid::PrepareGrid(double* dx, double* dy)
{
    for (double edge : {m_rect.left, m_rect.bottom, m_rect.right, m_rect.top})
        if (!std::isfinite(edge)) return 0;
    GetGridSteps(m_rect, m_dist, dx, dy);
    if (!(m_dist > 0) || !(*dx > 0 && *dy > 0) ||
        (m_rect.Width() / *dx + 1) * (m_rect.Height() / *dy + 1) > kGeoidMaxNodes) {
        // A distance too small for the area (or none) takes the distance a fitted area of this size has.
        KxRect fitted = m_rect;
        m_dist = FitArea(fitted);
        GetGridSteps(m_rect, m_dist, dx, dy);
    }
    // An area far longer than wide still asks too many: no grid then.
    return (*dx > 0 && *dy > 0) && (m_rect.Width() / *dx + 1) * (m_rect.Height() / *dy + 1) <= kGeoidMaxNodes;
}

int KxGeoid::SamplePoints()
{
    double dx = 0, dy = 0;
    if (!m_source || !PrepareGrid(&dx, &dy)) return 0;
    const double expected = std::trunc(m_rect.Width() / dx + 1.5) * std::trunc(m_rect.Height() / dy + 1.5);
    double visited = 0;
    int missing = 0;
    for (double x = m_rect.left; x < m_rect.right + dx / 2; x += dx) {
        for (double y = m_rect.bottom; y < m_rect.top + dy / 2; y += dy) {
            visited += 1;
            if (!Feedback().Progress(100.0 * visited / expected)) break;
            const KxPoint geo = PlanToGeo(x, y);
            double undulation = 0;
            if (!geo.Valid() || !m_source->GetUndulation(geo.x, geo.y, &undulation)) {
                ++missing;
                continue;
            }
            if (!AddSupportPoint(geo.x, geo.y, undulation, nullptr)) break;
        }
    }
    Feedback().EndProgress();
    if (missing && m_kind != kModel) Feedback().Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23763u);
    return 1;
}

int KxGeoid::GetSourceNodes(std::vector<SourceNode>& nodes)
{
    nodes.clear();
    if (!GeoidListsSource(m_kind)) return 1;
    // The support points are built first, so that the area and the distance are those of the sampling.
    UpdateDtm();
    if (!m_source && !CheckSource(m_kind, m_fileName, &m_rect, m_datum.get())) return 0;
    double dx = 0, dy = 0;
    if (!PrepareGrid(&dx, &dy)) return 0;
    for (double x = m_rect.left; x < m_rect.right + dx / 2; x += dx) {
        for (double y = m_rect.bottom; y < m_rect.top + dy / 2; y += dy) {
            const KxPoint geo = PlanToGeo(x, y);
            double undulation = 0;
            if (!geo.Valid() || !m_source->GetUndulation(geo.x, geo.y, &undulation)) continue;
            nodes.push_back({QString::number(nodes.size() + 1), x, y, geo.x, geo.y, undulation});
        }
    }
    return 1;
}
