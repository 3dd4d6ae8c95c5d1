#pragma once
// KxTolTravQDialog (dialog 23420), "Zulässiger Querfehler" of a traverse: EP16 + EP17 · L + EP18 · N · √N (rule set
// "EP:EPUNKT").
// The dialog and its rule set are those of KxTolRuleDialog; the calculator without a window is KxTolTravQRule.

#include "ptcalc/ui/KxTolRuleDialog.h"

class KxTolTravQDialog : public KxTolRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 23420;
    KxTolTravQDialog(std::int64_t count, double length, kxw::Wnd* parent);
};
