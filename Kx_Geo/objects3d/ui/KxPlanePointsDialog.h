#pragma once
// KxPlanePointsDialog: "Kleinpunkte auf Ebene" (template 24740) enters points by their plane coordinates u, v and
// their distance w from the plane along its normal; the lists are "O3D.PlanePoints1" and "2".

#include "objects3d/ui/KxO3DPointsDialog.h"

class KxO3Dplane;

class KxPlanePointsDialog : public KxO3DPointsDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24740,
        kU = 24744,
        kV = 24746,
        kW = 24748,
    };

    KxPlanePointsDialog(kxw::Wnd* parent, KxCoorBase* base, const KxO3Dplane& plane);

protected:
    /// The point of local (u, v, w), its foot at (u, v, 0).
    void RowPoint(const QStringList& columns, double point[3], double foot[3]) const override;
    /// UVAL, VVAL, WVAL, EAST, NORTH, HEIGHT.
    void WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const override;
    /// The plane's name.
    QString HeaderText() const override;
};
