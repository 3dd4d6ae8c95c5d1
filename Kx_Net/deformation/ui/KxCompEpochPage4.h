#pragma once
// KxCompEpochPage4: "Diagrams", the fourth page of the epoch comparison: the diagram kinds that fit the compare
// mask and the coordinate system, rebuilt each time the page is shown; "&Next" takes the ticked ones (none is
// fine).
//
// UI thread only.

#include "deformation/KxCompEpochConfig.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>
#include <vector>

class KxCompEpochDialog;
class KxListCtrl;

class KxCompEpochPage4 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29210,
        kList = 29212,
        kPlanTitles = 29226,
        kListTitle = 29196,
        kKindNames = 29212,
        kParameters = 29213,
    };

    explicit KxCompEpochPage4(KxCompEpochDialog& wizard);
    ~KxCompEpochPage4() override;

    KxListCtrl* List() const { return m_list.get(); }
    /// Display title text in the plans created.
    int planTitles = 0;
    /// The kinds to tick when the list is filled next (from a configuration file).
    std::vector<int> pendingKinds;
    /// The diagram parameters' overrides (from a configuration file) that the parameter box shows once.
    KxCompEpochConfig::Parameters overrides;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "P&arameters...": the parameter box at the list's corner with the overrides, which are then cleared.
    void OnParameters();

    KXW_DECLARE_MAP();

private:
    void FillList();

    KxCompEpochDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
};
