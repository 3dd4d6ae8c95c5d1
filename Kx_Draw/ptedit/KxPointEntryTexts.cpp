// The strings of the point entry tables.

#include "ptedit/KxPointEntryTexts.h"

#include "platform/KxResourceRegistry.h"

// Registers the German texts of the point entry tables under the module's name, with the ids from
// the header.
KXW_REGISTER_RESOURCES(KxPointEntryTexts)
{
    using namespace kxpointentrytexts;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kDiscardMany,
                QString::fromUtf8("Sie haben mehr als %d Punkte eingegeben.\n\nWollen Sie Ihre eingegebenen Daten "
                                  "verwerfen?|Ja|Nein"));
    r.AddString(module, kNewPointRemark, QStringLiteral("Punkt neu"));
    r.AddString(module, kNextPointTip, QString::fromUtf8("Nächster Punkt"));
    // The placeholders are filled in this order: the name, then the limit.
    r.AddString(module, kNameTooLong,
                QString::fromUtf8("Der Punktname \"%s\" ist länger als %d Zeichen. Gekürzt könnte er mit einem "
                                  "anderen Punkt zusammenfallen. Bitte geben Sie einen kürzeren Namen ein."));
    // The "|" parts follow the row fields from 0 to 4, so titles and fields must change together.
    r.AddString(module, kGeoTitles, QString::fromUtf8("Name      |Länge           |Breite          |Höhe   |Code "));
    r.AddString(module, kCartesianTitles, QStringLiteral("Name      |X-Wert       |Y-Wert       |Z-Wert       |Code "));
    // The four texts stand in the order of KxPointEntryGeo::Kind: kind k has the id kFirstKindText
    // + k - 1, so kWgsCartesian (4) gets 11635.
    r.AddString(module, kFirstKindText, QString::fromUtf8("Länge und Breite auf lokalem Ellipsoid"));
    r.AddString(module, kFirstKindText + 1, QString::fromUtf8("Länge und Breite auf WGS-Ellipsoid"));
    r.AddString(module, kFirstKindText + 2, QString::fromUtf8("X, Y, Z im lokalen Erdraumsystem"));
    r.AddString(module, kFirstKindText + 3, QString::fromUtf8("X, Y, Z im WGS-Erdraumsystem"));
}
