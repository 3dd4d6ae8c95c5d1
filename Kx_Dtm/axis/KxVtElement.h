#pragma once
// KxVtElement: one element of the gradient (vertical alignment) of an alignment: the straight grade from vertex
// (s1, h1) to vertex (s2, h2). The vertex shared with a neighbour is rounded by a parabola or a circle whose
// curvature both elements hold (a magnitude: crest or sag follows from the grades). Whether roundings are parabolas
// or circles is one flag of the gradient table (KxAxisGradient::GetGradientArc); an element reads it, and the grades
// and curvatures of its neighbours, from the table it was added to. An element of no table (or index -1) has no
// roundings and rounds by parabolas.
//
// Units: stations and elevations in metres; grades in percent; curvatures 1/radius in 1/m (at most 1e-9: no
// rounding); slope angles in radians, atan(grade / 100).
//
// Tangent length (horizontal distance from the vertex to where the rounding meets this element's straight):
// parabola T = |(g_prev - g) / 200 * R| on both sides; circle T = |tan((theta - theta_prev) / 2) * R| * cos theta,
// each side with its own slope angle theta.
//
// A plain value without virtual operations; UI thread only. The other half: KxVtElement.cpp (elevations, grades,
// kinds) and KxVtElementLengths.cpp (lengths in space, rounding length, vertex from tangent points).

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxAxisGradient;

class KxVtElement
{
public:
    /// Curvatures at or below this are no rounding (1/m).
    static constexpr double kNoCurvature = 1e-9;

    /// An element of the gradient table (not owned; may be null); index -1, all values 0.
    explicit KxVtElement(KxAxisGradient* owner = nullptr);

    KxAxisGradient* GetOwner() const { return m_owner; }
    /// Set by the gradient table when it takes the element.
    void SetOwner(KxAxisGradient* owner) { m_owner = owner; }

    /// Stores h1, h2 (m), s1, s2 (m) and the curvatures (1/m, stored as magnitudes) in any case; 1 when s1 < s2
    /// and every value is finite, else 0 (the caller then deletes the element).
    int SetParams(double h1, double h2, double s1, double s2, double kStart, double kEnd);
    /// Copies index, elevations, stations and both curvatures (not the owner).
    void CopyFrom(const KxVtElement& other);
    /// A new element of the same owner with the same values, index included (the caller owns it).
    std::unique_ptr<KxVtElement> Clone() const;
    /// 1 when stations and elevations differ by at most 1e-4 m and both curvatures by at most 1e-9 1/m.
    int IsEqual(const KxVtElement& other) const;

    void GetStations(double* s1, double* s2) const;
    std::int64_t GetIndex() const { return m_index; }
    void SetIndex(std::int64_t index);

    /// s1; the start elevation, the start tangent length (m) and the start curvature (1/m); the first element
    /// (no predecessor) gives 0 for both. Any output may be null.
    double GetStart(double* elevation, double* tangentLength = nullptr, double* curvature = nullptr) const;
    /// s2; the end elevation, tangent length and curvature; 0 for both at the last element.
    double GetEnd(double* elevation, double* tangentLength = nullptr, double* curvature = nullptr) const;
    double GetStartElevation() const { return m_h1; }
    double GetEndElevation() const { return m_h2; }
    /// The curvature fields as stored (1/m), whatever the neighbours.
    double GetStartCurvature() const { return m_kStart; }
    double GetEndCurvature() const { return m_kEnd; }
    /// Sets one curvature field (stored as a magnitude); writers set the neighbour's shared field too.
    void SetStartCurvature(double k);
    void SetEndCurvature(double k);

    /// The straight's grade (h2 - h1) / (s2 - s1) * 100 (percent; 0 when s2 = s1).
    double GetGrade() const;
    /// 1/kStart (m), 0 for the first element or kStart <= 1e-9.
    double GetStartRadius() const;
    /// 1/kEnd (m), 0 for the last element or kEnd <= 1e-9.
    double GetEndRadius() const;

    /// The elevation at station s (m); without rounding the straight alone (extended beyond s1 and s2).
    double GetElevation(double s, int withRounding) const;
    /// The grade at station s (percent), roundings included.
    double GetGradient(double s) const;
    /// +1 crest (text "Kuppe"), -1 sag (text "Wanne"), 0 outside a rounding (text untouched); text may be null.
    int GetRoundingKind(double s, QString* text) const;

    void ShiftStations(double delta);
    void AddToStartElevation(double delta);
    void AddToEndElevation(double delta);
    /// Adds n * 1e-6 m to both elevations.
    void ShiftElevation(std::int64_t n);

    /// Lengths in space along the gradient (m): the start rounding from s1 to s1 + T1, the end rounding from
    /// s2 - T2 to s2, vertex to vertex along the rounded gradient, and from s1 to station s.
    double GetStartArcLength() const;
    double GetEndArcLength() const;
    double GetLength3D() const;
    double GetLength3DTo(double s) const;

    /// The length of the rounding at the start vertex (m): this element's start plus the predecessor's end tangent
    /// length (byTangents set) or arc length; 0 for the first element.
    double GetRoundingLength(int byTangents) const;
    /// Sets the radius of the start vertex's rounding (on this element and its predecessor) so that its length by
    /// tangents is `length` (m), to 1e-5 m. 1 at once for the first element; 1 when set; 0 when the two grades are
    /// equal (no radius gives a length there) or the length cannot be reached: nothing is changed then.
    int SetRoundingLength(double length);

    /// The vertex (station, elevation as x, y) of a rounding of the radius (m) through its two tangent points
    /// (station, elevation); unset when the stations differ by at most 0.001 m or |radius| <= 0.001 m.
    static KxPoint GetVertex(double elevation1, double elevation2, double station1, double station2, double radius,
                             int circular);

private:
    /// The neighbours in the owner's table (null: none).
    KxVtElement* Previous() const;
    KxVtElement* Next() const;
    /// Roundings by circles (the owner's flag; parabolas without owner).
    bool Circular() const;
    /// The slope angle of the straight (radians).
    double Theta() const;
    /// Tangent lengths of the roundings on this element's side (m), 0 without neighbour or rounding.
    double StartTangent() const;
    double EndTangent() const;
    /// The elevation correction of the start and end rounding at s (m), 0 outside them.
    double StartRoundingOffset(double s) const;
    double EndRoundingOffset(double s) const;
    /// 50 midpoint steps of sqrt(1 + (G / 100)^2) over [a, b].
    double LengthInSpace(double a, double b) const;
    /// Tells the owner that stations changed (its lookup order is rebuilt).
    void Touch();

    KxAxisGradient* m_owner = nullptr;
    std::int64_t m_index = -1;
    double m_h1 = 0.0;
    double m_h2 = 0.0;
    double m_s1 = 0.0;
    double m_s2 = 0.0;
    double m_kStart = 0.0;
    double m_kEnd = 0.0;
};
