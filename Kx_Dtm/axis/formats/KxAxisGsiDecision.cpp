/*
 * Proposes the constant that keeps coordinates within the eight digits of a GSI8 word and presets
 * it as the answer. The constructor fills cx and cy by mode, so the caller finds usable values
 * there even if the dialog leaves them alone. The static functions keep no state.
 */
#include "axis/formats/KxAxisGsiDecision.h"

#include "utilities/KxNumbers.h"

namespace kxaxisgsidecision
{
constexpr double kStep = 100000.0;
constexpr double kSaveOffset = 50000.0;

QString TitleText(int mode)
{
    return mode == KxAxisGsiDecision::kLoad ? QStringLiteral("Achse von GSI laden")
                                            : QStringLiteral("Achse als GSI speichern");
}
} // namespace kxaxisgsidecision

KxAxisGsiDecision::KxAxisGsiDecision(int mode, double centreX, double centreY, bool hasReference, double referenceX,
                                     double referenceY)
    : KxDecision(kDialogId, kxaxisgsidecision::TitleText(mode)), m_mode(mode), m_centreX(centreX), m_centreY(centreY)
{
    if (mode == kLoad) {
        cx = ProposeLoad(centreX, hasReference, referenceX);
        cy = ProposeLoad(centreY, hasReference, referenceY);
    } else {
        cx = ProposeSave(centreX);
        cy = ProposeSave(centreY);
    }
}

double KxAxisGsiDecision::ProposeLoad(double centre, bool hasReference, double reference)
{
    if (!hasReference) return 0.0;
    // File centre 52000 and project centre 3467000 differ by 3415000, that is 34.15 steps, so
    // 3400000 is proposed.
    return static_cast<double>(IntOfDouble((reference - centre) / kxaxisgsidecision::kStep)) * kxaxisgsidecision::kStep;
}

double KxAxisGsiDecision::ProposeSave(double centre)
{
    // Taking off half a step first leaves centre minus constant between 0 and 100000: 3467000
    // gives 34.17, so 3400000, and 67000 remains.
    return static_cast<double>(IntOfDouble((centre - kxaxisgsidecision::kSaveOffset) / kxaxisgsidecision::kStep)) *
           kxaxisgsidecision::kStep;
}

double KxAxisGsiDecision::ThirdRow(int mode, double centre, double constant)
{
    return mode == kLoad ? centre + constant : centre - constant;
}

QString KxAxisGsiDecision::Title(int mode)
{
    return kxaxisgsidecision::TitleText(mode);
}
