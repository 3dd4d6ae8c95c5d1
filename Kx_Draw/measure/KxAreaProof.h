#pragma once
// KxAreaProof: the area proof of a figure on a sheet - the figure split into triangles by the terrain-model
// core's constrained triangulation with the outline as boundary, every triangle side labelled with its world
// length (the chord for arc sides) 1 mm to the left of its direction, and the sides not drawn yet (diagonals,
// chords of arcs) given as two-vertex polylines. A figure whose outline crosses itself gets no proof.
//
// A closed figure repeats its first vertex at the end; an open one is closed by a diagonal from its last vertex to
// its first.

#include "drawing/KxPolyVertex.h"
#include "measure/KxDimensionLabel.h"

#include <array>
#include <vector>

class KxDatum;
class KxDrawBase;
class KxFeedback;
struct tagDRAWDESC;

class KxAreaProof
{
public:
    struct Options
    {
        int decimals = 2;
        /// Length unit code (FormatLength).
        int unit = 0;
    };

    /// `base` converts plan to world coordinates.
    KxAreaProof(const KxDrawBase* base, const Options& options, const KxDimensionLabel::Style& style);

    /// Corrects every side length at the figure's mean point (world x, y and mean height); null: no correction.
    void SetCorrection(KxDatum* datum, const double meanPoint[3]);

    /// The visible triangles of the figure as vertex indices (empty for a figure of at most two distinct vertices
    /// or an outline that crosses itself).
    std::vector<std::array<int, 3>> Triangles(const std::vector<tagPOLYVERTEX>& vertices, int closed,
                                              KxFeedback& feedback) const;
    /// Appends the proof's lines and labels to `out` (the caller owns them; lines are on the style's layer and pen,
    /// to be dressed by the caller). The number appended.
    int Build(const std::vector<tagPOLYVERTEX>& vertices, int closed, std::vector<tagDRAWDESC*>& out,
              KxFeedback& feedback) const;

private:
    struct Side
    {
        int from = 0;
        int to = 0;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    };
    /// The sides of the triangulation (outline and diagonals); false when there is no proof.
    bool Sides(const std::vector<tagPOLYVERTEX>& vertices, int closed, KxFeedback& feedback, std::vector<Side>* sides,
               std::vector<std::array<int, 3>>* triangles) const;
    double SideLength(const Side& side) const;

    const KxDrawBase* m_pBase;
    Options m_options;
    KxDimensionLabel::Style m_style;
    KxDatum* m_pDatum = nullptr;
    double m_meanPoint[3] = {0.0, 0.0, 0.0};
};
