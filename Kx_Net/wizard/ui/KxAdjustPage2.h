#pragma once
// KxAdjustPage2: the adjustment page of the adjustment wizard. Start runs the adjustment twice (the first run sets
// up the unknowns and the datum and checks the normal equations; the datum coordinates are taken again from the
// point store before the second), writing into temporary list 1, then shows the global test's verdict and the
// accuracy summary. The solution is memory-saving or with pivoting; the choice is not kept.

#include "wizard/ui/KxAdjustRunPage.h"

class KxAdjustPage2 : public KxAdjustRunPage
{
public:
    enum : unsigned
    {
        kTemplate = 27990,
        kResult = 27991,
        kMemorySaving = 27993,
        kPivoting = 27994,
        kFactorLabel = 27996,
    };

    explicit KxAdjustPage2(KxAdjustDialog& wizard);

    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    bool Compute(KxFeedback& feedback) override;
    void ShowComputing() override;
    void ShowCompleted() override;
    void ResetPage() override;

private:
    int m_variant = 0;
};
