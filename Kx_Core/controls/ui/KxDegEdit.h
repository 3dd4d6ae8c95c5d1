#pragma once
// KxDegEdit: the angle edit control for angles in degrees, with a small drop-down list beside it that
// switches between the three degree formats (degrees, minutes and seconds; degrees and minutes;
// decimal degrees). It starts in the degree format of the core setting AFACE.

#include "controls/ui/KxHexEdit.h"

class KxDegEdit : public KxHexEdit
{
public:
    KxDegEdit();

    using KxHexEdit::SetAngle;
    /// Shows `value` (unit 1 degrees, 2 gon) with `decimals` digits: in a degree format as a degree
    /// text, in gon as a number.
    void SetAngle(double value, unsigned unit, unsigned decimals);
    /// Narrows the control by the combo's width and shows the combo in the space freed.
    void ShowCombo();
    /// Narrows the control the same way and moves the combo to its right end (after a new layout).
    void UpdateCombo();
};

/// Binds the control to `id`; loading shows `value` in degrees with 9 digits, saving reads the angle in
/// degrees. A value not set (1e100) shows as an empty control, and an empty control gives 1e100.
void DDX_Degree(kxw::DataExchange& dx, int id, KxDegEdit& control, double& value);
