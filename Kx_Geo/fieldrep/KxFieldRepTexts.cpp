/*
 * Holds the German texts of the reports, the NXO export and the GNSS file types in one static
 * table and registers them under the module's name. Text fetches a string by id through the string
 * table rather than from the array, so what is registered there decides the result. TextPart
 * builds on Text for entries that pack several values into one string, separated by "|".
 */
#include "fieldrep/KxFieldRepTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
/// The rows of the report headers (21005 to 21013, 21952 to 21960) give a label and its default entry. The date
/// and the weather of a survey start empty: only the user or the data can know them, and a header must not show a
/// day or a sky that nobody gave.
const kxw::ResourceRegistry::StringEntry kStringsFieldRep[] = {
    {6170, "Standard (8-Datei)$x$1$1$*.8$Standard (*.8)"},
    {6171, "Ashtech (V)$x$1$1$V*.*$Ashtech (V*.*)"},
    {6172, "GeoTracer (PPF)$x$1$1$*.PPF$GeoTracer (*.PPF)"},
    {6173, "GeoTracer (SUM)$x$1$1$*.SUM$GeoTracer (*.SUM)"},
    {6174, "GeoTracer (POS)$x$1$1$*.POS$GeoTracer (*.POS)"},
    {6175, "GeoGenius / TTC (CPB)$x$1$1$*.CPB$GeoGenius / TTC (*.CPB)"},
    {6176, "GeoNAP (SOL)$x$1$1$*.SOL$GeoNAP (*.SOL)"},
    {6177, "GePoS (SOL)$x$1$1$*.SOL$GePoS (*.SOL)"},
    {6178, "Leica-SKI (ASC)$x$1$1$*.ASC$Leica-SKI (*.ASC)"},
    {6179, "Sercel (TXT)$x$1$1$*.TXT$Sercel (*.TXT)"},
    {6180, "Topcon (TS?-Datei)$x$1$1$*.TS?$Topcon (*.TS?)"},
    {6181, "Topcon (TVF-Datei)$x$1$1$*.TVF$Topcon (*.TVF)"},
    {6182, "Trimble (SSF/SST)$x$1$1$*.SSF;*.SST$Trimble (*.SSF/SST)"},
    {6183, "Trimble (SSK)$x$1$1$*.SSK$Trimble (*.SSK)"},
    {6184, "Trimble RTK (DC)$x$1$1$*.DC;$Trimble RTK (*.DC)"},
    {6185, "Trimble Report (TXT)$x$1$1$*.TXT$Trimble Report (*.TXT)"},
    {6186, "Trimble Business Center (ASC)$x$1$1$*.ASC$Trimble Business Center (*.ASC)"},
    {6187, "Trimble JobXML (JXL)$x$1$1$*.JXL$Trimble JobXML (*.JXL)"},
    {6188, "WaSoft - WA1 (EXT)$x$1$1$*.EXT$WaSoft - WA1 (*.EXT)"},
    {6189, "LandXML (XML)$x$1$1$*.XML$LandXML (*.XML)"},
    {21000, "Absteckprotokoll|Einmessungsprotokoll"},
    {21001, "Projekt"},
    {21002, "Trupp"},
    {21003, "Messung"},
    {21004, "Bitte geben Sie eine existierende Messdatei ein."},
    {21005, "Objekt|"},
    {21006, "Bezirk|"},
    {21007, "Lagesystem|GK"},
    {21008, "Höhensystem|NN"},
    {21009, "Beobachter|"},
    {21010, "Datum|"},
    {21011, "Verfahren|Polar"},
    {21012, "Instrument|"},
    {21013, "Wetter|"},
    {21023, "Messdatei öffnen"},
    {21024, "Punktname von-bis?"},
    {21025, "Eine Z-Datei enthält leider keine Absteck-Informationen."},
    {21028, "Standard|Variante"},
    {21049, "Beschreibung"},
    {21948, "Feldbuchprotokoll Tachymeter"},
    {21949, "Projekt"},
    {21950, "Trupp"},
    {21951, "Messung"},
    {21952, "Objekt|"},
    {21953, "Bezirk|"},
    {21954, "Lagesystem|GK"},
    {21955, "Höhensystem|NN"},
    {21956, "Beobachter|"},
    {21957, "Datum|"},
    {21958, "Verfahren|Polar"},
    {21959, "Instrument|"},
    {21960, "Wetter|"},
    {21963, "Tag-Monat-Jahr|Monat-Tag-Jahr|Jahr-Monat-Tag"},
    {21964, "Stunde-Min|Stunde-Min-Sek|Stunde"},
    {21989, "Beschreibung"},
    {21060, "GNSS Absteckprotokoll"},
    {21061, "Eine 8-Datei enthält leider keine Absteck-Informationen."},
    {22034, "NXO-Datei speichern"},
    {22035, "NXO-Datei (*.NXO)|*.NXO|Alle Dateien (*.*)|*.*||"},
    {22036, "PS(0)"},
    {22037, "Der Export der tachymetrischen Messdaten auf das NXO-Format ist fehlgeschlagen."},
    {22038, "Die Ausgabedatei '%s' für NXO-Net muss mindestens 8 Zeilen enthalten!"},
};
} // namespace

// An id added to the table above needs no further step, because the whole array is registered at
// once.
KXW_REGISTER_RESOURCES(KxFieldRepTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsFieldRep);
}

// Nothing is cached, so each call asks the string table anew. The text comes back unformatted: in
// 22038 the "%s" is still in place and the caller has to fill it in.
QString kxfieldrep::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

// For "Lagesystem|GK", index 0 gives "Lagesystem" and index 1 gives "GK". The order of the parts
// in the table is therefore part of the contract with the callers, and a part inserted in front
// shifts all later ones.
QString kxfieldrep::TextPart(unsigned id, int index)
{
    // Empty parts are kept by the split, so "Objekt|" has two parts and index 1 is an empty
    // default. A caller cannot tell that from an index past the end, which gives an empty string
    // too.
    const QStringList parts = Text(id).split(u'|');
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}
