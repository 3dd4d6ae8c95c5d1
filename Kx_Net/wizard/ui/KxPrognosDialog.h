#pragma once
// KxPrognosDialog: the prognosis wizard of a planned network, one for each network kind (vertical, plan, spatial):
// settings, (unknowns,) datum, calculation and the plan page. While the wizard exists the network counts as planned;
// its observed flag is given back, and its equations and adjusted coordinates freed, when the wizard is deleted
// (after Finish or Cancel). The calculation page's weak points and the view's point clicks select each other.
//
// Create starts it on the network of a project; the project view keeps it as its running task. It shares the
// adjustment wizard's session, datum page, unknowns page and plan page.
//
// UI thread only.

#include "wizard/ui/KxAdjustDialog.h"

#include <cstdint>
#include <memory>

class KxPrognosPage1;
class KxPrognosPage2;

class KxPrognosDialog : public KxAdjustDialog
{
public:
    /// The wizard of the network's kind over a valid network, its window created at once; null when the network is
    /// missing or not valid.
    static KxPrognosDialog* Create(kxw::Wnd* parent, KxNetwork* network, KxCoorBase* base);

    KxPrognosDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base);
    ~KxPrognosDialog() override;

    /// The observed flag the network had when the wizard began.
    int SavedObservedFlag() const { return m_savedObserved; }
    /// The datum conditions: the datum page's, else the settings page's.
    KxNetDatumDefects GetDatumDefects();
    /// Makes the point (store index) the task's marked point unless it is already, and asks the view to redraw.
    void MarkPoint(std::int64_t index);

    KxPrognosPage1* PrognosisSettingsPage() const { return m_pSettings.get(); }
    KxPrognosPage2* CalculationPage() const { return m_pCalculation.get(); }

    bool OnInitDialog() override;
    /// Not on the last page: the current page's Next; on the last page the plan is output and the task ends.
    void OnOK() override;
    /// Unless a calculation runs (then its abort question only), the task ends.
    void OnCancel() override;
    /// While the calculation page is active, a point click selects the point's row of the weak points.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC*, double, double, double, double, std::uint32_t, double) override {}

private:
    int m_savedObserved = 1;
    std::unique_ptr<KxPrognosPage1> m_pSettings;
    std::unique_ptr<KxAdjust3Page1> m_pUnknowns;
    std::unique_ptr<KxAdjustLager> m_pDatum;
    std::unique_ptr<KxPrognosPage2> m_pCalculation;
    bool m_ended = false;
};
