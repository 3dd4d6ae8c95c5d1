/*
 * Holds the report texts and looks them up by number. The registration block puts the rows into
 * the string table under this module's name; Text asks that table first and falls back to the rows
 * here, so a number of this list yields a text even before registration has run. A number that
 * neither knows gives an empty string.
 */
#include "app/KxReportTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
struct ReportString
{
    unsigned id;
    const char* text;
};

// The callers fix the number, order and kind of the placeholders: 5263 is filled with name and
// version as one text and then a date, 5264 with a date and a time. A changed or overriding text
// has to keep them. The bytes are read as UTF-8, which the umlauts need.
const ReportString kStringsReportTexts[] = {
    {5250, "Hinweis in *       : "},
    {5251, "Warnung in *       : "},
    {5252, "ABBRUCH in *       : "},
    {5253, "******************** FEHLER-REPORT ***************************************************"},
    {5254, "******************** *****************************************************************"},
    {5255, "                     %d ähnliche Meldungen (die erste ist angegeben / ausführliche Meldungen über "
           "\"Einstellungen / Allgemein...\" im Register \"ERR-Datei\")"},
    {5256, "                     %d gleiche Meldungen"},
    {5257, "\n\nDie Anwendung muss leider beendet werden !!"},
    {5258, "Die Dateifolge LST, L01, L02 .... L99 ist voll.|&Weiter|&Alle löschen"},
    {5260, "Ergebnisanzeige %s"},
    {5261, "Fehler-Report %s"},
    {5262, "Es wurde bisher noch kein Protokoll auf LST-Datei %s geschrieben."},
    {5263, "Programmversion    : %s Version %s"},
    {5264, "Berechnung vom     : %s, Uhrzeit %s"},
    {5265, "Berechnung durch   : %s"},
    {5266, "Kein Platzhalter in der TPL-Datei %s Abschnitt [%s], Zeile %Id für das Element <%s> gefunden\n\n"
           "Hinweis: Wenn Sie eine mathematische Formel verwenden wollen, müssen Sie diese in geschweifte "
           "Klammern {...} setzen."},
    {5267, "Die Standard TPL-Datei %s wurde nicht im BIN-Verzeichnis gefunden.\n\nMöglicherweise kann keine "
           "LST-Datei erzeugt werden."},
    {5268, "Der Abschnitt [%s] wurde in keiner Listen-Vorlage (TPL-Datei) gefunden.\n\nDer entsprechende "
           "Listenteil kann daher nicht erstellt werden."},
    {5269, "In der TPL-Datei %s kann der Abschnitt [%s] nicht korrekt geladen werden (falsche Einträge?).\n\n"
           "Der entsprechende Listenteil fehlt daher oder ist unvollständig."},
    {5270, "In der TPL-Datei %s im Abschnitt [%s] wurden Elemente verwendet, die das Programm nicht (oder nur "
           "1 x) ausgibt:\n\n%s"},
    {5271, "In der TPL-Datei %s im Abschnitt [%s] muss das Listenelement <%s> in einer Tabelle (T-Zeile) "
           "ausgegeben werden."},
    {5272, "In der TPL-Datei %s im Abschnitt [%s] kann der mathematische Ausdruck %s in Zeile %Id nicht "
           "aufgelöst werden.\n\nBitte korrigieren Sie die Formel."},
    {5273, "Bei der Ausgabe der TPL-Datei wurden Warnungen in der ERR-Datei aufgezeichnet."},
};

QString OwnText(unsigned id)
{
    // Scans row by row, so the numbers need no order and may have gaps: 5259 has no row and gives
    // an empty string.
    for (const ReportString& s : kStringsReportTexts)
        if (s.id == id)
            return QString::fromUtf8(s.text);
    return QString();
}

void RegisterStringsReportTexts(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const ReportString& s : kStringsReportTexts)
        registry.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
} // namespace

KXW_REGISTER_RESOURCES(KxReportTexts)
{
    RegisterStringsReportTexts(r);
}

QString kxreports::Text(unsigned id)
{
    QString text;
    // The table goes first so that a program's own text wins over the built-in one.
    if (kxw::StringTable::Load(id, text))
        return text;
    return OwnText(id);
}
