/*
 * Builds the page's dialog template and, in DoDataExchange, moves its values between controls and
 * members in both directions; m_pairCheck has no line there, so the dialog leaves it unchanged.
 */
#include "tachy/ui/KxZtoPolarPage2.h"

#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/ui/KxZtoPolarAngle.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoPolarPage2)
{
    using P = KxZtoPolarPage2;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(21890, u"Prüfungen").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Zielpunktprüfung")
                        .label(-1, u"&Warnschwelle für Richtungsfehler").edit(P::kDirectionWarnId)
                        .label(-1, u"&Betrachte Strecken als gleich innerhalb von (m)").edit(P::kDistanceEqualId)
                        .label(-1, u"Betrachte Zenitwinkel als gleich innerhalb von").edit(P::kZenithEqualId).end()
                    .check(P::kCompareId, u"&Hin- Rück-Vergleich"));
}

KxZtoPolarPage2::KxZtoPolarPage2()
    : KxPropertyPage(kTemplateId)
{
}

void KxZtoPolarPage2::DoDataExchange(DataExchange& dx)
{
    // Each angle field has its own KxHexEdit member, passed along with the text, while the
    // distance in metres goes through DDX_Number without one.
    KxZtoPolarAngle::Exchange(dx, kDirectionWarnId, m_directionEdit, m_directionWarn);
    DDX_Number(dx, kDistanceEqualId, m_distanceEqual, 1);
    KxZtoPolarAngle::Exchange(dx, kZenithEqualId, m_zenithEdit, m_zenithEqual);
    DDX_Check(dx, kCompareId, m_compare);
}
