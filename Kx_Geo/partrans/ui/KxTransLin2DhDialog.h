#pragma once
// KxTransLin2DhDialog: "Lineare Transformation (2D+H)" (template 23040), the linear plane transformation with a
// height part: translation Z and height scale M33 beside the plane fields. Its sets are stored as type 8 (so that the
// height and the spatial task load them); it loads every set with a plane or a height part (1, 2, 3, 5 to 9).
//
// UI thread only.

#include "partrans/ui/KxTransLinearDialog.h"

class KxTransLin2DhDialog : public KxTransLinearDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23040,
    };

    /// Creates the modeless window on the project; with no project only the object.
    KxTransLin2DhDialog(kxw::Wnd* parent, KxCoorBase* base);
};
