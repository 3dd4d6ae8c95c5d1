/*
 * Draws the gradient of an alignment as a long section, either into a sheet prepared by the caller
 * or on a new one with frame, title and captions. The vertical elements are sampled into a
 * polyline fine enough for the sheet's scale, and separately turned into a sorted list of coded
 * points that get a drop line, an elevation and a station text. Positions go through the
 * transformation stored in the sheet, so it must be set before anything of the gradient is drawn.
 * Pens, text heights, row positions and switches are numbered rows of two parameter tables. The
 * bands of curvature, crossfall and width form a stack at the bottom, and its height lifts the
 * rows and the frame above it. Points must arrive in ascending station, since texts are kept apart
 * by remembering only the right end of the last one in a row.
 */
#include "axis/KxAxisSheet.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisBands.h"
#include "axis/KxHzElement.h"
#include "drawing/KxDrawBase.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kxaxissheet
{
/// Axis-plot table and profile-plot table.
constexpr int kAxis = 2;
constexpr int kProf = 0;
/// Points nearer than this on the station axis are one (m).
constexpr double kNear = 1e-4;
/// Remembered end of a text row before any text was written.
constexpr double kNoEnd = -std::numeric_limits<double>::max();

std::uint32_t Pen(double value)
{
    // The detour through a signed integer gives negative table values a defined result: -1.0
    // becomes 4294967295, while a direct conversion of a negative double to unsigned is undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

int Int(double value)
{
    return static_cast<int>(IntOfDouble(value));
}

/// The plan point of the world point (station, elevation) by the sheet's parameters (never refused).
void ToPlan(const KxDrawBase& sheet, double station, double elevation, double* x, double* y)
{
    double params[6];
    sheet.GetTransParams(params);
    KxDrawBase::UtmToPlan(params, station, elevation, x, y);
}

/// Selects the sheet layer of the field unless the caller draws on a layer of its own.
void SelectLayer(KxDrawBase& sheet, bool ownLayers, int field)
{
    if (ownLayers) sheet.SetLayer(KxAxisSheet::LayerName(field), 0);
}

void SetPenAndType(KxDrawBase& sheet, const KxDtmPlotParams& params, int penRow, int typeRow)
{
    sheet.SetPen(Pen(params.GetValue(kAxis, penRow)));
    sheet.SetLineStyle(Int(params.GetValue(kAxis, typeRow)), 1.0);
}

int AddSegment(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    // Flag 0 starts a line at the point and a nonzero flag continues it; the loops over box and
    // frame corners pass their index for the same effect.
    if (!sheet.AddToLine(x1, y1, 0)) return 0;
    return sheet.AddToLine(x2, y2, 1);
}

/// Interpolates the points at from and at to into the sorted polyline where they fall strictly inside a pair.
void InterpolateEnds(std::vector<std::pair<double, double>>& points, double from, double to)
{
    // New points are collected aside because inserting into the vector here would invalidate the
    // references a and b.
    std::vector<std::pair<double, double>> noted;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const auto& a = points[k - 1];
        const auto& b = points[k];
        const auto at = [&](double s) {
            return a.second + (b.second - a.second) * (s - a.first) / (b.first - a.first);
        };
        // The margin on both sides avoids doubling an existing point and ensures that the pair is
        // more than 2 * kNear apart, so at() cannot divide by zero. Between (0, 100) and (10, 101)
        // a limit at 4 gives 100.4.
        if (from > a.first + kNear && from < b.first - kNear) noted.emplace_back(from, at(from));
        if (to > a.first + kNear && to < b.first - kNear) {
            noted.emplace_back(to, at(to));
            // The points ascend, so no later pair can enclose the upper limit; from has to be no
            // greater than to, or its point may be missed.
            break;
        }
    }
    points.insert(points.end(), noted.begin(), noted.end());
    std::stable_sort(points.begin(), points.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
}
} // namespace kxaxissheet

KxAxisSheetParams::KxAxisSheetParams() : m_standard(KxDtmPlotParams::CreateStandard()) {}

double KxAxisSheetParams::GetValue(int kind, int row) const
{
    return m_standard->GetValue(kind, row);
}

int KxAxisSheetParams::SetValue(int kind, int row, double value)
{
    return m_standard->SetValue(kind, row, value);
}

QString KxAxisSheetParams::FormatStation(double station) const
{
    return m_standard->FormatStation(station);
}

QString KxAxisSheetParams::FormatElevation(double elevation) const
{
    return m_standard->FormatElevation(elevation);
}

// The number is the position in the list, so reordering the names moves the drawing to other
// layers. It must lie between 0 and 8, as at() does not accept other indexes. The list is built
// once and the returned reference stays valid.
const QString& KxAxisSheet::LayerName(int field)
{
    static const QStringList names =
        QStringLiteral("RAHMEN|PROFILE|HOEHE|STATION|GRADIENTE|SCHEITEL|KRUEMMUNG|QUERNEIGUNG|BREITE").split(u'|');
    return names.at(field);
}

const QString& KxAxisSheet::InvisibleLayer()
{
    static const QString name = QStringLiteral("UNSICHTBAR");
    return name;
}

// Finds the even whole elevation at which the drop lines end, at a distance below the lowest
// point. For 124.5 the difference is 123, which is odd, so the base becomes 122.
double KxAxisSheet::BaseElevation(double lowest)
{
    std::int64_t base = IntOfDouble(lowest - 1.5);
    if (base % 2 == 1) --base;
    return static_cast<double>(base);
}

// Height taken by the bands that are switched on. The row positions in the tables are meant
// without bands, so whoever places a row, a text or the frame has to add this value. The gradient
// band (row 50) is not part of the stack.
double KxAxisSheet::BandStackHeight(const KxDtmPlotParams& params)
{
    double height = 0.0;
    if (params.GetValue(kxaxissheet::kAxis, 70) != 0.0) height += params.GetValue(kxaxissheet::kAxis, 71);
    if (params.GetValue(kxaxissheet::kAxis, 84) != 0.0) height += params.GetValue(kxaxissheet::kAxis, 85);
    if (params.GetValue(kxaxissheet::kAxis, 97) != 0.0) height += params.GetValue(kxaxissheet::kAxis, 85);
    return height;
}

// Walks along each run in three phases: small steps u through the rounding at its start, one step
// over the straight, small steps v through the rounding at its end. With s1 = 0, s2 = 100, t1 =
// 20, t2 = 30, u = 4 and v = 10 it yields 4, 8, 12, 16, 20, 70, 80, 90 and 100. The start of the
// first run is not produced; the caller has to add it.
void KxAxisSheet::SampleRuns(const std::vector<KxDrawRun>& runs, double paper,
                             const std::function<double(std::size_t, double)>& value,
                             std::vector<std::pair<double, double>>& points)
{
    const std::size_t n = runs.size();
    double previousEnd = -std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < n; ++i) {
        const double s1 = runs[i].s1;
        const double s2 = runs[i].s2;
        double t1 = runs[i].t1;
        double t2 = runs[i].t2;
        const double length = s2 - s1;
        double straight = length - t1 - t2;
        if (straight <= 0.0) {
            // When the roundings of an inner run meet or overlap, both are shortened equally until
            // 1 mm lies between them. Length 10 with tangents of 5.001 gives straight = -0.002, so
            // each loses 0.0015 and becomes 4.9995.
            if (i > 0 && i + 1 < n) {
                t1 -= 0.0005 - straight / 2.0;
                t2 -= 0.0005 - straight / 2.0;
            }
            // The step over the straight must stay larger than kNear, otherwise the walk below
            // would not get past the end of the run.
            straight = 0.001;
        }
        // A chord of length w departs from a curve of curvature k by about w * w * k / 8, here a
        // quarter of paper. Adding 1.5 before truncating gives at least one piece and keeps the
        // step below w: with paper = 0.01, k = 0.001 and a rounding of 20, w is 4.47 and five
        // pieces of 4 result.
        const auto step = [paper](double rounding, double k) {
            const double w = std::sqrt(2.0 * paper / std::fabs(k));
            return rounding / std::trunc(rounding / w + 1.5);
        };
        double u = 0.0;
        // The first run has no rounding at its start, and the curvature limit keeps step from
        // dividing by zero. If the rounding of the last run reaches beyond its end, the run's
        // whole length is divided instead.
        if (i > 0 && std::fabs(runs[i].k1) > 1e-9) u = step(i + 1 == n && s1 + t1 > s2 ? length : t1, runs[i].k1);
        double v = 0.0;
        if (i + 1 < n && std::fabs(runs[i].k2) > 1e-9) v = step(i == 0 && s1 > s2 - t2 ? length : t2, runs[i].k2);
        // Starting no earlier than the end of the previous run keeps the stations from stepping
        // back where runs overlap.
        double t = std::min(std::max(s1, previousEnd), s2);
        while (t < s2 + kxaxissheet::kNear) {
            // The tests on u and v matter for more than speed: a rounding of length 0 gives a step
            // of 0, and adding that would repeat for ever.
            if (t < s1 + t1 - kxaxissheet::kNear && u > kxaxissheet::kNear)
                t += u;
            else if (t > s2 - t2 - kxaxissheet::kNear && v > kxaxissheet::kNear)
                t += v;
            else
                t += straight;
            if (t < s2 + kxaxissheet::kNear) points.emplace_back(t, value(i, t));
        }
        previousEnd = s2;
    }
}

// Samples the whole gradient and adds points at from and to. Nothing outside the two limits is
// removed, so callers have to filter by station themselves. Without vertical elements the list
// comes back empty.
void KxAxisSheet::GetVerticalDrawPoints(std::vector<std::pair<double, double>>& points, double from, double to,
                                        double vtScale) const
{
    points.clear();
    const std::int64_t n = m_axis.GetVtElementCount();
    if (n == 0) return;
    std::vector<KxDrawRun> runs(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        KxDrawRun& run = runs[static_cast<std::size_t>(i)];
        run.s1 = m_axis.GetVtElementStart(i, nullptr, &run.t1, &run.k1);
        run.s2 = m_axis.GetVtElementEnd(i, nullptr, &run.t2, &run.k2);
    }
    // SampleRuns advances before it stores a point, so the very first one has to be put in here.
    points.emplace_back(runs[0].s1, m_axis.GetElevation(0, runs[0].s1, 1));
    SampleRuns(
        runs, 0.0001 / vtScale,
        [this](std::size_t i, double s) { return m_axis.GetElevation(static_cast<std::int64_t>(i), s, 1); }, points);
    kxaxissheet::InterpolateEnds(points, from, to);
}

// Collects the stations needed to draw the alignment in plan, on request with those of the
// gradient. Returns 0 only without horizontal elements; a window that leaves nothing still returns
// 1 with an empty list.
int KxAxisSheet::GetDrawStations(std::vector<double>& stations, double from, double to, double tolerance,
                                 int withGradient) const
{
    stations.clear();
    const std::int64_t n = m_axis.GetHzElementCount();
    if (n == 0) return 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const KxHzElement* element = m_axis.GetHzElement(i);
        double s1 = element->GetStartStation();
        double s2 = element->GetEndStation();
        // Limits beyond 1e19 in size count as open. With a real limit the first element is also
        // stretched back to from and the last one forward to to: an alignment starting at 10 with
        // from = 0 is sampled from 0.
        if (from > -1e19 && (s1 < from || i == 0)) s1 = from;
        if (to < 1e19 && (s2 > to || i == n - 1)) s2 = to;
        // An element wholly outside the window ends up with s1 >= s2 and drops out here.
        if (s1 < s2) element->AddDrawStations(stations, s1, s2, tolerance);
    }
    std::sort(stations.begin(), stations.end());
    if (!withGradient || m_axis.GetVtElementCount() == 0) return 1;
    std::vector<std::pair<double, double>> points;
    GetVerticalDrawPoints(points, from, to, tolerance);
    // The binary search needs sorted data, so it is confined to the stations present before the
    // loop; new ones are appended behind them and sorted in at the end.
    const std::size_t listed = stations.size();
    for (const auto& point : points) {
        if (point.first < from - kxaxissheet::kNear || point.first > to + kxaxissheet::kNear) continue;
        // The iterator is formed anew in each pass because push_back may move the vector's
        // storage.
        const auto end = stations.begin() + static_cast<std::ptrdiff_t>(listed);
        const auto near = std::lower_bound(stations.begin(), end, point.first - 0.001);
        // A gradient station within 1 mm of a listed one is left out, so the plan gets no tiny
        // extra segment there.
        if (near == end || *near > point.first + 0.001) stations.push_back(point.first);
    }
    std::sort(stations.begin(), stations.end());
    return 1;
}

int KxAxisSheet::DrawGradientLine(KxDrawBase& sheet, double from, double to, double vtScale) const
{
    std::vector<std::pair<double, double>> points;
    GetVerticalDrawPoints(points, from, to, vtScale);
    int draw = 0;
    for (const auto& [station, elevation] : points) {
        if (station < from - kxaxissheet::kNear || station > to + kxaxissheet::kNear) continue;
        double x = 0.0;
        double y = 0.0;
        kxaxissheet::ToPlan(sheet, station, elevation, &x, &y);
        if (!sheet.AddToLine(x, y, draw)) return 0;
        draw = 1;
    }
    return sheet.AddNewPolyLine();
}

// Builds the coded points in ascending station: 0 the vertex of the tangents, 1 the rounded
// gradient at an element end, 2 the limits of a rounding, 3 an extra station, 4 and 5 the apexes.
// Without vertical elements the list is empty.
std::vector<KxGradientPoint> KxAxisSheet::CreateGradientPoints(const KxDtmPlotParams& params,
                                                               const std::vector<double>* extraStations) const
{
    std::vector<KxGradientPoint> points;
    const std::int64_t n = m_axis.GetVtElementCount();
    if (n == 0) return points;
    const auto rounded = [this](std::int64_t i, double s) { return m_axis.GetElevation(i, s, 1); };
    double vertex = 0.0;
    const double first = m_axis.GetVtElementStart(0, &vertex, nullptr, nullptr);
    // The small shift sorts the tangent vertex behind the rounded point of the same station: 100
    // gives code 1 at 100 and code 0 at 100.00001.
    points.push_back({first + 1e-5, vertex, 0});
    points.push_back({first, rounded(0, first), 1});
    // Apexes are wanted only if they can be drawn: a symbol number, a usable symbol size and a pen
    // other than -1, the rows DrawPoint reads later.
    const bool apexes = params.GetValue(kxaxissheet::kAxis, 46) != 0.0 &&
                        params.GetValue(kxaxissheet::kAxis, 47) > 1e-4 &&
                        params.GetValue(kxaxissheet::kAxis, 44) != -1.0;
    for (std::int64_t i = 0; i < n; ++i) {
        double t1 = 0.0;
        double t2 = 0.0;
        double e2 = 0.0;
        const double s1 = m_axis.GetVtElementStart(i, nullptr, &t1, nullptr);
        const double s2 = m_axis.GetVtElementEnd(i, &e2, &t2, nullptr);
        const double length = s2 - s1;
        const double straight = length - t1 - t2;
        // The same shortening as in SampleRuns, so the marked ends of the roundings coincide with
        // the sampled curve.
        if (straight <= 0.0 && i > 0 && i < n - 1) {
            t1 -= 0.0005 - straight / 2.0;
            t2 -= 0.0005 - straight / 2.0;
        }
        if (t1 > kxaxissheet::kNear) {
            // A rounding longer than the last element is cut at that element's end; the first
            // element below is treated likewise at its start.
            const double s = i == n - 1 && s2 < s1 + t1 ? s1 + length : s1 + t1;
            points.push_back({s, rounded(i, s), 2});
        }
        if (t2 > kxaxissheet::kNear) {
            const double s = i == 0 && s1 > s2 - t2 ? s2 - length : s2 - t2;
            points.push_back({s, rounded(i, s), 2});
        }
        points.push_back({s2 + 1e-5, e2, 0});
        points.push_back({s2, rounded(i, s2), 1});
        double apexStation = 0.0;
        double apexElevation = 0.0;
        const int apex = apexes && i > 0 ? m_axis.GetApex(i, &apexStation, &apexElevation) : 0;
        if (apex != 0) points.push_back({apexStation, apexElevation, apex < 0 ? 4 : 5});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const KxGradientPoint& l, const KxGradientPoint& r) { return l.station < r.station; });
    if (!extraStations) return points;
    const double last = m_axis.GetVtElementEnd(n - 1, nullptr, nullptr, nullptr);
    for (double s : *extraStations) {
        // Extra stations are tolerated up to 1 mm beyond the ends of the gradient; others have no
        // elevation on it and are dropped.
        if (s <= first - 0.001 || s >= last + 0.001) continue;
        const auto at = std::lower_bound(points.begin(), points.end(), s - 1e-5,
                                         [](const KxGradientPoint& p, double value) { return p.station < value; });
        // The list stays sorted after every insertion, so this test also catches a station given
        // twice among the extra ones.
        if (at != points.end() && at->station <= s + 1e-5) continue;
        double elevation = 0.0;
        m_axis.GetElevation(s, &elevation);
        points.insert(at, {s, elevation, 3});
    }
    return points;
}

// Packs the coded points into a profile, which the caller owns. Returns null without vertical
// elements. The code travels twice: as the last character of an otherwise blank name, and as the
// number that DrawGradient reads back from the offset.
std::unique_ptr<KxProfile> KxAxisSheet::CreateGradientProfile(KxAxes* axes, const KxDtmPlotParams& params,
                                                              const std::vector<double>* extraStations) const
{
    if (m_axis.GetVtElementCount() == 0) return nullptr;
    // The profile only reads the alignment it refers to.
    auto profile =
        std::make_unique<KxProfile>(axes, m_axis.GetName(), KxProfile::kLongSection, 0.0, const_cast<KxAxis*>(&m_axis));
    for (const KxGradientPoint& point : CreateGradientPoints(params, extraStations)) {
        const QString name = QString(KxProfile::kNameLength - 1, u' ') + QChar(u'0' + point.code);
        profile->AddPoint(name, point.code, point.station, point.elevation, nullptr, 7);
    }
    return profile;
}

int KxAxisSheet::DrawGradient(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                              const KxProfile& profile, const KxSurface* surface, const QString* layer) const
{
    std::vector<KxGradientPoint> points;
    points.reserve(static_cast<std::size_t>(profile.GetPointCount()));
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        const PTPROF& point = profile.GetPoint(i);
        // The offset of these profile points is their code held as a double, so rounding restores
        // the integer.
        points.push_back({point.station, point.elevation, static_cast<int>(std::lround(point.offset))});
    }
    return DrawGradient(sheet, from, to, base, params, &points, surface, layer);
}

/// The remembered right ends of the elevation row and of the staggered station rows.
struct KxAxisSheet::Texts
{
    double elevationEnd = kxaxissheet::kNoEnd;
    std::vector<double> stationEnds;
};

// Draws the line first, then the points, then the bands, and returns 0 at the first failure.
// Without points only the line and the bands appear. A null layer means that the method chooses
// the sheet layers itself; otherwise the caller's layer stays in force.
int KxAxisSheet::DrawGradient(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                              const std::vector<KxGradientPoint>* points, const KxSurface* surface,
                              const QString* layer) const
{
    const bool ownLayers = layer == nullptr;
    kxaxissheet::SelectLayer(sheet, ownLayers, 1);
    kxaxissheet::SetPenAndType(sheet, params, 12, 13);
    if (!DrawGradientLine(sheet, from, to, sheet.GetYScale())) return 0;
    if (points) {
        Texts texts;
        // The lower limit of 1 matters: DrawStationText uses the first row without asking whether
        // there is one.
        texts.stationEnds.assign(std::clamp(kxaxissheet::Int(params.GetValue(kxaxissheet::kAxis, 16)), 1, 10),
                                 kxaxissheet::kNoEnd);
        double previous = kxaxissheet::kNoEnd;
        for (const KxGradientPoint& point : *points) {
            // Code 0 points lie on the tangents and not on the drawn curve, so they get neither
            // line nor text.
            if (point.station <= from - kxaxissheet::kNear || point.station >= to + kxaxissheet::kNear ||
                point.code < 1)
                continue;
            // Of several points at one station only the first in the list is drawn, which avoids
            // texts on top of each other. This relies on ascending stations.
            if (point.station <= previous + kxaxissheet::kNear) continue;
            previous = point.station;
            if (!DrawPoint(sheet, params, point, base, ownLayers, texts)) return 0;
        }
    }
    return DrawBands(sheet, from, to, base, params, surface, layer);
}

// Draws the line from the gradient down to the base, the leaders through the text rows, the apex
// symbol and the two texts. Texts remembers occupied space from point to point, so one object must
// serve the whole sheet.
int KxAxisSheet::DrawPoint(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxGradientPoint& point, double base,
                           bool ownLayers, Texts& texts) const
{
    const double stack = BandStackHeight(params);
    if (point.code >= 4)
        kxaxissheet::SetPenAndType(sheet, params, 44, 45);
    else if (point.code >= 2)
        kxaxissheet::SetPenAndType(sheet, params, 42, 43);
    else
        kxaxissheet::SetPenAndType(sheet, params, 10, 11);
    kxaxissheet::SelectLayer(sheet, ownLayers, 2);
    double x = 0.0;
    double y1 = 0.0;
    double y0 = 0.0;
    kxaxissheet::ToPlan(sheet, point.station, point.elevation, &x, &y1);
    kxaxissheet::ToPlan(sheet, point.station, base, &x, &y0);
    if (!kxaxissheet::AddSegment(sheet, x, y1, x, y0)) return 0;
    const double elevationRow = params.GetValue(kxaxissheet::kAxis, 1) + stack;
    const double stationRow = params.GetValue(kxaxissheet::kAxis, 3) + stack;
    if (params.GetValue(kxaxissheet::kAxis, 8) != 0.0 || params.GetValue(kxaxissheet::kAxis, 9) != 0.0)
        sheet.SetLineStyle(1, 1.0);
    if (params.GetValue(kxaxissheet::kAxis, 8) != 0.0) {
        // The leader stops at the other row if that lies between its own row and the base, so the
        // two leaders do not overlap. With elevations at 3, stations at 1 and the base at 5, they
        // run from 3 to 5 and from 1 to 3.
        const double end = stationRow > elevationRow && stationRow < y0 ? stationRow : y0;
        if (!kxaxissheet::AddSegment(sheet, x, elevationRow, x, end)) return 0;
    }
    if (params.GetValue(kxaxissheet::kAxis, 9) != 0.0) {
        const double end = elevationRow > stationRow && elevationRow < y0 ? elevationRow : y0;
        if (!kxaxissheet::AddSegment(sheet, x, stationRow, x, end)) return 0;
    }
    if (point.code >= 4) {
        const double size = params.GetValue(kxaxissheet::kAxis, 47);
        const double angle = params.GetValue(kxaxissheet::kAxis, 48);
        const bool sag = point.code == 4;
        kxaxissheet::SelectLayer(sheet, ownLayers, 5);
        // The symbol is set half its size off the gradient: above it and turned by 180 degrees for
        // code 4, below it for code 5.
        if (!sheet.AddSymbol(kxaxissheet::Int(params.GetValue(kxaxissheet::kAxis, 46)), x,
                             sag ? y1 + size / 2.0 : y1 - size / 2.0, size, sag ? angle + 180.0 : angle))
            return 0;
    }
    if (!DrawElevationText(sheet, params, point, x, ownLayers, texts)) return 0;
    return DrawStationText(sheet, params, point, x, ownLayers, texts);
}

int KxAxisSheet::DrawElevationText(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxGradientPoint& point,
                                   double x, bool ownLayers, Texts& texts) const
{
    const double height = params.GetValue(kxaxissheet::kAxis, 25);
    const QString text = params.FormatElevation(point.elevation);
    // A suppressed text counts as success, as 0 would make the caller abandon the drawing.
    if (height < 0.01 || text.isEmpty()) return 1;
    const double angle = params.GetValue(kxaxissheet::kAxis, 23);
    // The angle is in degrees. A turned text moves 0.9 of its height sideways so that it stands
    // beside the leader: upright at height 0.25 that is 0.225. Without a leader it stays centred
    // on the station.
    const double across = std::sin(angle / 57.2957795) * 0.9 * height;
    const double xt = x - (params.GetValue(kxaxissheet::kAxis, 8) != 0.0 ? across : 0.0);
    const double y =
        params.GetValue(kxaxissheet::kAxis, 22) + BandStackHeight(params) + std::cos(angle / 57.2957795) * 0.9 * height;
    // Half the space taken along the station axis: half the height for a turned text, else an
    // estimate of 0.7 of the height per character, so six characters of 0.25 give 0.525.
    const double half = std::fabs(across) > 0.001 ? height / 2.0 : 0.7 * height * text.size() / 2.0;
    kxaxissheet::SelectLayer(sheet, ownLayers, 2);
    // A text that would touch the previous one is still added, but with a different layer setting,
    // and it does not move the remembered end. On a caller's layer it is drawn like the others.
    if (xt - half > texts.elevationEnd)
        texts.elevationEnd = xt + half;
    else if (ownLayers)
        sheet.SetLayer(QString(), 2);
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kAxis, 24)));
    sheet.SetTextAlign(22);
    return sheet.AddText(xt, y, height, text, angle);
}

int KxAxisSheet::DrawStationText(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxGradientPoint& point,
                                 double x, bool ownLayers, Texts& texts) const
{
    const double height = params.GetValue(kxaxissheet::kAxis, 18);
    const QString text = params.FormatStation(point.station);
    if (height < 0.01 || text.isEmpty()) return 1;
    const double angle = params.GetValue(kxaxissheet::kAxis, 15);
    const double across = std::sin(angle / 57.2957795) * 0.9 * height;
    const double along = std::cos(angle / 57.2957795) * 0.9 * height;
    const double xt = x - (params.GetValue(kxaxissheet::kAxis, 9) != 0.0 ? across : 0.0);
    const double row = params.GetValue(kxaxissheet::kAxis, 14) + BandStackHeight(params);
    bool visible = false;
    double y = row + along;
    // Turned texts are narrow and use the first row alone. Level texts go into the first staggered
    // row that is free at this place.
    if (std::fabs(across) >= 0.001) {
        y = row;
        visible = xt > texts.stationEnds[0] + height / 2.0;
        if (visible) texts.stationEnds[0] = xt + height / 2.0;
    } else {
        const double half = 0.7 * height * text.size() / 2.0;
        for (std::size_t j = 0; j < texts.stationEnds.size() && !visible; ++j) {
            if (texts.stationEnds[j] > xt - half) continue;
            visible = true;
            // Rows lie 1.55 * along apart: a level text of height 0.2 has along = 0.18, so the
            // next row is 0.279 higher. If no row is free, y keeps the position of the first one.
            y = row + along + static_cast<double>(j) * 1.55 * along;
            texts.stationEnds[j] = xt + half;
        }
    }
    kxaxissheet::SelectLayer(sheet, ownLayers, 3);
    if (!visible && ownLayers) sheet.SetLayer(QString(), 2);
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kAxis, 17)));
    sheet.SetTextAlign(22);
    return sheet.AddText(xt, y, height, text, angle);
}

// Draws the bands that are switched on; a band switched off counts as success. Row 84 and row 97
// bands read the surface, while the curvature band needs only the alignment.
int KxAxisSheet::DrawBands(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                           const KxSurface* surface, const QString* layer) const
{
    const KxAxisBands bands(m_axis);
    const bool ownLayers = layer == nullptr;
    if (params.GetValue(kxaxissheet::kAxis, 50) != 0.0 && !bands.DrawGradientBand(sheet, from, to, base, params, layer))
        return 0;
    // The stacked bands need a window that covers the sheet from its origin. The previous window
    // is not restored, so it remains changed for whatever the caller draws next.
    sheet.SetClipWindow(0.0, 0.0, 1e10, 1e10);
    if (params.GetValue(kxaxissheet::kAxis, 70) != 0.0) {
        kxaxissheet::SelectLayer(sheet, ownLayers, 6);
        if (!bands.DrawCurvatureBand(sheet, from, to, params)) return 0;
    }
    if (params.GetValue(kxaxissheet::kAxis, 84) != 0.0) {
        kxaxissheet::SelectLayer(sheet, ownLayers, 7);
        if (!bands.DrawCrossfallBand(sheet, from, to, params, surface)) return 0;
    }
    if (params.GetValue(kxaxissheet::kAxis, 97) == 0.0) return 1;
    kxaxissheet::SelectLayer(sheet, ownLayers, 8);
    return bands.DrawWidthBand(sheet, from, to, params, surface);
}

// Draws the fixed parts of the sheet: title box, frame, row lines and captions. It works directly
// in sheet coordinates, unlike the gradient, and ignores the results of the drawing calls.
void KxAxisSheet::DressStdGradient(double width, double height, const KxDtmPlotParams& params, KxDrawBase& sheet,
                                   double hzScale, double vtScale) const
{
    const double stack = BandStackHeight(params);
    const double left = params.GetValue(kxaxissheet::kProf, 32);
    const double right = width - params.GetValue(kxaxissheet::kProf, 33);
    const double top = height - params.GetValue(kxaxissheet::kProf, 30);
    const double bottom = params.GetValue(kxaxissheet::kAxis, 3) + stack;
    const double rowHeight = params.GetValue(kxaxissheet::kAxis, 1) - params.GetValue(kxaxissheet::kAxis, 3);
    const double frameTop = params.GetValue(kxaxissheet::kProf, 34) + stack;
    // The title box ends 0.5 before row 28, which is where GetNewSheetLayout puts the first
    // station.
    const double titleWidth = params.GetValue(kxaxissheet::kProf, 28) - left - 0.5;
    sheet.SetLayer(LayerName(0), 0);
    sheet.SetOldPen(38);
    sheet.SetLineStyle(1, 1.0);
    const double box[5][2] = {
        {left, top - 3.5}, {left, top}, {left + titleWidth, top}, {left + titleWidth, top - 3.5}, {left, top - 3.5}};
    for (int k = 0; k < 5; ++k)
        sheet.AddToLine(box[k][0], box[k][1], k);
    sheet.SetTextAlign(12);
    const double middle = left + titleWidth / 2.0;
    sheet.AddText(middle, top - 1.0, 0.5, QStringLiteral("Achsgradiente"));
    sheet.AddText(middle, top - 2.0, 0.5, m_axis.GetName());
    sheet.AddText(middle, top - 3.0, 0.25,
                  QStringLiteral("Maßstab %1 / %2")
                      .arg(KxDrawBase::FormatScale(hzScale, 1), KxDrawBase::FormatScale(vtScale, 1)));
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kProf, 35)));
    // The frame is left open at the bottom because that edge is also the lower line of the station
    // row and gets its own pen below.
    const double frame[4][2] = {{left, bottom}, {left, frameTop}, {right, frameTop}, {right, bottom}};
    for (int k = 0; k < 4; ++k)
        sheet.AddToLine(frame[k][0], frame[k][1], k);
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kAxis, 2)));
    kxaxissheet::AddSegment(sheet, left, bottom, right, bottom);
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kAxis, 0)));
    kxaxissheet::AddSegment(sheet, left, bottom + rowHeight, right, bottom + rowHeight);
    sheet.SetTextAlign(11);
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kAxis, 6)));
    const double captionHeight = params.GetValue(kxaxissheet::kAxis, 7);
    sheet.AddText(params.GetValue(kxaxissheet::kAxis, 4), params.GetValue(kxaxissheet::kAxis, 5) + stack, captionHeight,
                  QStringLiteral("Achshöhe"));
    sheet.AddText(params.GetValue(kxaxissheet::kAxis, 4), bottom + rowHeight / 2.0 - captionHeight / 2.0, captionHeight,
                  QStringLiteral("Station"));
    sheet.SetLayer(LayerName(2), 0);
    sheet.AddSymbol(7, left, frameTop + 0.3, 0.5, 180.0);
}

// Computes size and origin of a new sheet on which one unit is 10 m of station or 1 m of
// elevation. Returns 0 without vertical elements and then leaves the layout untouched.
int KxAxisSheet::GetNewSheetLayout(const KxDtmPlotParams& params, KxGradientSheetLayout& layout) const
{
    if (m_axis.GetVtElementCount() == 0) return 0;
    m_axis.GetMinMaxStation(&layout.first, &layout.last, 0);
    double lowest = 0.0;
    double highest = 0.0;
    m_axis.GetMinMaxElevation(&lowest, &highest);
    highest += params.GetValue(kxaxissheet::kAxis, 53) + 1.0;
    // A flat gradient is widened evenly to a range of 10 m: 200.5 to 204.5 becomes 197.5 to 207.5,
    // and the base then falls on 196.
    if (highest - lowest < 10.0) {
        const double widen = (10.0 - (highest - lowest)) / 2.0;
        lowest -= widen;
        highest += widen;
    }
    const double stack = BandStackHeight(params);
    layout.base = BaseElevation(lowest);
    layout.width = (layout.last - layout.first) * 0.1 + params.GetValue(kxaxissheet::kProf, 28) +
                   params.GetValue(kxaxissheet::kProf, 29);
    layout.height =
        highest - lowest + params.GetValue(kxaxissheet::kProf, 30) + params.GetValue(kxaxissheet::kProf, 34) + stack;
    if (params.GetValue(kxaxissheet::kAxis, 50) != 0.0) layout.height += params.GetValue(kxaxissheet::kAxis, 51);
    // Ten metres per sheet unit put the first station at x = row 28: with 8 units of margin and a
    // start at 0 the origin is -80, and station 250 lands at 33.
    layout.originStation = layout.first - params.GetValue(kxaxissheet::kProf, 28) * 10.0;
    // This puts the base elevation exactly on the upper edge of the frame that DressStdGradient
    // draws.
    layout.originElevation = layout.base - (stack + params.GetValue(kxaxissheet::kProf, 34));
    return 1;
}

void KxAxisSheet::GetNewSheetTransform(const KxGradientSheetLayout& layout, double params[6])
{
    params[0] = layout.originStation;
    params[1] = layout.originElevation;
    params[2] = 0.1;
    params[3] = 0.0;
    params[4] = 0.0;
    params[5] = 1.0;
}

int KxAxisSheet::DrawNewSheet(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxSurface* surface) const
{
    KxGradientSheetLayout layout;
    if (!GetNewSheetLayout(params, layout)) return 0;
    double transform[6];
    GetNewSheetTransform(layout, transform);
    // This has to come before DrawGradient, which converts its points with the parameters stored
    // in the sheet.
    sheet.SetTransParams(transform);
    // The layout call above has already ruled out an alignment without vertical elements, so the
    // profile is not null when it is dereferenced below.
    const std::unique_ptr<KxProfile> profile = CreateGradientProfile(nullptr, params, nullptr);
    DressStdGradient(layout.width, layout.height, params, sheet, 0.001, 0.01);
    sheet.SetPen(kxaxissheet::Pen(params.GetValue(kxaxissheet::kProf, 39)));
    sheet.SetTextAlign(13);
    sheet.AddText(params.GetValue(kxaxissheet::kProf, 36),
                  BandStackHeight(params) + params.GetValue(kxaxissheet::kProf, 34) +
                      params.GetValue(kxaxissheet::kProf, 37),
                  params.GetValue(kxaxissheet::kProf, 38),
                  FormatDouble(layout.base, kxaxissheet::Int(params.GetValue(kxaxissheet::kProf, 40))));
    const KxSurface* bandSurface = params.GetValue(kxaxissheet::kAxis, 84) != 0.0 ? surface : nullptr;
    return DrawGradient(sheet, layout.first, layout.last, layout.base, params, *profile, bandSurface, nullptr);
}
