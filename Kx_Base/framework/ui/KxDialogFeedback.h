#pragma once
// KxDialogFeedback: the feedback of a computation run from the user interface. Questions are QueryBoxes
// with exactly the question's text, picture, flags and buttons; progress goes to the dialog that runs the
// work (KxDialog::ShowProcess, whose false answer means the user stopped it) while the dialog runs a process
// (KxDialog::StartProcess); outside one nothing can stop the work and progress is not shown. Without a dialog a progress
// text opens a wait pane with that title (KxWaitPane), which then shows the percentages until EndProgress,
// and progress without a text is not shown; decisions show the dialog installed for their kind
// (KxDecisionDialogs); notes go to the program's error file (KxServices::WriteNote).
//
//     KxDialogFeedback feedback(this);                // inside a dialog's handler
//     core.TriangulateAll(mode, feedback, 0.0, 1);
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <memory>

class KxDialog;
class KxWaitPane;

class KxDialogFeedback : public KxFeedback
{
public:
    /// `dialog` (may be null) shows the progress; it must outlive the feedback.
    explicit KxDialogFeedback(KxDialog* dialog = nullptr);
    ~KxDialogFeedback() override;
    KxDialogFeedback(const KxDialogFeedback&) = delete;
    KxDialogFeedback& operator=(const KxDialogFeedback&) = delete;

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    void EndProgress() override;
    /// Shows the dialog installed for the decision's kind (KxDecisionDialogs).
    bool Decide(KxDecision& decision) override;
    using KxFeedback::Ask;

    KxDialog* GetDialog() const { return m_dialog; }
    /// The wait pane opened by a progress text without a dialog, or null.
    KxWaitPane* GetWaitPane() const { return m_pane.get(); }

private:
    KxDialog* m_dialog;
    std::unique_ptr<KxWaitPane> m_pane;
};
