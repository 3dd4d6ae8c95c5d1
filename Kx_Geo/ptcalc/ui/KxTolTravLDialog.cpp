/*
 * Supplies the shared dialog with the longitudinal rule and the caller's length; the count is
 * unused and passed as 0.
 */
#include "ptcalc/ui/KxTolTravLDialog.h"

#include "ptcalc/KxTolTravLRule.h"

KxTolTravLDialog::KxTolTravLDialog(double length, kxw::Wnd* parent)
    : KxTolRuleDialog(
          {kTemplateId, KxTolRuleSet::TraverseSection(), KxTolTravLRule::Keys(), false,
           [](const double* c, double length, std::int64_t) { return KxTolTravLRule::Evaluate(c, length); }},
          length, 0, parent)
{}
