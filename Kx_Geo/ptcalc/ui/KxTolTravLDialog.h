#pragma once
// KxTolTravLDialog (dialog 23410), "Zulässiger Längsfehler" of a traverse: EP13 + EP14 · L + EP15 · √L (rule set
// "EP:EPUNKT").
// The dialog and its rule set are those of KxTolRuleDialog; the calculator without a window is KxTolTravLRule.

#include "ptcalc/ui/KxTolRuleDialog.h"

class KxTolTravLDialog : public KxTolRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 23410;
    KxTolTravLDialog(double length, kxw::Wnd* parent);
};
