#pragma once
// KxSelFilterDialog (dialog 2810 "Auswahl" / "Abwahl"): the conditions and the column of the list's
// selection by filter. The conditions are typed into an edit box with the history of earlier filters;
// history ("FILTER", default "*") and column ("COLUMN", from 1, default 1) persist in section
// "SelFilterDialog" of the user's settings. On OK the conditions are read into a KxUniFilters set of the
// column's kind (its sort mode in the list: 3 number, 4 date and time, else text); a refused condition
// keeps the dialog open.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxEditBox.h"
#include "list/KxUniFilters.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace kxw
{
class CmdUI;
}

class KxSelFilterDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2810;
    static constexpr int kFilterId = 2811;
    static constexpr int kColumnId = 2812;
    static constexpr int kColumnSpinId = 2813;

    /// mode 1 select, 0 deselect; kinds and patterns: the sort mode and date pattern of each column.
    KxSelFilterDialog(kxw::Wnd* list, int mode, int columns, const QList<int>& kinds, const QStringList& patterns);
    ~KxSelFilterDialog() override;

    /// The chosen column counted from 0, within the list's columns.
    int GetColumnIndex() const;
    /// Presets the column (counted from 1) when column > 0.
    void PresetColumn(int column);
    /// The filter set made on OK; null before.
    const KxUniFilters* GetFilters() const { return m_pFilters.get(); }
    QString GetFilterText() const { return m_strFilter; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnUpdateOK(kxw::CmdUI* ui);
    /// OK is enabled with a filter text and a column within 1 .. the column count.
    bool MayApply() const;

    kxw::Wnd* m_pList;
    int m_nMode;
    int m_nColumns;
    QList<int> m_Kinds;
    QStringList m_Patterns;
    QString m_strHistory = QStringLiteral("*");
    QString m_strFilter;
    int m_nColumn = 1;
    KxEditBox m_EditBox;
    std::unique_ptr<KxUniFilters> m_pFilters;

public:
    KXW_DECLARE_MAP();
};
