#pragma once
// KxObjLayerListPage: the common part of the pages "nach Objektarten" and "nach Layer" of the object types and
// layers dialog: a list of the working copies with check boxes (visibility) and editable value columns, filled when
// the page becomes active and read back into the working lists when it is left, and the buttons "&Protokoll..."
// (the usage report of the working list) and "&Zurücksetzen" (default sizes on the working copies).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxObjLayerDialog;

class KxObjLayerListPage : public KxPropertyPage
{
public:
    static constexpr unsigned kListId = 10309;
    static constexpr unsigned kReportButton = 10316;
    static constexpr unsigned kResetButton = 10317;

    /// `pageIndex` 0 (types) or 1 (layers): the settings of the list's width factor and column widths.
    KxObjLayerListPage(unsigned templateId, int pageIndex);
    ~KxObjLayerListPage() override;

    void SetDialog(KxObjLayerDialog* dialog) { m_pDialog = dialog; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Takes the list's values over into the working lists.
    virtual void TakeOver() = 0;
    /// Refills the list from the working lists.
    void Refill();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

protected:
    /// Title, sort modes, colour column and edit prompts of the list.
    virtual void SetUpList() = 0;
    virtual void FillRows() = 0;
    /// The row of the project's active object type (its code on page 1, its layer on page 2).
    virtual int RowOfActiveType() = 0;
    virtual bool WriteReport() = 0;
    /// The code of the object type of the project's active point, else of its active line, else of entry 0.
    QString ActiveTypeCode() const;
    QString Joined(const QStringList& columns) const;

    KxObjLayerDialog* m_pDialog = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nPage;

private:
    void OnReport();
    void OnReset();
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();
};
