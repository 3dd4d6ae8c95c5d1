/*
 * Turns a question into text and supplies the answers that stand when nobody can be asked. A
 * question's message is its filled-in text cut at the first bar, which lets the silent feedback
 * trace and print it without the button labels. The calling thread decides whether the default is
 * the feedback held by the services or the shared silent one.
 */
#include "utilities/KxFeedback.h"

#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxDecision.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

QString KxQuestion::Formatted() const
{
    const QString format = textId ? kxw::LoadString(textId) : text;
    // Without arguments the format is returned unformatted, so a percent sign in it stays as
    // written.
    return args.isEmpty() ? format : kxw::FormatV(format, args);
}

QString KxQuestion::Message() const
{
    const QString all = Formatted();
    const qsizetype bar = all.indexOf(QLatin1Char('|'));
    return bar < 0 ? all : all.left(bar);
}

bool KxFeedback::Decide(KxDecision& decision)
{
    kxw::Trace(QStringLiteral("Feedback.Decide: not shown Dialog=%u Text=%s"), decision.GetDialogId(),
               decision.GetText());
    return false;
}

KxFeedback& KxFeedback::Default()
{
    // The program's feedback shows boxes and dialogs, which belong to the application's thread: a computation on
    // another thread that was handed no feedback of its own asks nobody.
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no thread to compare with, and the services' feedback
    // is returned whichever thread asks.
    if (app && QThread::currentThread() != app->thread())
        return Silent();
    return KxServices::Get().GetFeedback();
}

KxFeedback& KxFeedback::Silent()
{
    static KxSilentFeedback silent;
    return silent;
}

std::int64_t KxSilentFeedback::Ask(const KxQuestion& question)
{
    const QString message = question.Message();
    kxw::Trace(QStringLiteral("Feedback.Ask: not shown (no application) Sender=%s Text=%s"), question.module, message);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(question.module), qUtf8Printable(message));
    return 2;
}

void KxSilentFeedback::Note(const QString& module, const QString& text)
{
    KxServices::Get().WriteNote(module, text);
}
