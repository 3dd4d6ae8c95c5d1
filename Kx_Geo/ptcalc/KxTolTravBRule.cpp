#include "ptcalc/KxTolTravBRule.h"

#include <cmath>

KxTolTravBRule::KxTolTravBRule(int64_t count, double length, KxPersistence* settings)
    : m_rules(KxTolRuleSet::TraverseSection(), Keys(), settings), m_count(count), m_length(length)
{}

QList<KxTolRuleSet::Key> KxTolTravBRule::Keys()
{
    return {{u"EP11", u"| 0.0100  |Allowed angular closing error, constant part"},
            {u"EP12", u"| 1.5000  |Allowed angular error = EP11 + EP12/Length * (n-1)*Sq.root(n);"}};
}

QString KxTolTravBRule::GetFormula(double* coefficients) const
{
    return m_rules.Formula("%.4f + %.6f/L*Sqrt(N)*(N-1)", coefficients);
}

double KxTolTravBRule::CalcTolerance(double length, int64_t count) const
{
    return Evaluate(m_rules.Coefficients().constData(), length, count);
}

double KxTolTravBRule::Evaluate(const double* coefficients, double length, int64_t count)
{
    if (!(std::fabs(length) > 0)) return 0;
    const double n = static_cast<double>(std::max<int64_t>(count, 0));
    return coefficients[0] + coefficients[1] / length * std::sqrt(n) * (n - 1);
}
