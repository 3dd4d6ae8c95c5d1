#pragma once
// KxNASFileLoadPage2: the page "Punkte" (dialog 7512) of the NAS import wizard: the point classes of the chosen
// reference system (KxNASFileClassPage), "Attributwerte unterscheiden" (BATTVALUES in section "NASDialogClasses":
// points get object types per quality value), the order of the three quality attributes, moved with the arrow
// buttons, and "Katalog...", the symbols and colours of the quality values (KxNASAccuracyDialog).
//
// The attribute order string holds the first letters of the rows from the last to the first: G|H|V at first.
//
// UI thread only.

#include "framework/ui/KxToolBarCtrl.h"
#include "nas/ui/KxNASFileClassPage.h"

class KxListCtrl;

class KxNASFileLoadPage2 : public KxNASFileClassPage
{
public:
    static constexpr unsigned kTemplateId = 7512;
    enum : int
    {
        kOrderList = 7507,
        kToolBar = 7530,
        kUp = 7523,
        kDown = 7524,
    };

    explicit KxNASFileLoadPage2(KxNASFileLoadDlg& dialog);
    ~KxNASFileLoadPage2() override;

    /// After OK: the attribute order string; BATTVALUES.
    int GetData(QString& order) const;
    KxListCtrl* GetOrderList() const { return m_orderList.get(); }
    KxToolBarCtrl& GetToolBar() { return m_toolBar; }
    /// The arrow buttons, as the tool bar calls them.
    void OnMoveUp();
    void OnMoveDown();
    /// "Katalog...": the attribute value dialog on the decision's values.
    void OnCatalogue();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void InitBands();
    void InitOrderList();
    void OnAttribValues();
    void ShowArrows();
    void Move(int step);
    void OnOtherListClick(kxw::LPARAM list) override;
    void HandOverMore() override;

    std::unique_ptr<KxListCtrl> m_orderList;
    KxToolBarCtrl m_toolBar;
    int m_attribValues = 1;
    QString m_order = QStringLiteral("G|H|V");
};
