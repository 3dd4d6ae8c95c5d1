#include "ptcalc/KxTolTravQRule.h"

#include <cmath>

KxTolTravQRule::KxTolTravQRule(int64_t count, double length, KxPersistence* settings)
    : m_rules(KxTolRuleSet::TraverseSection(), Keys(), settings), m_count(count), m_length(length)
{}

QList<KxTolRuleSet::Key> KxTolTravQRule::Keys()
{
    return {{u"EP16", u"| 0.0600  |Allowed lateral error O (m), constant part"},
            {u"EP17", u"| .00007  |Allowed lateral error = EP16 + (EP17)*Length + EP18 ..."},
            {u"EP18", u"| 0.0070  |Allowed lateral error = EP16 + ... + (EP18) * n*Sq.root(n)"}};
}

QString KxTolTravQRule::GetFormula(double* coefficients) const
{
    return m_rules.Formula("%.4f + %.6f * L(m) + %.6f*Sqrt(N)*N", coefficients);
}

double KxTolTravQRule::CalcTolerance(double length, int64_t count) const
{
    return Evaluate(m_rules.Coefficients().constData(), length, count);
}

double KxTolTravQRule::Evaluate(const double* coefficients, double length, int64_t count)
{
    const double n = static_cast<double>(std::max<int64_t>(count, 0));
    return coefficients[0] + coefficients[1] * length + coefficients[2] * n * std::sqrt(n);
}
