#pragma once
// KxAdjustPage5: the accuracy page of the adjustment wizard, present when the object types of the network points
// can hold standard deviations. Its list shows, per point and component, the attribute's current value and the
// new standard deviation (mm, editable); the ticked rows are written into the points' attributes when the wizard
// ends after the page was passed, inside the wizard's undo group. Nothing changes while the page is shown; the
// apply box starts cleared each time the page is initialised. Leaving it with Next commits the temporary lists.

#include "wizard/ui/KxStepPage.h"

#include <memory>

class KxAdjustDialog;
class KxListCtrl;

class KxAdjustPage5 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28030,
        kList = 28001,
        kApply = 28016,
    };

    explicit KxAdjustPage5(KxAdjustDialog& wizard);
    ~KxAdjustPage5() override;

    bool OnInitDialog() override;
    /// The list filled afresh from the adjusted network; the apply box disabled when it has no rows.
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The click on the apply box: the list is enabled exactly when the box is ticked.
    void OnApplyBox();
    /// Writes the (possibly edited) new values of the ticked rows into the points' attributes (called when the
    /// wizard ends after the page was passed, inside its undo group).
    void ApplyAccuracies();

    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    KxAdjustDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    int m_apply = 0;
};
