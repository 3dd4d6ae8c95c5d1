#pragma once
// KxOrthogonalDimensions: the orthogonal dimensions of clicked points against a polyline of a sheet taken as an
// alignment (KxSheetAxis): for each point its foot on the line, the ordinate line from the point to the foot, the
// abscissa label (the station in metres plus a start value, negative before the start) and the ordinate label (the
// perpendicular distance), an optional right-angle mark at the foot, and extension lines from the line's start or end
// to the feet that lie before or beyond it. Lengths are world lengths, optionally corrected by the sheet's reference
// system. The same construction serves the preview and the elements written into the sheet.
//
// Plan units are centimetres on the sheet; text heights, label distances and the mark radius are millimetres.

#include "drawing/KxPolyVertex.h"
#include "measure/KxDimensionLabel.h"
#include "measure/KxSheetAxis.h"

#include <vector>

class KxDatum;
class KxDrawBase;
struct tagDRAWDESC;

class KxOrthogonalDimensions
{
public:
    /// Right-angle marks: none, one or two arcs, one or two straight lines.
    enum Mark
    {
        kNoMark = 0,
        kOneArc = 1,
        kTwoArcs = 2,
        kOneLine = 3,
        kTwoLines = 4
    };
    /// What an element built stands for; the caller gives each its attributes.
    enum Role
    {
        kExtension = 0,
        kOrdinateLine = 1,
        kRightAngle = 2,
        kLabel = 3
    };

    struct Options
    {
        double abscissaHeightMm = 2.0;
        double ordinateHeightMm = 2.0;
        double abscissaDistanceMm = 2.0;
        double ordinateDistanceMm = 2.0;
        int decimals = 3;
        int hyphens = 0;
        /// Length unit code of FormatLength.
        int unit = 0;
        int mark = kNoMark;
        double markRadiusMm = 0.0;
        /// Measure against one element only ("Seite"): element `side`, counted from 1 (the last above the count).
        int oneSide = 0;
        int side = 1;
        int reverse = 0;
        /// Metres added to every abscissa ("Anlegemaß").
        double startValue = 0.0;
        /// Abscissae counted from the line's end instead of its start.
        int fromEnd = 0;
        /// Lengths reduced through the datum (needs one).
        int corrected = 0;
    };

    /// A clicked point: world easting, northing and height (0: none), and the clearance (plan units) of the point
    /// symbol standing on it, which the ordinate line keeps free.
    struct Point
    {
        double east = 0.0;
        double north = 0.0;
        double z = 0.0;
        double clearance = 0.0;
    };

    /// The measure of one point.
    struct Measure
    {
        bool found = false;
        /// Plan station and signed plan offset (positive to the right of the line).
        double station = 0.0;
        double offset = 0.0;
        /// The clicked point and its foot, plan.
        KxDimensionLabel::Point point;
        KxDimensionLabel::Point foot;
        /// The line's direction at the foot (degrees).
        double direction = 0.0;
        /// Abscissa (start value included) and ordinate in metres, corrected when asked.
        double abscissa = 0.0;
        double ordinate = 0.0;
    };

    /// An element built with its role and the index of the point it belongs to.
    struct Item
    {
        tagDRAWDESC* element = nullptr;
        Role role = kLabel;
        int point = 0;
    };

    /// `line` holds the polyline's vertices in plan coordinates; `base` converts between plan and world; `datum`
    /// reduces when the options ask for it.
    KxOrthogonalDimensions(const KxDrawBase& base, KxDatum* datum, const std::vector<tagPOLYVERTEX>& line,
                           const Options& options);

    /// False when the line gives no alignment, or the side number is below 1 with "one side" asked for.
    bool IsUsable() const;
    /// The alignment in plan coordinates as the options shape it (one side, reversed).
    const KxSheetAxis& PlanAxis() const { return m_plan; }
    /// The start value in force: with the reference at the end, the entered one minus the line's length (and,
    /// corrected, plus the length's reduction). Metres.
    double StartValue() const;
    /// The measure of each point, in order.
    std::vector<Measure> MeasurePoints(const std::vector<Point>& points) const;
    /// Appends the elements of every point (the caller owns them): extension lines, ordinate line, right-angle
    /// mark, abscissa, ordinate and start-value labels in `style`. The number appended; it stops with what it
    /// built when a mark arc cannot be formed.
    int Build(const std::vector<Point>& points, const KxDimensionLabel::Style& style, std::vector<Item>& out) const;

private:
    struct Builder;
    struct Frame;
    Frame MakeFrame() const;
    /// The right-angle mark at the point's foot; false when a mark arc cannot be formed.
    bool BuildMark(const Measure& m, const Frame& frame, Builder& builder, int point) const;
    /// The abscissa, the ordinate and (`withStart`) the start-value label of the point.
    void BuildLabels(const Measure& m, const Frame& frame, bool withStart, Builder& builder, int point) const;
    bool IsCorrected() const { return m_options.corrected && m_datum; }
    /// Finds the feet in a station window wide enough for every point (two passes: the first widens it).
    std::vector<KxSheetAxis::Foot> FindFeet(const std::vector<Point>& points, std::vector<bool>& found) const;
    double WorldLength(double planLength) const;
    double Ordinate(const Measure& m, double worldOffset, double height, double axisHeight) const;
    /// Half a unit of the last decimal shown, in metres.
    double OrdinateThreshold() const;

    const KxDrawBase& m_base;
    KxDatum* m_datum;
    Options m_options;
    KxSheetAxis m_plan;
    KxSheetAxis m_world;
    bool m_bUsable = false;
};
