#pragma once
// KxCylindPointsDialog: "Kleinpunkte auf Zylinder" (template 24780) enters points by their station along the axis,
// their angle from the apex (in the user's angle unit) and their distance outside the mantle; the lists are
// "O3D.CylinderPoints1" and "2".

#include "objects3d/ui/KxO3DPointsDialog.h"

class KxO3Dcylinder;

class KxCylindPointsDialog : public KxO3DPointsDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24780,
        kLambda = 24781,
        kAngle = 24783,
        kDistance = 24785,
    };

    KxCylindPointsDialog(kxw::Wnd* parent, KxCoorBase* base, const KxO3Dcylinder& cylinder);

protected:
    /// The point at the station, angle and distance, its foot on the mantle.
    void RowPoint(const QStringList& columns, double point[3], double foot[3]) const override;
    /// LAM, MUE and NUE (the point's local u and v), ANGLE (gon), DIST, EAST, NORTH, HEIGHT.
    void WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const override;
    /// Name, length and radius.
    QString HeaderText() const override;

private:
    const KxO3Dcylinder& m_cylinder;
};
