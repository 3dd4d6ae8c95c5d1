#pragma once
// KxEdiTableDialog: the editor of a replace table (dialog 2240, "Tabelle Suche / Ersetze"). It shows the pairs of
// the table in a list of two columns, "Suche nach" and "Ersetze durch", each text framed by the delimiter the table
// would be written with and with the codes of the file for the characters that cannot stand in a line; it loads a
// table file, swaps search and replacement texts and saves. OK takes the rows as the table: a changed table is
// offered for saving first (2248); while the owner records a macro, or the table belongs to a recorded step, the
// table must be saved (2249), since the step names only the file. The pair store and the file format are
// KxReplaceTable's.
//
// The window can be resized (the list grows); its size and the list's column factor are kept in section
// "KxEdiTableDialog" ("WIDTH", "HEIGHT", "FACTOR"). UI thread only.

#include "editor/KxReplaceTable.h"
#include "editor/ui/KxStoredSize.h"
#include "framework/ui/KxDialog.h"

#include <memory>

class KxFeedback;
class KxListCtrl;

class KxEdiTableDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2240;
    static constexpr int kListId = 2241;
    static constexpr int kLoadId = 2242;
    static constexpr int kSwapId = 2243;
    static constexpr int kSaveId = 2244;
    /// The "&Tabelle..." button of the replace-by-table dialog, beside which the editor opens.
    static constexpr int kParentButtonId = 2222;

    /// fileName: the table to start with; recording: the table must be saved in a file.
    KxEdiTableDialog(const QString& fileName, int encoding, kxw::Wnd* parent, KxFeedback& feedback, bool recording);
    ~KxEdiTableDialog() override;

    /// The pairs to show instead of loading the file.
    void SetPairs(const KxReplaceTable& table);
    const KxReplaceTable& GetTable() const { return m_Table; }
    /// The rows of the list taken as the table, in list order (a row without search text too, so that swapping
    /// twice gives the table back; preparing the table drops it with message 2221).
    void ReadList();
    /// Shows the table in the list.
    void FillList();
    KxListCtrl* List() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void PlaceBesideParent();
    void CreateList();
    void UpdateButtons();
    /// A text as the list shows it: the written form framed by the delimiter (an empty text stays empty).
    QString Framed(const QString& text) const;
    /// A text of the list without the frame it was shown with (or enclosing double quotes).
    QString Unframed(const QString& text) const;
    void OnLoad();
    void OnSwap();
    void OnSave();
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool SaveAs();
    int AskSave();
    void StoreSettings();

    KxFeedback& m_feedback;
    KxReplaceTable m_Table;
    std::unique_ptr<KxListCtrl> m_pList;
    kxw::Wnd* m_pParent = nullptr;
    QChar m_Delimiter = QLatin1Char('"');
    bool m_bHanded = false;
    bool m_bChanged = false;
    bool m_bFilling = false;
    bool m_bRecording = false;
    KxStoredSize m_Size;
    double m_Factor = 1.0; ///< "FACTOR"
};
