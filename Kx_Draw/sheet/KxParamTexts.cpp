/*
 * Keeps the German texts of the parameter sets in one constant table and hands them out by number.
 * The registration block passes the whole table to the string table under this module's name, as
 * UTF-16 converted from the UTF-8 literals. Text asks the string table first and searches the
 * local table when that lookup fails, so it also works before or without registration. TextPart
 * builds on Text and cuts one field out of a string whose fields are separated by bars. Nothing
 * here changes after start-up, and the result is a new string that the caller may keep.
 */
#include "sheet/KxParamTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

namespace kxparamtexts
{
// One row of the table: the number that callers ask for and its UTF-8 text. The text points to a
// string literal, which lives as long as the program, so nobody frees it.
struct ParamString
{
    unsigned id;
    const char* text;
};

// The catalogue lists 11828, 11829 and 11841 to 11844 are runs of three fields: parameter number,
// group heading, label. The heading is empty while the group goes on, as in
// "26|Profilrahmen|Stift|27||Randbreite links/rechts". The numbers do not rise steadily (51 is
// followed by 25, then 57), so a number must be read from its field and not worked out from the
// position. They count from 1, while KxParams indexes count from 0. A bar added inside a label
// would shift the fields behind it. Placeholders such as %s, %d and %.3f must keep their kind and
// order, because they have to match the arguments of the code that formats the text.
const ParamString kParamStrings[] = {
    {11800, ".:Q"},
    {11801, "LEGENDE"},
    {11802, "Linienschnitt|Längsprofil|Querprofil"},
    {11803, "Parallelabstand %.3f"},
    {11804, "Achsname: %s"},
    {11805, "Maßstab 1:%d / 1:%d|Maßstab 1:%d / 1:%d|Maßstab 1:%d / 1:%d"},
    {11806, "Höhe|Station|Achsabstand"},
    {11820, "PROFILE"},
    {11825, "Linienschnitt|Längsprofil|Querprofil"},
    {11828, "26|Profilrahmen|Stift|27||Randbreite links/rechts|28||Randbreite oben/unten|"
            "29|Profilzone|Linker Freiraum|30||Rechter Freiraum|31||Oberer Freiraum|"
            "32||Unterer Freiraum (bis Bezugslinie)|33|Fußkasten|Linker Freiraum|"
            "34||Rechter Freiraum|35||Höhe der Bezugslinie (=obere Linie)|36||Stift für Bezugslinie|"
            "37|Bezugshöhe|x-Wert|38||y-Wert (über Bezugslinie)|39||Schriftgröße (mm)|40||Stift|"
            "41||Nachkommastellen|42||Höhenstufe (Raster für Automatik)|"
            "43|Höhenständer|Aufspreizung?|52||Höhe der Spreizzone über Bezugslinie|"
            "61||Textüberlappung zulassen?|53|TS-Ständer|Stift für Ständer und Symbol|"
            "54||Linienmuster|55||TS-Symbol|56||Durchmesser für TS-Symbol (mm)|44|Achse|Stift|"
            "45||Linienmuster|46||Freiraum über Achse|21||x-Wert (neben Achslinie)|"
            "22||y-Wert (über Gradiente)|23||Drehung (Altgrad)|24||Schrifthöhe (mm)|"
            "47|Station|x-Wert|48||y-Wert|49||Schrifthöhe (mm)|50||Stift|"
            "51||Vorkommastellen (+10='1+000',+20='1+00')|25||Nachkommastellen|57|Wasserlinie|Stift|"
            "59||Höhentext schreiben?"},
    {11829, "5|Projektname|x-Wert (links unten)|6||y-Wert (dto)|7||Stift|8||Schrifthöhe (mm)|"
            "3|Stationsband|Stift für Fußlinie|4||Höhe für Fußlinie|"
            "10||Ständer ab Fußlinie (0=nein,1=bis nächste,2=bis Bezugslinie)|"
            "15||Höhe des Drehpunkts (Mitte unten)|16||Drehung (Altgrad)|"
            "17||Anzahl der Staffeln (bei Drehung = 0)|18||Stift für Stationsschrift|"
            "19||Schriftgröße (mm)|20||Vorkommastellen (+10='1+000',+20='1+00')|21||Nachkommastellen|"
            "22||Negative Station = positiv?|1|Höhenband|Stift für Fußlinie|2||Höhe der Fußlinie|"
            "9||Ständer ab Fußlinie (0=nein,1=bis nächste,2=bis Bezugslinie)|"
            "23||Höhe Drehpunkt (Mitte unten)|24||Drehung (Altgrad)|25||Stift für Höhenschrift|"
            "26||Schriftgröße (mm)|27||Nachkommastellen|28||Negative Höhe = positiv?|"
            "38|Beschriftungsband|Stift für Fußlinie|39||Höhe der Fußlinie|"
            "40||Ständer ab Fußlinie (0=nein, 1=bis nächste, 2=bis Bezugslinie)|"
            "41||Höhe Drehpunkt (Mitte unten)|42||Drehung (Altgrad)|"
            "43||Stift für Beschriftungsschrift|44||Schriftgröße (mm)|45||Nachkommastellen|"
            "46||Beschriftung (0=Name,1=Objektart,2=dH (Grad - Höhe),3=dH (Höhe - Grad),4=Stationsdiff.,5=seitl. "
            "Abstand,6=UTM-Koordinaten)|"
            "11|Höhenständer|Stift|12||Linienmuster|13|Profillinie|Stift|14||Linienmuster|"
            "35||Schrifthöhe für Steigung (mm)|37||Nachkommastellen (.1=Prozent, .2=Promille)|"
            "29|Punktnamen|Höhe Drehpunkt (Mitte)|30||Drehung (Altgrad)|31||Stift|"
            "32||Schrifthöhe (mm)|33||Max. Anzahl Zeichen|34||Punktsymbol|"
            "36|Ausstattung|Höhenständer/Beschriftung (0=kein,1=HZ,2=EP,3=Alles)"},
    {11832, "Ja|Nein|Nicht zeichnen"},
    {11833, "keins|Von Layer|Von Objektart"},
    {11840, "Achsgradiente|Steigungsband|Krümmungsband|Querneigungsband/Breitenband"},
    {11841, "5|Achsname|x-Wert (links unten)|6||y-Wert (dto)|7||Stift|8||Schrifthöhe (mm)|"
            "3|Stationsband|Stift für Fußlinie|4||Höhe für Fußlinie|"
            "10||Ständer ab Fußlinie (0=nein,1=bis nächste,2=bis Bezugslinie)|"
            "15||Höhe des Drehpunkts (Mitte unten)|16||Drehung (Altgrad)|"
            "17||Anzahl der Staffeln (bei Drehung = 0)|18||Stift für Stationsschrift|"
            "19||Schriftgröße (mm)|20||Vorkommastellen (+10='1+000',+20='1+00')|21||Nachkommastellen|"
            "22||Negative Station = positiv?|1|Höhenband|Stift für Fußlinie|2||Höhe der Fußlinie|"
            "9||Ständer ab Fußlinie (0=nein,1=bis nächste,2=bis Bezugslinie)|"
            "23||Höhe Drehpunkt (Mitte unten)|24||Drehung (Altgrad)|25||Stift für Höhenschrift|"
            "26||Schriftgröße (mm)|27||Nachkommastellen|28||Negative Höhe = positiv?|"
            "11|Höhenständer|Stift|12||Linienmuster|13|Gradientenlinie|Stift|14||Linienmuster|"
            "43|Zus.Stationen|Stift|44||Linienmuster|45|Min-Max Punkte|Stift|46||Linienmuster|"
            "47||Symbol|48||Symboldurchmesser (mm)|49||Symboldrehung (Altgrad)"},
    {11842, "52|TS-Punkte|Abstand über Gradiente|53||Symbol|54||Symboldurchmesser (mm)|55||Stift|"
            "56|Steigung|Schriftgröße (mm)|57||Nachkommastellen (.1=Prozent, .2=Promille)|"
            "58|Tangentenlänge|Schriftgröße (mm)|59||Nachkommastellen|61|Weiterer Text|Stift|"
            "62||Schriftgröße Höhe= (mm)|63||Nachkommastellen|64||Schriftgröße f= (mm)|"
            "65||Nachkommastellen|66||Textgröße T= (mm)|67||Nachkommastellen|68||Textgröße R= (mm)|"
            "69||Nachkommastellen"},
    {11843, "72|Band|Höhe|73|Mittellinie|Stift|74||Linienmuster|75|Krümm.linie|Stift|"
            "76||Linienmuster|77|Titeltext|Stift|78||Textgröße (mm)|79|Sonst.Text|Stift|"
            "80||Textgröße (mm)|81||Nachkommastellen"},
    {11844, "86|Band|Höhe|87|Mittellinie|Stift|88||Linienmuster|89|Rechte Spur|Stift|"
            "90||Linienmuster|91|Linke Spur|Stift|92||Linienmuster|93|Titeltext|Stift|"
            "94||Textgröße (mm)|95|Sonst.Text|Stift|96||Textgröße (mm)|97||Nachkommastellen"},
    {11850, "Profil-Layout speichern"},
    {11851, "Profil-Layout (*.PRM)|*.PRM||"},
    {11852, "Es werden nur die momentan sichtbaren Elemente (die nicht auf dem Layer %s liegen) gespeichert."},
    {11853, "! Parameterdatei zur Erstellung von Profilplänen mit %d Horizontbändern."},
    {11854, "! Profilparameter 25-60 (erläutert in der HTML-Hilfe)"},
    {11855, "! Parameter 1-46 der Horizonte i=1...%d (erläutert in der HTML-Hilfe)"},
    {11856, "! Zusätze für einen Linienschnitt (bezogen auf den Profilursprung)"},
    {11857, "! Zusätze für ein Längsprofil (bezogen auf den Profilursprung)"},
    {11858, "! Zusätze für ein Querprofil (bezogen auf den Profilursprung)"},
    {29808, "Beim Laden der Datei %s wurden %Id Warnungen ausgegeben.|&Weiter|&Zeigen"},
    {29809, "Der Blattschnitt %s kann nicht in der Datei %s gespeichert werden: seine Zeile ist länger als %Id "
            "Zeichen.\nEs wurde nichts gespeichert."},
    {29810, "Die Datei %s enthält keine gültigen Blattschnitte.\n\nWählen Sie bitte eine andere Datei."},
    {29811, "Fehler beim Speichern des Plans \"%s\" in %s: ein Wert passt nicht in sein Feld oder die Datei kann "
            "nicht geschrieben werden."},
};
} // namespace kxparamtexts

// Adds the rows to the registry r. Text searches by the same numbers, so a row added to the table
// is registered and found by the fallback without further code.
KXW_REGISTER_RESOURCES(KxParamTexts)
{
    // The module name comes from the build as a string literal, which QStringLiteral needs. It is
    // made once, before the loop, and shared by the rows.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxparamtexts::ParamString& s : kxparamtexts::kParamStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Finds a string in two steps, string table first, local table second. The order matters: a text
// that the string table holds under this number takes precedence over the one compiled in here.
QString kxparamtexts::Text(unsigned id)
{
    // Load reports by its result whether it found the number, and only that decides. A text found
    // there is returned as it is, even if it is empty.
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    // A program that did not register this library's strings still gets the system's own texts.
    for (const ParamString& s : kParamStrings) {
        // The numbers in the table are unique, so the first match is the one match. Equal texts
        // may stand under different numbers, as 11802 and 11825 do.
        if (s.id == id) return QString::fromUtf8(s.text);
    }
    // An unknown number gives an empty string and no error, so a caller that must tell the two
    // apart has to know its numbers.
    return QString();
}

// Each call loads the whole string again and cuts out one field, so a loop over a long catalogue
// list does better to fetch Text once and split that.
QString kxparamtexts::TextPart(unsigned id, int part)
{
    // Fields count from 0: of "Ja|Nein|Nicht zeichnen" (11832), part 0 is "Ja" and part 2 is
    // "Nicht zeichnen".
    return StrPart(Text(id), part, u'|');
}
