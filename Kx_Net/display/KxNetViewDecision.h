#pragma once
// KxNetViewDecision: the choice of the network view's colours and show flags in the "Network Display" dialog
// (display/ui/KxViewNetDialog), for the facade's command that lets the user set them. A decision that nobody takes
// leaves the view as it was (accepted stays false).

#include "display/KxNetViewSettings.h"
#include "utilities/KxDecision.h"

#include <cstdint>

class KxNetViewDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 27750;

    /// networkKind: 1 vertical, 2 plan, 3 spatial, 0 without network; background: the project view's background
    /// colour (0x00BBGGRR), behind the samples.
    KxNetViewDecision(int networkKind, std::uint32_t background)
        : KxDecision(kDialogId, QStringLiteral("Netzanzeige")), networkKind(networkKind), background(background)
    {}

    const int networkKind;
    const std::uint32_t background;
    /// The answer: true when the user confirmed, with the chosen colours and show flags (stored by the dialog).
    bool accepted = false;
    KxNetViewSettings settings;
};
