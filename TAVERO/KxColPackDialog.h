#pragma once
// KxColPackDialog: "Pack Columns" (30760): the lines of the range rebuilt from a list of column ranges, each
// optionally trimmed, joined by a separator. Live it is modeless beside the view (settings of section
// "ColPackDialog"): the listed columns show as coloured bands in the text, ">>" takes the list from the view's
// tab stops, OK checks the list with its messages and questions, runs the tool as one undo step, records the
// step while a macro is recorded and closes (after an abort it stays open). On a recorded step it runs modal
// (help 999) and OK only writes the step.
//
// UI thread only.

#include "TaveroModelessDialog.h"

#include "framework/ui/KxEditBox.h"

class KxColPackEvent;

class KxColPackDialog : public TaveroModelessDialog
{
public:
    static constexpr unsigned kTemplateId = 30760;
    static constexpr int kColumnsId = 30761;
    static constexpr int kTrimId = 30762;
    static constexpr int kEntireId = 30763;
    static constexpr int kSelectedId = 30764;
    static constexpr int kMarkedId = 30765;
    static constexpr int kProgressId = 30766;
    static constexpr int kSeparatorLabelId = 30767;
    static constexpr int kSeparatorTypeId = 30768;
    static constexpr int kSeparatorId = 30769;
    static constexpr int kFromTabsId = 30770;
    static constexpr int kShowColumnsId = 30771;

    /// event null: live on the view.
    KxColPackDialog(KxColPackEvent* event, KxEditView* view, KxFeedback& feedback);

    bool OnInitDialog() override;
    void OnOK() override;
    void SelectionChanged() override;
    void FillEvent(KxColPackEvent& event) const;

    KXW_DECLARE_MAP();

private:
    void OnRange(unsigned id);
    void OnSeparatorType();
    void OnFromTabs();
    void ShowColumns();
    void TakeControls();
    void ShowSeparatorControls(bool show);

    KxEditBox m_ColumnsBox;
    KxEditBox m_SeparatorBox;
    QString m_strColumns = QStringLiteral("1-10, 11-20"); ///< "FROMTO": the box's history
    QString m_strSeparators;                             ///< "DELIMS": the box's history
    int m_nTrim = 1;                                     ///< "TRIM"
    int m_nRange = 0;                                    ///< "SELTYPE"
    int m_nSeparatorType = 1;                            ///< "SEPTYPE"
    int m_nShowColumns = 1;
    bool m_bInitialised = false;
};
