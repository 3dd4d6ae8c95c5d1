#pragma once
// KxStationAreas: the bounding lines of a quantity position at one station - the horizon lines of the cross
// sections, the automatic verticals and the extension of a line at its ends - in cross-section coordinates (x the
// offset, positive to the right, y the elevation; metres). Offsets are kept to 4 decimals and elevations to 5.
//
// Side codes of a line: 1 upper, 2 right, 3 lower, 4 left (the letters "ORUL"). The code of an area point is the
// side code of its line; a corner where two lines meet carries the other line's code as tens digit (13: upper
// meets lower); MergeSideCodes combines them.
//
// No state; any thread.

#include "geometry/KxPoint.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

class KxFeedback;
class KxProfile;

class KxStationAreas
{
public:
    static constexpr int kUpper = 1;
    static constexpr int kRight = 2;
    static constexpr int kLower = 3;
    static constexpr int kLeft = 4;
    /// The rounding kind of an offset; any other kind rounds as an elevation.
    static constexpr int kOffsetKind = 3;

    /// A bounding line.
    struct Line
    {
        std::vector<double> x;
        std::vector<double> y;
        std::size_t size() const { return x.size(); }
    };

    /// The value rounded as the masks "#######.####" (offset kind) or "######.#####" write and read it.
    static double RoundProfileValue(double value, int kind);
    /// The same through the text of the mask itself (RoundProfileValue takes it only where it cannot do without).
    static double RoundThroughMask(double value, int kind);
    /// The line of the horizon code in the cross section: its points with all three coordinates in stored order,
    /// a point closer than 0.001 m to the one taken before left out; a single point becomes a 1 m line (to the
    /// right for upper and lower, upwards for the sides). Empty without cross section.
    static Line GetHorizonLine(const KxProfile* section, int side, int horizonCode);
    /// The points of the horizon code in the cross section with all three coordinates, in stored order, as they
    /// stand (offset, elevation); empty without cross section.
    static Line GetHorizonPoints(const KxProfile* section, int horizonCode);
    /// GetHorizonPoints of several horizon codes of one cross section in one pass over its points: points[i] gets
    /// the points of codes[i] (emptied first).
    static void GetHorizonPoints(const KxProfile& section, const int* codes, Line* const* points, std::size_t count);
    /// The same, and in the same pass lines[i] (where not null) GetHorizonLine of those points for the side
    /// sides[i]; sorted[i] tells whether the offsets of points[i] never fall.
    /// ahead: memory of records read later (from, end), asked for bit by bit while these records are read, so
    /// that it comes while they are worked on; moved on past what was asked for.
    static void GetHorizonPoints(const KxProfile& section, const int* codes, Line* const* points, Line* const* lines,
                                 const int* sides, bool* sorted, std::size_t count,
                                 std::pair<const char*, const char*>* ahead = nullptr);
    /// GetHorizonLine, GetHorizonElevation and BuildAutoVertical of the horizons' points (GetHorizonPoints).
    static Line GetHorizonLine(const Line& points, int side);
    static double GetHorizonElevation(const Line& points, double offset);
    static Line BuildAutoVertical(const Line& upper, const Line& lower, int side);
    /// BuildAutoVertical into the line, told whether the offsets of upper and lower never fall (any answer is
    /// the same, a sorted one is found faster).
    static void BuildAutoVertical(const Line& upper, bool upperSorted, const Line& lower, bool lowerSorted, int side,
                                  Line& line);
    /// The elevation of the horizon at the offset (mean of both ends of a stretch shorter than 0.001 m); 0 when
    /// the offset lies outside it.
    static double GetHorizonElevation(const KxProfile* section, int horizonCode, double offset);
    /// The automatic vertical of the side (kRight: at the smaller of the upper and lower largest offsets, kLeft:
    /// at the larger of their smallest), from the lower to the upper horizon; empty when a cross section is
    /// missing.
    static Line BuildAutoVertical(const KxProfile* upper, const KxProfile* lower, int upperCode, int lowerCode,
                                  int side);
    /// Extends the (sorted) line at both ends by the value: positive along the end segments, negative by its
    /// magnitude horizontally (upper, lower) or vertically (sides), below 1e-4 not at all. Upper and lower are
    /// not extended towards an automatic side. Points within 1e-4 m of the one before are dropped first.
    static void ExtendHorizon(Line& line, double value, int side, bool leftAutomatic, bool rightAutomatic);
    /// ExtendHorizon of a line whose points lie at least 0.001 m apart one after the other (as GetHorizonLine
    /// leaves them), so that none is dropped.
    static void ExtendSpacedHorizon(Line& line, double value, int side, bool leftAutomatic, bool rightAutomatic);
    /// The length of (dx, dy), or a stand-in that compares with the positive limit exactly as std::hypot(dx, dy)
    /// does (0 well below it, infinity well above), so that the root is taken only near the limit.
    static double ComparableLength(double dx, double dy, double limit)
    {
        const double square = dx * dx + dy * dy;
        const double limitSquare = limit * limit;
        // The sum's error (a few units in the last place) and hypot's (one) lie far within the margin.
        if (square < limitSquare * (1.0 - 1e-9)) return 0.0;
        if (square > limitSquare * (1.0 + 1e-9)) return HUGE_VAL;
        return std::hypot(dx, dy);
    }
    /// The code of a point that lies on the line of code a and is met again by the line of code b.
    static int MergeSideCodes(int a, int b);

    // ---- The areas of one station ------------------------------------------------------------------------------
    /// "Position %s: In Station %.3f liegt der untere Horizont höher als der obere."
    static constexpr unsigned kLowerAboveText = 17738;
    /// "Position %s: In Station %.3f kann keine Fläche gebildet werden. Evtl. fehlen Begrenzungen."
    static constexpr unsigned kNoAreaText = 17739;
    /// The closing tolerance of an area.
    static constexpr double kClosingTolerance = 0.005;

    /// The bounding lines of a station: upper and lower always, a side empty when it is absent; the extension
    /// values of upper and lower (a crossing on the first segment of an extended line counts only when no other
    /// fits) and whether the left side is automatic.
    struct Bounds
    {
        Line upper;
        Line right;
        Line lower;
        Line left;
        double upperExtension = 0.0;
        double lowerExtension = 0.0;
        double rightExtension = 0.0;
        double leftExtension = 0.0;
        bool leftAutomatic = false;
    };
    /// The areas traced between the lines: their points (each area closed, its last code negated), the total of
    /// the clockwise areas, the total of the others (the lower horizon above the upper), and the centroid.
    struct Areas
    {
        Line points;
        std::vector<std::int64_t> codes;
        double area = 0.0;
        double negativeArea = 0.0;
        KxPoint centroid;
    };
    /// One crossing of two bounding lines seen from line A: the parameters on A and on B (segment index plus the
    /// fraction along it), both side codes, and whether it lies on the first segment of an extended line.
    struct Crossing
    {
        double a = 0.0;
        double b = 0.0;
        int codeA = 0;
        int codeB = 0;
        bool flag = false;
    };
    /// The extent of a segment, widened by the tolerance of a crossing.
    struct Box
    {
        double x0, x1, y0, y1;
    };
    /// The room the areas of one station take, kept from station to station so that a run of stations does not
    /// allocate it again for each (it carries nothing from one to the next): the points of the horizons (for the
    /// bounding lines), the crossings, the boxes of a line's segments and the points of an area before.
    struct Room
    {
        std::array<Line, 4> points;
        std::vector<Crossing> crossings;
        std::vector<Box> boxes;
        std::vector<std::pair<double, double>> previous;
        /// The memory of a later station's records (from, end) that the reading of this station's asks for.
        std::pair<const char*, const char*> ahead{};
    };
    /// Traces the areas of the station; only counter-clockwise areas (17738) or none (17739) are noted into the
    /// error file with the position name and the station.
    static Areas BuildStationAreas(const Bounds& bounds, double station, const QString& positionName,
                                   KxFeedback& feedback);
    /// The same into areas (emptied first) with the room given.
    static void BuildStationAreas(const Bounds& bounds, double station, const QString& positionName,
                                  KxFeedback& feedback, Room& room, Areas& areas);
    /// The signed area of points first to last (0-based) and its centroid: positive clockwise, 0 with the mean of
    /// the points for an open run.
    static double CalcAreaAndCentroid(const Line& points, std::size_t first, std::size_t last, KxPoint& centroid);
};
