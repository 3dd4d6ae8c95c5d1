/*
 * Shows one threshold in metres and keeps it as text: DoDataExchange copies it between the edit
 * and m_distanceWarn, so a caller that needs a number has to convert the QString.
 */
#include "tachy/ui/KxZtoPolarPage4.h"

#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoPolarPage4)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(21910, u"Strecken").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"&Warnschwelle für Streckenmittel (m)").edit(KxZtoPolarPage4::kDistanceWarnId));
}

KxZtoPolarPage4::KxZtoPolarPage4()
    : KxPropertyPage(kTemplateId)
{
}

void KxZtoPolarPage4::DoDataExchange(DataExchange& dx)
{
    DDX_Number(dx, kDistanceWarnId, m_distanceWarn, 1);
}
