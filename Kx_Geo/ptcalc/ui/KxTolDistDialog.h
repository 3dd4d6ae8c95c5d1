#pragma once
// KxTolDistDialog (dialog 23400), "Zulässiger Streckenfehler": GC21 + GC22 · D + GC23 · √D (metres; rule set
// "GC:GEOCOM").
// The dialog and its rule set are those of KxTolRuleDialog; the calculator without a window is KxTolDistRule.

#include "ptcalc/ui/KxTolRuleDialog.h"

class KxTolDistDialog : public KxTolRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 23400;
    explicit KxTolDistDialog(kxw::Wnd* parent);
};
