#include "wizard/ui/KxAdjustPlanPage.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAdjustPlanPage)
{
    kxw::Dlg d(KxAdjustPlanPage::kTemplate, u"&Plan");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Finish applies the results of the adjustment.");
    d.defButton(IDOK, u"&Finish");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxAdjustPlanPage::KxAdjustPlanPage() : KxStepPage(kTemplate) {}
