#pragma once
// KxColSumDialog: the statistics of a column (dialog 2400, "Statistik"): sum, mean, the standard deviations of the
// mean and of a single value, the root of the sum of squares, the number of lines and the minimum and maximum with
// their lines of the numbers in the selected column, over all selected lines or only the marked ones; "&Einfügen"
// writes the chosen value in a number format under the column. Settings "ColSumDialog" ("ONLY", "ITEM", "FORM"
// history), saved on "&Einfügen" and on Cancel. Modes as KxColumnToolDialog tells (no statistics in event mode).
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "framework/ui/KxEditBox.h"

class KxColSumEvent;

class KxColSumDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2400;
    static constexpr int kMarkedOnlyId = 2401;
    static constexpr int kSumId = 2402;   ///< to 2409: sum, mean, both deviations, root, count, minimum, maximum
    static constexpr int kMinLineId = 2410;
    static constexpr int kMaxLineId = 2411;
    static constexpr int kItemId = 2412;
    static constexpr int kFormatId = 2413;

    KxColSumDialog(KxEditCore* editor, KxColSumEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void FillEvent(KxRecordEvent& event) override;

    int m_nItem = 0;       ///< "ITEM": 0 sum ... 7 maximum
    int m_nMarkedOnly = 0; ///< "ONLY"
    QString m_strFormat;   ///< the current number format
    QString m_strHistory;  ///< "FORM"

    KXW_DECLARE_MAP();

private:
    void ShowStatistics();
    void TakeControls();

    KxEditBox m_FormatBox;
};
