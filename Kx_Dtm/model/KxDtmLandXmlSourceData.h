#pragma once
// KxDtmLandXmlSourceData: the source data of a LandXML surface - its breaklines and its boundaries - built into
// the model that was made from the surface's points and faces.
//
// Every point of a source line names the model point nearest to it within 1 mm in plan (and in height when the
// point has one). A breakline gives the breakline bit to the model lines that join two consecutive points; no line
// is forced. Boundaries replace the model's outer border: with an outer boundary present every border goes first;
// then each boundary, outer ones before holes, is closed as a ring, completed through the model points lying on
// its sides (within 0.5 mm), forced into the triangulation, marked as outer border or hole, and hides its area: the
// first outer boundary that can be built everything outside it, every further one makes its inside visible again
// (the visible area is the union of their insides), a hole its inside. A boundary with a point that names no model
// point is left out with an entry in the error file. No undo. UI thread only.

#include "model/KxDtmLandXmlFile.h"

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxFeedback;

class KxDtmLandXmlSourceData
{
public:
    /// "Die Grenzlinie %Id kann nicht eingebaut werden, da in der Vermaschung Stützpunkte fehlen."
    static constexpr unsigned kBoundaryMissesPoints = 16197;

    KxDtmLandXmlSourceData(KxDtmBase& model, KxFeedback& feedback);

    /// Gives the breakline bit to the model lines between consecutive points of the lines.
    void ApplyBreaklines(const std::vector<KxDtmLandXmlLine>& breaklines);
    /// Builds the outer boundaries and then the holes into the model.
    void ApplyBoundaries(const std::vector<KxDtmLandXmlLine>& outer, const std::vector<KxDtmLandXmlLine>& holes);

private:
    enum class Area
    {
        FirstOuter,
        FurtherOuter,
        Hole
    };

    /// The model point number (from 1) within 1 mm of the vertex; 0 when there is none.
    std::int64_t PointOf(const KxDtmLandXmlVertex& vertex) const;
    /// The closed ring of model point numbers of the boundary, repeats dropped; false when a point has no model
    /// point.
    bool RingOf(const KxDtmLandXmlLine& boundary, std::vector<std::int64_t>& ring) const;
    /// Builds one boundary; false when it was left out or empty.
    bool Build(const KxDtmLandXmlLine& boundary, Area area, std::int64_t number);
    /// Forces the sides of the ring into the triangulation, up to the first that cannot be forced.
    void ForceRing(const std::vector<std::int64_t>& ring);
    /// Gives every side of the ring the bit of its kind (an outer border side is shown); nothing changes when a
    /// side is no model line.
    void MarkRing(const std::vector<std::int64_t>& ring, Area area);
    /// Drops the closed holes of the model whose first side lies inside the ring.
    void DropHolesInside(const std::vector<std::int64_t>& ring);
    /// Hides or shows the model lines against the ring as the area asks.
    void HideAgainst(const std::vector<std::int64_t>& ring, Area area);

    KxDtmBase& m_model;
    KxFeedback& m_feedback;
};
