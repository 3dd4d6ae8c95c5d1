#include "kml/KxKMLSaveDecision.h"

#include "files/KxPersistence.h"

void KxKMLSaveDecision::LoadStored(KxPersistence& persist)
{
    const QString section = Section();
    persist.LoadKey(kSettingsScope, section, QStringLiteral("ELEV"), &elev);
    persist.LoadKey(kSettingsScope, section, QStringLiteral("GROUPBY"), &groupBy);
    persist.LoadKey(kSettingsScope, section, QStringLiteral("STYLES"), &styles);
    persist.LoadKey(kSettingsScope, section, QStringLiteral("LABELS"), &labels);
    persist.LoadKey(kSettingsScope, section, QStringLiteral("LABELEV"), &labelElev);
    persist.LoadKey(kSettingsScope, section, QStringLiteral("DECIMALS"), &decimals);
    persist.LoadKey(kSettingsScope, section, QStringLiteral("ICONURL"), &iconUrl);
}

QString KxKMLSaveDecision::IconAddress() const
{
    if (iconUrl.isEmpty() || iconUrl.endsWith(u'/'))
        return iconUrl;
    return iconUrl + u'/';
}
