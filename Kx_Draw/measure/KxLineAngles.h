#pragma once
// KxLineAngles: the angles at the vertices of a polyline of a drawing sheet and the elements that dimension them -
// an arc between the two legs, the angle as a text inside it, short leg lines where a leg follows an arc tangent or
// (for the bend angle) the prolongation of the incoming segment. Five kinds: bend angle, small and large angle,
// polygon angle clockwise and counter-clockwise. Angles come from world coordinates, elements are placed on the
// plan; bearings in degrees clockwise from north. The rows are the inner entries of the line's vertex list (arc
// points included; a closed line gets its second vertex again, so that the closing vertex has two neighbours).
// UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

#include "drawing/KxPolyVertex.h"

class KxDrawBase;
struct tagDRAWDESC;

class KxLineAngles
{
public:
    enum Kind : int
    {
        kBend = 0,
        kSmall = 1,
        kLarge = 2,
        kClockwise = 3,
        kCounterClockwise = 4,
    };

    struct Options
    {
        int kind = kBend;
        double radiusMm = 10.0;
        double textMm = 2.0;
        int decimals = 4;
        /// Angle unit, index into the unit string of the measuring tools.
        int unit = 0;
        int transparent = 0;
        int font = 0;
        std::uint32_t layersBackground = 0xFFFFFF;
        /// Arcs are approximated with this tolerance (the sheet's x-scale).
        double tolerance = 0.001;
    };

    /// The legs and angle of one vertex.
    struct Angle
    {
        double angle = 0.0;     ///< degrees, 0 .. 360
        int side = 1;           ///< +1 the arc turns clockwise from the incoming leg, -1 counter-clockwise
        double inBearing = 0.0; ///< plan bearings of the legs
        double outBearing = 0.0;
        bool inFlagged = false; ///< drawn as a leg line
        bool outFlagged = false;
    };

    /// The line and the sheet that converts its plan points to world coordinates (both not owned).
    KxLineAngles(const tagDRAWDESC* line, const KxDrawBase* sheet);

    const std::vector<tagPOLYVERTEX>& GetVertices() const { return m_vertices; }
    std::int64_t GetRowCount() const;
    /// The vertex of a row (row + 1).
    const tagPOLYVERTEX& VertexOfRow(std::int64_t row) const;
    /// Rows next to an arc segment start unticked.
    bool IsTickedAtStart(std::int64_t row) const;
    Angle AngleOf(std::int64_t row, int kind) const;
    /// The text of the row's angle.
    static QString AngleText(const Angle& angle, const Options& options);
    /// The elements of the row (the caller's): arc, leg lines, text; without the task's attributes.
    std::vector<tagDRAWDESC*> Build(std::int64_t row, const Options& options) const;

private:
    /// Plan and world bearings of the legs of vertex i.
    void Legs(std::size_t i, int kind, double plan[2], double world[2], bool flags[2]) const;
    double WorldBearing(const tagPOLYVERTEX& from, double dx, double dy) const;

    const KxDrawBase* m_pSheet = nullptr;
    std::vector<tagPOLYVERTEX> m_vertices;
};
