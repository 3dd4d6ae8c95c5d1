#pragma once
// KxTolTravHDialog (dialog 23440), "Zulässiger Höhenfehler" of a levelling line or a traverse: the two coefficients of
// the method given at construction (0 levelling: TOL1 + TOL2 · √(L[km]); 1 trigonometric: TOL3 + TOL4 · L / √(N-1)),
// a test length and, for the trigonometric method, a test count, and the tolerance of the test values. The four
// numbers are kept in the section "TolTravHeightDialog" of the project's settings chain; OK saves them (there is no
// Cancel). The calculator without a window is KxTolTravHRule.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxTolTravHDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23440;

    KxTolTravHDialog(std::int64_t count, double length, int method, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnChangeTest();

    KXW_DECLARE_MAP();

private:
    void ParseValues();

    double m_pairs[2][2];
    int m_method;
    double m_length;
    long long m_count;
    bool m_initialised = false;
    QString m_values[2];
    QString m_testLength;
    QString m_testCount;
};
