#pragma once
// KxSheetStore: the state of a drawing sheet that more than one of its family layers reads - the drawing settings,
// the profile set the sheet shows, the plan-frame parameters and the element the next screen drawing shows alone.
// Data only; the lowest family layer of KxDrawSheet owns it, so that every layer reaches this state without reaching
// the whole sheet.

#include "sheet/KxParams.h"

#include <memory>

class KxDrawData;
class KxProfileSet;
struct tagDRAWDESC;

/// Sheet types (the element store's type member).
enum KxSheetType : unsigned
{
    kSheetSitePlan = 0,
    kSheetProfilePlan = 1,
    kSheetCrossSection = 2,
    kSheetDrawing = 3,
    kSheetPlanFrame = 4,
    kSheetProfileLayout = 5,
};

struct KxSheetStore
{
    KxDrawData* m_pData = nullptr;           ///< not owned
    KxProfileSet* m_pProfileSet = nullptr;   ///< not owned
    std::unique_ptr<KxParams> m_pFrameLayout; ///< the plan-frame parameters, deleted with the sheet
    tagDRAWDESC* m_pWaitingElement = nullptr; ///< the element the next screen drawing shows alone
};
