#pragma once
// KxSortDialog: the line sort (dialog 2300, "Zeilen sortieren"): ascending or descending by the selected column block
// (or, with all lines, by the start of every line), lexically, by character codes, as numbers, dates, times or by the
// number of non-blank characters, or the line order reversed; optionally only the marked lines. Numbers, dates, times
// and counts need a column block. Settings "SortDialog" ("TASK", "SORT", "FORM", "TIME", "ASCE"). Modes as
// KxColumnToolDialog tells.
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

class KxSortEvent;

class KxSortDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2300;
    static constexpr int kOrderId = 2301;
    static constexpr int kLexicalId = 2302; ///< to 2307: the six methods
    static constexpr int kNumbersId = 2304;
    static constexpr int kDateId = 2305;
    static constexpr int kTimeId = 2306;
    static constexpr int kNonBlankId = 2307;
    static constexpr int kDateFormId = 2308;
    static constexpr int kTimeFormId = 2309;
    static constexpr int kMarkedOnlyId = 2310;
    static constexpr int kAllLinesId = 2311;
    static constexpr int kProgressId = 2312;

    /// allLines: the editor has no column block, the whole text (or its marked lines) is sorted by the lines' starts.
    KxSortDialog(KxEditCore* editor, KxSortEvent* event, kxw::Wnd* parent, int allLines);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;

    int m_nTask = 0;       ///< "TASK": 1 reverse the line order
    int m_nMethod = 0;     ///< "SORT": 0 lexical ... 5 non-blank characters
    int m_nDateForm = 0;   ///< "FORM"
    int m_nTimeForm = 1;   ///< "TIME"
    int m_nAscending = 1;  ///< "ASCE"
    int m_nAllLines = 0;
    int m_nMarkedOnly = 0;

    KXW_DECLARE_MAP();

private:
    void OnOrderChanged();
    void OnMethod(unsigned id);
    void ApplyEnabling();
    void TakeControls();
    /// Asks to append a missing end of line before all lines are sorted; false to stay in the dialog.
    bool EndOfLineReady();
};
