#pragma once
// The import wizard's answers the project tests give for the NAS coordinate-file fixture of Kx_Core
// (nasfile/coordfile.xml): its UTM system without the zone digit, the building points as "GBP", the special
// building lines as "BGL" and the buildings as "GEB".

#include "nas/KxNASFileDecision.h"

namespace kxcoortest
{
inline void ChooseNASFixtureClasses(KxNASFileDecision& nas)
{
    nas.crs = QStringLiteral("ETRS89_UTM32");
    nas.withCodeDigit = 0;
    nas.pointCodes = {QStringLiteral("AX_PunktortAU|GBP")};
    nas.lineCodes = {QStringLiteral("AX_BesondereGebaeudelinie|BGL"), QStringLiteral("AX_Gebaeude|GEB")};
    nas.shown = true;
    nas.accepted = true;
}
} // namespace kxcoortest
