/*
 * Supplies the shared dialog with the lateral rule, whose Evaluate takes the count itself and
 * needs no lambda.
 */
#include "ptcalc/ui/KxTolTravQDialog.h"

#include "ptcalc/KxTolTravQRule.h"

KxTolTravQDialog::KxTolTravQDialog(std::int64_t count, double length, kxw::Wnd* parent)
    : KxTolRuleDialog(
          {kTemplateId, KxTolRuleSet::TraverseSection(), KxTolTravQRule::Keys(), true, &KxTolTravQRule::Evaluate},
          length, count, parent)
{}
