#pragma once
// KxObjectTypeDlgTable: "Tabelle der Objektarten", the whole object-type table (the caller's copy of the application's
// table): one row per visible type whose cells are edited in place (KxObjectTypeRow), the presentation panel of
// KxObjectTypeDlg for the selected type, the scope buttons (which scope's version of a code is the visible one), new
// and deleted types and new layers. Every change is made on the table at once; OK makes the visibility persistent,
// asks 6989 when warned and saves the table when it differs from the application's outside the temporary scope; OK
// without any difference ends as Cancel. It answers KxObjectTypeTableDecision.
//
// UI thread only.

#include "objects/ui/KxObjectTypeDlg.h"

#include <memory>

class KxDataSet;
class KxListCtrl;
class KxObjectType;
class KxObjectTypes;

class KxObjectTypeDlgTable : public KxObjectTypeDlg
{
public:
    static constexpr unsigned kTemplateId = 6980;
    enum : int
    {
        kList = 6986,
        kProperties = 6987,
        kNew = 7002,
        kDelete = 7003,
        kReport = 7004,
        kStatus = 7006,
    };

    KxObjectTypeDlgTable(KxObjectTypes* table, kxw::Wnd* parent);
    ~KxObjectTypeDlgTable() override;

    /// Ask message 6989 before the changes are taken over.
    void SetWarnOnAccept(int warn) { m_bWarn = warn; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The data set of the selected row when exactly one is selected, else null.
    KxDataSet* GetCurrent() const { return m_pCurrent; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void ApplyControls() override;

    KXW_DECLARE_MAP();

private:
    KxObjectType* CurrentType() const;
    void MarkScopeButtons();
    void FillList();
    /// Selects the row of the data set (row 0 when it has none), or the row index given.
    void SelectDataSet(const KxDataSet* set);
    void SelectRow(int row);
    void ShowCurrent();
    void EnableControls(bool enable);
    void RefreshRow(int row, const KxObjectType& type, const KxDataSet& set);
    void WriteControls(KxObjectType& type);
    bool CanDelete();
    void SaveSize();

    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM);
    void OnScope();
    void OnNew();
    void OnDelete();
    void OnNewLayer();
    /// The object-type list of the table into the list file, shown.
    void OnReport();
    void OnAttributes() override;
    void OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM point) override;

    KxObjectTypes* m_pTable;
    KxDataSet* m_pCurrent = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nScopeIndex = -1;
    double m_dFactor = 1.52;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bWarn = 0;
};
