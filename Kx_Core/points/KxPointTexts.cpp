/*
 * Hands a table of German message texts to the resource registry and reads them back by number.
 * The registration block at the end of the setup code passes its registry on, which files the
 * table under this module's name. Lookups do not touch the table directly but go through the
 * string table, so a text must be registered before it can be found. Texts made of several parts
 * are cut at "|" on each call.
 */
#include "points/KxPointTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The placeholders are filled by the callers, so their number, order and type must stay as they
// are when a text is reworded; the same holds for the number of "|" parts.
const kxw::ResourceRegistry::StringEntry kStringsPointTexts[] = {
    {5400, "&Selektierte Punkte"},
    {5402, "%Id Punkte mit gleichem Namen %s gefunden. Der gegenseitige Abstand beträgt (bis zu) %.3f m."},
    {5403, "Die Punkte %s und %s beziehen sich vielleicht auf denselben physikalischen Punkt (Abstand %.3f m)."},
    {5404, "In diesem Projekt müssen die Punktnamen eindeutig sein. Es wurden jedoch %Id Punktnamen (%s) gefunden, die "
           "zu verschiedenen Punkten gehören.\n\nSie können alle mehrfachen Punkte automatisch löschen, so dass nur der "
           "jeweils erste Punkt pro Punktname bleibt, oder Sie können die allgemeinen Projekteinstellungen "
           "ändern.|&Punkte löschen|&Mehrfache zulassen"},
    {5410, "Von den insgesamt %Id Punkten haben nur %Id eine Höhe.\n\nDie Aufgabe kann daher nicht ausgeführt werden."},
    {5412, "Es konnten nicht alle Punkte geladen werden."},
    {5413, "Es konnte kein Punkt (hinzu) geladen werden."},
    {5414, "Punkt %s liegt in Zone %d (nicht in vorheriger %Id)"},
    {5415, "Punkte wählen"},
    {5416, "Zone|Punktanzahl"},
    {5417, "Es wurden Punkte in verschiedenen Streifen gefunden. Wählen Sie den gewünschten Streifen oder drücken "
           "Sie 'Abbrechen' wenn Sie alle Punkte behalten möchten."},
    {5418, "Es wurden %Id Punkte der Zone %Id nicht eingelesen."},
    {5419, "Höhenpunkt %s wurde auf Gitter platziert"},
    {5420, "%Id Höhenpunkte waren ohne Lagekoordinaten.\n\nSie wurden automatisch in einem Gitter platziert. "
           "Verschiebung durch Aktivieren und F4 möglich."},
    {5431, "Punktkollision (%s)"},
    {5432, "Gleichnamiger Punkt mehrfach|Verschiedene Punkte benachbart"},
    {5451, "Standard|Alternative 1|Alternative 2"},
    {5452, "&Nur selektierte Punkte (%Id) listen"},
    {5453, "'%s' ist keine gültige Zahl.\n\nBitte geben Sie eine Zahl ein."},
};

void RegisterStringsPointTexts(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsPointTexts);
}
} // namespace

KXW_REGISTER_RESOURCES(KxPointTexts)
{
    RegisterStringsPointTexts(r);
}

QString kxpoints::Text(unsigned id)
{
    // Starts empty, so an id for which Load leaves the text untouched gives an empty string.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

QString kxpoints::TextPart(unsigned id, int part)
{
    // With the table above, id 5416 splits into "Zone" and "Punktanzahl": part 1 gives
    // "Punktanzahl", part 2 or -1 an empty string.
    const QStringList parts = Text(id).split(u'|');
    return part >= 0 && part < parts.size() ? parts[part] : QString();
}
