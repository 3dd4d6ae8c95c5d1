#pragma once
// KxTolTravQRule: the allowed lateral closing error of a traverse of the rule set "EP:EPUNKT":
// EP16 + EP17 · L + EP18 · N · √N (metres, L the length in metres, N the number of points). Built per use, without a
// window; the rules are read once, at construction.

#include "ptcalc/KxTolRuleSet.h"

#include <cstdint>

class KxTolTravQRule
{
public:
    /// The coefficients are read from `settings` (null: the default entries hold).
    KxTolTravQRule(int64_t count, double length, KxPersistence* settings = nullptr);
    /// The keys of the coefficients with their default entries.
    static QList<KxTolRuleSet::Key> Keys();
    /// The formula text with the coefficients filled in; `coefficients` (may be null) receives the three.
    QString GetFormula(double* coefficients) const;
    /// The allowed error (metres) for the count and length given at construction.
    double GetTolerance() const { return CalcTolerance(m_length, m_count); }
    double CalcTolerance(double length, int64_t count) const;
    static double Evaluate(const double* coefficients, double length, int64_t count);

private:
    KxTolRuleSet m_rules;
    int64_t m_count;
    double m_length;
};
