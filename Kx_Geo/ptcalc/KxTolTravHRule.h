#pragma once
// KxTolTravHRule: the allowed height closing error of a levelling line or a traverse (metres), kept in the section
// "TolTravHeightDialog" as plain numbers and read from the settings chain it is handed (scope 2):
//   method 0, levelling:      TOL1 + TOL2 · √(L / 1000)   (defaults 0.006 and 0.0002; L in metres, √ of km)
//   method 1, trigonometric:  TOL3 + TOL4 · L / √(N - 1)  (defaults 0.03 and 0.0007; N - 1 below 0.5 counts as 1)
// Built per use, without a window; the rules are read once, at construction.

#include <QString>
#include <cstdint>

class KxPersistence;

class KxTolTravHRule
{
public:
    /// The coefficients are read from `settings` (null: the defaults hold).
    KxTolTravHRule(int64_t count, double length, int method, KxPersistence* settings = nullptr);
    /// The formula text of the object's method with its two coefficients; `pair` (may be null) receives them,
    /// `method` (may be null) the method and `methodName` (may be null) its name ("Nivellement", "Tachymetrisch").
    QString GetFormula(double* pair, int* method, QString* methodName) const;
    /// The allowed error (metres) for the count, length and method given at construction.
    double GetTolerance() const { return CalcTolerance(m_length, m_count, m_method); }
    double CalcTolerance(double length, int64_t count, int method) const;
    /// The section and the keys of the coefficients, pair by pair (TOL1, TOL2 levelling; TOL3, TOL4 trigonometric).
    static QString Section() { return QStringLiteral("TolTravHeightDialog"); }
    static const char16_t* Key(int method, int k);
    /// The coefficients without settings, pair by pair.
    static constexpr double kDefaults[2][2] = {{0.006, 0.0002}, {0.03, 0.0007}};
    /// The bare formula of `method` over its coefficient pair.
    static double Evaluate(const double* pair, double length, int64_t count, int method);

private:
    double m_pairs[2][2] = {{kDefaults[0][0], kDefaults[0][1]}, {kDefaults[1][0], kDefaults[1][1]}};
    int64_t m_count;
    double m_length;
    int m_method;
};
