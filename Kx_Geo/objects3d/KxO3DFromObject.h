#pragma once
// KxO3DFromObject: which stored 3D objects a new object of a kind may take its values from, and what it takes:
// the origin and axis always, a shift of the origin along the source's axis, an end shift and end point (a line
// from a cylinder, a cylinder from a line) and a size - a length (code 2) or a radius (code 3). Apart from any
// window; lengths in metres.

class KxObject3D;

namespace kxo3dfromobject
{
/// What a target kind (1 line, 2 plane, 3 circle, 4 cylinder) takes from a source kind (1 to 5).
struct Offer
{
    bool offered = false; ///< the source appears in the choice
    bool originShift = false;
    bool endShift = false; ///< the end shift and the end point
    int sizeCode = 0;      ///< 0 none, 2 a length, 3 a radius
};
Offer Of(int target, int source);
/// The size the source hands over for the code: a line's length; a plane's smallest distance from its origin to
/// the four edges of its outline; a circle's or sphere's radius; a cylinder's length (code 2) or radius (code 3).
/// 1e100 when the source has none.
double Size(const KxObject3D& source, int sizeCode);
} // namespace kxo3dfromobject
