#pragma once
// KxTolDistRule: the allowed distance difference (check distances, forward and back comparison, the deviation of a
// measuring line) of the rule set "GC:GEOCOM": GC21 + GC22 · D + GC23 · √D (metres, D in metres). Built per use,
// without a window; the rules are read once, at construction.

#include "ptcalc/KxTolRuleSet.h"

class KxTolDistRule
{
public:
    /// The coefficients are read from `settings` (null: the default entries hold).
    explicit KxTolDistRule(KxPersistence* settings = nullptr);
    /// The keys of the coefficients with their default entries.
    static QList<KxTolRuleSet::Key> Keys();
    /// The formula text with the coefficients filled in; `coefficients` (may be null) receives a, b, c.
    QString GetFormula(double* coefficients) const;
    /// The allowed difference (metres) for the distance D (metres).
    double CalcTolerance(double distance) const;
    /// The bare formula over three coefficients.
    static double Evaluate(const double* coefficients, double distance);

private:
    KxTolRuleSet m_rules;
};
