/*
 * Turns the baselines of stations into lines on a device context, into lines and names on a sheet,
 * or into named approximate points. Both WGS pictures and the approximate points go through
 * WgsOrigin: Set fixes the station's plan and grid position once, then Rover places each
 * baseline's end relative to it. The project picture takes both ends from ProjectPlan instead and
 * needs no reference system. The functions taking KxGpsData update the positions where needed and
 * then call the single-station function in list order. The single-station functions position
 * nothing, so whoever calls them directly must have done that before.
 */
#include "gps/KxGpsDrawing.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsStation.h"
#include "obs/KxObsPoints.h"
#include "platform/KxDC.h"
#include "platform/KxDialogUnits.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <string>

namespace kxgpsdrawing
{
/// Plan position validity of the approximate points.
constexpr std::uint32_t kPlanValidity = 3;
/// The positioning of the stations before a WGS drawing: plan and height.
constexpr int kPlaceMode = 7;

/// The grid position (east, north, height) of a WGS position; false when the reference system cannot convert.
bool GridOf(const KxDatum& datum, const double wgs[3], double grid[3])
{
    // The conversion gets a local copy, so the caller's array keeps its values; the result arrives
    // in the first argument.
    double w[3] = {wgs[0], wgs[1], wgs[2]};
    return datum.TerrestrialToWgs(grid, w, 0, 0, nullptr) != 0;
}

/// The plan position of a project point by index; false when it is not in the project or has no plan position.
bool ProjectPlan(const KxObsPoints* points, std::int64_t index, KxPoint& out)
{
    // A negative index, as carried by a point the project does not hold, fails here just like one
    // past the end, and the callers then leave out the line.
    if (!points || index < 0 || index >= points->PointCount()) return false;
    const KxPoint3D p = points->Position(index);
    if (!p.ValidXY()) return false;
    out = KxPoint(p.x, p.y);
    return true;
}

/// What the WGS picture of a station starts from: its plan position and the grid position of its WGS position.
struct WgsOrigin
{
    KxPoint plan;
    double grid[3] = {0, 0, 0};
    const KxDatum* datum = nullptr;

    // Has to return true before Rover is used: Rover reads datum without a null check, and after a
    // failure plan may be filled while grid is not.
    bool Set(const KxGpsStation& station)
    {
        const KxObsPoints* points = station.GetPoints();
        datum = points ? points->Datum() : nullptr;
        if (!datum || !datum->IsValid(1) || !station.IsKnown() || !station.GetPos(plan)) return false;
        double wgs[3];
        station.GetWgs(wgs);
        return GridOf(*datum, wgs, grid);
    }
    bool Rover(const KxGpsStation& station, const KxGpsTarget& t, KxPoint& out) const
    {
        if ((t.flags & 3) != 3) return false;
        double wgs[3], grid[3];
        station.GetWgs(wgs);
        for (int k = 0; k < 3; ++k)
            wgs[k] += t.d[k];
        if (!GridOf(*datum, wgs, grid)) return false;
        // Only the grid difference is added to the plan position, so an offset between the
        // station's plan and grid position does not distort the baseline. With plan (1000, 2000),
        // station grid (1003, 2001) and rover grid (1103, 2051) the rover lands at (1100, 2050).
        // The local grid hides the member of that name, hence this->grid.
        out = KxPoint(plan.x + grid[0] - this->grid[0], plan.y + grid[1] - this->grid[1]);
        return true;
    }
};

/// The station's rectangle meets the clip (null: always).
bool MeetsClip(const KxGpsStation& station, const QRectF* clip)
{
    // With a clip given, a station that has no rectangle counts as outside.
    QRectF rect;
    return !clip || (station.GetRect(rect) && clip->intersects(rect));
}

/// Adds the named point unless `out` holds the name; true when added.
bool AddNamed(KxPointArray& out, const QString& name, const KxPoint& at)
{
    // The name is cut before the lookup, so names that agree in their first kNameLength characters
    // count as one point and the first one added stays.
    const std::u16string key = name.left(KxStation::kNameLength).toStdU16String();
    if (out.GetIndex(key.c_str()) >= 0) return false;
    int mode = 0;
    return out.AddPoint(key.c_str(), kPlanValidity, at.x, at.y, 0.0, nullptr, nullptr, -1, &mode, 1) >= 0;
}
} // namespace kxgpsdrawing

QPoint KxGpsDrawing::ToPixel(const KxPoint& point, const View& view)
{
    return KxStation::GetDrawPoint(point, view.scaleX, view.left, view.scaleY, view.top);
}

void KxGpsDrawing::DrawBaselineLine(kxw::DC& dc, QPoint from, QPoint to, double textSize)
{
    dc.MoveTo(from);
    dc.LineTo(to);
    const QPoint d = to - from;
    const int length = int(std::trunc(std::hypot(double(d.x()), double(d.y())) + 0.5));
    const int n = int(std::trunc(2 * textSize));
    // A text size below 0.5 gives n = 0 and no stroke. The length test also keeps zero out of the
    // divisions by length in along and across.
    if (n <= 0 || length < kMinStrokeLength) return;
    const int w = std::max(n, 2);
    const auto along = [&](int k) { return QPoint(kxw::MulDiv(k, d.x(), length), kxw::MulDiv(k, d.y(), length)); };
    const auto across = [&](int k) { return QPoint(kxw::MulDiv(k, d.y(), length), -kxw::MulDiv(k, d.x(), length)); };
    const QPoint mid = from + QPoint(d.x() / 2, d.y() / 2);
    // The stroke leans across the line. From (0, 0) to (100, 0) with textSize 2, n and w are 4 and
    // mid is (50, 0), so it runs from (50, -8) to (42, 8). For n = 1, w is 2 and both ends move
    // back by one more pixel along the line.
    dc.MoveTo(mid - along(w - n) + across(2 * n));
    dc.LineTo(mid - along(n + w) - across(2 * n));
}

void KxGpsDrawing::DrawName(kxw::DC& dc, QPoint at, const QString& name, double textSize)
{
    // The added 0.1 keeps a product just under a whole number, such as 5.9999, from being cut to
    // 5.
    const int shift = int(std::trunc(2 * textSize + 0.1));
    const unsigned align = dc.SetTextAlign(kxw::TA_LEFT | kxw::TA_BASELINE);
    dc.ExtTextOut(at.x() + shift, at.y() - shift, 0, QRect(), name.left(KxStation::kNameLength).trimmed());
    dc.SetTextAlign(align);
}

bool KxGpsDrawing::GetRoverPos(const KxGpsStation& station, qsizetype index, KxPoint& out)
{
    // Each call converts the station's position anew; the loops over all baselines set one
    // WgsOrigin and reuse it.
    kxgpsdrawing::WgsOrigin origin;
    if (index < 0 || index >= station.GetTargetCount() || !origin.Set(station)) return false;
    return origin.Rover(station, station.GetTargets()[index], out);
}

void KxGpsDrawing::DrawStation(const KxGpsStation& station, kxw::DC& dc, const View& view, const QRectF* clip,
                               double textSize, int options, bool fromWgs, std::int64_t skip)
{
    const QList<KxGpsTarget>& targets = station.GetTargets();
    // The project picture returns before clip and options are looked at, so it is neither clipped
    // nor labelled.
    if (!fromWgs) {
        KxPoint from;
        if (!kxgpsdrawing::ProjectPlan(station.GetPoints(), station.GetStationIndex(), from)) return;
        const QPoint start = ToPixel(from, view);
        for (qsizetype i = 0; i < targets.size(); ++i) {
            KxPoint to;
            if (i == skip || !kxgpsdrawing::ProjectPlan(station.GetPoints(), targets[i].pointIndex, to)) continue;
            DrawBaselineLine(dc, start, ToPixel(to, view), textSize);
        }
        return;
    }
    kxgpsdrawing::WgsOrigin origin;
    if (!kxgpsdrawing::MeetsClip(station, clip) || !origin.Set(station)) return;
    const bool names = (options & kNames) != 0;
    const QPoint start = ToPixel(origin.plan, view);
    if (names && station.GetStationIndex() < 0) DrawName(dc, start, station.GetName(), textSize);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        KxPoint to;
        if (i == skip || !origin.Rover(station, targets[i], to)) continue;
        const QPoint end = ToPixel(to, view);
        DrawBaselineLine(dc, start, end, textSize);
        if (names && targets[i].pointIndex < 0) DrawName(dc, end, targets[i].name, textSize);
    }
}

bool KxGpsDrawing::DrawStationObs(const KxGpsStation& station, KxDrawBase& sheet, double textSize, double mark,
                                  bool fromWgs, const KxObsSheetPainter::NamePlaces& places)
{
    const QList<KxGpsTarget>& targets = station.GetTargets();
    if (!fromWgs) {
        KxPoint from;
        // A station without a place in the project gives an empty picture, not a failure; false is
        // kept for an element the sheet refused, since DrawObs stops on it.
        if (!kxgpsdrawing::ProjectPlan(station.GetPoints(), station.GetStationIndex(), from)) return true;
        for (const KxGpsTarget& t : targets) {
            KxPoint to;
            if (!kxgpsdrawing::ProjectPlan(station.GetPoints(), t.pointIndex, to)) continue;
            if (!KxObsSheetPainter::AddObsLine(sheet, from, to, mark)) return false;
        }
        return true;
    }
    kxgpsdrawing::WgsOrigin origin;
    if (!origin.Set(station)) return true;
    if (station.GetStationIndex() < 0 &&
        !KxObsSheetPainter::AddObsName(sheet, origin.plan, textSize, station.GetName(), places))
        return false;
    for (const KxGpsTarget& t : targets) {
        KxPoint to;
        if (!origin.Rover(station, t, to)) continue;
        if (!KxObsSheetPainter::AddObsLine(sheet, origin.plan, to, mark)) return false;
        if (t.pointIndex < 0 && !KxObsSheetPainter::AddObsName(sheet, to, textSize, t.name, places)) return false;
    }
    return true;
}

std::int64_t KxGpsDrawing::AddApproxPoints(const KxGpsStation& station, KxPointArray& out)
{
    kxgpsdrawing::WgsOrigin origin;
    KxPoint at;
    if (!station.IsPositioned() || !station.GetPos(at)) return 0;
    // The station's own point needs only its plan position, so it is added even when Set fails
    // below; the rovers need the WGS conversion as well.
    std::int64_t added = kxgpsdrawing::AddNamed(out, station.GetName(), at) ? 1 : 0;
    if (!origin.Set(station)) return added;
    for (const KxGpsTarget& t : station.GetTargets()) {
        KxPoint to;
        if (origin.Rover(station, t, to) && kxgpsdrawing::AddNamed(out, t.name, to)) ++added;
    }
    return added;
}

int KxGpsDrawing::Draw(KxGpsData& data, kxw::DC& dc, const View& view, const QRectF* clip, double textSize, int options,
                       bool fromWgs, const std::function<bool()>& goOn)
{
    if (data.GetStationCount() == 0) return 1;
    // Only the WGS picture depends on the calculated positions, so the project picture leaves them
    // as they are.
    if (fromWgs && !data.ArePositionsValid()) data.UpdatePositions(kxgpsdrawing::kPlaceMode);
    for (const KxGpsStation& station : data.GetStations()) {
        DrawStation(station, dc, view, clip, textSize, options, fromWgs, -1);
        if (goOn && !goOn()) return 0;
    }
    return 1;
}

int KxGpsDrawing::DrawObs(KxGpsData& data, KxDrawBase& sheet, double textSize, double mark, bool fromWgs,
                          const KxObsSheetPainter::NamePlaces& places, double progressStart, double progressSpan,
                          KxFeedback* feedback)
{
    const std::int64_t count = data.GetStationCount();
    // The early return also keeps the division by count below from dividing by zero.
    if (count == 0) return 1;
    if (fromWgs && !data.ArePositionsValid()) data.UpdatePositions(kxgpsdrawing::kPlaceMode);
    const double step = progressSpan / double(count);
    double progress = progressStart;
    for (const KxGpsStation& station : data.GetStations()) {
        if (!DrawStationObs(station, sheet, textSize, mark, fromWgs, places)) return 0;
        // Progress is reported after each station: start 20, span 30 and three stations give 30,
        // 40 and 50.
        progress += step;
        if (feedback && progressSpan > 0 && !feedback->Progress(progress)) return 0;
    }
    return 1;
}

std::int64_t KxGpsDrawing::AddApproxPoints(KxGpsData& data, KxPointArray& out)
{
    if (data.GetStationCount() == 0) return 0;
    // Positions are updated here without asking ArePositionsValid first, unlike in the two drawing
    // functions.
    data.UpdatePositions(kxgpsdrawing::kPlaceMode);
    std::int64_t added = 0;
    for (const KxGpsStation& station : data.GetStations())
        added += AddApproxPoints(station, out);
    return added;
}
