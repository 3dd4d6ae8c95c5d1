#pragma once
// KxLineCorridorPath: a polyline as a line of a corridor search. Its elements are the straight legs and circular
// arcs between the vertices (an arc as its bulge gives it, exactly, not by chords), stationed from 0 at the first
// vertex; its gradient runs linearly between the vertex heights along the stations (only when every vertex has a
// height). A foot is the perpendicular foot on a leg or an arc, the corner vertex for a point in the wedge
// outside a corner (offset +-distance), or, at the ends of an open line, the foot on the end tangents within the
// window widened by 1 mm.
//
// Prepare puts the elements, corners and ends that can hold a foot in the windows into a uniform grid over the
// search box, so that a foot search looks only at the few elements of the point's cell: a search costs about the
// same for a polyline of 10 or 10^4 vertices. Lengths, stations and offsets in metres.

#include "api/KxCorridorPath.h"

#include <memory>
#include <vector>

class KxCoorLine;

class KxLineCorridorPath : public KxCorridorPath
{
public:
    /// One vertex: plan position, height (1e100 = none) and the bulge of the arc to the next vertex (tan of a
    /// quarter of its central angle, positive counter-clockwise; 0 a straight leg).
    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = 1e100;
        double bulge = 0.0;
    };

    /// Needs at least two vertices of distinct positions; a line whose last vertex lies on its first is closed
    /// (no prolongation at its ends).
    explicit KxLineCorridorPath(const std::vector<Vertex>& vertices);
    ~KxLineCorridorPath() override;

    /// The path of a project polyline; null when it has fewer than two vertices or a vertex without a position.
    static std::unique_ptr<KxLineCorridorPath> FromLine(KxCoorLine& line);

    bool IsUsable() const { return !m_elements.empty(); }
    bool Prepare(double sMin, double sMax, double dMin, double dMax) override;
    KxCorridorBox GetBox() const override { return m_box; }
    int FindFoot(double x, double y, double result[2]) const override;
    int HasGradient() const override { return m_bGradient ? 1 : 0; }
    int GetElevation(double station, double* height) const override;
    int GetStationRange(double* first, double* last) const override;
    std::vector<std::pair<double, double>> OffsetCurve(double offset, double from, double to,
                                                       double step) const override;
    double GetLength() const { return m_dLength; }

private:
    struct Element
    {
        double ax, ay, bx, by; ///< start and end
        double s0, length;     ///< start station and length along the element
        double ux, uy;         ///< straight: unit direction
        bool arc;
        double cx, cy, r;   ///< arc: centre and radius
        double phiA, sweep; ///< arc: angle of the start seen from the centre, signed central angle (rad)
        double tix, tiy;    ///< unit tangent at the start
        double tox, toy;    ///< unit tangent at the end
    };
    enum ItemKind : int
    {
        kElement,
        kCorner,
        kStartTangent,
        kEndTangent,
    };
    struct Item
    {
        ItemKind kind;
        int index;
        KxCorridorBox box;
    };
    struct Candidate;

    void AddElement(const Vertex& a, const Vertex& b);
    void ConsiderElement(const Element& e, double x, double y, Candidate& best) const;
    void ConsiderCorner(int corner, double x, double y, Candidate& best) const;
    void ConsiderTangent(bool atStart, double x, double y, Candidate& best) const;
    void Consider(double station, double offset, bool onLine, Candidate& best) const;
    KxCorridorBox ElementBox(const Element& e, double reach) const;
    void BuildGrid(const std::vector<Item>& items);

    std::vector<Element> m_elements;
    std::vector<double> m_vertexStation;
    std::vector<double> m_vertexHeight;
    double m_dLength = 0.0;
    bool m_bClosed = false;
    bool m_bGradient = false;

    // The prepared windows.
    double m_sLo = 0.0, m_sHi = -1.0, m_dMin = 0.0, m_dMax = 0.0;
    KxCorridorBox m_box;
    // The grid over m_box: cell (i, j) holds m_cellItems[m_cellStart[c] .. m_cellStart[c + 1]).
    std::vector<Item> m_items;
    int m_nx = 0, m_ny = 0;
    double m_cellW = 1.0, m_cellH = 1.0;
    std::vector<int> m_cellStart;
    std::vector<int> m_cellItems;
};
