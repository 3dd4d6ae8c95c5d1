#pragma once
// KxEnterCoords: the next vertex of a polyline typed as an offset from the current vertex (the base point) instead
// of clicked - polar (angle and distance) or rectangular (two differences), relative to the coordinate grid or to the
// direction of the last segment at the base point. Either pair of values gives the target and the other pair is
// written to match; following the cursor gives all four values of a plan point.
//
// Frames: the base point and the target are sheet (plan) points; in world coordinates the values are world offsets
// (KxDrawBase::PlanToUtm) and the segment direction is taken relative to the sheet's rotation. Relative to the
// segment the first value runs along it (DL) and the second across it, positive to the right (DQ). Angles are
// directions in degrees, counter-clockwise from the x axis, in [0, 360). With reduction (world coordinates only)
// the values shown are natural (horizon) lengths and the construction uses grid lengths (KxDatum::ReduceDist at the
// base point along the bearing of the offset).

#include "geometry/KxPoint.h"

class KxDatum;
class KxDrawBase;

class KxEnterCoords
{
public:
    static constexpr double kNoDirection = 1e100;
    enum Mode
    {
        kPolar = 0,
        kRectangular = 1
    };
    /// The four values as the entry shows them: DX/DL, DY/DQ, angle, distance.
    struct Values
    {
        double first = 0.0;
        double second = 0.0;
        double angle = 0.0;
        double distance = 0.0;
    };

    /// The sheet (for the world frame, not owned) and whether the values are plan coordinates.
    void SetFrame(const KxDrawBase* sheet, int planCoordinates);
    /// Reduction with the datum (not owned) while in world coordinates.
    void SetReduction(KxDatum* datum, int reduce);
    /// The base point (plan), its height (0: none) and the plan direction of the last segment at it (kNoDirection
    /// without one, which also ends the segment-relative frame).
    void SetBase(const KxPoint& base, double height, double segmentDirection);
    void SetMode(int mode) { m_nMode = mode == kRectangular ? kRectangular : kPolar; }
    /// 1: relative to the last segment (only when there is one); 0 relative to the grid.
    void SetRelative(int relative) { m_bRelative = relative && HasSegment() ? 1 : 0; }
    int GetMode() const { return m_nMode; }
    int IsRelative() const { return m_bRelative; }
    int HasSegment() const { return m_dSegment != kNoDirection; }
    /// The plan direction of the last segment (kNoDirection without one).
    double GetSegment() const { return m_dSegment; }
    const KxPoint& GetBase() const { return m_base; }
    /// The last target (plan; unset before the first).
    const KxPoint& GetTarget() const { return m_target; }
    void ClearTarget() { m_target.Invalidate(); }

    /// The target of the typed values of the current mode; the values of the other mode are rewritten (the polar
    /// ones only when the target lies more than 1e-5 from the base). Unset without a base point.
    KxPoint UpdateTarget(Values* values);
    /// All four values of the plan point (the cursor while following); the point becomes the target.
    Values ValuesOf(const KxPoint& point);

private:
    /// The base point in the frame of the values.
    KxPoint FrameBase() const;
    KxPoint ToPlan(const KxPoint& framePoint) const;
    /// The segment direction in the frame of the values.
    double SegmentDirection() const;
    int Reducing() const { return m_pDatum && m_bReduce && !m_bPlan && m_pSheet; }
    /// A length along the frame direction (degrees) reduced (toGrid 1: horizon to grid; 0 back); the sign kept.
    double ReduceLength(double length, double direction, int toGrid) const;

    const KxDrawBase* m_pSheet = nullptr;
    int m_bPlan = 1;
    KxDatum* m_pDatum = nullptr;
    int m_bReduce = 0;
    KxPoint m_base;
    double m_dHeight = 0.0;
    double m_dSegment = kNoDirection;
    int m_nMode = kPolar;
    int m_bRelative = 0;
    KxPoint m_target;
};
