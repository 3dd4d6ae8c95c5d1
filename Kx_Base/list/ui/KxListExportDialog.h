#pragma once
// KxListExportDialog (dialog 2861 "Export auf Datei"): the user picks the file (new, overwritten or
// appended to), the separator and for each list column the file element it becomes, sees the line of
// one row, and OK writes the rows, optionally after a comment header with date, time and the order of
// the elements.

#include "list/ui/KxListImExDialog.h"

namespace kxw
{
class CmdUI;
}

class KxListExportDialog : public KxListImExDialog
{
public:
    static constexpr unsigned kTemplateId = 2861;
    static constexpr int kPreviewId = 2870;
    /// Elements a column can be given.
    static constexpr int kMaxElements = 99;

    /// rows: the stored texts of the list's rows (kept by the caller while the dialog lives);
    /// currentRow: the list's current row (-1 none); separator: the one selected first.
    KxListExportDialog(kxw::Wnd* list, const QString& prompts, int columns, const QStringList& rows, int currentRow,
                       const QString& name, char16_t separator);

    int GetOpenMode() const { return m_nOpenMode; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Writes the file; without a file the file selection opens instead.
    void OnOK() override;

private:
    void OnFile();
    /// The update handler of the preview field: shows the preview row's line when anything changed.
    void OnUpdatePreview(kxw::CmdUI* ui);
    /// 1 when no element is given to more than one column; otherwise message 2868 for the first such one.
    int CheckAssignment();
    /// Writes the header (when asked) and the rows; 0 when the file cannot be opened.
    int WriteFile();

    const QStringList& m_Rows;
    int m_nPreviewRow;
    char16_t m_cSeparator;
    int m_bQuote = 0;
    int m_nOpenMode = 4;
    bool m_bChanged = true;

public:
    KXW_DECLARE_MAP();
};
