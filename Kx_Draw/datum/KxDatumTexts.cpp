/*
 * Supplies the German texts for the messages and reports of the coordinate system. The table is
 * registered under the module's name, and lookups then go by number through the shared string
 * table, not through the array here. A lookup therefore depends on the registration having run.
 * Texts holding several parts are split at "|" on each request; nothing is cached.
 */
#include "datum/KxDatumTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QStringList>

namespace
{
// Placeholders must match the arguments of the callers: 23578 receives the zero level as %.3f. The
// parts of 23563 follow the projection codes, so part 7, "Lokal", belongs to code 7 and their
// order must stay.
const kxw::ResourceRegistry::StringEntry kStringsDatum[] = {
    {23560, "Definition des Koordinatensystems"},
    {23561, "Parameter des Startsystems"},
    {23562, "Parameter des Zielsystems"},
    {23563, "GK|UTM|Soldner|Lambert|Lambert II|Stereo|Schweizer Doppelprojektion|Lokal|Stereo II|Plattkarte"},
    {23564, "Es wurden %Id Punkte mit Hilfe von globalen Parametern (Standard bzw. von RefSysX.DAT) transformiert. "
            "Die Genauigkeit liegt dabei im Bereich von etwa einem Meter."},
    {23566, "Datums-Transformation"},
    {23567, "Streifenwechsel"},
    {23570, "Nicht winkeltreu|Winkeltreu"},
    {23571, "Bezugshöhe %.3f m"},
    {23572, "Projektion (%s) und Höhe (%s)"},
    {23573, "Es wurden Fehler bei der Transformation auf ERR-Datei ausgegeben. Es wurden keine Punkte transformiert."},
    {23574, "Von insgesamt %Id Punkten konnten %Id Punkte nicht transformiert werden. Meist liegen diese Punkte "
            "außerhalb des Streifens (Streifenüberlauf).\n\nSollen diese Punkte markiert werden?|&Ja|Nein"},
    {23575, "%s (winkeltreu)"},
    {23576, "Mit Hilfe der Spezialtransformation '%s' wurden %Id Punkte transformiert."},
    {23577, "Von Projekt '%s'"},
    {23578, "Das aktuelle Koordinatensystem hat ein Geoid, das bei der Streckenreduktion berücksichtigt wird. "
            "Dennoch beträgt die Höhe der Koordinatenebene %.3f m.\n\nSoll die Höhe der Koordinatenebene auf 0 m "
            "gesetzt werden?|&Ja|&Nein"},
    {23579, "In einem lokalen Koordinatensystem kann kein Geoid definiert werden. Daher wird das Geoid ungültig "
            "gesetzt."},
    {23580, "Der Koordinatenbereich, den die Projektdaten abdecken, überschreitet die Breite des gewünschten "
            "Streifensystems. Der Mittelpunkt der Daten kann daher nicht vorgeschlagen werden."},
    {23581, "Höhen beibehalten|Transformation|Verschiebung um %.3fm"},
    {23583, "CRS-Code: %d 7-WGS-Code: %d"},
    {23584, "Lagesystem: %s"},
    {23585, "Höhensystem: %s"},
    {23752, "Kein Geoid definiert."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxDatumTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsDatum);
}

// The text starts empty, so an id for which Load writes nothing yields an empty string.
QString kxdatum::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

// A text without "|" is its own part 0; a negative part is answered with an empty string too.
QString kxdatum::TextPart(unsigned id, int part)
{
    const QStringList parts = Text(id).split(u'|');
    return part >= 0 && part < parts.size() ? parts[part] : QString();
}
