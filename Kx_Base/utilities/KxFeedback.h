#pragma once
// KxFeedback: how a computation talks to whoever runs it, without knowing whether that is a dialog, a
// batch job or a test.
//
// A computation reports progress (and learns that the user asked to stop), asks a question with the
// suite's buttons, and writes notes into the error file, all through this interface; it never shows a
// message box or takes a dialog itself. The program's default (KxServices::GetFeedback) shows exactly the
// QueryBox of the question and the progress of the dialog that runs the work; without an application the
// default answers every question as a box that cannot be shown (2) and traces it; tests hand a recording
// one (testsupport KxRecordingFeedback).
//
//     if (!feedback.Progress(100.0 * i / n))
//         return 0;                                              // stopped by the user
//     if (feedback.Ask(module, 0, 1075, 0, 2110u, count) != 1)  // the same arguments as the message box
//         return 0;
//
// Who shows what: only the user interface (ui/ folders and the programs) takes KxFeedback::Default() and
// hands it on; a computation asks through the feedback it was given and never takes the program's own, so
// a computation function has no defaulted feedback parameter and a computation object that was handed
// none asks KxFeedback::Silent(). tools/check-feedback keeps it so.
//
// Threads: a feedback object is called from the thread that runs the computation; the default ones
// belong to the UI thread, and off it KxFeedback::Default() is the silent feedback.

#include "platform/KxFormat.h"

class KxDecision;

#include <QList>
#include <QString>
#include <cstdint>

/// One question of a computation, with what QueryBox needs to show it.
struct KxQuestion
{
    QString module; ///< the sender tag of the box ("Dtm", "File", ...)
    unsigned helpId = 0;
    unsigned picture = 0;       ///< 1050..1115 as QueryBox's pictures, 0 none
    unsigned flags = 0;         ///< QueryBox's flags (beep digit, default-button digit)
    unsigned textId = 0;        ///< the string with the format text; 0: `text` holds it
    QString text;               ///< the format text "message|&Button|&Button" when textId is 0
    QList<kxw::FormatArg> args; ///< the arguments of the message

    /// The format text with its arguments filled in (the string of textId when set); empty parts are
    /// kept, so "message|&Ja|&Nein" comes back with its labels.
    QString Formatted() const;
    /// Formatted() up to the first "|".
    QString Message() const;
};

class KxFeedback
{
public:
    virtual ~KxFeedback() = default;

    /// Progress in percent (0..100); false when the user asked to stop.
    virtual bool Progress(double percent) = 0;
    /// A progress text; false when the user asked to stop.
    virtual bool Progress(const QString& text) = 0;
    /// Asks the question; answers as QueryBox: 1 the first button, -2..-6 the second to sixth, 2 closed or
    /// not shown.
    virtual std::int64_t Ask(const KxQuestion& question) = 0;
    /// Writes a note into the program's error file.
    virtual void Note(const QString& module, const QString& text) = 0;
    /// The work that reported progress is over: a display opened for it closes. Nothing by default.
    virtual void EndProgress() {}
    /// Lets the user take a decision in its dialog (utilities/KxDecision.h); true when the dialog was
    /// confirmed and the decision holds the answer. By default nobody is asked: the decision is traced and
    /// keeps the answer it came with (false).
    virtual bool Decide(KxDecision& decision);

    /// Ask with QueryBox's arguments and a format text.
    template <class... A>
    std::int64_t Ask(const QString& module, unsigned helpId, unsigned picture, unsigned flags, const QString& text,
                     const A&... args)
    {
        return Ask(KxQuestion{module, helpId, picture, flags, 0, text, QList<kxw::FormatArg>{kxw::FormatArg(args)...}});
    }
    /// Ask with QueryBox's arguments and the id of the format text's string.
    template <class... A>
    std::int64_t Ask(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                     const A&... args)
    {
        return Ask(KxQuestion{module, helpId, picture, flags, textId, QString(),
                              QList<kxw::FormatArg>{kxw::FormatArg(args)...}});
    }

    /// The program's default feedback (KxServices::Get().GetFeedback()) on the application's thread; on any other
    /// thread the silent one (KxSilentFeedback), so that a worker that was handed no feedback never opens a box.
    static KxFeedback& Default();
    /// The shared silent feedback (KxSilentFeedback): what a computation object uses when it was handed no
    /// feedback, so that it never reaches the program's dialogs by itself.
    static KxFeedback& Silent();
};

/// A feedback that never stops, answers every question with 2 (a box that cannot be shown), traces the
/// question and writes it to stderr so that it is not lost, and hands notes to KxServices::WriteNote; the
/// default without an application.
class KxSilentFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    using KxFeedback::Ask;
};
