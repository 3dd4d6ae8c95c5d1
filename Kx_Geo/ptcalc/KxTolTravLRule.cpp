#include "ptcalc/KxTolTravLRule.h"

#include <cmath>

KxTolTravLRule::KxTolTravLRule(double length, KxPersistence* settings)
    : m_rules(KxTolRuleSet::TraverseSection(), Keys(), settings), m_length(length)
{}

QList<KxTolRuleSet::Key> KxTolTravLRule::Keys()
{
    return {{u"EP13", u"| 0.0600  |Allowed longitudinal error L, constant part"},
            {u"EP14", u"| .00015  |Allowed longitudinal error = EP13 + EP14*Length + EP15 ..."},
            {u"EP15", u"| 0.0040  |Allowed longitudinal error = EP13 + .. + (EP15)*Sq.root(Length)"}};
}

QString KxTolTravLRule::GetFormula(double* coefficients) const
{
    return m_rules.Formula("%.4f + %.6f * L(m) + %.6f*Sqrt(L)", coefficients);
}

double KxTolTravLRule::CalcTolerance(double length) const
{
    return Evaluate(m_rules.Coefficients().constData(), length);
}

double KxTolTravLRule::Evaluate(const double* coefficients, double length)
{
    return coefficients[0] + coefficients[1] * length + coefficients[2] * std::sqrt(std::fabs(length));
}
