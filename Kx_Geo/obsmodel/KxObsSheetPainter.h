#pragma once
// KxObsSheetPainter: the elements of one observation or one point name added to a drawing sheet (its element store,
// KxDrawBase) - the sheet's counterpart of KxObsPainter. Points come in project coordinates (east, north, m) and are
// converted with the sheet's UtmToPlan; lengths are plan units (cm). The marks grow with the sight up to the arrow
// length: c = min(0.4 x plan length, arrow length).
//
// Line types: 1 solid (near halves, ticks, hooks), 2 the far halves of directions and zenith angles and levelled
// height differences; symbol 19 the direction arrow.

#include <QString>
#include <functional>

class KxDrawBase;
class KxPoint;
struct KxObsTarget;

class KxObsSheetPainter
{
public:
    /// Where automatically placed names may go (a density map of the sheet): asked with the text's reference point
    /// (plan), height, number of characters, angle (degrees) and alignment; 1 when the place was free and is now
    /// taken. Null: every name is placed.
    using NamePlaces =
        std::function<int(double x, double y, double height, int characters, double angle, int alignment)>;
    static constexpr int kArrowSymbol = 19;
    static constexpr int kNameAlignment = 21;

    /// One terrestrial observation from the station to the target with the marks of the kinds in `mode` (bits 1
    /// distances, 2 directions, 4 height differences, 8 zenith angles) that the target holds; a levelled target's
    /// height difference is drawn as a far-half line over the whole sight. Nothing (true) when both ends lie within
    /// 0.001 plan units; false when the sheet refused an element.
    static bool AddObsSymbol(KxDrawBase& sheet, const KxPoint& station, const KxPoint& target, double arrowLength,
                             int mode, const KxObsTarget& t);
    /// One GNSS baseline: the line and a stroke near its middle; false when the sheet refused the last element.
    static bool AddObsLine(KxDrawBase& sheet, const KxPoint& from, const KxPoint& to, double arrowLength);
    /// The name (first 16 characters, trimmed) beside the point, half the text size to its right, alignment 21;
    /// skipped (true) when `places` has no room for it. The sheet's answer otherwise.
    static bool AddObsName(KxDrawBase& sheet, const KxPoint& point, double textSize, const QString& name,
                           const NamePlaces& places);
};
