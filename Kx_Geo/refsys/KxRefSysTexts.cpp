/*
 * Holds the German texts of the reference-system code and hands them out by number. Registration
 * puts the table into the resource registry under the module name; the lookups then go through the
 * string table by id alone and never read the array directly. Texts that bundle several captions
 * are cut at their bars on each request, so nothing is cached.
 */
#include "refsys/KxRefSysTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QStringList>

namespace
{
// The percent marks are printf placeholders filled by position, so a reworded text must keep their
// number, order and types. The parts of 23217 are picked by scope: 0 to 4 for the scopes of the
// same number and 5 for scope -1, so a changed order would label systems wrongly. In 23211 the
// bars part column heads, which follow the field order of the definition line.
const kxw::ResourceRegistry::StringEntry kStringsRefSys[] = {
    {23200, "Das neue Referenzsystem mit Namen %s kann nicht in die Datensammlung aufgenommen werden, da der Name "
            "bereits belegt ist. Daher wird das neue Referenzsystem mit dem Namen %s in die Datensammlung "
            "eingeführt."},
    {23201, "Es konnte kein gültiges Referenzsystem / Datum zugeordnet werden. Daher muss ein System in dem "
            "folgenden Dialog ausgewählt werden."},
    {23203, "Beim Laden des Referenzsystems '%s' von Datei %s wird ein Ellipsoid verwendet, dessen alte Definition "
            "falsch war. Wir empfehlen daher die Verwendung des neuen Ellipsoids:\n\nAlte Definition: a=%.3f m, "
            "1/f=%.6f (%s)\nNeue Definition: a=%.3f m, 1/f=%.6f (%s)\n\nWelches Ellipsoid soll verwendet "
            "werden?|&Alt|&Neu|Abbrechen"},
    {23204, "Beim Laden des Referenzsystems '%s' von Datei %s wird ein Ellipsoid verwendet, das nicht in der Datei "
            "zu finden ist. Sie werden daher aufgefordert, das Referenzsystem neu auszuwählen."},
    {23205, "In Datei %s wurde das Referenzsystem R-%02d nicht gefunden. Es wurde jedoch in der Standardliste das "
            "Referenzsystem mit Namen %s gefunden, das die gewünschte Nummer hat.\n\nBitte prüfen Sie die "
            "Definition des Koordinatensystems!"},
    {23206, "In Datei %s wurde das Referenzsystem R-%02d nicht gefunden. Sie werden daher aufgefordert, ein "
            "Referenzsystem auszuwählen."},
    {23207, "In Datei %s wurde das Referenzsystem R-%02d gefunden. Die angegebenen Parameter weichen jedoch ab von "
            "den gültigen Werten. Möglicherweise ist die Datei RefSys.DAT veraltet. Das gefundene Referenzsystem "
            "wird daher nur temporär verwendet.\n\nTipp: Wenn Sie diese Meldung künftig vermeiden wollen, "
            "bearbeiten Sie bitte den Eintrag R-%02d in der Datei RefSys.DAT!"},
    {23208, "Das Referenzsystem R-%02d wurde in der Datei RefSys.DAT im Bereich '%s' gefunden. Da dieser "
            "Speicherort jedoch schreibgeschützt ist, muss das neu formatierte Referenzsystem im neuen Bereich '%s' "
            "gespeichert werden."},
    {23210, "! Jede Zeile enthält ein Referenzsystem (Datum) mit:"},
    {23211, "! Name| Ellipsoid| X-Shift| Y-Shift| Z-Shift| Maßstab (ppm)| X-Rot| Y-Rot| Z-Rot| Kommentar"},
    {23213, "Global|Regional|Lokal|Temporär"},
    {23214, "Standard"},
    {23215, "Benutzerdefiniert"},
    {23216, "Von RefSys.DAT"},
    {23217, "Standard (ohne Speicherung)|Global|Regional|Lokal|Temporär|Noch nicht in die Datensammlung übernommen"},
    {23218, "Mit einer großen Halbachse von %.3f und einer kleinen Halbachse von %.3f m hat das Ellipsoid %s "
            "ungewöhnliche Ausmaße für ein Erdellipsoid. Wollen Sie die Parameter dennoch übernehmen?|&Ja|&Nein"},
    {23219, "Es gibt bereits ein Ellipsoid mit Namen %s in der Datensammlung. Daher wird das Ellipsoid unter dem "
            "neuen Namen %s eingeführt."},
    {23220, "Ohne Name"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxRefSysTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsRefSys);
}

QString kxrefsys::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

// TextPart(23217, 4) gives "Temporär"; part 6 or a negative part gives an empty string, so callers
// need no range check of their own.
QString kxrefsys::TextPart(unsigned id, int part)
{
    // Empty parts are kept by the split, so two bars in a row still count as a part and later
    // indices do not move.
    const QStringList parts = Text(id).split(u'|');
    return part >= 0 && part < parts.size() ? parts[part] : QString();
}
