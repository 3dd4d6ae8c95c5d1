// KxGeoFacade: the transformations of DXF and point files (see KxGeoFacade.h). Their dialogs answer the
// decisions handed to the feedback; the facade opens no window itself.

#include "facade/KxGeoFacade.h"

#include "filetrans/KxDxfFileDecision.h"
#include "filetrans/KxPointTransDecision.h"
#include "utilities/KxFeedback.h"

int KxGeoFacade::TransDxfFile(int byParameters, KxFeedback& feedback)
{
    KxDxfFileDecision decision(byParameters ? 1 : 0, feedback);
    return feedback.Decide(decision) ? 1 : 0;
}

int KxGeoFacade::TransPointFile(int byParameters, KxFeedback& feedback)
{
    KxPointTransDecision decision(byParameters);
    return feedback.Decide(decision) ? 1 : 0;
}
