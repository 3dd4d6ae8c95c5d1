#pragma once
// KxRect: an axis-parallel rectangle in plan coordinates (metres, x east, y north).
//
// left is the smallest x, bottom the smallest y, right the largest x, top the largest y. A rectangle
// is empty when any edge is 1e100; the empty rectangle has all four at 1e100. Edges count as inside.
// Rectangles are equal when every edge differs by less than 1e-10.

#include "geometry/KxPoint.h"

class KxLine;

class KxRect
{
public:
    /// Empty.
    KxRect();
    KxRect(const KxPoint& a, const KxPoint& b);
    KxRect(double x1, double y1, double x2, double y2);

    /// Normalises the corners into left/bottom/right/top.
    void SetRect(double x1, double y1, double x2, double y2);
    void SetRect(const KxPoint& a, const KxPoint& b);
    void SetRect(const KxRect& other);
    void SetRectEmpty();
    int IsRectEmpty() const;

    double Width() const;
    double Height() const;
    KxPoint Center() const;
    double Diagonale() const;

    int PtInRect(double x, double y) const;
    int PtInRect(const KxPoint& point) const;
    /// 0 when the rectangles are apart; touching counts as overlapping.
    int IsOverlappedBy(const KxRect& other) const;
    /// Test of the segment's bounding box: 0 when both ends lie strictly beyond the same edge.
    int IsOverlappedBy(const KxPoint& a, const KxPoint& b) const;
    /// The same test for the line from its start to its end point.
    int IsOverlappedBy(const KxLine& line) const;
    int Covers(const KxRect& other) const;
    int IsCoveredBy(const KxRect& other) const;
    int IsEqual(const KxRect& other) const;

    /// Distance to the nearest edge (also from inside), or to the nearest corner when no
    /// perpendicular foot lies on an edge.
    double DistTo(double x, double y) const;
    double DistTo(const KxPoint& point) const;

    void InflateRect(double dx, double dy);
    void InflateRect(double l, double b, double r, double t);
    /// Scales width and height about the centre.
    void InflateRect(double factor);
    void DeflateRect(double dx, double dy);
    void DeflateRect(double l, double b, double r, double t);
    void OffsetRect(double dx, double dy);
    void OffsetRect(const KxPoint& offset);
    /// Multiplies all four edges (scaling about the origin).
    void ScaleRect(double factor);

    /// This becomes the crossing of a and b; 1 when it has width and height ≥ 0.
    int IntersectRect(const KxRect* a, const KxRect* b);
    /// This becomes the union of a and b; 0 when both are empty.
    int UnionRect(const KxRect* a, const KxRect* b);
    /// Widens the rectangle by the point; with init an empty rectangle starts at the point.
    void AddPoint(double x, double y, int init);
    void AddPoint(const KxPoint& point, int init);
    void AddRect(const KxRect& other);

    double left;
    double bottom;
    double right;
    double top;
};
