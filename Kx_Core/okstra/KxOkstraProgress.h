#pragma once
// KxOkstraProgress: the progress watcher of the class library while an OKSTRA file object lives. It shows the
// direction of the work ("Lese OKSTRA-Daten", "Schreibe OKSTRA-Daten") and the percentages through the feedback
// handed in, and turns a cancel there into std::runtime_error "KxOkstraProgress::Melde() canceled", which ends the
// running operation; once cancelled, every later report throws again. Hidden, it reports nothing and never
// cancels. UI thread only.

#include "okstra/OklabiFortschrittswaechter.h"

class KxFeedback;

class KxOkstraProgress : public Oklabi::Fortschrittswaechter
{
public:
    explicit KxOkstraProgress(KxFeedback& feedback);

    Oklabi::Text ClassNameText() const override { return QStringLiteral("KxOkstraProgress"); }
    /// The title of the work: field `mode` of text 8011 (0 reading, 1 writing).
    void SetMode(unsigned mode);
    /// Shows the percentage; non-zero to go on, throws after a cancel.
    int Melde(int percent) override;
    /// Shows or hides the progress.
    void Show(bool shown) { m_Shown = shown; }
    bool IsShown() const { return m_Shown; }
    /// The feedback that shows the progress from now on (the file's, when the framework handed it another).
    void SetFeedback(KxFeedback& feedback) { m_Feedback = &feedback; }

private:
    KxFeedback* m_Feedback;
    bool m_Shown = true;
    bool m_Cancelled = false;
};
