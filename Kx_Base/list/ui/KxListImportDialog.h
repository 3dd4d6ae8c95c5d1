#pragma once
// KxListImportDialog (dialog 2860 "Import von Datei"): the user picks a text file and its separator and
// assigns a file element to each list column, helped by the elements of a sample line of the file. The
// list inserts the rows itself after OK (KxListCore::ImportFile).

#include "list/ui/KxListImExDialog.h"

class KxListImportDialog : public KxListImExDialog
{
public:
    static constexpr unsigned kTemplateId = 2860;
    static constexpr int kReplaceCheckId = 2868;

    /// prompts: the column prompts ("|"-separated); rows: the list's row count; name: the settings name.
    KxListImportDialog(kxw::Wnd* list, const QString& prompts, int columns, int rows, const QString& name);

    char16_t GetLineEnd() const { return m_cLineEnd; }
    char16_t GetSeparator() const { return m_cSeparator; }
    int GetReplaceList() const { return m_bReplace; }
    int GetSampleLine() const { return m_nSampleLine; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Without a file the file selection opens instead; otherwise the assignment is taken and stored.
    void OnOK() override;

private:
    /// "&Datei...": choose the file; it needs at least one data line.
    void OnFile();
    void OnSeparatorChange();
    /// Fills the assignment boxes with the elements of the sample line.
    void RefreshPreview();

    int m_nRows;
    char16_t m_cLineEnd = 13;
    char16_t m_cSeparator = 0; ///< 0: not chosen yet
    int m_nSampleLine = 1;
    int m_bReplace = 0;
    bool m_bReady = false; ///< the dialog is set up: changes of the fields refresh the preview

public:
    KXW_DECLARE_MAP();
};
