#pragma once
// KxWaitPaneFeedback: the feedback of a long computation that runs without a dialog of its own. It shows
// a KxWaitPane (plain progress control) for its whole life and hands progress to it; a stop the user
// confirms on the pane answers false. Questions and notes go as with KxDialogFeedback.
//
//     KxWaitPaneFeedback progress(2640);                 // "Rückgängig machen"
//     if (!progress.Progress(50.0)) ...                  // stopped by the user
//
// UI thread only.

#include "framework/ui/KxDialogFeedback.h"

#include <memory>

class KxWaitPane;

class KxWaitPaneFeedback : public KxFeedback
{
public:
    /// Shows the pane titled by string `titleId` at once.
    explicit KxWaitPaneFeedback(unsigned titleId);
    ~KxWaitPaneFeedback() override;

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    using KxFeedback::Ask;

    KxWaitPane* GetPane() const { return m_pane.get(); }

private:
    std::unique_ptr<KxWaitPane> m_pane;
    KxDialogFeedback m_feedback;
};
