#pragma once
// KxProcessBarFeedback: the feedback of a run started from a transformation dialog. Percentages go to the dialog's
// process bar (KxDialog::ShowProcess; its false answer stops the run), progress texts, questions, notes and
// decisions on to the feedback the dialog was given.
//
// UI thread only.

#include "utilities/KxFeedback.h"

class KxDialog;

class KxProcessBarFeedback : public KxFeedback
{
public:
    /// Both must outlive the feedback.
    KxProcessBarFeedback(KxDialog& dialog, KxFeedback& outer) : m_dialog(dialog), m_outer(outer) {}

    bool Progress(double percent) override;
    bool Progress(const QString& text) override { return m_outer.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_outer.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_outer.Note(module, text); }
    bool Decide(KxDecision& decision) override { return m_outer.Decide(decision); }
    using KxFeedback::Ask;

private:
    KxDialog& m_dialog;
    KxFeedback& m_outer;
};
