#pragma once
// The messages of the control-point tasks (sender "TransDlg"), in the format of QueryBox: the message, then
// the button labels after "|".

#include <QString>

namespace kxctrltexts
{
inline QString Module()
{
    return QStringLiteral("TransDlg");
}
/// 22705: no fit possible.
inline QString TooFewPoints()
{
    return QStringLiteral("Zu wenig oder ungeeignete Passpunkte");
}
/// 22707: OK with two pairs.
inline QString OnlyTwoPoints()
{
    return QStringLiteral("Nur 2 Passpunkte: Beachten Sie bitte den Maßstab.|&Weiter|&Abbrechen");
}
/// 22708: the control points cover a small part of the project.
inline QString PoorDistribution()
{
    return QStringLiteral("Die Verteilung der Passpunkte ist ungünstig.|&Weiter|&Abbrechen");
}
/// 22709: the equation system of the multiquadric compensation.
inline QString MultiquadricUnsolvable()
{
    return QStringLiteral("Das multiquadratische Gleichungssystem ist nicht lösbar (leider).");
}
/// 22781: the offer to set the nominal coordinates in the control points.
inline QString SetNominalCoordinates()
{
    return QStringLiteral("Die Passpunkte haben transformierte Koordinaten, die bis auf die Restklaffen mit den "
                          "Sollkoordinaten übereinstimmen.\n\nMöchten Sie in den Passpunkten Sollkoordinaten "
                          "setzen?|&Ja|&Nein");
}
/// 22761: the scale of the two-point fit differs much from 1 (argument: the scale).
inline QString TwoPointScale()
{
    return QStringLiteral("Bitte prüfen Sie die Koordinaten der beiden Passpunkte, da der Maßstab (%.6f) sehr von 1 "
                          "abweicht.|&Weiter|&Abbrechen");
}
/// 22710: the compensation methods by number.
inline QString CompensationMethods()
{
    return QStringLiteral("Linear|Gewicht = 1/S|Gewicht = 1/S/S|Gewicht = 1/S/Wurzel(S)|Multi-quadratisch|Triangulation");
}
} // namespace kxctrltexts
