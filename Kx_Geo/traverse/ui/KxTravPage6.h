#pragma once
// KxTravPage6: the height differences of a traverse wizard (template 23990 "&Delta-H"): per leg the height
// difference and the distance, filled from the project's observations when the page is entered anew, edited row by
// row with ">>", and whether the heights were levelled or determined trigonometrically (the height distribution and
// tolerance rule). Confirming checks every leg and hands the values to the wizard.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxTraverseDialog;

class KxTravPage6 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 23990,
        kList = 23901,
        kFrom = 23991,
        kTo = 23992,
        kHeightDiff = 23993,
        kDistance = 23964,
        kNext = 23921,
        kLevelled = 23971,
        kTrigonometric = 23994,
    };

    /// The page of step `step` of the wizard.
    KxTravPage6(KxTraverseDialog* wizard, int step);
    ~KxTravPage6() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void OnNextRow();
    void OnMethod();
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    void Fill();
    /// What the list was filled for: the point names and, in the spatial wizard, the measured distances.
    QString FillKey() const;
    void ShowRow(int row);

    KxTraverseDialog* m_wizard;
    int m_step;
    std::unique_ptr<KxListCtrl> m_list;
    QString m_filledFor;
};
