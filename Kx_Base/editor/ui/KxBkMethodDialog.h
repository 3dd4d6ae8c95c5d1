#pragma once
// KxBkMethodDialog: the editor of one background method (dialog 3090 "Methode definieren"): name, file-name
// patterns and the stripes of the two lists, column stripes ("Spaltenfärbung") and line stripes
// ("Zeilenfärbung"), one list shown at a time (the combo box; "BkMethodDialog", "TYPE"). A row of the list holds
// start, end, colour and, for a periodic stripe, "x", the coloured and the free run; the fields below show the
// selected row and write every change back into it. The method is changed in place on OK, after checking every
// stripe (messages 3093-3099; the failing stripe is shown); Cancel gives the method its values of the start.
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxBkColorMethod;
class KxListCtrl;

class KxBkMethodDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 3090;
    static constexpr int kName = 3071;
    static constexpr int kPatterns = 3072;
    static constexpr int kList = 3073;
    static constexpr int kNext = 3075;
    static constexpr int kDelete = 3076;
    static constexpr int kStart = 3091;
    static constexpr int kEnd = 3092;
    static constexpr int kFree = 3093;
    static constexpr int kColoured = 3094;
    static constexpr int kColor = 3095;
    static constexpr int kType = 3096;
    static constexpr int kPeriodic = 3097;
    static constexpr int kFreeLabel = 3098;

    /// Keeps a backup of the method's values for Cancel.
    KxBkMethodDialog(KxBkColorMethod& method, kxw::Wnd* parent);
    ~KxBkMethodDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    /// Set on OK when the method differs from its values at the start.
    int IsChanged() const { return m_bChanged; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetType() const { return m_nType; }

    KXW_DECLARE_MAP();

private:
    void SetUpList();
    void FillRows(int type);
    void CollectRows(int type);
    void ShowRow();
    void StoreRow();
    bool Validate();
    void ShowType(int type);
    void EnableFields();
    void OnTypeChange();
    void OnFieldChange();
    void OnColorButton();
    void OnNext();
    void OnDelete();
    kxw::LRESULT OnListNotify(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxBkColorMethod& m_Method;
    std::unique_ptr<KxBkColorMethod> m_pBackup;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bChanged = 0;
    int m_bInitialized = 0;
    int m_nType = 0;
    unsigned m_nColor = 0;
};
