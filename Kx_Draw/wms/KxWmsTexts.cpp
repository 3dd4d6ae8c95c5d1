// The strings of the map-service conversation.

#include "wms/KxWmsTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QString>

KXW_REGISTER_RESOURCES(KxWmsTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxwms::kNoWmsServer,
                QString::fromUtf8("URL ist kein gültiger WMS Server und kann nicht geöffnet werden (Status Code %Id)."));
    r.AddString(module, kxwms::kUrlError,
                QStringLiteral("URL Fehler!\nDie Serveradresse muss mit 'http://' oder 'https://' beginnen."));
    r.AddString(module, kxwms::kAnswerTooLong,
                QString::fromUtf8("Die Antwort des Servers ist zu groß und wird nicht gelesen."));
    r.AddString(module, kxwms::kPlainCredentials,
                QString::fromUtf8("Die Verbindung ist nicht verschlüsselt (http): Benutzername und Kennwort würden "
                                  "lesbar übertragen. Trotzdem senden?|&Ja|&Nein"));
}
