#pragma once
// KxLine2Dialog: the line-pair comparison (dialog 2420, "Zeilenpaare vergleichen"): an expression on each line and
// one on the line after it, compared by one of nine relations (numbers within 1e-20 or a threshold, or texts with or
// without letter case), marking the first, the following or both lines of every pair that fulfils it, on the whole
// text or the selected lines. Working and event mode as KxColumnToolDialog tells; settings "ColCalcDialog"
// ("LOGI1", "LOGI2" histories, "MARKWHAT", "REMOVE", "RELATION", "CASESENS", "DIFF"); the range is not kept, the
// angle unit is the evaluators' own. The editor window must be an editor view (the tool is the view's).
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "framework/ui/KxEditBox.h"
#include "utilities/KxLogiTerm.h"
#include "utilities/KxMathTerm.h"

#include <QString>

class KxEditView;
class KxLine2Event;

class KxLine2Dialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2420;
    static constexpr int kWholeId = 2421;
    static constexpr int kSelectedId = 2422;
    static constexpr int kBothId = 2423;
    static constexpr int kFirstLineId = 2424;
    static constexpr int kNextLineId = 2425;
    static constexpr int kFirstTermId = 2426;
    static constexpr int kSecondTermId = 2427;
    static constexpr int kRelationId = 2428;
    static constexpr int kAngleId = 2429;
    static constexpr int kCaseId = 2430;
    static constexpr int kClearId = 2431;
    static constexpr int kThresholdLabelId = 2432;
    static constexpr int kThresholdId = 2433;
    static constexpr int kProgressId = 2434;

    /// Working mode on the view (event null) or event mode on the event (view null).
    KxLine2Dialog(KxEditView* view, KxLine2Event* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;

    int m_nRange = 0;          ///< 0 whole text, 1 selected lines; not stored
    int m_nMarkWhat = 0;       ///< "MARKWHAT": 0 first line, 1 following line, 2 both
    int m_nClear = 0;          ///< "REMOVE"
    QString m_strFirst = QStringLiteral("[1-12]");
    QString m_strSecond = QStringLiteral("[1-12]");
    QString m_strFirsts;       ///< "LOGI1"
    QString m_strSeconds;      ///< "LOGI2"
    int m_nRelation = 0;       ///< "RELATION": 0 to 8
    int m_nAngleUnit = 0;
    QString m_strThreshold = QStringLiteral("0.01"); ///< "DIFF"
    int m_nCaseSensitive = 0;  ///< "CASESENS"

    KXW_DECLARE_MAP();

private:
    void PutColumnOnTop(QString& history) const;
    void InitRange();
    void ShowRelation();
    void TakeControls();
    /// Sets both expressions up for the relation; false (focus on the faulty one) when the dialog is to stay.
    bool TermsAccepted();
    bool NumberTermAccepted(const QString& term, int inputId, int64 otherWidth, int64* width);
    int MarkWhatControl() const;

    KxEditView* m_pView = nullptr;
    KxEditBox m_FirstBox;
    KxEditBox m_SecondBox;
    KxMathTerm m_Math;
    TextTerm m_Text;
};
