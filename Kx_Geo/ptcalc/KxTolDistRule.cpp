#include "ptcalc/KxTolDistRule.h"

#include <cmath>

KxTolDistRule::KxTolDistRule(KxPersistence* settings) : m_rules(KxTolRuleSet::DistanceSection(), Keys(), settings) {}

QList<KxTolRuleSet::Key> KxTolDistRule::Keys()
{
    return {{u"GC21", u"| 0.0500  |Allowed distance difference, constat part"},
            {u"GC22", u"| 0.0003  |Allowed distance difference = GC21 + GC22 * D + GC23..."},
            {u"GC23", u"| 0.0080  |Allowed distance difference = GC21 + ... + GC23*Sq.root(D)"}};
}

QString KxTolDistRule::GetFormula(double* coefficients) const
{
    return m_rules.Formula("%.4f + %.6f * D(m) + %.6f*Sqrt(D)", coefficients);
}

double KxTolDistRule::CalcTolerance(double distance) const
{
    return Evaluate(m_rules.Coefficients().constData(), distance);
}

double KxTolDistRule::Evaluate(const double* coefficients, double distance)
{
    return coefficients[0] + coefficients[1] * distance + coefficients[2] * std::sqrt(std::fabs(distance));
}
