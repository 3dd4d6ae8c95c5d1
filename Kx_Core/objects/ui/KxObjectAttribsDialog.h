#pragma once
// KxObjectAttribsDialog: "Attribute zur Objektart %s", the attribute definitions of one object type - one row of
// name and attribute type per defined slot, edited through the name field and the type box below the list. ">>"
// (the default button) moves to the next row or appends an empty one (at most MAXATT rows, message 7016), "X"
// deletes a named row (never the last one). OK turns the rows in their list order into the slots
// (KxAttributeDefinitions::SlotsFromRows); the dialog has no cancel button, Escape ends it with IDCANCEL.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxListCtrl;
class KxObjectType;

class KxObjectAttribsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7010;
    enum : int
    {
        kList = 7011,
        kName = 7014,
        kType = 7016,
        kNext = 7017,
        kDelete = 7018,
        kDefaults = 7019,
    };

    /// The definitions of `names` and `types` (MAXATT each); the default type is the table's when the code is set.
    KxObjectAttribsDialog(const QString& code, const std::vector<QString>& names, const std::vector<int>& types,
                          kxw::Wnd* parent);
    /// The own definitions of the type; its default type is the one shown by "&Standardattribute...".
    KxObjectAttribsDialog(const KxObjectType& type, kxw::Wnd* parent);
    ~KxObjectAttribsDialog() override;

    /// All MAXATT names and types as OK left them.
    void GetAttributes(std::vector<QString>& names, std::vector<int>& types) const;
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void LoadRow(int row);
    void WriteRow();
    void OnNext();
    void OnDelete();
    void OnDefaults();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void FocusName();

    const KxObjectType* m_pDefault = nullptr;
    QString m_strCode;
    std::vector<QString> m_names;
    std::vector<int> m_types;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_strName;
    QString m_strType;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bLoading = 0;
};
