#pragma once
// KxEllipseConstruction: the polyline of an ellipse or elliptic arc on a drawing sheet.
//
// The ellipse is given by its centre, the major and minor semi-axis, the direction of the major axis (degrees
// counter-clockwise from plan +x) and, for an arc, a start and an end angle: polar angles of points on the ellipse
// seen from the centre, measured from the major axis. The vertices lie on the ellipse at a fixed step of the
// ellipse parameter t (x = R1 cos t, y = R2 sin t in the ellipse's own frame), counter-clockwise from start to end;
// the last one lies exactly at the end. Plan units throughout.
//
//     KxEllipseConstruction construction(feedback);
//     KxEllipseConstruction::Entries e{centre, 10.0, 4.0, 0.0, 0.0, 360.0, 5.0, 0.0};
//     std::vector<tagPOLYVERTEX> vertices;
//     if (construction.Construct(e, true, &vertices)) ...   // 73 vertices
//
// Refusals (semi-axes not both above zero, the major one smaller than the minor one) are shown through the
// feedback only with ask set (module "DrawEdit"); a step below 0.001 fails without a message.

#include "geometry/KxPoint.h"

#include <vector>

class KxDatum;
class KxDrawBase;
class KxFeedback;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxEllipseConstruction
{
public:
    static constexpr unsigned kMajorBelowMinor = 12060;
    static constexpr unsigned kAxesNotPositive = 12061;

    struct Entries
    {
        KxPoint centre;
        double major = 1.0;
        double minor = 0.5;
        double direction = 0.0;
        double startAngle = 0.0;
        double endAngle = 360.0;
        double step = 10.0;
        double z = 0.0;
    };

    explicit KxEllipseConstruction(KxFeedback& feedback) : m_feedback(feedback) {}

    /// Semi-axes are reduced with the datum (not owned) of the frame (the sheet, for the world position and
    /// bearing of each axis) at the elevation (0: the datum's site level); a null datum or frame switches it off.
    void SetReduction(KxDatum* datum, const KxDrawBase* frame, double elevation);

    /// The vertices of the ellipse (bulge 0, z of the entries); 1 when made, else 0 with the vertices emptied.
    int Construct(const Entries& entries, bool ask, std::vector<tagPOLYVERTEX>* vertices);
    /// The polyline element of the vertices (the caller's), null when none can be made.
    static tagDRAWDESC* BuildPolyline(const std::vector<tagPOLYVERTEX>& vertices);

    /// The semi-axis of that length along the direction (degrees, plan) from the centre, reduced (toGrid 1: natural
    /// to grid, 0 back) at the centre along the axis's world bearing; the sign kept, unchanged without reduction.
    double ReduceLength(const KxPoint& centre, double length, double direction, int toGrid) const;

    /// The proposed parameter step (degrees) for a major semi-axis: min(10, sqrt(0.08 / R) in degrees), the angle
    /// whose chord deviates 0.01 plan units from a circle of radius R; -1 for R below 1e-4 (no proposal).
    static double ProposeAngleStep(double radius);
    /// The ellipse parameter (degrees) of the polar angle a (0 .. 360, from the major axis), in its quadrant.
    static double ParameterOfAngle(double angle, double major, double minor);

private:
    KxFeedback& m_feedback;
    KxDatum* m_pDatum = nullptr;
    const KxDrawBase* m_pFrame = nullptr;
    double m_dElevation = 0.0;
};
