#include "framework/ui/KxDecisionDialogs.h"

#include "platform/KxTrace.h"
#include "utilities/KxDecision.h"

#include <unordered_map>

namespace
{
std::unordered_map<std::type_index, std::function<bool(KxDecision&)>>& DecisionDialogs()
{
    static std::unordered_map<std::type_index, std::function<bool(KxDecision&)>> dialogs;
    return dialogs;
}
} // namespace

void KxDecisionDialogs::InstallFor(std::type_index kind, std::function<bool(KxDecision&)> dialog)
{
    DecisionDialogs()[kind] = std::move(dialog);
}

bool KxDecisionDialogs::Show(KxDecision& decision)
{
    const auto found = DecisionDialogs().find(typeid(decision));
    if (found == DecisionDialogs().end()) {
        kxw::Trace(QStringLiteral("DecisionDialogs.Show: no dialog Dialog=%u Text=%s"), decision.GetDialogId(),
                   decision.GetText());
        return false;
    }
    return found->second(decision);
}
