#pragma once
// kxw::Mailer: hands a prepared mail to the desktop's mail program, which shows it to the user for
// sending (the stand-in of the simple mail interface MAPISendMail with MAPI_LOGON_UI | MAPI_DIALOG).
//
// The default mailer starts "xdg-email" (xdg-utils) with an argument list: subject, body, the
// attachment and the recipient's address; no shell is involved. When xdg-email cannot be started it
// opens a "mailto:" URL with subject and body through the desktop; a mailto: URL carries no file, so
// with an attachment the body then names the archive for the user to attach. Tests install a fake
// with SetCurrent, or keep the default mailer and record what it starts with SetStarter.
//
// Results keep the numbers of the simple mail interface: 0 handed over, 1 cancelled by the user,
// 2 general failure, 11 attachment not found.

#include <QString>
#include <QStringList>
#include <functional>

namespace kxw
{
struct MailMessage
{
    QString subject;
    QString body;            ///< lines ended by CR LF
    QString recipientName;
    QString recipientAddress;
    QString attachmentPath;  ///< full path of the one attached file, empty for none
};

class Mailer
{
public:
    static constexpr int kSent = 0;
    static constexpr int kUserAbort = 1;
    static constexpr int kFailure = 2;
    static constexpr int kAttachmentNotFound = 11;

    Mailer() = default;
    virtual ~Mailer();
    Mailer(const Mailer&) = delete;
    Mailer& operator=(const Mailer&) = delete;

    /// Shows the message in the mail program; one of the results above.
    virtual int Send(const MailMessage& message);

    /// The "mailto:" URL of a message (recipient, subject and body percent-encoded).
    static QString MailtoUrl(const MailMessage& message);

    /// Starts a program detached with an argument list; true when it started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    /// Installs the starter of the default mailer (empty: QProcess::startDetached); returns the previous one.
    static Starter SetStarter(Starter starter);

    static Mailer& Current();
    /// Installs a mailer (null: the default); returns the previous one.
    static Mailer* SetCurrent(Mailer* mailer);
};
} // namespace kxw
