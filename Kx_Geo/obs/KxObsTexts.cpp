/*
 * Supplies the German texts of the observation code: a table of ids and strings goes to the
 * resource registry under the module's name, and kxobs::Text reads a string back from the string
 * table by id alone. Text never touches the array itself, so an entry reaches a caller only
 * through the registration. Strings come back raw: filling the placeholders and splitting the
 * parts between bars is left to the caller.
 */
#include "obs/KxObsTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The placeholders are a contract with the code that formats a text: number, order and type must
// survive a change of wording. %Id is Microsoft's printf form for a pointer-sized integer, %d
// takes an int; 21299 needs both: file, line (%Id), field, first and last column (%d). %% gives
// one percent sign, so 21140 with 40 begins "40 % der Messungen". Bars separate parts whose order
// counts: 21251 splits into seven names, 21276 into a message and four button labels, with &
// before an access key. The ids do not ascend throughout: 21650 to 21655 stand before 21294.
const kxw::ResourceRegistry::StringEntry kStringsObs[] = {
    {21140, "%d %% der Messungen wurden doppelt nivelliert. Es wird angenommen, dass alle Niv-Strecken doppelt "
            "beobachtet sein sollten. Bitte prüfen Sie das Protokoll."},
    {21141, "Die Nivellementstrecke %s -> %s wurde nur einmal gemessen."},
    {21143, "Die Strecke %s von %s nach %s weicht starkt vom Mittelwert %s ab."},
    {21144, "Der Höhenunterschied %s von %s nach %s weicht starkt vom Mittelwert %s ab."},
    {21251, "Schrägdistanz|Hz-Entfernung|Hz-Richtung|Richtungswinkel|Höhenunterschied|Zenitwinkel|GNSS-Basislinie"},
    {21252, "Die Beobachtung '%s' von %s nach %s ist im Messwertspeicher nicht verfügbar."},
    {21253, "\n\nTipp: Versuchen Sie, mehrere gleichnamige Standpunkte zu vereinigen."},
    {21261, "Die anstehende Aufgabe ist möglicherweise nur eingeschränkt durchführbar, da es Standpunkte mit "
            "gleichem Namen gibt.\n\nWollen Sie die gleichnamigen Standpunkte jetzt vereinigen?|&Ja|&Nein|&Abbrechen"},
    {21263, "Der Erdradius scheint mit %.3f km außerhalb des üblichen Wertebereiches (der Radius beträgt etwa 6371 "
            "km).\n\nSoll der angegebene Wert trotzdem verwendet werden?|&Ja|&Nein"},
    {21264, "Der Erdradius mit %.3f km passt nicht zur Größe des Ellipsoides mit den Halbmessern %.3f km und %.3f "
            "km.\n\nSoll der angegebene Radius trotzdem verwendet werden?|&Ja|&Nein"},
    {21265, "0.13"},
    {21266, "Der Refraktionskoeffizient scheint mit %.2f außerhalb des üblichen Wertebereiches (der "
            "Refraktionskoeffizient beträgt etwa 0.13).\n\nSoll der angegebene Wert trotzdem verwendet "
            "werden?|&Ja|&Nein"},
    {21269, "1.Wert (E)|2.Wert (Hz)|3.Wert (dH)|Std.abweichung|Instrumentenhöhe|Zielhöhe"},
    {21270, "Polardaten laden"},
    {21271, "Polardaten speichern"},
    {21272, "Die Reduktion der folgenden Messwerte bezieht sich auf den Beobachtungshorizont."},
    {21273, "Auf folgenden Standpunkten wurden gleichnamige Zielpunkte gefunden:\n%s"},
    {21274, "Der Standpunkt in Datei %s, Zeile %Id kann nicht geladen werden.\n\nDie Messwerte müssen sich auf den "
            "Beobachtungshorizont beziehen und dürfen nicht reduziert sein."},
    {21275, "Koordinatensystem für die Reduktion"},
    {21276, "Im Projekt gibt es bereits Messwerte auf %Id Standpunkten.\n\nHinzufügen: Jeder neue Standpunkt wird "
            "hinzugefügt, sofern kein identischer gefunden wird.|&Alle ersetzen|&Vorher sichern|&Hinzufügen|Abbrechen"},
    {21278, "Die gemessene Strecke von Standpunkt %s zum Zielpunkt %s weicht um %s von dem aus Koordinaten berechneten "
            "Wert ab."},
    {21279, "Der gemessene Höhenunterschied von Punkt %s nach %s weicht um %s von dem aus Koordinaten berechneten Wert "
            "ab."},
    {21280, "Im Standpunkt %s (und evtl. weiteren) wurden Abweichungen in den Strecken zu koordinierten "
            "Anschlusspunkten bis zu %.3f m festgestellt.\n\nEmpfehlung: Überprüfen Sie alle Messwerte mit der "
            "Funktion 'Messungen / Polar / Kontrolle...'"},
    {21281, "Im Standpunkt %s (und evtl. weiteren) wurden Abweichungen in den Höhenunterschieden zu bekannten "
            "Anschlusshöhen bis zu %.3f m festgestellt.\n\nEmpfehlung: Überprüfen Sie alle Messwerte mit der "
            "Funktion 'Messungen / Polar / Kontrolle...'"},
    {21282, "Die polare Messung von Standpunkt %s nach Zielpunkt %s kann nicht auf WSH-Datei gespeichert werden."},
    {21283, "Die Speicherung auf WSH-Datei konnte nur unvollständig durchgeführt werden."},
    {21284, "Messwerte, deren Format nicht Standard ist, werden in der Regel als tachymetrische Rohmessdaten "
            "geladen."},
    {21288, "Die gemessene Richtung von Standpunkt %s zum Zielpunkt %s weicht um %s von dem aus Näherungskoordinaten "
            "berechneten Wert ab."},
    {21289, "Der gemessene Zenitwinkel von Punkt %s nach %s weicht um %s von dem aus Näherungskoordinaten berechneten "
            "Wert ab."},
    {21290, "Messwerte wurden verändert.\n\nBeachten Sie bitte, dass die Netzdaten unbeeinflusst bleiben solange das "
            "Netz nicht neu mit den veränderten Messwerten aufgebaut wird."},
    {21291, "Standpunktname-1                                          |Objektart|Attribute...\r\n Zielpunktname W    "
            "1.Wert (E)   2.Wert (Hz)  3.Wert (dH) Std.abweichungen..."},
    {21292, "Im Rahmen der Normalhöhenreduktion wurden für %Id Punkt(e) eine mittlere Höhe und für %Id Punkt(e) "
            "eine mittlere Schwereanomalie angenommen. Für %Id Höhenunterschied(e) ohne gültige Lagekoordinaten an "
            "beiden Enden konnte der Korrekturwert k1 nicht berechnet werden.\n\nBitte beachten Sie die "
            "Fragezeichen im Protokoll und die Hinweise in der ERR-Datei."},
    {21650, "Auf Standpunkt %s wurde nur eine Hz-Richtung gefunden.|&Entfernen|&Weiter"},
    {21652, "Niv"},
    {21653, "Für die Normalhöhenreduktion von %s nach %s wurde eine mittlere Höhe angenommen."},
    {21654, "Für die Normalhöhenreduktion von %s nach %s wurde eine mittlere Schwereanomalie angenommen."},
    {21655, "Für die Normalhöhenreduktion von %s nach %s konnte der Faktor k1 mangels gültiger Lagekoordinaten nicht "
            "berechnet werden."},
    {21294, "Der Standpunkt %s mit den Zielen %s ist bereits mit identischen Messwerten vorhanden und wird nicht "
            "nochmals hinzugefügt."},
    {21299, "Beobachtungsdatei %s, Zeile %Id: Das Feld %s (Spalten %d-%d) fehlt, ist unvollständig oder "
            "ungültig. Die Beobachtung wird nicht übernommen."},
};
} // namespace

// The macro provides r, the registry this body fills; a second table in this file would need an
// AddStrings call of its own here.
KXW_REGISTER_RESOURCES(KxObsTexts)
{
    // QStringLiteral builds the string at compile time and accepts only a literal, so
    // KXW_MODULE_NAME has to be a macro that expands to one.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The array is passed whole, without a count, so a new table entry needs no change here.
    r.AddStrings(module, kStringsObs);
}

// The id is not checked against the table above, so one registered elsewhere is looked up in the
// same way. Each call loads anew; nothing is cached here.
QString kxobs::Text(unsigned id)
{
    QString text;
    // Load writes through the reference and its outcome is not tested: if it leaves text
    // untouched, the caller gets the empty string made above, without an error.
    kxw::StringTable::Load(id, text);
    return text;
}
