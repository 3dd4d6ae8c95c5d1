#pragma once
// KxPatternLine: one family of parallel, optionally dashed lines of a hatch pattern (KxPattern).
//
// Definition (pattern units; one pattern unit is one centimetre on the plan at factor 1): the angle of the
// lines (degrees, counter-clockwise from the x axis), an origin on one line, the offset (x along the lines:
// shift of the dashes from one line to the next; y: distance between neighbouring lines) and up to six
// dashes (above 1e-6 a drawn segment, below -1e-6 a gap of the absolute length, else a dot). Text form:
// "angle, origin x, origin y, offset x, offset y[, dash ...]".
//
// Frames (a family angle, r pattern rotation, s factor, O hatch origin, o family origin, R counter-clockwise
// rotation): line frame (u along, v across) to pattern units p = o + R(a)(u, v); to plan P = O + s R(r) p;
// plan to device by the view mapping of KxDrawBase::PlanToWorkspace. The lines are v = k dy for every
// integer k; on line k the dash sequence starts at u = k dx + m L (L the pattern length).
//
// Draw stores the factor, rotation, hatch origin and view mapping in the family; the mappings and
// GetClickDistance use what the last drawing stored. UI thread only.
//
// The source (KxPatternLine.cpp) sits beside the drawing store in drawing/, whose view mapping it uses.

#include "geometry/KxPoint.h"

#include <QPoint>
#include <QString>
#include <cstdint>

class DL_WriterA;
class KxRect;

namespace kxw
{
class DC;
}

class KxPatternLine
{
public:
    static constexpr int kMaxDashes = 6;

    /// No dashes, origin and offset unset (1e100), angle 0, nothing drawn yet.
    KxPatternLine();
    virtual ~KxPatternLine();
    KxPatternLine(const KxPatternLine&) = default;
    KxPatternLine& operator=(const KxPatternLine&) = default;

    /// Parses the text (items after the eleventh ignored, reading stops at the first empty item) and
    /// answers the validity (IsValid). The dashes are read anew; values of items that are not read keep
    /// what they held.
    int SetParams(const QString& text);
    /// 1 when at least the five numbers were read, |offset y| >= 1e-6 and, with dashes, the pattern length
    /// is at least 1e-6.
    int IsValid() const;
    /// The file text: each number "%.6f" with trailing zeros cut (the point stays), joined by ", ", a
    /// ", " after the fifth number also when no dash follows.
    QString GetParamString() const;
    /// 0 when equal; the difference of the dash counts; -1 when a dash, the angle, origin or offset differs
    /// by more than 1e-4.
    int CompareTo(const KxPatternLine& other) const;
    /// A new family (the caller's) with a copy of the definition.
    static KxPatternLine* CopyLine(const KxPatternLine* line);

    double GetAngle() const { return m_angle; }
    const KxPoint& GetOrigin() const { return m_origin; }
    const KxPoint& GetOffset() const { return m_offset; }
    int GetDashCount() const { return m_dashCount; }
    double GetDash(int index) const { return index >= 0 && index < m_dashCount ? m_dashes[index] : 0.0; }
    double GetPatternLength() const { return m_patternLength; }

    /// Draws the lines covering the plan rectangle (enlarged by 10 % about its centre in the line frame)
    /// into the device context with its pen; `origin` is the hatch origin (plan), `factor` and `angle`
    /// (degrees) scale and turn the pattern about it, `view` the plan-to-device mapping (x origin, y
    /// origin, x scale, y scale, rotation in degrees). `timeLimit` null or the start and the budget in
    /// milliseconds of process time, tested after every 100th line. 0 when the budget is used up, else 1.
    int Draw(kxw::DC* dc, const KxRect& rect, const KxPoint& origin, const double view[5],
             const std::int64_t* timeLimit, double factor, double angle);
    /// The pattern-line groups 53, 43, 44, 45, 46, 79 and 49 of a HATCH for the pattern origin (plan),
    /// angle (degrees) and factor.
    void WriteToDxf(DL_WriterA& writer, const KxPoint& origin, double angle, double factor) const;
    /// Distance (pattern units) of the device point to the nearest line of the family as last drawn.
    double GetClickDistance(const QPoint& point) const;

    KxPoint LineToPlan(double u, double v) const;
    KxPoint PlanToLine(const KxPoint& plan) const;
    QPoint PlanToDevice(const KxPoint& plan) const;
    KxPoint DeviceToPlan(const QPoint& point) const;

private:
    void SetAngle(double angle);
    /// One line v from u = a to u = b; `start` the u at which its dash sequence starts.
    void DrawLine(kxw::DC* dc, double start, double v, double a, double b) const;
    void DrawSegment(kxw::DC* dc, double u1, double u2, double v) const;

    // Stored by the last drawing.
    double m_factor = 0.0;
    double m_rotationSin = 0.0;
    double m_rotationCos = 1.0;
    KxPoint m_hatchOrigin{0.0, 0.0};
    double m_view[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double m_viewSin = 0.0;
    double m_viewCos = 1.0;

    // Definition.
    double m_angleSin = 0.0;
    double m_angleCos = 1.0;
    double m_angle = 0.0;
    KxPoint m_origin;
    KxPoint m_offset;
    double m_dashes[kMaxDashes] = {};
    int m_dashCount = 0;
    double m_patternLength = 0.0;
    int m_numberCount = 0; ///< numbers read by the last parse
};
