#pragma once
// KxProfTransferIDDialog: "Plan-ID übertragen" (dialog 11780, task 33194 "Regel&querschnitt > I&D übertragen"), the
// modeless task that gives the plan id of the current cross-section sheet to the plans of other cross-section
// sheets ticked in its list. A plan name ticked twice is refused with message 11783; the change has no undo. Clicks
// on the sheet are ignored.
//
// Settings: section "ProfTransferIDDialogSize" with WIDTH and HEIGHT, written on OK.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxFeedback;
class KxListCtrl;

class KxProfTransferIDDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kDialogId = 11780;
    static constexpr unsigned kTaskId = 33194;
    static constexpr unsigned kSourceText = 11687;
    static constexpr unsigned kListPlaceholder = 11658;
    static constexpr unsigned kTitlesText = 11782;
    static constexpr unsigned kTwiceText = 11783;
    static constexpr unsigned kTwicePicture = 1105;

    KxProfTransferIDDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc);
    ~KxProfTransferIDDialog() override;
    /// The plan view's command 33194: the task with its window, messages to `feedback`; null when the window cannot
    /// be made.
    static std::unique_ptr<KxProfTransferIDDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                         KxFeedback& feedback);

    bool OnInitDialog() override;
    /// The source's id into every ticked plan, unless a plan name is ticked twice; the task ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    KxListCtrl* GetPlanList() const { return m_pList.get(); }
    KxDrawSheet* GetSourceSheet() const { return m_pSource; }
    /// The names ticked more than once, one line per later duplicate of a ticked row; empty when none.
    QString TwiceTicked();

    KXW_DECLARE_MAP();

private:
    KxFeedback& Feedback() const;
    void AddBands();
    void FillPlanList();

    KxFeedback* m_pFeedback = nullptr;
    KxDrawDoc* m_pDoc;
    KxDrawSheet* m_pSource = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
