#pragma once
// KxSelOutline: the outline of a click selection - a temporary polyline element (plan units) that the clicks of the
// rectangle, polygon and crossing-line selections build and that the sheet's fence selection takes
// (KxDrawSheet::SelectElements).
//
// Rectangle: the two corners are turned into the screen's axes (the view's rotation) so that the rectangle is
// axis-parallel on the screen; dragged from right to left on the screen it selects by crossing. Polygon and line:
// vertices are appended (room grows in steps of 32); a new segment that would cross or touch the outline is refused;
// the crossing line is closed by running back along itself, an outline without inner area.
//
// Owns its element; not copyable. No window: the selection dialogs hold one each.

#include "geometry/KxPoint.h"

#include <cstdint>

struct tagDRAWDESC;
class KxLayer;
class KxLineType;

class KxSelOutline
{
public:
    /// Vertices allocated at a time.
    static constexpr int kCapacityStep = 32;

    KxSelOutline() = default;
    ~KxSelOutline();
    KxSelOutline(const KxSelOutline&) = delete;
    KxSelOutline& operator=(const KxSelOutline&) = delete;

    /// The closed rectangle A, (A'.x, B'.y), B, (B'.x, A'.y), A, where A' and B' are the corners turned by minus
    /// the view's rotation (degrees counter-clockwise); `crossing` := 1 when A' lies right of B' (drawn from right
    /// to left on the screen), else 0. Replaces an earlier outline; 0 when the element cannot be made.
    int MakeRectangle(const KxPoint& first, const KxPoint& second, double viewRotation, int* crossing);

    /// Appends (x, y, 0, 0); the element is made (32 vertices) or grown by 32 as needed. 0 when memory fails.
    int AddVertex(double x, double y);
    /// 1 when the segment from the last vertex to (x, y) crosses or touches the outline without its last vertex
    /// (the segment adjacent to the new one is left out); 0 with fewer than three vertices.
    int CrossesOutline(double x, double y) const;
    /// Closes a polygon on its first vertex unless the last one lies within 1e-6 of it.
    int CloseOnStart();
    /// Appends copies of the vertices from the last but one back to the first: the outline of a line.
    int ReturnAlongItself();

    /// The vertex count (0 without an element).
    int GetVertexCount() const;
    /// Vertex i (an unset point outside 0 .. count - 1).
    KxPoint GetVertex(int index) const;
    int GetCapacity() const { return m_nCapacity; }
    /// The polyline element (null before the first vertex); it stays owned.
    tagDRAWDESC* GetElement() const { return m_pOutline; }
    /// The layer and line type the element is drawn with.
    void SetStyle(KxLayer* layer, KxLineType* lineType);
    /// Frees the element.
    void Clear();

private:
    int Reserve(int count);

    tagDRAWDESC* m_pOutline = nullptr;
    int m_nCapacity = 0;
    KxLayer* m_pLayer = nullptr;
    KxLineType* m_pLineType = nullptr;
};
