#pragma once
// KxSelectCodeDialog: "Auswahl...", the choice of one code (or, with check boxes, several) from the codes a
// caller offers; each row shows the code with its object type's description and layer when the application's
// table knows it. The dialog keeps its size and column widths in section "SelectCodeDialog". It answers the
// object-type table's code decisions (KxObjectCodeDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;

class KxSelectCodeDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7080;
    static constexpr int kList = 6986;

    /// selection: the indices (into the codes) to preselect; after OK the chosen ones (GetSelection).
    KxSelectCodeDialog(const QString& title, const QStringList& codes, const std::vector<std::int64_t>& selection,
                       kxw::Wnd* parent, kxw::Wnd* position, int multiple);
    ~KxSelectCodeDialog() override;

    const std::vector<std::int64_t>& GetSelection() const { return m_selection; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList();

    QString m_strTitle;
    QStringList m_codes;
    std::vector<std::int64_t> m_selection;
    kxw::Wnd* m_pPosition;
    int m_bMultiple;
    std::unique_ptr<KxListCtrl> m_pList;
    double m_dFactor = 2.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
