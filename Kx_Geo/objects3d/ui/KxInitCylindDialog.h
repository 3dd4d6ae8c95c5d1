#pragma once
// KxInitCylindDialog: "Anfangswerte für Zylinder" (template 24762), the modal dialog in which the user confirms or
// corrects the start values of a cylinder fit: the bearing and zenith angle of the axis (gon) and the radius (m),
// preset with three decimals. It takes the cylinder model's decision (KxO3DCylinderStart) for the program's
// feedback; anything but OK cancels the fit. No settings of its own. UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxInitCylindDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24762,
        kBearing = 24574,
        kZenith = 24575,
        kRadius = 24763,
        /// The help of the cylinder task that asks.
        kHelp = 24760,
    };

    /// Preset with the start values (gon, gon, m); placed 120 and 80 pixels into the parent's window when given.
    KxInitCylindDialog(double bearing, double zenith, double radius, kxw::Wnd* parent);

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    /// The values after OK: bearing and zenith (gon), radius (m) as typed.
    void GetValues(double* bearing, double* zenith, double* radius) const;

private:
    QString m_strBearing;
    QString m_strZenith;
    QString m_strRadius;
    int m_nLeft = 0;
    int m_nTop = 0;
};
