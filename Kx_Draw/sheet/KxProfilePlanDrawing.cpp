// KxProfilePlanDrawing: what the drawing answers about a plan through the sheet that shows it.

#include "api/KxProfilePlanDrawing.h"

#include "sheet/KxDrawSheet.h"

KxProfileSet* KxProfilePlanDrawing::GetShownProfileSet(const KxProfileSet* plan)
{
    const KxDrawSheet* sheet = GetProfileSheet(plan);
    return sheet ? sheet->GetProfileSet() : nullptr;
}
