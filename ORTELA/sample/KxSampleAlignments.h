#pragma once
// KxSampleAlignments: the two alignments of the sample job, stationed from 0.
//
// "A1" (Ortsstraße) follows the village street from the west end of its kerbs at 385220 / 5712500, heading 94 gon: a
// straight of 60 m, a clothoid of 45 m (A = 150) into a right arc of radius 500 m and 60 m, a clothoid of 45 m out
// of it and a straight of 130 m: element ends at the stations 60, 105, 165, 210 and 340 m. Its gradient rises at
// 0.8 % from 114.00 m at station 0 to the vertex 115.28 m at station 160 and at 1.1 % on to 117.26 m at station 340,
// the vertex rounded by a sag of radius 6000 m (tangent length 9 m).
//
// "A2" (Zufahrt Lagerplatz) leaves the south kerb southwards (200 gon) at 385555 / 5712489, between the houses: a
// straight of 110 m and a right arc of radius 40 m and 40 m towards the storage yard, ending at station 150 m; no
// gradient.

#include <vector>

class KxAxis;
class KxCoorBase;

class KxSampleAlignments
{
public:
    /// Adds both alignments to the project (saved with it). False when an element was refused.
    static bool Build(KxCoorBase& project);

private:
    /// One element: its length (m) and the curvatures at its start and its end (1/m, positive to the right).
    struct Element
    {
        double length;
        double kStart;
        double kEnd;
    };
    /// Appends the elements one after the other from the point (m) and bearing (gon) at station 0. False when one
    /// was refused.
    static bool AddElements(KxAxis& axis, double x, double y, double bearing, const std::vector<Element>& elements);
};
