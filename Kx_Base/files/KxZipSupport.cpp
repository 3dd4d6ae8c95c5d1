// The messages, traces and password question of KxZip.

#include "files/KxZipSupport.h"

#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QList>

namespace kxzip
{
namespace
{
// Routes the archive code's questions, trace lines and password requests to the feedback, trace
// log or password box in use. The provider and the box are shared by the whole process, and an
// installed provider displaces the box.
std::function<bool(const QString&, QString&)>& Provider()
{
    // Built on first use, so it is ready even when another file's static initialiser installs a
    // provider.
    static std::function<bool(const QString&, QString&)> provider;
    return provider;
}

bool (*g_passwordBox)(QString& password, const QRect& progressWindow) = nullptr;
} // namespace

std::int64_t Ask(KxFeedback& feedback, unsigned helpId, unsigned picture, unsigned flags, const QString& format,
                 const QStringList& args, const QString& tag)
{
    QList<kxw::FormatArg> formatArgs;
    for (const QString& a : args)
        formatArgs.append(kxw::FormatArg(a));
    return feedback.Ask(KxQuestion{tag, helpId, picture, flags, 0, format, formatArgs});
}

void Trace(const QString& line)
{
    // The line travels as an argument, so a percent sign in a path is not read as a format code.
    kxw::Trace(QStringLiteral("%s"), line);
}

bool AskPassword(const QString& archivePath, QString& password, const QRect& progressWindow)
{
    if (Provider())
        return Provider()(archivePath, password);
    return g_passwordBox && g_passwordBox(password, progressWindow);
}

void SetPasswordBox(bool (*box)(QString& password, const QRect& progressWindow))
{
    g_passwordBox = box;
}

void SetPasswordProvider(std::function<bool(const QString&, QString&)> provider)
{
    Provider() = std::move(provider);
}
} // namespace kxzip
