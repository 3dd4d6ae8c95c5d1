#include "ptcalc/KxTolTravHRule.h"

#include "files/KxPersistence.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxStrings.h"

#include <cmath>

KxTolTravHRule::KxTolTravHRule(int64_t count, double length, int method, KxPersistence* settings)
    : m_count(count), m_length(length), m_method(method ? 1 : 0)
{
    if (!settings) return;
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 2; ++k)
            settings->LoadKey(2, Section(), QString::fromUtf16(Key(m, k)), &m_pairs[m][k]);
}

const char16_t* KxTolTravHRule::Key(int method, int k)
{
    static const char16_t* const keys[2][2] = {{u"TOL1", u"TOL2"}, {u"TOL3", u"TOL4"}};
    return keys[method ? 1 : 0][k ? 1 : 0];
}

QString KxTolTravHRule::GetFormula(double* pair, int* method, QString* methodName) const
{
    const double* own = m_pairs[m_method];
    if (pair) {
        pair[0] = own[0];
        pair[1] = own[1];
    }
    if (method) *method = m_method;
    if (methodName) *methodName = StrPart(kxptcalc::Text(23443), m_method, u'|');
    return m_method ? QString::asprintf("%.4f + %.6f*L/Sqrt(N-1)", own[0], own[1])
                    : QString::asprintf("%.4f + %.6f*Sqrt(L[km])", own[0], own[1]);
}

double KxTolTravHRule::CalcTolerance(double length, int64_t count, int method) const
{
    return Evaluate(m_pairs[method ? 1 : 0], length, count, method);
}

double KxTolTravHRule::Evaluate(const double* pair, double length, int64_t count, int method)
{
    if (!method) return pair[0] + pair[1] * std::sqrt(std::fabs(length) / 1000);
    double legs = static_cast<double>(count - 1);
    if (legs < 0.5) legs = 1;
    return pair[0] + pair[1] * length / std::sqrt(legs);
}
