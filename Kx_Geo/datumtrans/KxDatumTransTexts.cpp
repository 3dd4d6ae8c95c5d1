/*
 * Keeps the German texts of the datum transformations as one table, registers them under the
 * module name and fetches single ones by id. Some of the strings are data rather than messages:
 * the pool splits the definitions at '|' and builds transformations from them. The others are
 * format strings, filled in by the code that reports an error. Both kinds take the same path, from
 * the table into the resource registry and back out through Text(), so an id used in the code has
 * to match an entry here.
 */
#include "datumtrans/KxDatumTransTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// In a definition, the first field is the name shown and compared by the pool, and the second is
// the kind that selects the class. Grid and mesh definitions go on with two comma-separated number
// lists and a file name; the two DLL definitions leave these three out. All end in two pairs of
// numbers, the lower one first, as in 5.5|15.666667 and 47.0|55.3. A '|' inside a name would shift
// every later field. The position of a row does not set the order in the pool, which comes from
// BuiltInIds().
const kxw::ResourceRegistry::StringEntry kStringsDatumTrans[] = {
    {24900, "Affine Maschen: DHDN -> ED50|1|1,10,11,12|5|POTED5.dat|5.4|14.3|47.1|55.1"},
    {24901, "NTv2 - BeTA 2007: DHDN90 -> ETRS89|2|1,10,11,12,13,14|2|BETA2007.gsa|5.5|15.666667|47.0|55.3"},
    {24902, "NTv2 - Baden-Württemberg 2017: DHDN90 -> ETRS89|2|1,10,11,12|2|BWTA2017.gsa|7.48|10.52|47.50|49.84"},
    {24903, "NTv2 - Bayern 2011: ETRS89 -> DHDN90|2|2|1,10,11,12|NTv2_BY2011.asc|8.83|13.99|47.22|50.80"},
    {24904, "NTv2 - Bayern SAPOS 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|NTv2 BY-SAPOS.gsa|8.83|13.99|47.22|50.80"},
    {24905, "NTv2 - Bayern KanU gesamt 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|ntv2_Bayern.gsa|8.83|13.99|47.22|50.80"},
    {24906, "NTv2 - Bayern KanU Oberbayern 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_oberbayern.gsa|10.68|13.14|47.39|49.10"},
    {24907, "NTv2 - Bayern KanU Niederbayern 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_niederbayern.gsa|11.59|13.86|48.21|49.18"},
    {24908, "NTv2 - Bayern KanU Oberpfalz 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_oberpfalz.gsa|11.17|13.20|48.76|50.06"},
    {24909, "NTv2 - Bayern KanU Oberfranken 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_oberfranken.gsa|10.41|12.28|49.58|50.53"},
    {24910, "NTv2 - Bayern KanU Mittelfranken 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_mittelfranken.gsa|10.05|11.61|48.84|49.80"},
    {24911, "NTv2 - Bayern KanU Unterfranken 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_unterfranken.gsa|8.94|10.88|49.46|50.58"},
    {24912, "NTv2 - Bayern KanU Schwaben 2019: DHDN90 -> ETRS89|2|1,10,11,12|2|kanu_ntv2_Schwaben.gsa|9.53|11.33|47.26|49.05"},
    {24913, "NTv2 - Berlin 2013: Netz88 -> ETRS89|2|1,10,11,12|2|ntv2berlin20130508.gsa|13.0|13.84|52.3|52.7"},
    {24914, "NTv2 - Brandenburg 2011: 42/83 -> ETRS89|2|4|2|bb3040h.gsa|11.13|15.03|51.09|53.77"},
    {24915, "NTv2 - Bremen 2010: DHDN90 -> ETRS89|2|1,10,11,12|2|HBTa2010.gsa|8.45|9.0|53|53.615"},
    {24916, "NTv2 - Hamburg 2012: DHDN90 -> ETRS89|2|1,10,11,12|2|NTV2_FHH.gsa|9.66|10.50|53.3|53.8"},
    {24917, "NTv2 - Hessen HeTa2010: DHDN90 -> ETRS89|2|1,10,11,12|2|HeTa2010.gsa|7.5|10.50|49.333333|51.866667"},
    {24918, "NTv2 - Mecklenburg-Vorpommern 2010: RD83 -> ETRS89|2|1,10,11,12,13|2|MVTR2010.gsa|10.485|14.625|52.9|54.825"},
    {24919, "NTv2 - Mecklenburg-Vorpommern 2010: 42/83 -> ETRS89|2|4|2|MVTRS4283.gsa|10.485|14.625|52.9|54.825"},
    {24920, "NTv2 - Nordrhein-Westfalen (EDÜ) 2021: DHDN90 -> ETRS89|2|1,10,11,12|2|DHDN90_ETRS89_NW.gsa|5.75|9.5|50.25|52.55"},
    {24921, "NTv2 - Saarland 2016: DHDN90 -> ETRS89|2|1,10,11,12|2|SeTa2016.gsa|6.345|7.455|49.1|49.646667"},
    {24923, "NTv2 - Sachsen-Anhalt (LSBB): 42/83 -> ETRS89|2|4|2|NTv2LSBB_LSA.gsa|10.50|13.33|50.90|53.10"},
    {24922, "NTv2 - Sachsen 2013: RD83 -> ETRS89|2|1,10,11,12,13|2|NTv2_SN.gsa|9.83333|15.66667|49.8|54.7"},
    {24924, "NTv2 - Thüringen: PD83 -> ETRS89|2|1,10,11,12,14|2|NTv2gridTH.gsa|9.83|12.666667|50.20|51.675"},
    {24925, "NTv2 - Schweiz: LV03 -> LV95|2|58|2,59|CHENYX06a.asc|5.55|11.05|45.46|48.07"},
    {24926, "NTv2 - Österreich (AT_GIS_GRID): MGI -> ETRS|2|55|2|AT_GIS_GRID.gsa|9.5|17.2|46.35|49.05"},
    {24927, "NTv2 - Großbritannien (OSTN15): OSGB36 -> OS Net ETRS89|2|35|2|OSTN15_NTv2_OSGBtoETRS.gsa|-9.00|2.00|49.00|61.00"},
    {24928, "SHTrans(DLL) - Schleswig-Holstein|3|8.1|11.25|53.2|55.1"},
    {24929, "KoordTrans(DLL) - Nordrhein-Westfalen|4|5.80|9.50|50.30|52.55"},
    {23565, "Punkt außerhalb der affinen Dreiecksmaschen (nächste %s ist %.1f m entfernt)."},
    {24930, "Die Datei %s wurde nicht gefunden. Die Transformation %s steht daher nicht zur Verfügung."},
    {24932, "Die Shiftwerte in der Datei %s müssen in Altsekunden gegeben sein. Die Transformation %s steht daher "
            "nicht zur Verfügung."},
    {24933, "Die Datei %s entspricht nicht den Anforderungen an eine NTv2 ASCII Datei. Die Transformation %s steht "
            "daher nicht zur Verfügung."},
    {24934, "Länge und Breite %.6f und %.6f liegen außerhalb des gültigen Bereiches für die Transformation %s. Der "
            "Punkt wird daher nicht transformiert."},
    {24935, "In der Datei %s wurde eine NTv2-Transformation mit Namen %s gefunden, die nicht gültig ist und somit "
            "nicht geladen werden kann."},
    {24936, "In der Datei %s in Zeile %Id wurde eine NTv2-Transformation gefunden, deren Name %s bereits vergeben "
            "ist. Die Transformation kann daher nicht geladen werden."},
    {24937, "Es konnte keine gültige NTv2-Transformation von Datei %s geladen werden."},
    {24938, "Beim Laden der NTv2-Transformationen traten Fehler auf."},
    {24939, "Lade NTv2-Gitter..."},
    {24941, "Die Programmbibliothek 'SHTrans' konnte nicht geladen werden. Bitte installieren Sie das Programm "
            "SHTrans in 32Bit oder 64Bit, passend zu Ihrer ORTELA-Installation."},
    {24942, "Die Datei 'SHTrans.DAT' konnte im DAT-Verzeichnis nicht gefunden werden."},
    {24943, "Die SHTrans-Datenbank '%s' (aus SHTrans.DAT) konnte im DAT-Verzeichnis nicht gefunden werden."},
    {24944, "SHTrans konnte mit der Datenbank '%s' (aus SHTrans.DAT) nicht initialisiert werden."},
    {24945, "Die Programmbibliothek 'KoordTrans' konnte nicht geladen werden. Bitte kopieren Sie die Datei "
            "KoordTrans32/64.dll in den DAT-Ordner in 32Bit oder 64Bit, passend zu Ihrer ORTELA-Installation."},
    {24946, "Die Datei 'NRWTrans.INI' konnte im Projektverzeichnis und auch im DAT-Verzeichnis nicht gefunden "
            "werden."},
    {24947, "Von der Datei '%s' (aus '%s') konnten keine Passpunkte geladen werden."},
    {24948, "In den Passpunktdateien '%s' und '%s' wurden keine Punkte mit gleichem Punktnamen gefunden."},
    {24949, "Fehlercode %d beim Aufruf der Funktion '%s' aus KoordTrans32/64.dll."},
    {24950, "Die Passpunktdatei '%s' im CSV-Format enthält nicht alle erforderlichen Felder "
            "'pkz;lst_start;rechts_start;hoch_start;lst_ziel;east_ziel;north_ziel'."},
    {29500, "Das DAT-Verzeichnis ist schreibgeschützt. Die NTv2-Transformationen aus der EPSG-Datenbank werden in "
            "die Datei '%s' des Benutzerverzeichnisses eingetragen."},
};
} // namespace

// The placeholders of a message must keep the order and type of the arguments its caller passes.
// For 24936 these are the file, a 64-bit line number (%Id) and the name; for 24949 an int and the
// function label. Translating or rewording a text must not swap them. Message 24950 also spells
// out the seven CSV columns that KxNRWTrans::LoadCsvFile demands, so a change to that list has to
// be made in both places.
KXW_REGISTER_RESOURCES(KxDatumTransTexts)
{
    // This name comes from the build macro and says where the strings are registered. It is set
    // independently of kxdatumtrans::Module(), which supplies the tag for entries in the error
    // list.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsDatumTrans);
}

// Looks the string up again on each call and returns it by value. Callers that need the same texts
// often keep what they extract, as the pool does with the built-in names.
QString kxdatumtrans::Text(unsigned id)
{
    // Starts out empty, and the outcome of Load is not passed on, so callers judge by the text
    // alone. The pool takes an empty definition to mean that there is nothing to build, and goes
    // on to the next id or returns false.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
