#pragma once
// KxTableRepDialog: the modeless replace-by-table dialog of an editor window (dialog 2220, "Ersetze nach Tabelle").
// It loads the named replace table (history "TABLE" in section "ReplaceDialog", default "DOS-WIN.TAB"), prepares
// it for the owner's text (KxEditTableExec::Prepare) and asks its owner to act (1027 with the mode: 1-4 find any
// search text of the table, 5 replace the place found and find on, 6 replace all further places). The pair found
// is shown beside "Gefunden" and "Ändern in"; the replace buttons are open while a pair is shown. The options
// jokers and character input follow the table each time it is prepared. "&Tabelle..." opens the table editor.
// On a recorded step (event mode, KxEditFindWindow) the buttons choose the step's mode, nothing is loaded until
// the table editor is asked for, and FillEvent writes the step back. UI thread only.

#include "editor/KxReplaceTable.h"
#include "editor/ui/KxEditFindWindow.h"
#include "editor/ui/KxEditTableExec.h"
#include "framework/ui/KxEditBox.h"

class KxFeedback;
class KxTableRepEvent;

class KxTableRepDialog : public KxEditFindWindow
{
public:
    static constexpr unsigned kTemplateId = 2220;
    static constexpr int kTableId = 2221;
    static constexpr int kEditId = 2222;
    static constexpr int kFoundId = 2223;
    static constexpr int kChangeId = 2224;
    static constexpr int kCaseId = 2225;
    static constexpr int kJokerId = 2226;
    static constexpr int kCodesId = 2227;
    static constexpr int kAreaId = 2228;
    static constexpr int kLinesId = 2229;
    static constexpr int kAllId = 2231;
    static constexpr int kFirstId = 2232;
    static constexpr int kNextId = 2233;
    static constexpr int kLastId = 2234;
    static constexpr int kPrevId = 2235;
    static constexpr int kOnceId = 2236;
    static constexpr int kCloseId = 2237;
    static constexpr unsigned kTimer = 2220;

    /// feedback: the messages of loading and preparing the table.
    KxTableRepDialog(KxEditCore* owner, KxFeedback& feedback);
    /// Event mode: run with DoModal on the step's table, mode and options; it ends with OK, Esc included.
    KxTableRepDialog(const KxTableRepEvent& event, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxTableRepDialog() override;

    /// Loads and prepares the named table when it is not current. 1 when a table is held.
    int PrepareTable();
    const KxEditTableExec::Prepared& GetTable() const { return m_Prepared; }
    KxEditTableExec::Options GetOptions() const { return m_Options; }
    int GetShownPair() const { return m_ShownPair; }
    /// Shows the pair found (index below 0: none; the replace buttons greyed).
    void ShowPair(int index);
    /// The values of the last request as a replace-by-table step.
    void FillEvent(KxTableRepEvent& event) const;
    QString GetTableName() const { return m_TableName; }
    /// Replace all shows each pair ("search|replacement") beside "Gefunden" and "Ändern in"; 0 once the user has
    /// confirmed the stop (question 1353 of the dialog base, asked by the close button while the work runs).
    int ShowProcess(const QString& text) override;
    using KxDialog::ShowProcess;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnTableChanged();
    void OnEditTable();
    void OnFind(unsigned id);
    void OnReplace(unsigned id);
    void OnOptionChanged();
    void OnTimer(unsigned id);
    void ReadControls();
    void ShowOptions();
    void EnableFindButtons(bool enable);
    void ShowModePressed();
    int TakeTable(const KxReplaceTable& table);
    void OnDestroy() override;

    KxEditBox m_TableBox;
    QString m_History;
    QString m_TableName;
    KxReplaceTable m_Table;
    KxEditTableExec::Prepared m_Prepared;
    KxEditTableExec::Options m_Options{0, 0, 1, 0, 0};
    bool m_bCurrent = false;
    int m_ShownPair = -1;
    int m_Mode = 0;
};
