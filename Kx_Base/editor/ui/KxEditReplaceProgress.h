#pragma once
// KxEditReplaceProgress: the progress of a replace all shown in the tool dialog that asked for it (the replace
// dialog's bar, the replace-by-table dialog's pair fields). The dialog runs its process protocol around the work
// (KxDialog::StartProcess ... EndProcess); a progress call reaches the dialog's ShowProcess, which lets one waiting
// message through and tests Esc and Pause, at most every 40 ms, so that a text with millions of places is not
// slowed by its display; in between the answer is the dialog's continue flag. Questions and notes go to the
// messages feedback handed in.
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QElapsedTimer>

class KxDialog;

class KxEditReplaceProgress : public KxFeedback
{
public:
    KxEditReplaceProgress(KxDialog& dialog, KxFeedback& messages);

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    using KxFeedback::Ask;

private:
    /// True for the first call and then once the interval has passed.
    bool Due();

    KxDialog& m_dialog;
    KxFeedback& m_messages;
    QElapsedTimer m_clock;
};
