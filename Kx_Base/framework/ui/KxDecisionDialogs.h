#pragma once
// KxDecisionDialogs: the dialogs that take the decisions of computations (utilities/KxDecision.h), one per kind
// of decision. The user interface of each library installs its dialogs at start-up (KxBaseRegisterResources,
// KxCoreRegisterResources); the dialog feedback (KxDialogFeedback) shows them. A decision of a kind without
// a dialog is traced and keeps its answer.
//
//     KxDecisionDialogs::Install<KxZoneDecision>([](KxZoneDecision& decision) { ...; return confirmed; });
//
// UI thread only.

#include <functional>
#include <typeindex>

class KxDecision;

class KxDecisionDialogs
{
public:
    /// The dialog of the decisions of kind D; it fills in the answer and says whether the user confirmed.
    template <class D>
    static void Install(std::function<bool(D&)> dialog)
    {
        InstallFor(typeid(D), [dialog](KxDecision& decision) { return dialog(static_cast<D&>(decision)); });
    }
    /// Shows the dialog of the decision's kind; false when there is none or the user did not confirm.
    static bool Show(KxDecision& decision);

private:
    static void InstallFor(std::type_index kind, std::function<bool(KxDecision&)> dialog);
};
