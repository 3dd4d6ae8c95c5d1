#pragma once
// KxEditLineListDlg: the project task "Linien-Verzeichnis": all project lines in a table (name, code, meaning,
// counts, start point, closed, clockwise, lengths, area, attributes) with check marks. Names, codes and
// attributes are edited in place; "Ausführen" runs the chosen action on the checked lines (short or detailed
// list, delete, rename, reverse, close, choose for the clipboard, remove arcs); "&Korrektion" shows lengths and
// areas reduced into the observation horizon. The delete asks once and keeps the lines another part still uses
// (a pipe). Everything works on working copies (KxLineDirectory): OK writes them into the project in one undo
// group (a run that fails part-way is taken back whole), Cancel discards them after a question. A click in the plan makes the
// nearest line current (Ctrl also toggles its check); the preview shows the checked lines in the selection
// colour and the current one in the active colour, dotted when unchecked; it follows the line-set frame
// (KxLineSetDialog) with its rows keyed by line index. Settings: section "EditLineListDlg".
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "polytasks/KxLineDirectory.h"
#include "polytasks/ui/KxLineSetDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxLineListCtrl;

class KxEditLineListDlg : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11540;
    static constexpr int kReduceId = 11519;
    static constexpr int kDefinitionId = 11520;
    static constexpr int kTotalId = 11522;
    static constexpr int kObjectTypesId = 11542;
    static constexpr int kGroupId = 11543;
    static constexpr int kActionId = 11544;
    static constexpr int kRunId = 11545;
    /// The actions of the action box in order.
    enum Action { kShortList, kDetailedList, kDelete, kRename, kReverse, kClose, kClipboard, kRemoveArcs };

    KxEditLineListDlg(kxw::Wnd* parent, KxCoorBase* project);
    ~KxEditLineListDlg() override;

    /// Asks before pending changes are discarded ("&Zurück" keeps the dialog open).
    void OnCancel() override;

    KxLineListCtrl* GetList() const;
    KxLineDirectory& Directory() { return *m_pDirectory; }
    /// Runs the action on the checked rows (the rename asks for its start name).
    void RunAction(int action);
    /// The selection menu's entries of the list.
    void SelectRedundant();
    void SelectByPoints(int all);
    /// The rows in list order with their checks.
    std::vector<KxLineDirectory::Row> Rows() const;

    KXW_DECLARE_MAP();

protected:
    std::unique_ptr<KxListCtrl> MakeList() override;
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    void AfterFill() override;
    int Commit() override;
    void TakeSettings() override;
    int RowOfLine(std::int64_t index) const override;
    KxCoorLine* LineOfRow(int row) const override;
    const KxCoorLine* ProjectLineOfRow(int row) const override;
    void OnCurrentChanged(int row) override;
    void OnLinePicked(int row, bool byClick) override;
    bool DrawsCurrentLast() const override { return true; }
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam) override;
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    void OnRun();
    void OnReduce();
    void OnDefinition();
    void OnListChanged(kxw::WPARAM, kxw::LPARAM);
    /// The cells of every row anew (after an action or a change of the reduction).
    void RefreshRows();
    void UpdateTotal();
    /// Asks once before the free checked lines are deleted, naming the ones kept for their users; with no free
    /// line only tells about the kept ones. true to delete.
    bool ConfirmDelete(const std::vector<KxLineDirectory::Row>& free, const std::vector<KxPointUsers::Use>& uses);
    /// Tells the count with the string's text (picture 1050).
    void Tell(const QString& format, std::int64_t count);

    std::unique_ptr<KxLineDirectory> m_pDirectory;
    QString m_strColumnWidths;
    QString m_strExchangeFile;
    QString m_strRenameStart = QStringLiteral("L-000000");
    int m_nAction = 0;
    int m_bReduce = 0;
    bool m_bTotals = true;
    bool m_bStarted = false;
};
