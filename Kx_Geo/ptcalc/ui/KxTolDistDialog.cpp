/*
 * Binds the distance rule to the shared rule dialog; a small lambda drops the unused count, and
 * the test length starts blank.
 */
#include "ptcalc/ui/KxTolDistDialog.h"

#include "ptcalc/KxTolDistRule.h"

KxTolDistDialog::KxTolDistDialog(Wnd* parent)
    : KxTolRuleDialog({kTemplateId, KxTolRuleSet::DistanceSection(), KxTolDistRule::Keys(), false,
                       [](const double* c, double length, std::int64_t) { return KxTolDistRule::Evaluate(c, length); }},
                      0, 0, parent)
{}
