/*
 * Writes one observation or name into a drawing sheet as polylines, a symbol or a text. A Sight
 * first converts both ends to plan coordinates and then serves as the local axes for the marks.
 * Ends that do not convert and sights that are too short count as success, so a caller can go on
 * with the next one. The first element the sheet refuses ends the call with false, without taking
 * back the earlier ones.
 */
#include "obsmodel/KxObsSheetPainter.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint.h"
#include "obs/KxObsTarget.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kxobssheetpainter
{
constexpr double kShortest = 0.001;
constexpr int kNameLength = 16;
constexpr int kSolid = 1;
constexpr int kFarHalf = 2;

/// A sight in plan coordinates: its ends, middle, length, unit vector u and the across vector p = (u.y, -u.x).
struct Sight
{
    KxPoint from;
    KxPoint to;
    KxPoint mid;
    double length = 0;
    double ux = 0;
    double uy = 0;

    Sight(const KxDrawBase& sheet, const KxPoint& a, const KxPoint& b)
        : from(sheet.UtmToPlan(a.x, a.y)), to(sheet.UtmToPlan(b.x, b.y))
    {
        mid = KxPoint((from.x + to.x) / 2, (from.y + to.y) / 2);
        length = std::hypot(to.x - from.x, to.y - from.y);
        // Coinciding ends keep u at (0, 0) instead of dividing by zero.
        if (length > 0) {
            ux = (to.x - from.x) / length;
            uy = (to.y - from.y) / length;
        }
    }
    // The negated comparison also makes a NaN length count as too short.
    bool TooShort() const { return !from.Valid() || !to.Valid() || !(length >= kShortest); }
    /// m + along * u + across * p
    KxPoint At(double along, double across) const
    {
        return KxPoint(mid.x + along * ux + across * uy, mid.y + along * uy - across * ux);
    }
};

/// A polyline of the line type through the points; false when the sheet refused a part of it.
bool Polyline(KxDrawBase& sheet, int lineType, std::initializer_list<KxPoint> points)
{
    sheet.SetLineStyle(lineType, 1.0);
    int draw = 0;
    for (const KxPoint& p : points) {
        // The first point goes in with draw 0, the later ones with 1; after a refusal
        // AddNewPolyLine is not reached.
        if (!sheet.AddToLine(p.x, p.y, draw)) return false;
        draw = 1;
    }
    return sheet.AddNewPolyLine() != 0;
}

/// The far half in line type 2, then the near half in line type 1.
bool HalfLines(KxDrawBase& sheet, const Sight& s)
{
    return Polyline(sheet, kFarHalf, {s.mid, s.to}) && Polyline(sheet, kSolid, {s.from, s.mid});
}
} // namespace kxobssheetpainter

bool KxObsSheetPainter::AddObsSymbol(KxDrawBase& sheet, const KxPoint& station, const KxPoint& target,
                                     double arrowLength, int mode, const KxObsTarget& t)
{
    using namespace kxobssheetpainter;
    const Sight s(sheet, station, target);
    if (s.TooShort()) return true;
    // With an arrow length of 1, a sight of 1 gives c = 0.4, and from 2.5 on c stays 1. Tick and
    // hook thus reach back from the middle by at most 0.25 c, a tenth of the sight.
    const double c = std::min(0.4 * s.length, arrowLength);
    const unsigned kinds = unsigned(mode) & t.flags;
    if (kinds & kxObsDirection) {
        if (!HalfLines(sheet, s)) return false;
        const KxPoint arrow = s.At(-0.6 * c, 0);
        const double angle = std::atan2(s.uy, s.ux) * 180 / std::numbers::pi;
        if (!sheet.AddSymbol(kArrowSymbol, arrow.x, arrow.y, c, angle)) return false;
    } else if ((kinds & kxObsZenith) && !HalfLines(sheet, s)) {
        return false;
    }
    const KxPoint tickA = s.At(-0.1 * c, 0.2 * c);
    const KxPoint tickB = s.At(-0.1 * c, -0.2 * c);
    if ((kinds & kxObsDistance) && !Polyline(sheet, kSolid, {tickA, tickB})) return false;
    if (kinds & kxObsHeight) {
        // Replaces only the hook: a distance tick asked for has been added by now.
        if (t.IsLevelled()) return Polyline(sheet, kFarHalf, {s.from, s.to});
        const KxPoint hook = s.At(-0.25 * c, -0.2 * c);
        return Polyline(sheet, kSolid, {tickA, tickB, hook});
    }
    return true;
}

bool KxObsSheetPainter::AddObsLine(KxDrawBase& sheet, const KxPoint& from, const KxPoint& to, double arrowLength)
{
    using namespace kxobssheetpainter;
    const Sight s(sheet, from, to);
    if (s.TooShort()) return true;
    if (!Polyline(sheet, kSolid, {s.from, s.to})) return false;
    const double c = std::min(0.4 * s.length, arrowLength);
    return Polyline(sheet, kSolid, {s.At(-0.1 - 0.2 * c, 0.3 * c), s.At(-0.1 + 0.2 * c, -0.3 * c)});
}

bool KxObsSheetPainter::AddObsName(KxDrawBase& sheet, const KxPoint& point, double textSize, const QString& name,
                                   const NamePlaces& places)
{
    const KxPoint at = sheet.UtmToPlan(point.x, point.y);
    if (!at.Valid()) return true;
    sheet.SetTextAlign(kNameAlignment);
    // Cut before trimming, so leading blanks use up part of the 16 characters.
    const QString text = name.left(kxobssheetpainter::kNameLength).trimmed();
    const double x = at.x + 0.5 * textSize;
    // Asked only once the final text is known, because its length is part of the question and a
    // yes already takes the place.
    if (places && places(x, at.y, textSize, int(text.size()), 0, kNameAlignment) != 1) return true;
    return sheet.AddText(x, at.y, textSize, text, 0) != 0;
}
