#pragma once
// KxO3DCylinderStart: the decision on the initial values of a cylinder fit (dialog 24762 "Anfangswerte für
// Zylinder"): azimuth and zenith of the axis (gon) and the radius (m). It comes with the proposal of the fit; a
// dialog that shows it puts the user's values in, or sets cancelled. Nobody deciding leaves the proposal.

#include "utilities/KxDecision.h"

class KxO3DCylinderStart : public KxDecision
{
public:
    KxO3DCylinderStart(double azimuthIn, double zenithIn, double radiusIn)
        : KxDecision(24762, QStringLiteral("Anfangswerte für Zylinder")), azimuth(azimuthIn), zenith(zenithIn),
          radius(radiusIn)
    {
    }

    double azimuth;
    double zenith;
    double radius;
    /// Set by the dialog when the user cancelled: the fit ends without a cylinder.
    bool cancelled = false;
};
