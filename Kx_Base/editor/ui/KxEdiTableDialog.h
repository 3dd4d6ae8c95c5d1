#pragma once
// KxEdiTableDialog: the editor of a replace table (dialog 2240, "Tabelle Suche / Ersetze"). It shows the pairs of
// the table one a line in the table file's own form (delimiter, search text, delimiter, blank, delimiter,
// replacement, delimiter), loads a table file, swaps search and replacement texts and saves. OK takes the lines
// as the table: a changed table is offered for saving first (2248); while the owner records a macro the table
// must be saved (2249), since the recorded step names only the file. The pair store and the file format are
// KxReplaceTable's. UI thread only.

#include "editor/KxReplaceTable.h"
#include "framework/ui/KxDialog.h"

class KxFeedback;

class KxEdiTableDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2240;
    static constexpr int kListId = 2241;
    static constexpr int kLoadId = 2242;
    static constexpr int kSwapId = 2243;
    static constexpr int kSaveId = 2244;

    /// fileName: the table to start with; recording: the owner records a macro.
    KxEdiTableDialog(const QString& fileName, int encoding, kxw::Wnd* parent, KxFeedback& feedback, bool recording);
    ~KxEdiTableDialog() override;

    /// The pairs to show instead of loading the file.
    void SetPairs(const KxReplaceTable& table);
    const KxReplaceTable& GetTable() const { return m_Table; }
    /// The lines of the editor taken as the table (lines that are no pair are left out).
    void ReadList();
    /// Shows the table in the editor.
    void FillList();

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnLoad();
    void OnSwap();
    void OnSave();
    void OnListChanged();
    bool SaveAs();
    int AskSave();

    KxFeedback& m_feedback;
    KxReplaceTable m_Table;
    bool m_bHanded = false;
    bool m_bChanged = false;
    bool m_bFilling = false;
    bool m_bRecording = false;
    int m_Width = 0;
    int m_Height = 0;
};
