#pragma once
// KxO3DPick: the 3D object a click in the view picks - the one nearest the clicked place in plan.

#include <cstdint>

class KxObjects3DFacade;

namespace kxo3dpick
{
/// The index of the object of the type (0: any) with the smallest plan distance from (x, y) not above the
/// tolerance (m), the first of equal distances; -1 when none is that near.
std::int64_t Nearest(const KxObjects3DFacade& objects, double x, double y, double tolerance, int type);
} // namespace kxo3dpick
