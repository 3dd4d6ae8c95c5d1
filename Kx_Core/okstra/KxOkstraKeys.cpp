// KxOkstra: the fixed key tables of OKSTRA, their rows cut from the cells, added to a data set as key objects and
// read back from a key object.

#include "okstra/KxOkstra.h"

#include "utilities/KxNumbers.h"

namespace
{
// The rows of the fixed key tables, cell by cell, key first. The long texts are written into OKSTRA files as they
// stand. "Baumart" holds five rows of the OKSTRA table; its other rows are not available here.

/// Key_GetPosition: added as "Lage".
const char* const kOkstraKeyPosition[] = {
    "00", "gesamte Fahrbahn(en) (ein- und zweibahnig)",
    "01", "linker Fahrbahnrand (einbahnig)",
    "02", "linke Fahrbahn, linker Fahrbahnrand (zweibahnig)",
    "03", "linke Fahrbahn (zweibahnig)",
    "04", "linke Fahrbahn, rechter Fahrbahnrand (zweibahnig)",
    "05", "Mitte/Bestandsachse",
    "06", "rechte Fahrbahn, linker Fahrbahnrand (zweibahnig)",
    "07", "rechte Fahrbahn (zweibahnig)",
    "08", "rechte Fahrbahn, rechter Fahrbahnrand (zweibahnig)",
    "09", "rechter Fahrbahnrand (einbahnig)",
    "10", "Hauptfahrstreifen gegen Stat.-Richtung",
    "11", "Hauptfahrstreifen gegen Stat.-Richtung, links",
    "12", "Hauptfahrstreifen gegen Stat.-Richtung, Mitte",
    "13", "Hauptfahrstreifen gegen Stat.-Richtung, rechts",
    "20", "Hauptfahrstreifen in Stat.-Richtung",
    "21", "Hauptfahrstreifen in Stat.-Richtung, rechts",
    "22", "Hauptfahrstreifen in Stat.-Richtung, Mitte",
    "23", "Hauptfahrstreifen in Stat.-Richtung, links",
    "30", "1. Überholstreifen gegen Stat.-Richtung",
    "31", "1. Überholstreifen gegen Stat.-Richtung, links",
    "32", "1. Überholstreifen gegen Stat.-Richtung, Mitte",
    "33", "1. Überholstreifen gegen Stat.-Richtung, rechts",
    "40", "1. Überholstreifen in Stat.-Richtung",
    "41", "1. Überholstreifen in Stat.-Richtung, rechts",
    "42", "1. Überholstreifen in Stat.-Richtung, Mitte",
    "43", "1. Überholstreifen in Stat.-Richtung, links",
    "50", "2. Überholstreifen gegen Stat.-Richtung",
    "51", "2. Überholstreifen gegen Stat.-Richtung, links",
    "52", "2. Überholstreifen gegen Stat.-Richtung, Mitte",
    "53", "2. Überholstreifen gegen Stat.-Richtung, rechts",
    "60", "2. Überholstreifen in Stat.-Richtung",
    "61", "2. Überholstreifen in Stat.-Richtung, rechts",
    "62", "2. Überholstreifen in Stat.-Richtung, Mitte",
    "63", "2. Überholstreifen in Stat.-Richtung, links",
    "70", "3. Überholstreifen gegen Stat.-Richtung",
    "71", "3. Überholstreifen gegen Stat.-Richtung, links",
    "72", "3. Überholstreifen gegen Stat.-Richtung, Mitte",
    "73", "3. Überholstreifen gegen Stat.-Richtung, rechts",
    "77", "linke Fahrbahn, Fahrbahnachse (zweibahnig)",
    "80", "3. Überholstreifen in Stat.-Richtung",
    "81", "3. Überholstreifen in Stat.-Richtung, rechts",
    "82", "3. Überholstreifen in Stat.-Richtung, Mitte",
    "83", "3. Überholstreifen in Stat.-Richtung, links",
    "88", "rechte Fahrbahn, Fahrbahnachse (zweibahnig)",
    "94", "Punkt im Querprofil auf keiner Achse",
    "95", "links außerhalb",
    "96", "rechts außerhalb",
    "97", "Straße liegt innerhalb",
    "98", "beidseitig",
    "99", "unbekannte Lage",
};

/// Key_GetAssetState: added as "Bestandsstatus".
const char* const kOkstraKeyAssetState[] = {
    "1", "Bestand_erfasst",
    "2", "Bestand_amtlich",
    "3", "geplant/neu",
    "4", "geplant/Abriss",
    "5", "zerstört",
    "6", "unbekannt",
};

/// Key_GetVegetationProtection: added as "Schutzstatus_Bewuchs".
const char* const kOkstraKeyVegetationProtection[] = {
    "1", "Landschaftsschutzgebiet (LSG)",
    "2", "Naturschutzgebiet (NSG)",
    "3", "Naturdenkmal (ND)",
    "4", "Fauna/Flora/Habitat (FFH)",
    "5", "geschützter Landschaftsbestandteil",
};

/// Key_GetAxisTypes: added as "Art_Achse".
const char* const kOkstraKeyAxisTypes[] = {
    "1", "Hauptachse",
    "2", "Grabensohle",
    "3", "Radweg",
    "4", "Dreiecksinsel",
    "5", "Tropfen",
    "6", "Trassenbegleitende Bauwerke",
    "7", "Randausrundung",
    "8", "Fahrbahnrand",
    "9", "ASB-Besandsachse",
    "10", "ASB-Hilfsachse",
    "11", "Nebenachse",
    "12", "Gehweg",
    "13", "Gleisachse",
    "14", "Gebäudeachse",
    "15", "Bauwerksachse",
    "99", "Sonstiges",
};

/// Key_GetAxisElementTypes: added as "Achselementtyp".
const char* const kOkstraKeyAxisElementTypes[] = {
    "1", "Gerade",
    "2", "Kreisbogen, tangential",
    "12", "Klothoide",
};

/// Key_GetAxisVerticalTypes: added as "Art_Gradiente".
const char* const kOkstraKeyAxisVerticalTypes[] = {
    "1", "Hauptfahrbahn",
    "2", "Nebenfahrbahn",
    "3", "Gehweg",
    "4", "Radweg",
    "5", "Fussweg",
    "6", "Parkstreifen",
    "7", "Grünstreifen",
    "8", "Fahrbahnteiler",
    "9", "Busspur",
    "10", "Busbucht",
    "11", "Hauptachse",
    "12", "Grabensohle",
    "13", "Nebenachse",
    "14", "Trassenbegleitende Bauwerke",
    "15", "Randausrundung",
    "16", "Fahrbahnrand",
    "17", "Hauptfahrbahn links",
    "18", "Hauptfahrbahn rechts",
    "99", "Sonstiges",
};

/// Key_GetAxisVtArcTypes: added as "Ausrundungstyp".
const char* const kOkstraKeyAxisVtArcTypes[] = {
    "13", "Parabel 2. Grades",
    "14", "Parabel 3. Grades mit langem Teil vor T",
    "15", "Parabel 3. Grades mit langem Teil hinter T",
};

/// Key_GetDTMTypes: added as "Art_DGM".
const char* const kOkstraKeyDTMTypes[] = {
    "1", "Urgelände",
    "3", "Knoten",
    "4", "Bestand",
    "5", "Planung",
    "99", "Sonstiges",
};

/// Key_GetDTMSideTypes: added as "Seiteneigenschaft".
const char* const kOkstraKeyDTMSideTypes[] = {
    "1", "normale Seite",
    "2", "Bruchlinie",
    "3", "Formlinie",
};

/// Key_GetTextVertical: added as "vertikale_Ausrichtung".
const char* const kOkstraKeyTextVertical[] = {
    "0", "zentriert",
    "1", "oben",
    "2", "unten",
};

/// Key_GetTextHorizontal: added as "horizontale_Ausrichtung".
const char* const kOkstraKeyTextHorizontal[] = {
    "0", "zentriert",
    "1", "linksbuendig",
    "2", "rechtsbuendig",
};

/// Key_GetTextUnit: added as "Einheit".
const char* const kOkstraKeyTextUnit[] = {
    "0", "Welt",
    "1", "mm",
};

/// Key_GetTextPosition: added as "Einfuegeposition".
const char* const kOkstraKeyTextPosition[] = {
    "1", "Ecke oben links",
    "2", "Mitte oben",
    "3", "Ecke oben rechts",
    "4", "Mitte links",
    "5", "Mitte",
    "6", "Mitte rechts",
    "7", "Ecke unten links",
    "8", "Mitte unten",
    "9", "Ecke unten rechts",
};

/// Key_GetTreePosition: added as "Lagebeschreibung_Baum".
const char* const kOkstraKeyTreePosition[] = {
    "1", "Baum auf Trennstreifen zwischen Radweg und Straße",
    "2", "Baum zwischen Radweg und Graben",
    "3", "Baum zwischen Radweg und benachbartem Grundstück",
    "4", "Baum im Geh- oder Radweg",
    "5", "Baum in Pflasterfläche",
    "6", "Baum hinter Gehweg",
};

/// Key_GetTreeSlant: added as "Schiefstand_Baum".
const char* const kOkstraKeyTreeSlant[] = {
    "0", "kein",
    "1", "ja, ohne Angabe",
    "2", "zur Fahrbahn",
    "3", "von der Fahrbahn",
    "4", "parallel zur Fahrbahn",
};

/// Key_GetTreeState: added as "Zustandsbeurteilung_Baum".
const char* const kOkstraKeyTreeState[] = {
    "1", "gesund",
    "2", "sehr schwach geschädigt",
    "3", "mittelstark geschädigt",
    "4", "stark geschädigt",
    "5", "absterbend bis tot",
};

/// Key_GetSlopeArt: added as "Art_Boeschung".
const char* const kOkstraKeySlopeArt[] = {
    "1", "Böschung (allgemein)",
    "2", "historische Böschung",
    "3", "Berme",
    "4", "Geländeböschung",
    "5", "Straßenböschung",
    "6", "Grabenböschung",
    "7", "Böschung undeutlich",
    "8", "Einschnitt/Abtrag",
    "9", "Damm/Auftrag",
    "10", "Lärmschutzdamm",
};

/// Key_GetSlopeArt11: added as "Art_Boeschung".
const char* const kOkstraKeySlopeArt11[] = {
    "1", "normale Böschung",
    "2", "historische Böschung",
    "3", "Berme",
};

/// Key_GetTernLogic: added as "Dreiwertige_Logik".
const char* const kOkstraKeyTernLogic[] = {
    "0", "unbekannt",
    "1", "ja",
    "2", "nein",
};

/// Key_GetTreeCategory: added as "Baumgattung".
const char* const kOkstraKeyTreeCategory[] = {
    "000", "Baum (allgemein)", "-",
    "030", "Laubbaum", "-",
    "040", "Nadelbaum", "-",
    "100", "Ahorn", "Acer",
    "110", "Rosskastanie", "Aesculus",
    "120", "Götterbaum", "Ailanthus",
    "130", "Erle", "Alnus",
    "140", "Aralie", "Aralia",
    "150", "Berberitze", "Berberis",
    "160", "Birke", "Betula",
    "170", "Hainbuche", "Carpinus",
    "180", "Hickory", "Carya",
    "190", "Kastanie", "Castanea",
    "200", "Trompetenbaum", "Catalpa",
    "210", "Zürgelbaum", "Celtis",
    "220", "Katsurabaum", "Cercidiphyllum",
    "230", "Judasbaum", "Cercis",
    "240", "Hartriegel", "Cornus",
    "250", "Scheinhasel", "Corylopsis",
    "260", "Haselnuss", "Corylus",
    "270", "Weißdorn", "Crataegus",
    "280", "Ölweide", "Elaeagnus",
    "290", "Spindelstrauch", "Euonymus",
    "300", "Buche", "Fagus",
    "310", "Esche", "Fraxinus",
    "320", "Gleditschie, Lederhülsenbaum", "Gleditsia",
    "330", "Zaubernuss", "Hamamelis",
    "340", "Sanddorn", "Hippophae",
    "350", "Nussbaum", "Juglans",
    "360", "Goldregen", "Laburnum",
    "370", "Magnolie", "Magnolia",
    "380", "Kultur-Apfel", "Malus",
    "390", "Maulbeere", "Morus",
    "400", "Platane", "Platanus",
    "410", "Pappel", "Populus",
    "420", "Pflaume, Kirsche, Pfirsisch", "Prunus",
    "430", "Flügelnuss", "Pterocaria",
    "440", "Birne", "Pyrus",
    "450", "Eiche", "Quercus",
    "460", "Kreuzdorn", "Rhamnus",
    "470", "Sumach", "Rhus",
    "480", "Robinie", "Robinia",
    "490", "Weide", "Salix",
    "500", "Holunder", "Sambucus",
    "510", "Eberesche", "Sorbus",
    "520", "Flieder", "Syringa",
    "530", "Linde", "Tilia",
    "540", "Ulme", "Ulmus",
    "550", "Zelkove", "Zelkova",
    "700", "Tanne", "Abies",
    "710", "Zeder", "Cedrus",
    "720", "Scheinzypresse", "Chamaecyparis",
    "730", "Ginkgo, Fächerblattbaum", "Ginkgo",
    "740", "Wachholder", "Juniperus",
    "750", "Lärche", "Larix",
    "760", "Fichte", "Picea",
    "770", "Kiefer", "Pinus",
    "780", "Lebensbaum", "Thuja",
    "790", "Hemlocktanne", "Tsuga",
};

/// Key_GetTreeType: added as "Baumart".
const char* const kOkstraKeyTreeType[] = {
    "1337", "100", "Feldahorn", "Acer campestre",
    "1365", "100", "Blutahorn, Roter Spitzahorn 'Faassen's Black'", "Acer platanoides 'Faassen's Black'",
    "1883", "000", "Amberbaum", "Liquidambar styraciflua",
    "4580", "530", "Amerikanische Stadtlinde", "Tilia cordata 'Greenspire'",
    "9999", "000", "Baumart nicht bestimmt", "nicht bestimmt",
};

// Takes the table by array reference so that N is deduced as the number of cells, not rows. With 6
// cells and 2 columns, as in the axis element types, 3 rows come out. The column count isn't
// checked against the array, so it has to match the way the cells are laid out; a wrong one would
// shift texts into the key column.
template <std::size_t N> std::int64_t OkstraKeysProduce(const char* const (&cells)[N], int columns, KxOkstraKeyTable& rows)
{
    // Key_CreateTableFromEntries takes a pointer to QString, so the literals are first converted
    // into one contiguous buffer. The rows receive copies, which is why this buffer may end with
    // the function.
    std::vector<QString> texts;
    texts.reserve(N);
    // The cells hold umlauts and "ß", so they are decoded as UTF-8; the literals must reach the
    // program in that encoding or the long texts come out garbled.
    for (const char* cell : cells) texts.push_back(QString::fromUtf8(cell));
    return KxOkstra::Key_CreateTableFromEntries(texts.data(), static_cast<std::int64_t>(N), columns, rows);
}

// Replaces the caller's column names with the given ones. Their order must be that of the cells in
// a row, because Key_AddTable pairs names and cells by index alone.
template <std::size_t N> void OkstraKeysColumns(const char* const (&names)[N], std::vector<QString>& columns)
{
    columns.clear();
    for (const char* name : names) columns.push_back(QString::fromUtf8(name));
}

// The column names shared by the tables of key and long text. Key_GetKeyValues compares the first
// name with "Kennung" to recognise such a table, so renaming it here alone would change how old
// files are read.
const std::vector<QString>& OkstraKeysTwoColumns()
{
    // Built once at the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<QString> columns{QStringLiteral("Kennung"), QStringLiteral("Langtext")};
    return columns;
}

/// Up to 1.014 the writers store most keys as integers.
bool OkstraKeysOldVersion(int major, int minor)
{
    // 1.014 arrives as major 1, minor 14 and counts as old; 1.015 and every 2.x do not. A version
    // of 0.0 is not old either, so keys are then handled as text.
    return major == 1 && minor < 15;
}
} // namespace

// ---- The fixed tables -------------------------------------------------------------------------------------

std::int64_t KxOkstra::Key_GetPosition(KxOkstraKeyTable& rows)
{
    // The keys have gaps, so a row's index is not its key: row 13 holds "13", but row 14 holds
    // "20". The side digits are mirrored between the directions: "11" is left and "13" right
    // against the stationing, while "21" is right and "23" left along it.
    return OkstraKeysProduce(kOkstraKeyPosition, 2, rows);
}

std::int64_t KxOkstra::Key_GetAssetState(KxOkstraKeyTable& rows)
{
    // Unknown is "6" here, while it is "99" in the position table and "0" in the three-valued
    // logic; there is no common key for it.
    return OkstraKeysProduce(kOkstraKeyAssetState, 2, rows);
}

std::int64_t KxOkstra::Key_GetVegetationProtection(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeyVegetationProtection, 2, rows);
}

std::int64_t KxOkstra::Key_GetAxisTypes(KxOkstraKeyTable& rows)
{
    // These keys are not interchangeable with those of Key_GetAxisVerticalTypes although many
    // texts agree: "Hauptachse" is "1" here and "11" there, "Gehweg" is "12" here and "3" there.
    return OkstraKeysProduce(kOkstraKeyAxisTypes, 2, rows);
}

std::int64_t KxOkstra::Key_GetAxisElementTypes(KxOkstraKeyTable& rows)
{
    // The keys jump from "2" to "12", so an element type has to be looked up by its key and not by
    // its place in the table.
    return OkstraKeysProduce(kOkstraKeyAxisElementTypes, 2, rows);
}

std::int64_t KxOkstra::Key_GetAxisVerticalTypes(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeyAxisVerticalTypes, 2, rows);
}

std::int64_t KxOkstra::Key_GetAxisVtArcTypes(KxOkstraKeyTable& rows)
{
    // The keys start at "13"; row 0 is the quadratic parabola, and rows 1 and 2 are the cubic
    // ones, told apart by the side of T on which the long part lies.
    return OkstraKeysProduce(kOkstraKeyAxisVtArcTypes, 2, rows);
}

std::int64_t KxOkstra::Key_GetDTMTypes(KxOkstraKeyTable& rows)
{
    // There is no key "2": the second row is "3", "Knoten".
    return OkstraKeysProduce(kOkstraKeyDTMTypes, 2, rows);
}

std::int64_t KxOkstra::Key_GetDTMSideTypes(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeyDTMSideTypes, 2, rows);
}

std::int64_t KxOkstra::Key_GetTextVertical(KxOkstraKeyTable& rows)
{
    // The numbers differ from verticalAlignment in OK_PLANTEXT, where 2 is the middle and 3 the
    // top. Here "0" is centred, "1" top and "2" bottom, so a value has to be translated between
    // the two.
    return OkstraKeysProduce(kOkstraKeyTextVertical, 2, rows);
}

std::int64_t KxOkstra::Key_GetTextHorizontal(KxOkstraKeyTable& rows)
{
    // "2" means right-aligned here, but 2 is centre in OK_PLANTEXT::horizontalAlignment, where
    // right is 3. Only left is 1 in both.
    return OkstraKeysProduce(kOkstraKeyTextHorizontal, 2, rows);
}

std::int64_t KxOkstra::Key_GetTextUnit(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeyTextUnit, 2, rows);
}

std::int64_t KxOkstra::Key_GetTextPosition(KxOkstraKeyTable& rows)
{
    // The nine positions run row by row from the top left: "1" to "3" top, "4" to "6" middle, "7"
    // to "9" bottom. "7" is the lower left corner, the number that OK_PLANTEXT::insertPos starts
    // with.
    return OkstraKeysProduce(kOkstraKeyTextPosition, 2, rows);
}

std::int64_t KxOkstra::Key_GetTreePosition(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeyTreePosition, 2, rows);
}

std::int64_t KxOkstra::Key_GetTreeSlant(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeyTreeSlant, 2, rows);
}

std::int64_t KxOkstra::Key_GetTreeState(KxOkstraKeyTable& rows)
{
    // The keys rise with the damage, from "1" healthy to "5" dying or dead.
    return OkstraKeysProduce(kOkstraKeyTreeState, 2, rows);
}

std::int64_t KxOkstra::Key_GetSlopeArt(KxOkstraKeyTable& rows)
{
    // Shares its type name with Key_GetSlopeArt11. Keys "2" and "3" mean the same in both tables,
    // "1" has another text, and "4" to "10" exist only here.
    return OkstraKeysProduce(kOkstraKeySlopeArt, 2, rows);
}

std::int64_t KxOkstra::Key_GetSlopeArt11(KxOkstraKeyTable& rows)
{
    return OkstraKeysProduce(kOkstraKeySlopeArt11, 2, rows);
}

std::int64_t KxOkstra::Key_GetTernLogic(KxOkstraKeyTable& rows)
{
    // Not a Boolean: "2" is no and "0" is unknown, so testing a key for non-zero would take a no
    // for a yes.
    return OkstraKeysProduce(kOkstraKeyTernLogic, 2, rows);
}

// Unlike the two-column getters this one also hands out its column names, which the caller passes
// on to Key_AddTable together with the rows. The keys are three digits wide with leading zeros,
// such as "030", and have to stay text to keep them.
std::int64_t KxOkstra::Key_GetTreeCategory(std::vector<QString>& columns, KxOkstraKeyTable& rows)
{
    static const char* const names[] = {"Kennung", "deutscher_Name", "botanischer_Name"};
    OkstraKeysColumns(names, columns);
    // The 3 must equal the number of names above and the cells per row of the array; a new column
    // changes all three places.
    return OkstraKeysProduce(kOkstraKeyTreeCategory, 3, rows);
}

// The second cell of a row is a key of Key_GetTreeCategory: "4580" carries "530", which is "Linde"
// there. Rows without a genus of their own in that table, such as "1883", refer to the general
// tree "000". A new row needs a genus key that exists in the other table.
std::int64_t KxOkstra::Key_GetTreeType(std::vector<QString>& columns, KxOkstraKeyTable& rows)
{
    static const char* const names[] = {"Kennung", "Gattungskennung", "deutscher_Name", "botanischer_Name"};
    OkstraKeysColumns(names, columns);
    return OkstraKeysProduce(kOkstraKeyTreeType, 4, rows);
}

// ---- Tables in a data set ---------------------------------------------------------------------------------

std::int64_t KxOkstra::Key_CreateTableFromEntries(const QString* cells, std::int64_t count, std::int64_t columns,
                                                  KxOkstraKeyTable& rows)
{
    // Cleared before the check below, so a rejected column count also leaves an empty table and
    // not the caller's old rows.
    rows.clear();
    // Besides being meaningless, a column count of 0 would keep the loop from ever advancing. A
    // count of 0 or less needs no check, as the loop then doesn't run and the cells are not
    // touched.
    if (columns < 1) return 0;
    for (std::int64_t at = 0; at < count; at += columns) {
        // The last row may be shorter: 7 cells in 3 columns give rows of 3, 3 and 1 cells. Without
        // the limit the last row would read past the end of the cells.
        const std::int64_t end = std::min(count, at + columns);
        rows.emplace_back(cells + at, cells + end);
    }
    return static_cast<std::int64_t>(rows.size());
}

// Makes one key object per row and fills its attributes by column name. The entries are the way
// back to these objects: Key_FindEntry searches them when another object has to refer to a key.
// The result is the number of objects made.
std::int64_t KxOkstra::Key_AddTable(Oklabi::Datenbestand* data, const Oklabi::Text& typeName,
                                    const KxOkstraKeyTable& rows, const std::vector<QString>& columns,
                                    KxOkstraKeyEntries& entries, bool integerKey)
{
    int major = 0;
    int minor = 0;
    QString version;
    GetVersion(data, &major, &minor, version);
    // Both conditions are needed: the caller asks for an integer key, and the data set's version
    // must still store it so. From 1.015 on the request has no effect and the key is written as
    // text. Decided once, so that all rows of a table are stored alike.
    const bool integer = integerKey && OkstraKeysOldVersion(major, minor);
    // The list describes this one call; entries of a table added earlier are dropped, so each
    // table needs a list of its own if both are still used.
    entries.clear();
    for (const std::vector<QString>& row : rows) {
        Oklabi::Fachobjekt* object = CreateFachobjekt(data, typeName);
        // Runs to the shorter of the two lists. A short row leaves its remaining attributes unset,
        // and cells beyond the named columns are ignored.
        for (std::size_t column = 0; column < columns.size() && column < row.size(); ++column) {
            // Only the key column can be an integer; the other columns are text in every version.
            // The leading :: selects the global GetInt that converts a text, since the plain name
            // reads an attribute of an object here, as in Key_GetKeyValues.
            if (column == 0 && integer)
                SetInt(object, columns[0], ::GetInt(row[0]));
            else
                SetString(object, columns[column], row[column]);
        }
        // The entry keeps the key as the table spells it, even where the object got an integer, so
        // lookups work with "05" in every version. An empty row still has its object and is listed
        // under an empty key, which keeps entries and rows at the same index.
        entries.emplace_back(row.empty() ? QString() : row[0], object);
    }
    return static_cast<std::int64_t>(entries.size());
}

// For the tables of key and long text; a row's cells after the second are not written.
std::int64_t KxOkstra::Key_AddTable(Oklabi::Datenbestand* data, const Oklabi::Text& typeName,
                                    const KxOkstraKeyTable& rows, KxOkstraKeyEntries& entries, bool integerKey)
{
    return Key_AddTable(data, typeName, rows, OkstraKeysTwoColumns(), entries, integerKey);
}

// Compares the texts exactly, so "5" does not find "05". Searches from the front, and with
// duplicate keys the first row wins.
Oklabi::Fachobjekt* KxOkstra::Key_FindEntry(const KxOkstraKeyEntries& entries, const QString& key)
{
    for (const auto& [entryKey, object] : entries)
        if (entryKey == key) return object;
    // An unknown key gives null, which the caller has to expect before using the object.
    return nullptr;
}

// The reading counterpart of Key_AddTable: the first column goes to the key, the others are
// appended to the values in column order. The values are not cleared here, so a list used for
// several objects grows with each call.
bool KxOkstra::Key_GetKeyValues(Oklabi::Fachobjekt* object, int major, int minor, std::vector<QString> columns,
                                QString& key, std::vector<QString>& values)
{
    // Without columns there is nothing to read; key and values keep what the caller had in them.
    if (columns.empty()) return true;
    // There is no integerKey flag on this side, so the integer form is inferred from the shape of
    // the table: two columns, the first named "Kennung", and a version up to 1.014. Tree genera
    // and species have three and four columns, so their keys are read as text in every version.
    const bool integer = columns.size() == 2 && columns[0] == QLatin1String("Kennung")
        && OkstraKeysOldVersion(major, minor);
    // An integer comes back as plain digits without leading zeros: 5 gives "5", not "05".
    if (integer)
        key = QString::number(GetInt(object, columns[0], false));
    else
        key = GetString(object, columns[0], false, false, 0);
    // Starts behind the key, so for an empty list the value of column n ends up at index n - 1.
    for (std::size_t column = 1; column < columns.size(); ++column)
        values.push_back(GetString(object, columns[column], false, true, 0));
    return true;
}

bool KxOkstra::Key_GetKeyValue(Oklabi::Fachobjekt* object, int major, int minor, QString& key, QString& text)
{
    // A fresh list for each call, because Key_GetKeyValues appends; otherwise the first value
    // could stem from an earlier object.
    std::vector<QString> values;
    const bool read = Key_GetKeyValues(object, major, minor, OkstraKeysTwoColumns(), key, values);
    // Two columns yield exactly one value, the long text. The check keeps front() from being
    // called on an empty list should the column list ever shrink to the key alone.
    text = values.empty() ? QString() : values.front();
    return read;
}
