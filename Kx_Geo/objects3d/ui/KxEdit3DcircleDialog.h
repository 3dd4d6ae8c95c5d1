#pragma once
// KxEdit3DcircleDialog: "3D-Kreis" (template 24600) enters a new circle in space or edits a stored one by its
// centre, the direction of its axis and its radius, as the sphere dialog does, with the settings of
// "Edit3DcircleDialog" (scope 1).
//
// UI thread only.

#include "objects3d/ui/KxEdit3DsphereDialog.h"

class KxEdit3DcircleDialog : public KxEdit3DsphereDialog
{
public:
    static constexpr unsigned kTemplate = 24600;

    /// The task of the project view: a new circle (index < 0) or the stored one at the index.
    KxEdit3DcircleDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    /// A child of the overview editing a copy of the object.
    KxEdit3DcircleDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);
};
