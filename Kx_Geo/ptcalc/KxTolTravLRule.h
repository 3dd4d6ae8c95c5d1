#pragma once
// KxTolTravLRule: the allowed longitudinal closing error of a traverse of the rule set "EP:EPUNKT":
// EP13 + EP14 · L + EP15 · √L (metres, L the traverse length in metres). Built per use, without a window; the rules
// are read once, at construction.

#include "ptcalc/KxTolRuleSet.h"

class KxTolTravLRule
{
public:
    /// `length` L (metres) of the case at hand; the coefficients are read from `settings` (null: the defaults).
    explicit KxTolTravLRule(double length, KxPersistence* settings = nullptr);
    /// The keys of the coefficients with their default entries.
    static QList<KxTolRuleSet::Key> Keys();
    /// The formula text with the coefficients filled in; `coefficients` (may be null) receives the three.
    QString GetFormula(double* coefficients) const;
    /// The allowed error (metres) for the length given at construction.
    double GetTolerance() const { return CalcTolerance(m_length); }
    double CalcTolerance(double length) const;
    static double Evaluate(const double* coefficients, double length);

private:
    KxTolRuleSet m_rules;
    double m_length;
};
