#pragma once
// KxOrthoStoredParams: the parameters of the normal-height reduction as its dialog keeps them in the settings
// (section "OrthoParams" of the settings chain): k2, k3, k4 as texts PAR2 ("0.00112"), PAR3 ("0.1119"), PAR4
// ("14"), the gravity attribute ANAME and the kind of gravity GRAVITYPE (0 Bouguer anomalies, 1 gravity values).
// k1 is never stored: it is -0.000832 * sin(2 phi), with 6 decimals, at the latitude phi of the middle of the
// extent of the project's points (converted at height 0 through the reference system), "0.0" without one.
// While PAR1 is empty, an older version's keys give the start values that the keys above override: section
// "ZD:DIALOGE", NIVRED1 with k2, k3, k4 in its fields 3, 5 and 7 and NIVRED2 with the gravity attribute's place
// (less two) in its field 1, the fields joined by the character 0x13.

#include "obs/KxObsOrtho.h"

class KxObsPoints;
class KxPersistence;

class KxOrthoStoredParams
{
public:
    /// The parameters; the means are left at their defaults (the caller takes the project's).
    static KxObsOrtho::Params Load(const KxObsPoints& points, KxPersistence* persist);
    /// The older version's start values: k2, k3, k4 into `k2ToK4` (three texts) where NIVRED1 holds them; the
    /// result is the attribute's place, -1 without one. Nothing is read while PAR1 is kept.
    static int LoadLegacy(KxPersistence& persist, QString* k2ToK4);
    /// The text of k1 for the project's points.
    static QString DefaultK1(const KxObsPoints& points);
};
