#pragma once
// KxLinSelectDialog: marking lines by a condition (dialog 2380, "Zeilen markieren"): for every line of the whole
// text or the selected lines for which the logical expression (KxLogiTerm, angles in the chosen unit) holds, the
// line at an offset and a number of further lines are marked. Working and event mode as KxColumnToolDialog tells,
// except that a run that marks nothing keeps the dialog open for another try; settings "ColCalcDialog" ("LOGI"
// history, "REMOVE", "SELTYPE", "MARKLIN", "ADDLIN"); the angle unit is the evaluator's own.
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "framework/ui/KxEditBox.h"
#include "utilities/KxLogiTerm.h"

#include <QString>

class KxLineSelectEvent;

class KxLinSelectDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2380;
    static constexpr int kWholeId = 2381;
    static constexpr int kSelectedId = 2382;
    static constexpr int kOffsetId = 2383;
    static constexpr int kOffsetSpinId = 2384;
    static constexpr int kFurtherId = 2385;
    static constexpr int kFurtherSpinId = 2386;
    static constexpr int kConditionId = 2387;
    static constexpr int kAngleId = 2388;
    static constexpr int kClearId = 2389;
    static constexpr int kProgressId = 2390;
    static constexpr int kMaxLines = 50;

    /// Working mode on the editor (event null) or event mode on the event (editor null).
    KxLinSelectDialog(KxEditCore* editor, KxLineSelectEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;

    int m_nRange = 0;       ///< "SELTYPE": 0 whole text, 1 selected lines
    int m_nOffset = 0;      ///< "MARKLIN"
    int m_nFurther = 0;     ///< "ADDLIN"
    QString m_strCondition = QStringLiteral("[1] = 'A'");
    QString m_strHistory;   ///< "LOGI"
    int m_nAngleUnit = 0;
    int m_nClear = 0;       ///< "REMOVE"
    int m_nFormerOffset = 1;

    KXW_DECLARE_MAP();

private:
    void InitRange();
    void InitSpin(int editId, int spinId, int value);
    void TakeControls();
    /// A run that set no mark: its message, and the dialog ready for another try.
    void RunFailed(std::int64_t result);

    KxEditBox m_ConditionBox;
    KxLogiTerm m_Term;
};
