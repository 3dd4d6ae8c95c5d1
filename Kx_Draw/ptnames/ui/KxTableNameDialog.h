#pragma once
// KxTableNameDialog ("Punkte nach Tabelle umbenennen", dialog 11180): the modeless task beside the project view
// that renames points by a table of old and new names (KxRenameTable). The list holds one row per pair (the key of
// a row the point of its old name, -1 for none); the two edit fields hold the current row, ">>" commits it and
// suggests the next point in name order with the new name incremented, "X" deletes it, a click on a point takes
// its name as the old name of the last row or makes the row of that point current. The table is loaded from and
// saved to a text file. OK checks the table (offending rows ticked), renames as one undo step, refreshes the views
// with hint 6 and ends the task; after a refusal the dialog stays open with its rows. Settings, section
// "TableNameDialog": WIDTH, HEIGHT, LIST.
// Started by the main view's task function "TableNames" (task id 34060) through the project's dialog family.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "ptnames/KxRenameTable.h"

#include <QString>
#include <memory>
#include <vector>

class KxListCtrl;

class KxTableNameDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11180;
    enum : int
    {
        kList = 11121,
        kOldName = 11181,
        kNewName = 11182,
        kDeleteButton = 11183,
        kNextButton = 11184,
        kLoadButton = 11185,
        kSaveButton = 11186,
        kReportCheck = 11187,
    };

    KxTableNameDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxTableNameDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    /// The row text "old|new" from the two edit fields.
    virtual QString EntryToLine();

    /// Reads the table file into the list (the first pair at the top, the rest below it in file order); each
    /// malformed line is noted with its number; without any pair the first such message is shown. The number of
    /// rows inserted.
    int LoadTable(const QString& path);
    /// Checks the table as for the renaming and writes its usable rows; true when written.
    bool SaveTable(const QString& path);

    KxListCtrl* GetList() { return m_pList.get(); }
    /// Where the questions and messages go: the dialog's own QueryBox feedback unless another is given.
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxFeedback& Feedback() { return *m_pFeedback; }

private:
    void OnNext();
    void OnDelete();
    void OnLoad();
    void OnSave();
    void OnOldChanged();
    void OnNewChanged();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    /// An empty row (without a point) in an empty list.
    void EnsureRow();
    /// The edit fields into the current row (a row is added to an empty list).
    void TakeEntry();
    /// The row into the edit fields, without notifications.
    void ShowRow(int row);
    void SetEntry(const QString& oldName, const QString& newName);
    bool CreateNameList();
    /// The list rows as the computation takes them, and their ticks back.
    std::vector<KxRenameTable::Row> ReadRows();
    void WriteTicks(const std::vector<KxRenameTable::Row>& rows);
    std::int64_t PointOfRow(int row);
    static std::uint64_t KeyOf(std::int64_t point) { return static_cast<std::uint64_t>(point); }
    KXW_DECLARE_MAP();

    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bNotify = true;
    int m_nList = 1;
    long m_nWidth = 0;
    long m_nHeight = 0;
};
