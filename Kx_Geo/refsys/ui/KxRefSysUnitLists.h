#pragma once
// KxRefSysUnitLists: the two unit lists of the reference-system dialogs: the scale ("ppm|Faktor") and the rotations
// ("Altsek (+)|mgon (+)|mrad (+)|Altsek (-)|mgon (-)|mrad (-)": the units 0 to 2, from 3 on the same units with the
// rotations negated).

namespace kxw
{
class Wnd;
}

class KxRefSysUnitLists
{
public:
    /// Fills the drop-down lists `scaleId` and `rotationId` of the dialog and selects the units.
    static void Fill(kxw::Wnd& dialog, int scaleId, int scaleUnit, int rotationId, int rotationUnit);
};
