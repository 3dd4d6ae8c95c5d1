/*
 * Holds the German message texts for raster images and hands them out by number. The table enters
 * the resource registry through the registration block, and kximage::Text reads single entries
 * back through the string table, so the two sides meet only in the numbers.
 */
#include "drawing/KxImageTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The entries are patterns that Text returns unfilled, so the caller's arguments must fit them in
// count, type and order: 7103 takes a string and then an integer, while 7108 takes none. 7108 also
// carries its two answers behind the question, parted by '|', and a changed text has to keep these
// parts.
const kxw::ResourceRegistry::StringEntry kStringsImageTexts[] = {
    {7100, "Die Bilddatei %s kann nicht geladen werden,\nda möglicherweise zu wenig Speicher vorhanden ist."},
    {7101, "Der Zugriff auf die Bilddatei %s wird verweigert."},
    {7102, "Die Bilddatei %s besteht aus einem nicht unterstützten Format."},
    {7103, "Beim Öffnen der Bilddatei %s ist der Fehler %d aufgetreten."},
    {7104, "Die Bilddatei %s hat eine nicht unterstützte Farbtiefe."},
    {7105, "Die Bilddatei %s kann nicht aufbereitet werden."},
    {7106, "Die Bilddatei %s kann für die Bildschirm Ausgabe nicht optimiert werden.\nDies hat einen verlangsamten "
           "Bildaufbau zur Folge."},
    {7107, "Bild einfärben - %s"},
    {7108, "Die Parameter der Georeferenzierung weisen in x- und y-Richtung unterschiedliche Maßstäbe auf. Da ORTELA "
           "das Bild nicht verzerrt darstellen kann, ist die Georeferenzierung so nicht verwendbar.\n\nMöchten Sie die "
           "Georeferenzierung trotzdem anwenden (dabei wird der Maßstab in x-Richtung angehalten)?|Ja|Lieber nicht"},
    {7109, "Die Bilddatei %s weist in x- und y-Richtung unterschiedliche Maßstäbe in den Parametern der "
           "Georeferenzierung auf. Da ORTELA das Bild nicht verzerrt darstellen kann, ist die Georeferenzierung so "
           "nicht verwendbar. Der Maßstab in x-Richtung wird angehalten."},
    {7110, "Die Paramater des Einfügepunkts der Bilddatei %s ist nicht eindeutig über den linken oberen Punkt "
           "festgelegt und kann deshalb nicht in ORTELA eingeladen werden."},
    {7111, "Die Paramater der Georeferenzierung der Bilddatei %s beschreiben keine 2D-Ähnlichkeitstransformation und "
           "können in ORTELA deshalb nicht eingeladen werden."},
};

void RegisterStringsImageTexts(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsImageTexts);
}
} // namespace

KXW_REGISTER_RESOURCES(KxImageTexts)
{
    RegisterStringsImageTexts(r);
}

QString kximage::Text(unsigned id)
{
    QString text;
    // The text starts empty and stays so unless Load fills it.
    kxw::StringTable::Load(id, text);
    return text;
}
