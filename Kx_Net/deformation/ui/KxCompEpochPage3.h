#pragma once
// KxCompEpochPage3: "Points", the third page of the epoch comparison: one row per matched point, ticked when it is
// selected in the current project (or was ticked before). "&Next" refuses an empty choice and hands the ticked rows
// to the wizard (and to the alignment reference).
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxCompEpochDialog;
class KxListCtrl;

class KxCompEpochPage3 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29190,
        kList = 29161,
        kAllPoints = 29233,
        kColumns = 29211,
        kNoPoints = 29214,
    };

    explicit KxCompEpochPage3(KxCompEpochDialog& wizard);
    ~KxCompEpochPage3() override;

    KxListCtrl* List() const { return m_list.get(); }
    /// Include all points even if they do not occur in all projects.
    int allPoints = 0;
    /// The names to tick when the list is filled next (from a configuration file).
    QStringList pendingNames;

    /// Selects the row of the point (index in the reference epoch); 1 always.
    int CatchListPoint(std::int64_t index);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnAllPoints();

    KXW_DECLARE_MAP();

private:
    void FillList();

    KxCompEpochDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
};
