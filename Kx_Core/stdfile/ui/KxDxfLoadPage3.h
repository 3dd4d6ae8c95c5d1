#pragma once
// KxDxfLoadPage3: the page "Blockattribute" (dialog 6003) of the DXF coordinate file's load dialog: which block
// attribute (or the block's name, "* Blockname") gives each point property - point name, height, object-type
// code and the point attributes 1 to N. A row picked in the list shows its property; the name chosen in the
// combo box becomes the row's attribute.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>

#include <memory>

class KxListCtrl;

class KxDxfLoadPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6003;
    static constexpr int kListId = 6029;
    static constexpr int kComboId = 6016;
    static constexpr int kPropertyId = 6018;

    /// `attributeCount`: N, the point attributes of the program.
    explicit KxDxfLoadPage3(int attributeCount);
    ~KxDxfLoadPage3() override;

    /// "* Blockname" and the tags of the file.
    void SetOfferedNames(const QStringList& names) { m_offered = names; }
    /// Each row's attribute, trailing blanks removed, becomes its assignment; false after 6007 when two rows
    /// name the same attribute.
    bool CheckInput();
    KxListCtrl* GetList() const { return m_list.get(); }
    /// Picks row `row` as the list's selection notification does.
    void ShowRow(int row);
    /// Takes the combo box's entry `index` for the selected row, as confirming it in the box does.
    void TakeComboEntry(int index);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// One per point property (N + 3); the stored assignments before the page opens, the answer after OK.
    QStringList m_assignments;

    KXW_DECLARE_MAP();

private:
    void OnListClick(kxw::WPARAM, kxw::LPARAM list);
    void OnComboChosen();

    int m_attributeCount;
    QStringList m_offered;
    QString m_comboText;
    bool m_guard = false;
    std::unique_ptr<KxListCtrl> m_list;
};
