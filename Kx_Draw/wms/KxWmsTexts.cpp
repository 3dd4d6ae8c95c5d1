// The strings of the map-service conversation and its dialog.

#include "wms/KxWmsTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QString>

KXW_REGISTER_RESOURCES(KxWmsTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxwms::kLayerColumns, QStringLiteral("Layername(n)|Beschreibung"));
    r.AddString(module, kxwms::kChooseLayer, QString::fromUtf8("Bitte wählen Sie mindestens einen Layer aus."));
    r.AddString(module, kxwms::kNotCovered,
                QString::fromUtf8("Das gewählte Koordinatensystem deckt nicht den Koordinatenbereich des Plans ab.\n\n"
                                  "Sie können Folgendes versuchen:\n - Ändern Sie die Koordinatenachsen (xy <--> yx)\n"
                                  " - Wählen Sie ein anderes Koordinatensystem\n - Transformieren Sie die Plandaten in "
                                  "ein anderes Koordinatensystem"));
    r.AddString(module, kxwms::kNotConnected, QStringLiteral("Es wurde noch keine Verbindung zum Server aufgebaut."));
    r.AddString(module, kxwms::kNoImageYet, QStringLiteral("Es wurde noch kein Bild erzeugt."));
    r.AddString(module, kxwms::kResolutionTooHigh,
                QString::fromUtf8("Die Bildauflösung ist zu hoch. Soll die Pixelgröße auf den Mindestwert angepasst "
                                  "werden?|&Ja|&Abbrechen"));
    r.AddString(module, kxwms::kConnecting, QStringLiteral("Verbindung wird hergestellt..."));
    r.AddString(module, kxwms::kNoCommonCrs,
                QString::fromUtf8("Die ausgewählten Layer besitzen keine gemeinsamen Koordinatensysteme!"));
    r.AddString(module, kxwms::kNoImage,
                QString::fromUtf8("Es konnte kein Bild erzeugt werden. Möglicherweise ist das Koordinatensystem nicht "
                                  "passend oder die Bildauflösung zu hoch."));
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
