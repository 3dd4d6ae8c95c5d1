/*
 * Cuts the proposed name to kNameLength characters before storing it.
 */
#include "axis/formats/KxAxisGedoDecision.h"

KxAxisGedoDecision::KxAxisGedoDecision(const QString& proposal)
    : KxDecision(kDialogId, QStringLiteral("Achse im GEDO-Format laden")), name(proposal.left(kNameLength))
{}
