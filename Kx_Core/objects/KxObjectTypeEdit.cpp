// KxObjectType::Edit and KxObjectTypes::EditTable: the object-type dialogs reached through decisions, which the
// user interface answers with the single and the table dialog.

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeEditDecision.h"
#include "objects/KxObjectTypeTableDecision.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"

int KxObjectType::Edit(int codeEditable, int* scope, KxFeedback& feedback)
{
    KxObjectTypeEditDecision decision(this, codeEditable, scope ? *scope : -1);
    if (!feedback.Decide(decision)) return 0;
    if (scope) *scope = decision.scope;
    return 1;
}

int KxObjectTypes::EditTable(KxObjectTypes* table, int warn, KxFeedback& feedback)
{
    if (!table) return 0;
    KxObjectTypeTableDecision decision(table, warn);
    return feedback.Decide(decision) ? 1 : 0;
}
