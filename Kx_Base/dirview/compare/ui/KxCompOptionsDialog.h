#pragma once
// KxCompOptionsDialog ("Comparison Options", template 31930): the time correction of the right side, the
// tolerance, the "old" limit, the moment of the newer flag, the file filter and the suggested operation per
// comparison kind (right click on a row of the operation list 31939 opens the file menu 31950). OK saves the
// settings (KxDirCompOptions); a filter that the file filter refuses keeps the dialog open.

#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxDialog.h"

#include <memory>

class KxDirCompOptions;
class KxEditBox;
class KxListCtrl;

class KxCompOptionsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 31930;
    static constexpr int kCorrectCheck = 31931;
    static constexpr int kSign = 31932;
    static constexpr int kCorrection = 31933;
    static constexpr int kToleranceCheck = 31934;
    static constexpr int kTolSec = 31935;
    static constexpr int kOldCheck = 31936;
    static constexpr int kOldDate = 31937;
    static constexpr int kOldTime = 31938;
    static constexpr int kOperations = 31939;
    static constexpr int kFilter = 31940;
    static constexpr int kNewerDate = 31941;
    static constexpr int kNewerTime = 31942;
    static constexpr int kNewerCheck = 31926;

    KxCompOptionsDialog(KxDirCompOptions& options, kxw::Wnd* parent);
    ~KxCompOptionsDialog() override;

    /// Takes the inputs into the options; false (and the dialog stays) when a field or the filter is refused.
    bool TakeInputs();
    KxListCtrl* GetOperationList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void CreateTimeControls();
    void CreateOperationList();
    void ShowRow(int row, int code);
    void UpdateEnables();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxDirCompOptions& m_options;
    KxDateTimeCtrl m_Correction;
    KxDateTimeCtrl m_OldDate;
    KxDateTimeCtrl m_OldTime;
    KxDateTimeCtrl m_NewerDate;
    KxDateTimeCtrl m_NewerTime;
    std::unique_ptr<KxEditBox> m_pFilter;
    std::unique_ptr<KxListCtrl> m_pList;
};
