#pragma once
// KxObsViewDecision: the choice of the observation view's kinds, colours and switches in the dialog "Ansicht der
// Messwerte" (obsmodel/ui/KxViewObsDialog), for the geodetic part's command that lets the user set them. A
// decision that nobody takes leaves the view as it was (accepted stays false).

#include "obsanalysis/KxObsViewOptions.h"
#include "utilities/KxDecision.h"

#include <cstdint>

class KxObsViewDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 21080;

    /// background: the project view's background colour (0x00BBGGRR), behind the samples.
    explicit KxObsViewDecision(std::uint32_t background)
        : KxDecision(kDialogId, QStringLiteral("Ansicht der Messwerte")), background(background)
    {}

    const std::uint32_t background;
    /// The answer: true when the user confirmed, with what was chosen (stored by the dialog).
    bool accepted = false;
    KxObsViewOptions::Colors colors{};
    KxObsViewOptions::Flags show{};
    int showObs = 1;
    int showPolar = 1;
};
