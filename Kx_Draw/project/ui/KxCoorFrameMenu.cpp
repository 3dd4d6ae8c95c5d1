// KxCoorFrame: the project menu (resource 10010), which the main frame shows while a project window is active.
// Its items are routed as every command of the window (view, document, frame, main frame, application); an item
// that nothing handles yet stays greyed. "&Eigene", the user tasks, joins it at kUserMenuPosition (between "&Plan"
// and "&Liste") when the project's extension offers tasks.

#include "project/ui/KxCoorFrame.h"

#include "platform/KxMenuTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxFrameMenus.h"

namespace
{
// Entries appear in the order of the chained calls, and a nested MenuTemplate() becomes a submenu.
// "&Laden" and "Spei&chern" list the same twelve kinds of data in the same order, but their ids
// can't be derived from one another: points load with 34037 and save with 34079, 42 apart, while
// GNSS uses 34298 and 34302, 4 apart. A new kind therefore needs its own id in both lists. The
// Projektsammlung breaks the pairing: it is saved from "Spei&chern" (34025) but opened from
// "Ö&ffnen" (34038). Text after \t is only the shortcut label; no key is bound here.
kxw::MenuTemplate CoorFrameDateiMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(57600, QStringLiteral("&Neu\tStrg+N"))
        .popup(QStringLiteral("Ö&ffnen"),
            kxw::MenuTemplate()
                .item(57601, QStringLiteral("&Projekt...\tStrg+O"))
                .item(34038, QStringLiteral("&Projektsammlung...")))
        .item(57602, QStringLiteral("S&chließen"))
        .item(57603, QStringLiteral("&Speichern\tStrg+S"))
        .item(57604, QStringLiteral("Speichern &unter...\tF12"))
        .item(34023, QStringLiteral("&Alle speichern"))
        .item(34008, QStringLiteral("Alle schließen"))
        .separator()
        .popup(QStringLiteral("&Laden"),
            kxw::MenuTemplate()
                .item(34037, QStringLiteral("&Punkte..."))
                .item(34039, QStringLiteral("&Linien..."))
                .item(34040, QStringLiteral("&Verbindungen..."))
                .item(34042, QStringLiteral("&Lokal..."))
                .item(34043, QStringLiteral("&WGS..."))
                .item(34147, QStringLiteral("&DGM..."))
                .item(34173, QStringLiteral("&Achsen..."))
                .item(34223, QStringLiteral("Pr&ofile..."))
                .item(34381, QStringLiteral("&3D-Objekte..."))
                .item(34284, QStringLiteral("Pola&r..."))
                .item(34298, QStringLiteral("&GNSS..."))
                .item(34359, QStringLiteral("&Netz...")))
        .popup(QStringLiteral("Spei&chern"),
            kxw::MenuTemplate()
                .item(34025, QStringLiteral("&Projektsammlung..."))
                .separator()
                .item(34079, QStringLiteral("P&unkte..."))
                .item(34080, QStringLiteral("&Linien..."))
                .item(34081, QStringLiteral("&Verbindungen..."))
                .item(34082, QStringLiteral("&Lokal..."))
                .item(34083, QStringLiteral("&WGS..."))
                .item(34160, QStringLiteral("&DGM..."))
                .item(34183, QStringLiteral("&Achsen..."))
                .item(34230, QStringLiteral("Pr&ofile..."))
                .item(34392, QStringLiteral("&3D-Objekte..."))
                .item(34290, QStringLiteral("Pola&r..."))
                .item(34302, QStringLiteral("&GNSS..."))
                .item(34371, QStringLiteral("&Netz...")))
        .item(34100, QStringLiteral("&Eigenschaften..."))
        .separator()
        .item(34406, QStringLiteral("Export nach &VIS-All..."))
        .item(57607, QStringLiteral("&Drucken...\tStrg+P"))
        .item(57609, QStringLiteral("Druck&vorschau...\tStrg+Groß+P"))
        .separator()
        .item(31336, QStringLiteral("&Neues Planfenster"))
        .item(31337, QStringLiteral("Planfenster ö&ffnen..."))
        .separator()
        .item(57616, QStringLiteral("Zuletzt geöffnete Datei"))
        .separator()
        .item(57665, QStringLiteral("&Beenden"));
    // clang-format on
}

// Mind the closing parentheses when a submenu grows. Its last entry ends in three: the first
// closes QStringLiteral, the second item(), the third popup(). A new last entry belongs before the
// third; placed after it, the code still compiles, but the entry lands one level up, in
// "&Bearbeiten" itself. Three ids recur in other popups and so raise the same command there: 34263
// and 34440 (move, rotate) under "Mit &Parametern" in the transformation menu, and 34036 under
// "&Linie" in the DGM menu. 34331 does so too, as "&Messungslinie..." in the calculation menu.
kxw::MenuTemplate CoorFrameBearbeitenMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(34022, QStringLiteral("&Suche...\tStrg+F"))
        .item(34017, QStringLiteral("Punkt-&Verzeichnis..."))
        .item(34004, QStringLiteral("&Wertigkeit..."))
        .item(34102, QStringLiteral("&Rückgängig\tStrg+Z"))
        .item(34075, QStringLiteral("&Wiederherstellen\tStrg+Y"))
        .popup(QStringLiteral("&Punkt-Eingabe"),
            kxw::MenuTemplate()
                .item(34053, QStringLiteral("&Einzelpunkt..."))
                .item(34073, QStringLiteral("&Tabelle..."))
                .item(34074, QStringLiteral("&Länge und Breite..."))
                .item(34331, QStringLiteral("&Auf Messungslinie...")))
        .popup(QStringLiteral("&Auswahl"),
            kxw::MenuTemplate()
                .item(34002, QStringLiteral("Im &Rechteck..."))
                .item(34000, QStringLiteral("Im &Polygon"))
                .item(34001, QStringLiteral("P&unktpolygon"))
                .item(34415, QStringLiteral("Im &Korridor..."))
                .item(34003, QStringLiteral("&In Linienumringen..."))
                .item(34088, QStringLiteral("&Linienpunkte..."))
                .item(34090, QStringLiteral("&Nach Name..."))
                .item(34087, QStringLiteral("&Gleiche Namen..."))
                .item(34091, QStringLiteral("Nach &Objektart..."))
                .item(34094, QStringLiteral("Nach &Wertigkeit..."))
                .item(34092, QStringLiteral("Nach &Bedeutung..."))
                .item(34403, QStringLiteral("Nach &Standpunkt..."))
                .item(34093, QStringLiteral("Nach &Zeit..."))
                .item(34417, QStringLiteral("Nach &Eigenschaften..."))
                .item(34007, QStringLiteral("Auf&heben\tStrg+Groß+A"))
                .item(34086, QStringLiteral("Löschen\tStrg+Entf"))
                .item(34012, QStringLiteral("Auswahl &kopieren")))
        .popup(QStringLiteral("&Namen"),
            kxw::MenuTemplate()
                .item(34055, QStringLiteral("&Gleiche..."))
                .item(34058, QStringLiteral("&Verschieben..."))
                .item(34061, QStringLiteral("&Anpassen..."))
                .item(34052, QStringLiteral("Nach &Linien..."))
                .item(34445, QStringLiteral("Nach &Station..."))
                .item(34060, QStringLiteral("Nach &Tabelle..."))
                .item(34059, QStringLiteral("&Km-Gitter..."))
                .item(34057, QStringLiteral("&Bereinigen...")))
        .popup(QStringLiteral("&Koordinaten"),
            kxw::MenuTemplate()
                .item(34050, QStringLiteral("&Nachbarpunkte..."))
                .item(34049, QStringLiteral("&Mitteln..."))
                .item(34263, QStringLiteral("&Verschieben..."))
                .item(34440, QStringLiteral("&Drehen..."))
                .item(34020, QStringLiteral("&Tauschen..."))
                .item(34442, QStringLiteral("&Runden..."))
                .item(34024, QStringLiteral("&Höhe setzen...")))
        .popup(QStringLiteral("&Objektarten"),
            kxw::MenuTemplate()
                .item(34095, QStringLiteral("&Setze Objektart..."))
                .item(34077, QStringLiteral("&Ersetze nach Tabelle..."))
                .item(34062, QStringLiteral("&Auf Linienpunkte übertragen...")))
        .popup(QStringLiteral("&Linien"),
            kxw::MenuTemplate()
                .item(34033, QStringLiteral("&Verzeichnis..."))
                .item(34438, QStringLiteral("&Zerlegen..."))
                .item(34103, QStringLiteral("&Zusammenführen..."))
                .item(34032, QStringLiteral("&Unterteilen..."))
                .item(34036, QStringLiteral("Bö&gen annähern..."))
                .item(34026, QStringLiteral("&Höhen interpolieren..."))
                .item(34436, QStringLiteral("&Zwischenpunkte aufnehmen..."))
                .item(34437, QStringLiteral("Aus&dünnen..."))
                .item(34034, QStringLiteral("&Neue Linie..."))
                .item(34031, QStringLiteral("&Bearbeiten..."))
                .item(34325, QStringLiteral("&Parallele..."))
                .item(34447, QStringLiteral("&Mittellinie..."))
                .item(34015, QStringLiteral("&Teilen"))
                .item(34030, QStringLiteral("&Erweitern"))
                .item(34323, QStringLiteral("&Ausrunden"))
                .item(34035, QStringLiteral("U&mkehren")))
        .popup(QStringLiteral("E&xtras"),
            kxw::MenuTemplate()
                .item(34021, QStringLiteral("&Punkte filtern..."))
                .item(34099, QStringLiteral("Pegel-&Beschickung..."))
                .item(34072, QStringLiteral("Rohrverschiebungen...")))
        .separator()
        .item(34011, QStringLiteral("&Kopieren"))
        .item(34071, QStringLiteral("&Einfügen"))
        .item(34446, QStringLiteral("&Duplizieren..."))
        .separator()
        .item(34013, QStringLiteral("&Koordinatensystem..."))
        .item(34085, QStringLiteral("&Hintergrund..."));
    // clang-format on
}

// Mnemonics count per menu level, so P can stand for "&Polar" inside "&RiWi und Strecke", for
// "&Polarpunkte..." on this level and for "&Polarpunkt..." inside "&Einzelpunkt" without a clash.
// Several commands are offered a second time in the axis menu under other captions: 34328 and
// 34175 (perpendiculars) and 34166 (best-fit circle). Whoever handles such an id can't tell from
// it which menu was used. The reverse also occurs: "Einzelfläche" and "&Flächensumme..." are 34307
// and 34308 here, but 34110 and 34111 in the DGM menu, so equal captions don't mean equal
// commands.
kxw::MenuTemplate CoorFrameBerechnenMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .popup(QStringLiteral("&RiWi und Strecke"),
            kxw::MenuTemplate()
                .item(34311, QStringLiteral("&Polar"))
                .item(34309, QStringLiteral("&Fortlaufend"))
                .item(34310, QStringLiteral("&Von Linie..."))
                .item(34324, QStringLiteral("Von &Linien..."))
                .item(34326, QStringLiteral("&Abriss..."))
                .item(34314, QStringLiteral("&Spannmaßkontrolle...")))
        .popup(QStringLiteral("Pol&ygonzug"),
            kxw::MenuTemplate()
                .item(34343, QStringLiteral("&In Lage..."))
                .item(34344, QStringLiteral("In &Höhe..."))
                .item(34342, QStringLiteral("In Lage &und Höhe..."))
                .item(34304, QStringLiteral("&GNSS-Zug..."))
                .item(34339, QStringLiteral("&Rechtwinkelzug...")))
        .item(34340, QStringLiteral("Punktst&apel..."))
        .item(34329, QStringLiteral("&Polarpunkte..."))
        .popup(QStringLiteral("&Fassadenpunkte"),
            kxw::MenuTemplate()
                .item(34318, QStringLiteral("&Einschneiden..."))
                .item(34319, QStringLiteral("&Aufloten...")))
        .item(34313, QStringLiteral("&Höhen..."))
        .popup(QStringLiteral("&Einzelpunkt"),
            kxw::MenuTemplate()
                .item(34332, QStringLiteral("&Rückwärtsschnitt..."))
                .item(34345, QStringLiteral("&Vorwärtsschnitt..."))
                .item(34330, QStringLiteral("&Polarpunkt..."))
                .item(34312, QStringLiteral("&Bogenschnitt..."))
                .item(34322, QStringLiteral("&3D-Bogenschnitt..."))
                .item(34341, QStringLiteral("&Freier Standpunkt..."))
                .item(34306, QStringLiteral("&Höhe...")))
        .item(34331, QStringLiteral("&Messungslinie..."))
        .popup(QStringLiteral("&Lote"),
            kxw::MenuTemplate()
                .item(34328, QStringLiteral("&Einzelpunkt"))
                .item(34327, QStringLiteral("Auf &Linie..."))
                .item(34175, QStringLiteral("Auf &Achse...")))
        .item(34307, QStringLiteral("Einzelfläche"))
        .item(34308, QStringLiteral("&Flächensumme..."))
        .popup(QStringLiteral("&Schneide"),
            kxw::MenuTemplate()
                .item(34321, QStringLiteral("&Zwei Linien..."))
                .item(34320, QStringLiteral("&Linie mit Kreis..."))
                .item(34222, QStringLiteral("Zwei &Kreise..."))
                .item(34444, QStringLiteral("Linie mit Linien/&Achsen...")))
        .popup(QStringLiteral("&Kreis"),
            kxw::MenuTemplate()
                .item(34317, QStringLiteral("&Definieren..."))
                .item(34166, QStringLiteral("&Ausgleichend...")))
        .item(34364, QStringLiteral("Auf Linie &stutzen..."))
        .item(34408, QStringLiteral("Auf Linie &verlängern..."))
        .item(34414, QStringLiteral("Linien mit &Bogen verbinden..."))
        .item(34365, QStringLiteral("Rechteck durch &3 Punkte..."));
    // clang-format on
}

// The caption alone doesn't identify a command here; the enclosing submenu decides. "&Helmert
// 2D..." is 34238 with control points but 34236 with given parameters, "&In Höhe..." is 34237 or
// 34257, "&Punktdateien..." 34246 or 34248, and "&DXF-Dateien..." 34245 or 34247. Mixing up such a
// pair compiles and looks right on screen, yet starts the other command. Four entries reuse ids
// from elsewhere: 34263 and 34440 from the coordinate submenu of "&Bearbeiten", 34188 from the
// axis menu, and 34096 from "&Zeige" in the view menu.
kxw::MenuTemplate CoorFrameTransformationMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .popup(QStringLiteral("Mit &Datum"),
            kxw::MenuTemplate()
                .item(34264, QStringLiteral("&Streifenwechsel..."))
                .item(34244, QStringLiteral("S&ystemwechsel..."))
                .item(34243, QStringLiteral("&Meridiankonvergenz..."))
                .item(34262, QStringLiteral("&UTM-Meldegitter..."))
                .item(34096, QStringLiteral("&Zeige L,B"))
                .item(34246, QStringLiteral("&Punktdateien..."))
                .item(34245, QStringLiteral("&DXF-Dateien...")))
        .popup(QStringLiteral("&Mit Passpunkten"),
            kxw::MenuTemplate()
                .item(34252, QStringLiteral("&PP zuordnen..."))
                .separator()
                .item(34237, QStringLiteral("&In Höhe..."))
                .item(34238, QStringLiteral("&Helmert 2D..."))
                .item(34239, QStringLiteral("Helmert 2D+H..."))
                .item(34241, QStringLiteral("&7-Parameter..."))
                .item(34242, QStringLiteral("&8-Parameter..."))
                .item(34235, QStringLiteral("&Affin 2D..."))
                .item(34249, QStringLiteral("&Ellipsoid lagern..."))
                .item(34256, QStringLiteral("&Passpunkte...")))
        .popup(QStringLiteral("Mit &Parametern"),
            kxw::MenuTemplate()
                .item(34263, QStringLiteral("&Verschiebe Punkte..."))
                .item(34440, QStringLiteral("&Drehen..."))
                .item(34236, QStringLiteral("&Helmert 2D..."))
                .item(34254, QStringLiteral("&Linear 2D..."))
                .item(34257, QStringLiteral("&In Höhe..."))
                .item(34255, QStringLiteral("Li&near 2D+H..."))
                .item(34261, QStringLiteral("&Räumlich..."))
                .item(34188, QStringLiteral("&Achsen..."))
                .item(34248, QStringLiteral("&Punktdateien..."))
                .item(34247, QStringLiteral("&DXF-Dateien...")))
        .item(34253, QStringLiteral("&GNSS - Terrestrisch..."))
        .popup(QStringLiteral("&Import Punkte"),
            kxw::MenuTemplate()
                .item(34041, QStringLiteral("&Von Projekt...")))
        .popup(QStringLiteral("&Geoid"),
            kxw::MenuTemplate()
                .item(34250, QStringLiteral("&Bearbeiten..."))
                .item(34251, QStringLiteral("&Datei...")))
        .item(34240, QStringLiteral("&2-Punkt..."));
    // clang-format on
}

// This level holds submenus alone, so each command sits one step deeper, grouped by kind of
// measurement or instrument. Captions repeat between the groups while the ids differ:
// "&Messprotokoll..." is 34301 for GNSS, 34277 for levelling and 34272 for the total station, and
// "&Neu..." is 34285 for polar data but 34299 for GNSS. When an entry is copied from one group to
// another, the id has to change with it. Neighbouring numbers don't prove a common menu either:
// 34303 and 34305 are GNSS entries here, whereas 34304 is the GNSS traverse in "Be&rechnen".
kxw::MenuTemplate CoorFrameMessungenMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .popup(QStringLiteral("&Polar"),
            kxw::MenuTemplate()
                .item(34285, QStringLiteral("&Neu..."))
                .item(34282, QStringLiteral("&Bearbeiten..."))
                .separator()
                .item(34283, QStringLiteral("L&isten..."))
                .item(34279, QStringLiteral("Hin-Rück-Ver&gleich..."))
                .item(34280, QStringLiteral("&Höhenschleifen..."))
                .item(34450, QStringLiteral("In &Zeichnung..."))
                .item(34281, QStringLiteral("&Kontrolle..."))
                .item(34289, QStringLiteral("&Punkte zuordnen..."))
                .item(34292, QStringLiteral("Ve&reinigen..."))
                .item(34287, QStringLiteral("Redu&zieren..."))
                .item(34286, QStringLiteral("N&ormalhöhen..."))
                .item(34291, QStringLiteral("S&trecken skalieren..."))
                .item(34288, QStringLiteral("&Entfernen")))
        .popup(QStringLiteral("&GNSS"),
            kxw::MenuTemplate()
                .item(34299, QStringLiteral("&Neu..."))
                .item(34296, QStringLiteral("&Bearbeiten..."))
                .item(34293, QStringLiteral("&Prüfen..."))
                .item(34295, QStringLiteral("&Korrigieren..."))
                .separator()
                .item(34301, QStringLiteral("&Messprotokoll..."))
                .item(34303, QStringLiteral("&Absteckprotokoll..."))
                .item(34297, QStringLiteral("P&rotokoll..."))
                .item(34294, QStringLiteral("S&chleifenschlüsse..."))
                .item(34305, QStringLiteral("&Vereinigen..."))
                .item(34300, QStringLiteral("&Entfernen")))
        .popup(QStringLiteral("&Suche"),
            kxw::MenuTemplate()
                .item(34335, QStringLiteral("&Hz-Entfernung..."))
                .item(34334, QStringLiteral("&Schrägdistanz..."))
                .item(34336, QStringLiteral("&Delta-H..."))
                .item(34337, QStringLiteral("&Richtung..."))
                .item(34333, QStringLiteral("&GNSS-Vektor...")))
        .popup(QStringLiteral("&Nivellement"),
            kxw::MenuTemplate()
                .item(34405, QStringLiteral("&Rostnivellement..."))
                .separator()
                .item(34275, QStringLiteral("Von Ni&vellier..."))
                .item(34276, QStringLiteral("&Feldbuch..."))
                .item(34277, QStringLiteral("&Messprotokoll..."))
                .item(34278, QStringLiteral("L&atten..."))
                .item(34274, QStringLiteral("&Prüfung..."))
                .item(34434, QStringLiteral("&Speichern für NXO-Net...")))
        .popup(QStringLiteral("&Tachymeter"),
            kxw::MenuTemplate()
                .item(34266, QStringLiteral("Von &Tachymeter..."))
                .item(34268, QStringLiteral("&Feldbuch..."))
                .item(34272, QStringLiteral("&Messprotokoll..."))
                .item(34273, QStringLiteral("&Absteckprotokoll..."))
                .item(34433, QStringLiteral("&Speichern für NXO-Net..."))
                .separator()
                .item(34269, QStringLiteral("&Instrumente..."))
                .item(34270, QStringLiteral("&Prismen..."))
                .item(34265, QStringLiteral("&Kalibrierung..."))
                .item(34267, QStringLiteral("Index&verbesserung..."))
                .item(34271, QStringLiteral("&Refraktion...")));
    // clang-format on
}

// Two separators split the menu into three groups: six entries for building, editing and adjusting
// the network, four around its realisation and loops, and five for comparing epochs and
// deformations. "&Epochenvergleich..." (34338) and "Epochenvergleich (&alt)..." (34315) are
// separate commands, so both ids need a handler of their own. Some captions resemble entries of
// other menus without sharing their ids: "&Höhenschleifen..." is 34358 here and 34280 under
// "&Polar" in the measurement menu, and "&Rohrverschiebungen..." is 34350 here and 34072 under
// "E&xtras" in "&Bearbeiten". Loading and saving a network belong to "&Datei" (34359 and 34371).
kxw::MenuTemplate CoorFrameNetzMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .popup(QStringLiteral("&Aufbau"),
            kxw::MenuTemplate()
                .item(34374, QStringLiteral("&Titel..."))
                .item(34360, QStringLiteral("&Höhennetz..."))
                .item(34361, QStringLiteral("&Lagenetz..."))
                .item(34362, QStringLiteral("&Raumnetz..."))
                .item(34353, QStringLiteral("&Entfernen")))
        .popup(QStringLiteral("&Bearbeiten"),
            kxw::MenuTemplate()
                .item(34355, QStringLiteral("Alle &Daten..."))
                .item(34349, QStringLiteral("&Anschlusspunkte..."))
                .item(34373, QStringLiteral("&Std.abweichungen..."))
                .item(34348, QStringLiteral("S&treckenanalyse..."))
                .item(34369, QStringLiteral("&Punkt entfernen"))
                .item(34346, QStringLiteral("Punkt &hinzufügen")))
        .item(34347, QStringLiteral("A&usgleichen..."))
        .popup(QStringLiteral("&Messdaten-Analyse"),
            kxw::MenuTemplate()
                .item(34370, QStringLiteral("&Residuen...")))
        .item(34354, QStringLiteral("&Netzplan..."))
        .item(34368, QStringLiteral("&Prognose..."))
        .separator()
        .item(34356, QStringLiteral("&Realisierung"))
        .item(34372, QStringLiteral("Strecken s&kalieren..."))
        .item(34358, QStringLiteral("&Höhenschleifen..."))
        .item(34357, QStringLiteral("&GNSS-Schleifen..."))
        .separator()
        .item(34338, QStringLiteral("&Epochenvergleich..."))
        .item(34315, QStringLiteral("Epochenvergleich (&alt)..."))
        .item(34351, QStringLiteral("&Deformationsanalyse..."))
        .item(34350, QStringLiteral("&Rohrverschiebungen..."))
        .item(34352, QStringLiteral("E&inzelne Rohrverschiebungen..."));
    // clang-format on
}

// Outer boundary, cut-out and breakline offer the same five basic actions, but only "Von
// Polylinien" has consecutive ids (34430, 34431, 34432). The rest follow no pattern, which matters
// most for deletion: removing one and removing all are 34114 and 34118 for the boundary, 34135 and
// 34133 for the cut-out, 34159 and 34158 for the breakline. The larger number means "all" in the
// first pair only, so check each id against its caption before moving lines. 34036, 34152, 34140
// and 34146 are also reached from the line, profile and 3D object menus.
kxw::MenuTemplate CoorFrameDgmMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .popup(QStringLiteral("&Aufbau"),
            kxw::MenuTemplate()
                .item(34115, QStringLiteral("&Neu..."))
                .item(34172, QStringLiteral("&DGM hinzufügen..."))
                .item(34150, QStringLiteral("Punkt &hinzufügen"))
                .item(34109, QStringLiteral("P&unkte hinzufügen"))
                .item(34151, QStringLiteral("&Punkt entfernen"))
                .item(34153, QStringLiteral("Punkte ent&fernen"))
                .item(34117, QStringLiteral("&Prüfen"))
                .item(34121, QStringLiteral("&Entfernen")))
        .popup(QStringLiteral("Außen&grenze"),
            kxw::MenuTemplate()
                .item(34137, QStringLiteral("&Einrücken"))
                .item(34112, QStringLiteral("&Randdreiecke..."))
                .item(34120, QStringLiteral("&Neu..."))
                .item(34113, QStringLiteral("&Bearbeiten..."))
                .item(34430, QStringLiteral("&Von Polylinien..."))
                .item(34114, QStringLiteral("Ent&fernen"))
                .item(34118, QStringLiteral("&Alle entfernen")))
        .popup(QStringLiteral("A&ussparung"),
            kxw::MenuTemplate()
                .item(34134, QStringLiteral("&Neu..."))
                .item(34431, QStringLiteral("Von &Polylinien..."))
                .item(34132, QStringLiteral("&Bearbeiten..."))
                .item(34135, QStringLiteral("&Entfernen"))
                .item(34133, QStringLiteral("&Alle entfernen")))
        .popup(QStringLiteral("&Bruchkante"),
            kxw::MenuTemplate()
                .item(34156, QStringLiteral("&Neu..."))
                .item(34432, QStringLiteral("Von &Polylinien..."))
                .item(34154, QStringLiteral("&Bearbeiten..."))
                .item(34159, QStringLiteral("&Entfernen"))
                .item(34158, QStringLiteral("&Alle entfernen")))
        .popup(QStringLiteral("&Linie"),
            kxw::MenuTemplate()
                .item(34138, QStringLiteral("&Von A nach B"))
                .item(34129, QStringLiteral("&Tausche Diagonale"))
                .item(34141, QStringLiteral("&Eigenschaften..."))
                .item(34139, QStringLiteral("&Polylinie..."))
                .item(34142, QStringLiteral("Polylinien er&zeugen..."))
                .item(34143, QStringLiteral("Polylinien ein&bauen..."))
                .item(34036, QStringLiteral("Bö&gen annähern...")))
        .popup(QStringLiteral("&Erstelle"),
            kxw::MenuTemplate()
                .item(34128, QStringLiteral("&Baugrube..."))
                .item(34123, QStringLiteral("&Deponie..."))
                .item(34122, QStringLiteral("&Terrasse..."))
                .item(34409, QStringLiteral("Bö&schung..."))
                .item(34124, QStringLiteral("D&ifferenzmodell...")))
        .popup(QStringLiteral("Be&rechne"),
            kxw::MenuTemplate()
                .item(34110, QStringLiteral("&Einzelfläche..."))
                .item(34111, QStringLiteral("&Flächensumme..."))
                .item(34163, QStringLiteral("&Volumen...")))
        .popup(QStringLiteral("&Interpoliere"),
            kxw::MenuTemplate()
                .item(34152, QStringLiteral("&Profile..."))
                .item(34157, QStringLiteral("&Schnitte..."))
                .item(34145, QStringLiteral("Linien ins DGM &anheben..."))
                .item(34119, QStringLiteral("Höhen&linie..."))
                .item(34130, QStringLiteral("&Fließlinie..."))
                .item(34131, QStringLiteral("&Gitterpunkte..."))
                .item(34149, QStringLiteral("&Höhe für Lagepunkte..."))
                .item(34116, QStringLiteral("Höhen&differenz zu DGM..."))
                .item(34140, QStringLiteral("Geraden&schnitte..."))
                .item(34146, QStringLiteral("Schnitte mit &Ebenen...")))
        .item(34125, QStringLiteral("Gitter nach &DXF..."));
    // clang-format on
}

// Much of this menu can be reached from elsewhere too, so a change to one of these commands shows
// in several places. 34188 is also "&Achsen..." under "Mit &Parametern" in the transformation
// menu; 34328, 34175 and 34166 also stand in "Be&rechnen"; 34194, which draws the gradient, also
// appears in "&Plan" and in "&Zeige" of the view menu. "&Einzelachse" and "&Gradiente" both offer
// new, edit and delete, with ids of their own: 34174, 34169 and 34167 for the axis, 34192, 34191
// and 34190 for the gradient.
kxw::MenuTemplate CoorFrameAchsenMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(34195, QStringLiteral("Von L&inien..."))
        .item(34187, QStringLiteral("&Verzeichnis..."))
        .item(34188, QStringLiteral("&Transformieren..."))
        .popup(QStringLiteral("&Einzelachse"),
            kxw::MenuTemplate()
                .item(34174, QStringLiteral("&Neu..."))
                .item(34169, QStringLiteral("&Bearbeiten..."))
                .item(34167, QStringLiteral("&Löschen"))
                .item(34168, QStringLiteral("&Teilen"))
                .item(34164, QStringLiteral("&Erweitern mit..."))
                .item(34189, QStringLiteral("&Umkehren"))
                .item(34435, QStringLiteral("&Parallele..."))
                .item(34171, QStringLiteral("&Ausgleichende Gerade..."))
                .item(34166, QStringLiteral("Ausgleichender &Kreis..."))
                .item(34180, QStringLiteral("Tan&gentenpolygon..."))
                .item(34185, QStringLiteral("Biege&stab..."))
                .item(34182, QStringLiteral("&Flussachse...")))
        .popup(QStringLiteral("&Gradiente"),
            kxw::MenuTemplate()
                .item(34192, QStringLiteral("&Neu..."))
                .item(34191, QStringLiteral("&Bearbeiten..."))
                .item(34193, QStringLiteral("&Von Längsprofil..."))
                .item(34190, QStringLiteral("&Löschen"))
                .item(34194, QStringLiteral("&Zeichnen...")))
        .popup(QStringLiteral("Gleis&achse"),
            kxw::MenuTemplate()
                .item(34181, QStringLiteral("&Profilweise...")))
        .item(34165, QStringLiteral("&Kleinpunkte..."))
        .item(34179, QStringLiteral("S&tationspunkte..."))
        .item(34184, QStringLiteral("&Abstecken..."))
        .item(34328, QStringLiteral("Lote &Punkt"))
        .item(34175, QStringLiteral("Lote P&unkte..."))
        .popup(QStringLiteral("S&chneide"),
            kxw::MenuTemplate()
                .item(34170, QStringLiteral("&Mit Achsen / Polylinien..."))
                .item(34178, QStringLiteral("&Senkrechte Abstände...")))
        .item(34186, QStringLiteral("Leitungsk&ontrolle..."));
    // clang-format on
}

// "&Bearbeiten..." occurs twice with the same mnemonic: 34218 on this level edits profiles, 34203
// inside "&Deckenbuch" belongs to that book. They don't collide, because a mnemonic counts only
// within the menu that is open. The three "Zeichne" entries (34229, 34220, 34228) carry the same
// ids as the cross-section, long-section and overview entries in "&Plan", and "Aus &DGM..."
// (34152) is the same command as "&Profile..." under "&Interpoliere" in the DGM menu.
// "&Volumen..." is separate from its DGM namesake: 34234 here, 34163 there.
kxw::MenuTemplate CoorFrameProfileMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .popup(QStringLiteral("&Erzeugen"),
            kxw::MenuTemplate()
                .item(34152, QStringLiteral("Aus &DGM..."))
                .item(34224, QStringLiteral("Von &Punkten..."))
                .item(34412, QStringLiteral("Von &Linien..."))
                .item(34201, QStringLiteral("Von &Deckenbuch..."))
                .item(34206, QStringLiteral("&Einzelnes Querprofil...")))
        .item(34218, QStringLiteral("&Bearbeiten..."))
        .item(34226, QStringLiteral("St&utzen..."))
        .item(34233, QStringLiteral("&Transformieren..."))
        .item(34232, QStringLiteral("&Profillinien organisieren..."))
        .popup(QStringLiteral("&Deckenbuch"),
            kxw::MenuTemplate()
                .item(34203, QStringLiteral("&Bearbeiten..."))
                .item(34428, QStringLiteral("Ab&leiten von Querprofil..."))
                .item(34205, QStringLiteral("&Abstecken..."))
                .item(34204, QStringLiteral("Ab&stecken einer Spur..."))
                .item(34202, QStringLiteral("&Kontrolle..."))
                .item(34401, QStringLiteral("&Interpolieren...")))
        .item(34229, QStringLiteral("Zeichne &Querprofile..."))
        .item(34220, QStringLiteral("Zeichne Län&gsprofil..."))
        .item(34228, QStringLiteral("Zeichne &Übersicht..."))
        .separator()
        .item(34234, QStringLiteral("&Volumen..."))
        .item(34219, QStringLiteral("Ell&ing..."))
        .item(34225, QStringLiteral("&Oberflächen..."));
    // clang-format on
}

// Intersecting a line in space with a plane is one command, 34387, offered from both sides: as
// "&Schneide Ebene..." under "&Raumgerade" and as "&Schneide Raumgeraden..." under "&Ebene". Its
// handler can't tell from the id which object the user started from. 34140 and 34146, the
// intersections with a DGM, are shared with "&Interpoliere" in the DGM menu in the same way. The
// ids of like actions follow no rule across the objects: best fit is 34375, 34376, 34393, 34089
// and 34424 for line, plane, circle, cylinder and sphere, so look each one up instead of counting
// on.
kxw::MenuTemplate CoorFrame3dObjekteMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(34396, QStringLiteral("&Verzeichnis..."))
        .item(34397, QStringLiteral("&Transformieren..."))
        .popup(QStringLiteral("&Raumgerade"),
            kxw::MenuTemplate()
                .item(34384, QStringLiteral("&Neu..."))
                .item(34379, QStringLiteral("&Bearbeiten..."))
                .item(34375, QStringLiteral("&Ausgleichend..."))
                .item(34394, QStringLiteral("&Kleinpunkte..."))
                .item(34395, QStringLiteral("&Lote Punkte..."))
                .item(34387, QStringLiteral("&Schneide Ebene..."))
                .item(34140, QStringLiteral("Schneide &DGM...")))
        .popup(QStringLiteral("&Ebene"),
            kxw::MenuTemplate()
                .item(34385, QStringLiteral("&Neu..."))
                .item(34380, QStringLiteral("&Bearbeiten..."))
                .item(34376, QStringLiteral("&Ausgleichend..."))
                .item(34390, QStringLiteral("&Kleinpunkte..."))
                .item(34389, QStringLiteral("&Lote Punkte..."))
                .item(34387, QStringLiteral("&Schneide Raumgeraden..."))
                .item(34388, QStringLiteral("Schneide &Zielstrahlen..."))
                .item(34410, QStringLiteral("Schneide &Ebene..."))
                .item(34146, QStringLiteral("Schneide &DGM..."))
                .item(34402, QStringLiteral("K&ontrolle..."))
                .item(34391, QStringLiteral("&Projekt anlegen...")))
        .popup(QStringLiteral("&Kreis"),
            kxw::MenuTemplate()
                .item(34382, QStringLiteral("&Neu..."))
                .item(34377, QStringLiteral("&Bearbeiten..."))
                .item(34393, QStringLiteral("&Ausgleichend...")))
        .popup(QStringLiteral("&Zylinder"),
            kxw::MenuTemplate()
                .item(34383, QStringLiteral("&Neu..."))
                .item(34378, QStringLiteral("&Bearbeiten..."))
                .item(34089, QStringLiteral("&Ausgleichend..."))
                .item(34400, QStringLiteral("&Kleinpunkte..."))
                .item(34399, QStringLiteral("&Lote Punkte...")))
        .popup(QStringLiteral("K&ugel"),
            kxw::MenuTemplate()
                .item(34426, QStringLiteral("&Neu..."))
                .item(34425, QStringLiteral("&Bearbeiten..."))
                .item(34424, QStringLiteral("&Ausgleichend..."))
                .item(34136, QStringLiteral("Aussparung"))
                .item(34155, QStringLiteral("Bruchkante")));
    // clang-format on
}

// Mostly a second way to drawings that other menus offer as well. 34229, 34220 and 34228 come from
// the profile menu and 34194 from the axis menu, with captions shortened because "&Plan" already
// says that something is drawn. Only the site plan (34051), the legend (34028) and the line
// section (34221) are found nowhere else in the project menu. When a shared command is renumbered,
// this list has to follow, or its entry would send the old id and stay greyed if nothing handles
// that id.
kxw::MenuTemplate CoorFramePlanMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(34051, QStringLiteral("&Lageplan..."))
        .item(34028, QStringLiteral("Le&gende..."))
        .item(34229, QStringLiteral("&Querprofile..."))
        .item(34220, QStringLiteral("Längs&profil..."))
        .item(34228, QStringLiteral("Profil&übersicht..."))
        .item(34194, QStringLiteral("&Achsgradiente..."))
        .item(34221, QStringLiteral("L&inienschnitt..."));
    // clang-format on
}

// The separators set apart the protocol and error report at the top and the settings for printed
// lists at the bottom; the reports on project data lie between them. Both submenus repeat captions
// known from elsewhere. "&Punkte..." is 34048 on this level, where it lists points, but 34316
// inside "&Vergleiche", where it compares them. The inner "&DGM" holds only the three DGM reports
// and has nothing to do with the top-level "D&GM", which is built by CoorFrameDgmMenu(). A submenu
// has no id of its own, so equal captions do no harm there.
kxw::MenuTemplate CoorFrameListeMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(32800, QStringLiteral("LST-&Protokoll..."))
        .item(32801, QStringLiteral("Fehler-&Report..."))
        .separator()
        .item(34048, QStringLiteral("&Punkte..."))
        .item(34045, QStringLiteral("&Lagegleiche Punkte..."))
        .item(34046, QStringLiteral("&Gleiche Punktnamen"))
        .item(34044, QStringLiteral("&Kritische Punkte"))
        .item(34398, QStringLiteral("Punktver&änderungen..."))
        .item(34047, QStringLiteral("&Objektarten..."))
        .popup(QStringLiteral("&DGM"),
            kxw::MenuTemplate()
                .item(34144, QStringLiteral("L&isten..."))
                .item(34162, QStringLiteral("&Gesamtfläche"))
                .item(34161, QStringLiteral("&Neigungsklassen...")))
        .popup(QStringLiteral("&Vergleiche"),
            kxw::MenuTemplate()
                .item(34316, QStringLiteral("&Punkte..."))
                .item(34441, QStringLiteral("&Bauwerke...")))
        .separator()
        .item(32809, QStringLiteral("&Druckkopf..."))
        .item(32810, QStringLiteral("Listen-&Vorlage..."))
        .item(32811, QStringLiteral("&Kreuzreferenzen..."));
    // clang-format on
}

// The entries under "S&ymbolleisten" use ids from 10010 to 10016, with 10011 left out. 10010 is
// also the resource number of this whole menu, but the two are unrelated: here it is the command
// id passed to item(), there it is the key under which the template is registered. Changing
// kResourceId leaves this entry as it is, and renumbering the entry doesn't move the menu. Under
// "&Zeige", 34194 is the gradient command of the axis menu and 34096 is "&Zeige L,B" of the
// transformation menu, so both must keep the same number in each place.
kxw::MenuTemplate CoorFrameAnsichtMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(34029, QStringLiteral("&Alles"))
        .item(34107, QStringLiteral("&Hinein-Zoomen"))
        .item(34070, QStringLiteral("&Pan direkt"))
        .item(34098, QStringLiteral("&Optionen..."))
        .item(34076, QStringLiteral("&Neu zeichnen"))
        .popup(QStringLiteral("&Zeige"),
            kxw::MenuTemplate()
                .item(34231, QStringLiteral("&Aktives Profil"))
                .item(34194, QStringLiteral("Achs-&Gradiente"))
                .item(34096, QStringLiteral("Länge und &Breite")))
        .popup(QStringLiteral("S&ymbolleisten"),
            kxw::MenuTemplate()
                .item(10010, QStringLiteral("&Bearbeiten"))
                .item(10012, QStringLiteral("&Ansichtssteuerung"))
                .item(10013, QStringLiteral("&Punktauswahl"))
                .item(10014, QStringLiteral("Be&rechnen"))
                .item(10015, QStringLiteral("&DGM"))
                .item(10016, QStringLiteral("&Messwerte")))
        .separator()
        .item(34066, QStringLiteral("Projekte &einblenden..."))
        .item(34108, QStringLiteral("&Ganzer Pfad"))
        .item(32823, QStringLiteral("Auf Z&wischenablage"))
        .popup(QStringLiteral("&Tabellen"),
            kxw::MenuTemplate()
                .item(32813, QStringLiteral("&Linienmuster..."))
                .item(32814, QStringLiteral("&Symbole..."))
                .item(32815, QStringLiteral("&Objektarten..."))
                .item(32816, QStringLiteral("&Flächenmuster...")));
    // clang-format on
}

// Object types, symbols and fill patterns turn up here and in "&Tabellen" of the view menu under
// the same names but with different ids: 32812 against 32815, 32818 against 32814, and 32820
// against 32816. "&Objektarten..." has yet another id in the list menu, 34047. Check the submenu
// as well as the caption before reusing a number. "&Referenzsysteme..." (34260) stands alone
// behind the last separator; it is the one entry here whose id comes from the 34000 range that the
// project commands mostly use.
kxw::MenuTemplate CoorFrameEinstellungenMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(32802, QStringLiteral("&Allgemein..."))
        .item(32803, QStringLiteral("&Zeitformat..."))
        .item(32824, QStringLiteral("&Formate..."))
        .item(32822, QStringLiteral("&Persistenz..."))
        .separator()
        .item(32812, QStringLiteral("&Objektarten..."))
        .item(32817, QStringLiteral("&Layer..."))
        .item(32818, QStringLiteral("&Symbole..."))
        .item(32819, QStringLiteral("L&inienarten..."))
        .item(32820, QStringLiteral("Flächen&muster..."))
        .item(32821, QStringLiteral("Hintergrund&farbe..."))
        .separator()
        .item(34260, QStringLiteral("&Referenzsysteme..."));
    // clang-format on
}

// The common window entries come from KxFrameMenus, so a change made there reaches the project
// menu without an edit here. Only what a project window needs beyond them is added in this
// function. Copying the common entries into this function instead would leave two lists to keep in
// step.
kxw::MenuTemplate CoorFrameFensterMenu()
{
    // Both calls append to the end of what WindowMenu() returns, so the order matters: the
    // separator has to come first to divide the common entries from 34069. Swapped, the new entry
    // would join the common group and the menu would close with a dangling separator line.
    return KxFrameMenus::WindowMenu().separator().item(34069, QStringLiteral("&Fixiere Übersicht"));
}

// Puts the sixteen top-level popups in menu bar order. The order is part of a contract with
// kUserMenuPosition, which is a fixed place and not a search for a caption. Counted from zero,
// "&Datei" is 0, "&Plan" is 10 and "&Liste" is 11, so the user tasks go in at 11 and push "&Liste"
// and all that follows one place to the right. Adding, removing or moving a popup before "&Liste"
// shifts this gap, and the constant has to change with it; a change behind "&Liste" doesn't affect
// it.
kxw::MenuTemplate CoorFrameMenuTemplate()
{
    // Only this outermost template is given a resource id; the submenus start from a plain
    // MenuTemplate() because they are reached through their parent and are not registered
    // themselves. Each builder runs once per call and hands over a finished submenu, so the order
    // among them counts only for the position in the bar. The help menu is taken from KxFrameMenus
    // as it is, without the kind of extra entry that the window menu gets.
    return kxw::MenuTemplate(KxCoorFrame::kResourceId)
        .popup(QStringLiteral("&Datei"), CoorFrameDateiMenu())
        .popup(QStringLiteral("&Bearbeiten"), CoorFrameBearbeitenMenu())
        .popup(QStringLiteral("Be&rechnen"), CoorFrameBerechnenMenu())
        .popup(QStringLiteral("&Transformation"), CoorFrameTransformationMenu())
        .popup(QStringLiteral("&Messungen"), CoorFrameMessungenMenu())
        .popup(QStringLiteral("&Netz"), CoorFrameNetzMenu())
        .popup(QStringLiteral("D&GM"), CoorFrameDgmMenu())
        .popup(QStringLiteral("&Achsen"), CoorFrameAchsenMenu())
        .popup(QStringLiteral("Pr&ofile"), CoorFrameProfileMenu())
        .popup(QStringLiteral("&3D-Objekte"), CoorFrame3dObjekteMenu())
        .popup(QStringLiteral("&Plan"), CoorFramePlanMenu())
        .popup(QStringLiteral("&Liste"), CoorFrameListeMenu())
        .popup(QStringLiteral("An&sicht"), CoorFrameAnsichtMenu())
        .popup(QStringLiteral("&Einstellungen"), CoorFrameEinstellungenMenu())
        .popup(QStringLiteral("&Fenster"), CoorFrameFensterMenu())
        .popup(QStringLiteral("&Hilfe"), KxFrameMenus::HelpMenu());
}
} // namespace

// This registration is the one way out of the file for the menu: the builders above sit in an
// unnamed namespace and can't be called by name from another source file. The block itself stands
// outside that namespace but can still use them, since it belongs to the same translation unit.
KXW_REGISTER_RESOURCES(KxCoorFrameMenu)
{
    // The module name, the type Menu and the number together describe the entry, and the number
    // must be the same constant that CoorFrameMenuTemplate() passes to its template; using
    // kResourceId in both places keeps them equal. QStringLiteral accepts only a string literal,
    // so KXW_MODULE_NAME has to be a macro that expands to one, not a variable. The template is an
    // argument of Add(), so the whole menu is built when this block runs and not when a project
    // window is first shown.
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Menu, int(KxCoorFrame::kResourceId),
          CoorFrameMenuTemplate());
}
