/*
 * Holds one process-wide pointer to the installed services and the fallback answers behind it.
 * Install swaps the pointer and Get reads it on each call. The virtual methods answer for the
 * default object and for subclasses that don't override them.
 */
#include "utilities/KxServices.h"

#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTermSettings.h"

#include <QCoreApplication>

namespace
{
// Not owned: nothing here deletes the object, so whoever installs it must install the previous
// pointer again before destroying it.
KxServices* g_installedServices = nullptr;
}

KxServices& KxServices::Get()
{
    static KxServices defaults;
    return g_installedServices ? *g_installedServices : defaults;
}

KxServices* KxServices::Install(KxServices* services)
{
    KxServices* previous = g_installedServices;
    g_installedServices = services;
    return previous;
}

bool KxServices::IsInstalled()
{
    return g_installedServices != nullptr;
}

std::unique_ptr<KxTermSettings> KxServices::MakeTermSettings()
{
    return nullptr;
}

QString KxServices::GetAppName(int withSuffix) const
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral("Kx");
    return withSuffix ? name + QStringLiteral("_W") : name;
}

int KxServices::GetLanguage(QString& code) const
{
    code = QStringLiteral("GER");
    return 2;
}

QString KxServices::GetDateFormatW()
{
    return QStringLiteral("%2d-%3B-%4Y");
}

QString KxServices::GetTimeFormatW()
{
    return QStringLiteral("%2H:%2M ");
}

QString KxServices::GetDateOrder()
{
    return QStringLiteral("dmy");
}

QString KxServices::GetTimeOrder()
{
    return QStringLiteral("HM");
}

KxFeedback& KxServices::GetFeedback()
{
    // Static because a reference is returned; callers without their own feedback share this one
    // instance.
    static KxSilentFeedback silent;
    return silent;
}

void KxServices::WriteNote(const QString& module, const QString& text)
{
    kxw::Trace(QStringLiteral("Note: Sender=%s Text=%s"), module, text);
}
