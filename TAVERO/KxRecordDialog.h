#pragma once
// KxRecordDialog: the macro editor "Edit Macro" (30500). It works on copies of the macro's steps: one row per
// step (number, event, remark) and an end row; a step is changed or inserted through the single-step dialog
// (KxRecordEventDialog) and then, for a step of a tool, through that tool's dialog; steps are deleted, the macro
// cut short at a chosen "End of entries", and single steps tried on the view and taken back through its undo.
// The group box shows the resolved path of the file that the selected step names. OK replaces the macro's steps
// by the working list; the macro counts as modified only when a step, its order or a remark changed.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class KxRecordData;
class KxRecordEvent;
class TaveroView;

class KxRecordDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30500;
    static constexpr int kListId = 30502;
    static constexpr int kEditId = 30504;
    static constexpr int kGroupId = 30505;
    static constexpr int kInsertId = 30506;
    static constexpr int kDeleteId = 30507;
    static constexpr int kExecuteId = 30508;
    static constexpr int kBackId = 30509;

    KxRecordDialog(KxRecordData& macro, TaveroView& view);
    ~KxRecordDialog() override;

    /// 1 when OK found the macro changed.
    int GetModified() const { return m_bModified; }
    /// The path of the file that a step names (sub-macro, replace table), as the step resolved it; else empty.
    static QString NamedFile(const KxRecordEvent& step);
    /// The row text of a step in macro lists: "number|event|remark".
    static QString RowText(std::int64_t index, const KxRecordEvent& step);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnExecute();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnEdit() { ChangeStep(0); }
    void OnInsert() { ChangeStep(1); }
    void OnDelete();
    void OnBack();
    void OnSelection();
    /// mode 0 changes the selected step, 1 inserts one before the selected row.
    void ChangeStep(int mode);
    /// The step after the single-step dialog: the tool's own dialog where it has one (mode 1: a new step);
    /// null when cancelled.
    std::unique_ptr<KxRecordEvent> ConfirmStep(std::unique_ptr<KxRecordEvent> step, int mode);
    void CutShort(int row);
    void Rebuild(int select);
    void UpdateButtons();
    int SelectedRow() const;
    bool IsStepRow(int row) const { return row >= 0 && row < int(m_Steps.size()); }
    QString RemarkOf(int row) const;
    /// Size (section "KxRecordDialog") written back.
    void SaveSize();

    KxRecordData& m_Macro;
    TaveroView& m_View;
    std::vector<std::unique_ptr<KxRecordEvent>> m_Steps;
    std::unique_ptr<KxListCtrl> m_pList;
    std::uint8_t m_NextKind = 20;
    std::vector<int> m_Tried;
    int m_bModified = 0;
    int m_Width = 0;
    int m_Height = 0;
    double m_Factor = 1.0;
};
