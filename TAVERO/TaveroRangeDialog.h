#pragma once
// TaveroRangeDialog: what the program's modal tool dialogs with an application range share: live on a view or on
// a recorded event (help id 999, OK only writes the event), the three range buttons labelled and enabled after
// the view's selection and marked lines, the progress bar and the run of the tool on OK with the abort question.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <functional>

class KxEditView;
class KxFeedback;

class TaveroRangeDialog : public KxDialog
{
public:
    /// live is taken only without an event and with a view.
    TaveroRangeDialog(unsigned templateId, bool hasEvent, KxEditView* view, int live);

    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;
    bool IsLive() const { return m_bLive != 0; }

protected:
    /// The range buttons from entireId on (entire, selected, marked): labelled with the formats (%1 %2 the
    /// selected lines counted from 1, %1 the number of marked lines) and enabled after the view; the range to
    /// start with: the stored one when it is available and not the entire file, else marked lines, else the
    /// selected area, else the entire file.
    int InitRange(int entireId, int range, const QString& selectedText, const QString& markedText);
    /// The progress bar and, on an event, help id 999.
    void InitCommon(int progressId);
    /// OK while the tool runs: the abort question; true when OK is to do nothing else.
    bool AbortAsked();
    /// Live: OK relabelled "&Break", the tool run with the dialog as its progress, the settings saved.
    void RunLive(const QString& question, const std::function<void(KxFeedback&)>& tool);

    KxEditView* m_pView = nullptr;

private:
    int m_bLive = 0;
    KxProgressBar m_Progress;
};
