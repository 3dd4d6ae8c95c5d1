#include "platform/KxMailer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace kxw
{
namespace
{
Mailer* g_currentMailer = nullptr;
Mailer::Starter g_mailerStarter;

bool StartMailProgram(const QString& program, const QStringList& arguments)
{
    return g_mailerStarter ? g_mailerStarter(program, arguments) : QProcess::startDetached(program, arguments);
}

Mailer& DefaultMailer()
{
    static Mailer* mailer = new Mailer;
    return *mailer;
}

QString EncodedMailer(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

Mailer::~Mailer()
{
    if (g_currentMailer == this)
        g_currentMailer = nullptr;
}

QString Mailer::MailtoUrl(const MailMessage& message)
{
    return QStringLiteral("mailto:") + EncodedMailer(message.recipientAddress) + QStringLiteral("?subject=")
           + EncodedMailer(message.subject) + QStringLiteral("&body=") + EncodedMailer(message.body);
}

int Mailer::Send(const MailMessage& message)
{
    if (!message.attachmentPath.isEmpty() && !QFileInfo(message.attachmentPath).isFile())
        return kAttachmentNotFound;
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                          QStringLiteral("--body"), message.body};
    if (!message.attachmentPath.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachmentPath;
    arguments << message.recipientAddress;
    if (StartMailProgram(QStringLiteral("xdg-email"), arguments))
        return kSent;
    MailMessage fallback = message;
    if (!message.attachmentPath.isEmpty())
        fallback.body += QStringLiteral("\r\n\r\n") + message.attachmentPath;
    return QDesktopServices::openUrl(QUrl(MailtoUrl(fallback), QUrl::StrictMode)) ? kSent : kFailure;
}

Mailer::Starter Mailer::SetStarter(Starter starter)
{
    return std::exchange(g_mailerStarter, std::move(starter));
}

Mailer& Mailer::Current()
{
    return g_currentMailer ? *g_currentMailer : DefaultMailer();
}

Mailer* Mailer::SetCurrent(Mailer* mailer)
{
    Mailer* previous = g_currentMailer;
    g_currentMailer = mailer;
    return previous;
}
} // namespace kxw
