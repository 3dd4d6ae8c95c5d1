// KxObjectTypes: the attribute exchange between a point list and the points, through its decision.

#include "objects/KxObjectTypes.h"

#include "objects/KxAttrExchangeDecision.h"
#include "utilities/KxFeedback.h"

int KxObjectTypes::ExchangeAttribute(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType,
                                     KxAttrExchangeChanges* changes, KxFeedback& feedback)
{
    KxAttrExchangeDecision decision(points, rows, attributeType, changes);
    return feedback.Decide(decision) ? decision.result : 0;
}
