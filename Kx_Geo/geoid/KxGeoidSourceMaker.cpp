// KxGeoidSourceMaker: the sources of the geoid kinds (see KxGeoidSourceMaker.h).
#include "geoid/KxGeoidSourceMaker.h"

#include "geoid/KxGeoidBuiltIn.h"
#include "geoid/KxGeoidGrids.h"
#include "geoid/KxGeoidTexts.h"

std::unique_ptr<KxGeoidSource> KxGeoidSourceMaker::Open(int kind, const KxGeoidCorners* area, double earthRadius,
                                                        KxFeedback& feedback, QString& reason)
{
    // Tested before the model is constructed, so an incomplete coefficient set gives null with a
    // reason instead of a source.
    if (kind == 1 && !KxGeoidBuiltIn::kCoefficientsComplete) {
        reason = kxgeoid::Text(23780);
        return nullptr;
    }
    if (kind == 1) return std::make_unique<KxGeoidBuiltIn>();
    // Any kind but 1 lands here unchecked, 0 or 6 included; area, radius and feedback matter only
    // on this path.
    return KxGeoidGrids::Open(kind, area, earthRadius, feedback, reason);
}
