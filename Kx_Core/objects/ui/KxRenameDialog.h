#pragma once
// KxRenameDialog: "Punkte umbenennen", the point renaming table of the object types in a list: per row the field
// name pattern, the office name pattern, the code and the attribute values that converted points receive. The
// table is loaded from the object types' PKU file when the dialog opens; "&Lade PKU..." loads another file and
// "&Speichern..." saves the rows (always in the wide layout). OK takes the rows over into the table (and asks
// whether to save them when they were changed); "Abbrechen" leaves the table as it was loaded. The window size
// and the list's column factor are kept in "RenameXDialog".
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxListCtrl;
class KxObjectTypes;
class KxPkuTable;

class KxRenameDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7020;
    static constexpr int kList = 6986;
    static constexpr int kLoad = 7021;
    static constexpr int kSave = 7022;

    KxRenameDialog(KxObjectTypes& types, KxPkuTable& table, kxw::Wnd* parent);
    ~KxRenameDialog() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The table's entries into the list (nothing for an empty table).
    void FillList();
    /// The list's rows into the table.
    void ReadList();
    /// Loads the table from the object types' PKU file; 0 when there is none or it cannot be read.
    int LoadPkuFile();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

    KXW_DECLARE_MAP();

private:
    void CreateList();
    void OnLoadPku();
    void OnSavePku();
    void OnListChanged(kxw::WPARAM, kxw::LPARAM);
    void OnUpdateNeedsRows(kxw::CmdUI* ui);

    KxObjectTypes& m_types;
    KxPkuTable& m_table;
    std::unique_ptr<KxListCtrl> m_pList;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.0;
    int m_bChanged = 0;
};
