#pragma once
// KxCylindOffsetDialog: "Lote Punkte auf Zylinder" (template 24770), the family of KxPlaneOffsetDialog for a
// cylinder: each point's position along the axis, its local u and v across it, its angle about the axis (gon, from
// v towards u) and its radial distance from the mantle (positive outside) are listed, and the foot points lie on
// the mantle at the point's angle (a point on the axis at local (r, 0, w)).

#include "objects3d/ui/KxPlaneOffsetDialog.h"

class KxCylindOffsetDialog : public KxPlaneOffsetDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24770,
    };

    /// The cylinder at the index of the container's objects.
    KxCylindOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);

protected:
    KxO3DSurfaceOffset OffsetOf(double x, double y, double z) const override;
    void SetRowValues(KxReports& reports, const KxO3DSurfaceOffset& offset) const override;
    void SetFootValues(KxReports& reports, const KxO3DSurfaceOffset& offset) const override;
    std::vector<double> ResultValues(const KxO3DSurfaceOffset& offset) const override;
};
