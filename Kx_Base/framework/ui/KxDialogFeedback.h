#pragma once
// KxDialogFeedback: the feedback of a computation run from the user interface. Questions are QueryBoxes
// with exactly the question's text, picture, flags and buttons; progress goes to the dialog that runs the
// work (KxDialog::ShowProcess, whose false answer means the user stopped it), and without a dialog the
// work simply goes on; notes go to the program's error file (KxServices::WriteNote).
//
//     KxDialogFeedback feedback(this);                // inside a dialog's handler
//     core.TriangulateAll(mode, feedback, 0.0, 1);
//
// UI thread only.

#include "utilities/KxFeedback.h"

class KxDialog;

class KxDialogFeedback : public KxFeedback
{
public:
    /// `dialog` (may be null) shows the progress; it must outlive the feedback.
    explicit KxDialogFeedback(KxDialog* dialog = nullptr) : m_dialog(dialog) {}

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    using KxFeedback::Ask;

    KxDialog* GetDialog() const { return m_dialog; }

private:
    KxDialog* m_dialog;
};
