// KxContactData: the maker's addresses from the settings chain, with the example values as defaults.

#include "framework/KxContactData.h"

#include "files/KxPersistence.h"
#include "utilities/KxServices.h"

QString KxContactData::Value(const QString& key, const QString& fallback)
{
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist)
        return fallback;
    QString value;
    persist->LoadKey(2, QString::fromUtf16(kSection), key, &value);
    value = value.trimmed();
    return value.isEmpty() ? fallback : value;
}

QString KxContactData::Holder()
{
    return Value(QStringLiteral("HOLDER"), QStringLiteral("Rechteinhaber: Kx Vermessungssoftware"));
}

QString KxContactData::PostalAddress()
{
    return Value(QStringLiteral("ADDRESS"), QStringLiteral("Musterstraße 1, 12345 Musterstadt"));
}

QString KxContactData::Phone()
{
    return Value(QStringLiteral("PHONE"), QStringLiteral("Telefon 0123 456789"));
}

QString KxContactData::ContactMail()
{
    return Value(QStringLiteral("MAIL"), QStringLiteral("info@kx-vermessung.example"));
}

QString KxContactData::WebAddress()
{
    return Value(QStringLiteral("WEB"), QStringLiteral("www.kx-vermessung.example"));
}

QString KxContactData::SupportMail()
{
    return Value(QStringLiteral("SUPPORTMAIL"), QStringLiteral("support@kx-entwicklung.de"));
}

QString KxContactData::ViewerUrl(bool beforeChange)
{
    if (beforeChange)
        return Value(QStringLiteral("VIEWERURL1"), QStringLiteral("https://www.fastviewer.com/download/FastClient.exe"));
    return Value(QStringLiteral("VIEWERURL2"), QStringLiteral("https://www.fastviewer.com/en/download/"));
}
