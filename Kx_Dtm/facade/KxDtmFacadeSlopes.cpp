// KxDtmFacade: the slope constructions - daylight lines (KxDtmSlopeSection), pits, deposits and terraces
// (KxDtmExcavation) and slope sections (KxDtmSlopeConstruction).

#include "facade/KxDtmFacade.h"

#include "facade/KxDtmExcavation.h"
#include "facade/KxDtmSlopeConstruction.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSlopeSection.h"

#include <utility>

// Starts the slope constructions, each on a temporary worker object that lives for the one call.
// The daylight line works on the model itself, while excavations and slope sections receive the
// whole facade. Without a valid model all three return 0 and leave the caller's name and line as
// they were.
int KxDtmFacade::GetSlopeSection(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line, KxFeedback& feedback)
{
    KxDtmBase* model = ValidBase();
    if (!model) return 0;
    return KxDtmSlopeSection(*model, feedback).GetSlopeSection(base, mode, line);
}

int KxDtmFacade::BuildExcavation(const KxDtmSlopeBase& base, QString& name, tag_OBJINFO info, int mode, int kind,
                                 KxDtmDaylightLine& line, KxFeedback& feedback)
{
    // Only tests that a valid model exists; the pointer is dropped because the worker reaches the
    // model through the facade.
    if (!ValidBase()) return 0;
    return KxDtmExcavation(*this, feedback).BuildExcavation(base, name, std::move(info), mode, kind, line);
}

int KxDtmFacade::BuildSlopeSection(const KxDtmSlopeBase& base, int newProject, QString& name, tag_OBJINFO info,
                                   int mode, KxDtmDaylightLine& line, KxFeedback& feedback)
{
    if (!ValidBase()) return 0;
    return KxDtmSlopeConstruction(*this, feedback).BuildSlopeSection(base, newProject, name, std::move(info), mode,
                                                                     line);
}
