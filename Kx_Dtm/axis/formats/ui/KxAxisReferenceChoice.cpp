/*
 * Lets the user choose a reference alignment in the general selection dialog. Decide fills it with
 * the decision's rows in their order, so the selected index is also the index into those rows.
 */
#include "axis/formats/ui/KxAxisReferenceChoice.h"

#include "app/ui/KxSelectDialog.h"
#include "axis/formats/KxAxisReferenceDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAxisReferenceChoice)
{
    // The registration supplies r, but this choice has no resources of its own.
    static_cast<void>(r);
    KxDecisionDialogs::Install<KxAxisReferenceDecision>(&KxAxisReferenceChoice::Decide);
}

bool KxAxisReferenceChoice::Decide(KxAxisReferenceDecision& decision)
{
    KxSelectDialog dialog(decision.GetText());
    dialog.SetListTitle(QStringLiteral("Achsname|Beschreibung"));
    dialog.ShowButtonBar();
    for (const QString& row : decision.rows)
        dialog.AddItem(row);
    if (dialog.DoModal() != IDOK) return false;
    decision.row = dialog.GetSelIndex();
    // OK without a selected row gives a negative index and counts as not confirmed.
    return decision.row >= 0;
}
