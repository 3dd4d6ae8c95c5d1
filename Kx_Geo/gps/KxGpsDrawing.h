#pragma once
// KxGpsDrawing: the GNSS stations and baselines of a project painted into a view (a device context) and added to a
// drawing sheet, and the stations and rovers handed as approximate points to the positioning of the observations.
//
// Two pictures: between the project points (each baseline from the station's point to its rover's point, both in
// the project) or from the WGS positions (each baseline from the station's plan position to the rover's plan
// position, rover = station + grid(X + dX, Y + dY, Z + dZ) - grid(X, Y, Z) through the project's reference system).
// Only the plan part of a baseline is drawn ((flags & 3) == 3 in the WGS picture). A baseline line carries a stroke
// across its middle when it is at least 32 pixels long; names beside the points are those of points the project does
// not hold. Units: metres (x east, y north), pixels (x right, y down).

#include "geometry/KxPoint.h"
#include "obsmodel/KxObsSheetPainter.h"

#include <QPoint>
#include <QRectF>
#include <cstdint>
#include <functional>

class KxDrawBase;
class KxFeedback;
class KxGpsData;
class KxGpsStation;
class KxPointArray;
class QString;

namespace kxw
{
class DC;
}

class KxGpsDrawing
{
public:
    /// Option bit of the view drawing: names of the points the project does not hold.
    static constexpr int kNames = 0x10;
    /// Baselines shorter than this (pixels) get no middle stroke.
    static constexpr int kMinStrokeLength = 32;

    /// The view: pixel = (trunc((east - left) * scaleX + 0.5), trunc((top - north) * scaleY + 0.5)).
    struct View
    {
        double scaleX = 1;
        double left = 0;
        double scaleY = 1;
        double top = 0;
    };

    // ---- One station -------------------------------------------------------------------------------------

    /// The rover's plan position of baseline `index` from the station's WGS position and plan position; false
    /// when the station is not positioned or has no WGS position, the baseline lacks its plan part or the
    /// reference system cannot convert.
    static bool GetRoverPos(const KxGpsStation& station, qsizetype index, KxPoint& out);
    /// Paints the station's baselines with the DC's pen (names in its text colour), leaving out baseline `skip`
    /// (-1 none). From WGS only when the station is positioned, knows its WGS position and its rectangle meets
    /// clip (null: everywhere).
    static void DrawStation(const KxGpsStation& station, kxw::DC& dc, const View& view, const QRectF* clip,
                            double textSize, int options, bool fromWgs, std::int64_t skip);
    /// The same picture into a sheet: lines with a stroke of at most `mark` (plan units), names of `textSize`
    /// where `places` has room. False when the sheet refused an element.
    static bool DrawStationObs(const KxGpsStation& station, KxDrawBase& sheet, double textSize, double mark,
                               bool fromWgs, const KxObsSheetPainter::NamePlaces& places);
    /// A positioned station adds itself and each rover it can place whose name `out` does not hold yet, with
    /// validity 3 (plan) and the plan position. The number of points added.
    static std::int64_t AddApproxPoints(const KxGpsStation& station, KxPointArray& out);

    // ---- Every station of the project ---------------------------------------------------------------------

    /// Paints every station in list order; from WGS the stations are positioned first when their positions are
    /// not valid (a WGS network places those off the project's points). `goOn` is asked after each station (null:
    /// always on); 0 when it stopped the drawing, else 1.
    static int Draw(KxGpsData& data, kxw::DC& dc, const View& view, const QRectF* clip, double textSize, int options,
                    bool fromWgs, const std::function<bool()>& goOn);
    /// Every station into the sheet; the progress runs from `progressStart` by `progressSpan` / station count per
    /// station (none when the span is 0 or there is no feedback). 0 when the sheet refused an element or the user
    /// cancelled, else 1.
    static int DrawObs(KxGpsData& data, KxDrawBase& sheet, double textSize, double mark, bool fromWgs,
                       const KxObsSheetPainter::NamePlaces& places, double progressStart, double progressSpan,
                       KxFeedback* feedback);
    /// Positions the stations (with a WGS network where needed) and adds their approximate points to `out`.
    static std::int64_t AddApproxPoints(KxGpsData& data, KxPointArray& out);

    // ---- Pieces -------------------------------------------------------------------------------------------

    /// One baseline line with its middle stroke (of 2 × textSize pixels) in the DC's pen.
    static void DrawBaselineLine(kxw::DC& dc, QPoint from, QPoint to, double textSize);
    /// The name (first 16 characters, trimmed) with its base line shifted right and up by trunc(2 × textSize + 0.1)
    /// pixels from the point.
    static void DrawName(kxw::DC& dc, QPoint at, const QString& name, double textSize);
    static QPoint ToPixel(const KxPoint& point, const View& view);
};
