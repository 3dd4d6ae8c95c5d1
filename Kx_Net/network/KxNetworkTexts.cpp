/*
 * Holds the network's message texts in one table, hands them to the resource registry and looks
 * them up by number. The table and the lookup share a source file on purpose: a linker takes an
 * object out of a static library only when something refers to it, and a call of Text is such a
 * reference, which brings the registration along.
 */
#include "network/KxNetworkTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Numbers must stay unique, and the placeholders form a contract with the callers: their order and
// type have to match the arguments. 29470, for example, takes a point name for %s and then an int
// for %d. Entry 29468 uses numbered places, %1 to %4, instead. Parts behind a vertical bar are
// button captions, where & marks the shortcut letter, so a bar cannot be used inside the message
// itself.
const kxw::ResourceRegistry::StringEntry kStringsKxNetworkTexts[] = {
    {29450, "Von insgesamt %Id beobachteten Punkten hat keiner brauchbare Näherungskoordinaten.\n\nSollen vor einem "
            "neuen Netzaufbau Näherungskoordinaten bestimmt werden?|&Ja|&Nein|&Abbrechen"},
    {29451, "Von insgesamt %Id beobachteten Punkten sind nur %Id Punkte im %s nutzbar, da %Id Punkte noch nicht "
            "berechnet sind und %Id Punkte unzureichende Koordinaten haben.\n\nSind schon alle Näherungskoordinaten "
            "bestimmt?|&Ja|&Nein"},
    {29452, "Das vorhandene Netz enthielt echte Beobachtungen, die durch das neue geplante Netz ungültig "
            "werden.|OK|Abbrechen"},
    {29453, "Ein Standpunkt mit Richtungen braucht mindestens zwei Zielpunkte"},
    {29454, "Der Beobachtungswert weicht um etwa %s vom berechneten Wert ab.|&Weiter|&Wiederholen"},
    {29455, "Die Orientierung des Zielpunkts %s weicht um etwa %s ab.|&Weiter|&Wiederholen"},
    {29456, "Das Netz enthält nicht mehr als %Id Beobachtungen (Redundanz = %Id). Eine Ausgleichung ist daher nicht "
            "möglich.\n\nDie Beobachtungen passen wahrscheinlich nicht zur Netzart (z. B. Höhennetz)."},
    {29457, "Point %s of line %s is not contained in the network and cannot therefore be loaded."},
    {29458, "The lines consist of %Id vertices that are not part of the network (see ERR Report)."},
    {29459, "%Id section lines were intermediately saved in the project %s."},
    {29460, "Während der Ausgleichung wurden %Id Beobachtungen abgewertet.\n\nDa die ausgeglichenen Koordinaten "
            "schon übernommen sind, bleiben die geänderten Standardabweichungen."},
    {29461, "Während der Ausgleichung wurden %Id Beobachtungen abgewertet. Die geänderten Standardabweichungen "
            "sollen...|&Entfernt werden|&Bleiben"},
    {29462, "The project's coordinate system (%s) is different from the coordinate system defined in the N-file "
            "(%s). The N-file cannot therefore be loaded."},
    {29463, "Network file %s, line %Id: %s The network cannot be loaded."},
    {29464, "Network file %s, line %Id: Invalid network point %s has been ignored."},
    {29465, "Network file, line %Id: target point = station point! Observation will be skipped."},
    {29466, "Warnings were emitted during the loading of a network from file %s."},
    {29467, "The coordinate system specified in the N-file (%s) is invalid. Please redefine the coordinate system."},
    {29468, "Network file %1: the observation %2 (value %3, standard error %4) does not fit the file's columns."},
    {29469, "Prüfung der Beobachtungen"},
    {29470, "Point %s was fixed more than once with mark %d"},
    {29471, "Point %s was not observed horizontally. The horizontal coordinates were therefore fixed."},
    {29472, "Point %s was not observed vertically. Hence the point's elevation was fixed."},
    {29473, "Undetermined network point coordinates were fixed."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNetworkTexts)
{
    // The strings are filed under the module's name, while Text asks by number alone.
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxNetworkTexts);
}

QString kxnetwork::Text(unsigned id)
{
    return kxw::LoadString(id);
}
