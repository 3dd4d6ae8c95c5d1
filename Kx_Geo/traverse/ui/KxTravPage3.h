#pragma once
// KxTravPage3: the measured values of a position traverse (template 23960 "&Messwerte"): per point the angle (at the
// start the reading to the second point, at the end the closing angle) and the horizontal distance to the next point,
// filled from the project's observations when the page is entered anew, edited row by row with ">>". Confirming
// checks every row and hands the values to the wizard.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxTraverseDialog;

class KxTravPage3 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 23960,
        kList = 23901,
        kAngleLabel = 23961,
        kAngle = 23962,
        kDistanceLabel = 23963,
        kDistance = 23964,
        kNext = 23921,
    };

    explicit KxTravPage3(KxTraverseDialog* wizard);
    ~KxTravPage3() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void OnNextRow();
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    void Fill();
    /// What the list was filled for: the point names and both connections.
    QString FillKey() const;
    void ShowRow(int row);

    KxTraverseDialog* m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    QString m_filledFor;
};
