/*
 * Keeps the German texts of the 3D objects in one table, hands them to the resource registry under
 * the module's name and reads them back by number. Text asks the string table and not the array,
 * so it gives whatever is registered there for the number.
 */
#include "objects3d/KxO3DTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The numbers are the link to the callers: the circle passes 24547 and 24551, the cylinder 24552
// and 24556, as the first and the radius line of its block, so a block has to keep its numbers and
// order. In the questions, bars part the text from the button labels. Placeholders such as %s must
// stay in number and order.
const kxw::ResourceRegistry::StringEntry kStringsO3D[] = {
    {24500, "3D-Objekte laden"},
    {24501, "3D-Objekte speichern"},
    {24502, "Im Projekt wurden 3D-Objekte neu berechnet, eingegeben oder geändert. Möchten Sie sie "
            "speichern?|&Ja|&Nein|&Abbrechen"},
    {24503, "Standard (*.O)|*.O||"},
    {24504, "! Folgende 3D-Objekte wurden von %s am %s um %s gespeichert."},
    {24505, "Im Projekt gibt es %Id 3D-Objekte. Sollen diese auch in der Lage transformiert "
            "werden?|&Ja|&Nein|&Abbrechen"},
    {24506, "Im Projekt gibt es %Id 3D-Objekte. Sollen diese auch in der Lage transformiert werden?|&Ja, mit "
            "Maßstab|Ja, &ohne Maßstab|&Nein|&Abbrechen"},
    {24507, "Sollen die 3D-Objekte auch in Höhe transformiert werden?|&Ja|&Nein|&Abbrechen"},
    {24530, "u|v|w"},
    {24531, "M|N|L"},
    {24532, "Raumgerade"},
    {24533, "Ebene"},
    {24534, "3D-Kreis"},
    {24535, "Zylinder"},
    {24536, "Kugel"},
    {24538, "3D-Objekt \tLinie '%s'"},
    {24539, "Rechtswert \t%s"},
    {24540, "Hochwert \t%s"},
    {24541, "Höhe \t%s"},
    {24542, "Länge \t%s"},
    {24543, "3D-Objekt \tEbene '%s'"},
    {24544, "Rechtswert \t%s"},
    {24545, "Hochwert \t%s"},
    {24546, "Höhe \t%s"},
    {24547, "3D-Objekt \tKreis '%s'"},
    {24548, "Rechtswert \t%s"},
    {24549, "Hochwert \t%s"},
    {24550, "Höhe \t%s"},
    {24551, "Radius \t%s"},
    {24552, "3D-Objekt \tZylinder '%s'"},
    {24553, "Rechtswert \t%s"},
    {24554, "Hochwert \t%s"},
    {24555, "Höhe \t%s"},
    {24556, "Radius \t%s"},
    {24557, "3D-Objekt \tKugel '%s'"},
    {24558, "Rechtswert \t%s"},
    {24559, "Hochwert \t%s"},
    {24560, "Höhe \t%s"},
    {24561, "Radius \t%s"},
    {24562, "Das 3D-Objekt hat keinen Namen, der zu seiner Identifikation benötigt wird."},
    {24563, "Die Datei %s enthält kein gültiges 3D-Objekt."},
    {24570, "Kein Achsenkreuz|Achsenkreuz u-v-w|Achsenkreuz L(ambda)-M(ue)-N(ue)|Mittelpunkt"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxO3DTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsO3D);
}

// The result of Load is not looked at: if it leaves the text untouched, the caller gets an empty
// string and no error.
QString kxo3d::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
