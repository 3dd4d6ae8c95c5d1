#pragma once
// KxDxfConversion: the conversions that the entity conversions of the DXF import share: the range and clip test of
// an entity's coordinates, the approximation of elliptic arcs by points, object coordinates and angles turned by
// the extrusion direction (the arbitrary-axis rule of DXF), the plain text of DXF text codes, the word wrap of
// paragraph texts and the alignment of single-line texts.
//
// Units: coordinates in DXF units (before the import's scale factor), angles in degrees counter-clockwise; the
// degree constant 57.2957795 is that of the rest of the import, so the points of an arc agree with its bulges
// to about 1e-9 of the radius. Deviations from the format's plain reading, each on purpose: a zero or
// non-finite extrusion counts as (0, 0, 1); non-finite coordinates are out of range like those beyond 1e10; an
// arc sweeping more than a full turn is approximated over one turn. All functions are pure; any thread.

#include "geometry/KxRect.h"

#include <QString>

#include <functional>
#include <vector>

/// An extrusion direction (DXF groups 210, 220, 230), used without normalisation.
struct KxDxfExtrusion
{
    double x = 0.0;
    double y = 0.0;
    double z = 1.0;
};

/// The range an import accepts and the extents of what it accepted (drawing units = DXF units × scale).
struct KxDxfRange
{
    bool clipActive = false; ///< only entities with a point inside `clip` (an empty clip accepts all)
    KxRect clip;             ///< drawing units
    double scaleFactor = 1.0; ///< DXF units to drawing units
    KxRect extents;          ///< widened by every accepted point (drawing units); empty at the start
};

class KxDxfConversion
{
public:
    /// Text width of `text` in the units of a font of 1380 units character height ("Arial").
    using Measure = std::function<double(const QString& text)>;

    /// True when the entity with the points (xs, ys) (DXF units, equal lengths) is taken: every coordinate
    /// finite and at most 1e10 in magnitude, and with clipping a point inside the clip rectangle (none: refused).
    /// The points of a taken entity widen the range's extents.
    static bool AcceptCoordinates(const std::vector<double>& xs, const std::vector<double>& ys, KxDxfRange& range);

    /// Appends the points of the elliptic arc around (cx, cy) with the semi-axes rx, ry, the first axis turned by
    /// `rotation`, from `start` to `end` (degrees, parameter angles): steps of at most about 0.1 rad, count + 1
    /// points with count = int(|end - start| / 57.2957795 / 0.1 + 1.5) (90° gives 18 points, a full turn 65);
    /// from the end backwards with `reverse`; z appended unchanged. Nothing for semi-axes below 1e-5.
    static void TessellateArc(double cx, double cy, double z, double rx, double ry, double rotation, double start,
                              double end, std::vector<double>& xs, std::vector<double>& ys, std::vector<double>& zs,
                              bool reverse);

    /// Object coordinates of the extrusion N to world coordinates (x Ax + y Ay + z N), or back with `inverse`:
    /// Ax = (N.z, 0, -N.x) when |N.x| and |N.y| are below 1/64, else (-N.y, N.x, 0), normalised; Ay = N × Ax,
    /// normalised.
    static void TransformByExtrusion(const KxDxfExtrusion& direction, std::vector<double>& xs,
                                     std::vector<double>& ys, std::vector<double>& zs, bool inverse);
    /// An angle (degrees) of the object plane as the direction of its world projection, in [0, 360).
    static double AngleByExtrusion(const KxDxfExtrusion& direction, double angle, bool inverse);

    /// Replaces the DXF codes of `text` by plain text (umlaut and symbol codes, MTEXT format codes, stacked
    /// fractions, "\P" and "^J" as line breaks "\r\n"). True when it held a character beyond U+00FF ("\U+...")
    /// that was dropped.
    static bool ConvertDxfText(QString& text);

    /// Wraps `text` in place for the reference width `width` of a text of height `height` (same units), breaking
    /// before a word that would pass the width (a word wider than it stands alone on its line) with "\r\n".
    /// The number of lines (0 for an empty text); -1 without a measure (text unchanged).
    static int WrapTextToWidth(double height, double width, QString& text, const Measure& measure);
    /// The measure of the import: "Arial" (its metric stand-in where it is missing) at 1380 pixels.
    static Measure ArialMeasure();

    /// The suite's alignment code of a TEXT (tens 1 bottom, 2 middle, 3 top; units 1 left, 2 centre, 3 right)
    /// from its horizontal (0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit) and vertical (0 baseline,
    /// 1 bottom, 2 middle, 3 top) justification; `useAlignmentPoint` tells whether the text stands at its
    /// alignment point (else at its insertion point).
    static int TextAlignment(int horizontal, int vertical, bool* useAlignmentPoint);
};
