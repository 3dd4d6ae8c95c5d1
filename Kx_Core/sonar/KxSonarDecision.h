#pragma once
// KxSonarDecision: the load dialog "Peildaten von B-Datei" (6100) of a B file: the settings the soundings are read
// with (KxSonarSettings). Accept makes the check of the dialog's OK.

#include "sonar/KxSonarSettings.h"
#include "utilities/KxDecision.h"

class KxFeedback;

class KxSonarDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6100;
    static constexpr unsigned kSameFieldText = 6102;

    KxSonarDecision() : KxDecision(kDialogId, QStringLiteral("Peildaten von B-Datei")) {}

    /// False after message 6102 when the date and the time are to be taken into the same attribute (or none).
    bool Accept(KxFeedback& feedback) const;

    KxSonarSettings settings;
    /// Set by a dialog that made the check of OK itself.
    bool accepted = false;
};
