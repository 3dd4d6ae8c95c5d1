/*
 * Stands in for the class library by installing itself as the current one and answering from
 * memory. Reading goes from a described input, or an XML file read on demand, through a converter
 * to a data set that the caller owns. Writing goes through an output converter that stores what
 * happened in the public outputs list. Converters keep references into the double, so it has to
 * outlive them. What they record stays in the double, where a test can look after the converters
 * are gone.
 */
#include "KxOklabiDouble.h"

#include "KxOklabiDoubleXml.h"

#include "okstra/OklabiAusgabeKonverter.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiEingabe.h"
#include "okstra/OklabiFortschrittswaechter.h"
#include "okstra/OklabiProtokollant.h"

#include <memory>
#include <QDir>
#include <QFile>

namespace
{
/// The object types of the exchange and their properties.
const std::map<QString, QStringList>& OklabiDoubleCatalogue()
{
    // Built once by the lambda on the first call and constant from then on, so the references and
    // iterators handed out stay valid.
    static const std::map<QString, QStringList> catalogue = [] {
        std::map<QString, QStringList> types;
        const QStringList keyColumns{QStringLiteral("Kennung"), QStringLiteral("Langtext")};
        // These key tables all have the same two columns; the ones with other columns follow
        // singly.
        for (const char* key : {"Lage", "Bestandsstatus", "Schutzstatus_Bewuchs", "Art_Achse", "Achselementtyp",
                                "Art_Gradiente", "Ausrundungstyp", "Art_DGM", "Seiteneigenschaft",
                                "vertikale_Ausrichtung", "horizontale_Ausrichtung", "Einheit", "Einfuegeposition",
                                "Lagebeschreibung_Baum", "Schiefstand_Baum", "Zustandsbeurteilung_Baum",
                                "Art_Boeschung", "Dreiwertige_Logik", "Beginn_Interpolation"})
            types[QString::fromUtf8(key)] = keyColumns;
        types[QStringLiteral("Baumgattung")] =
            QStringList{"Kennung", "deutscher_Name", "botanischer_Name"};
        types[QStringLiteral("Baumart")] =
            QStringList{"Kennung", "Gattungskennung", "deutscher_Name", "botanischer_Name"};
        types[QStringLiteral("RGB_Farbe")] = QStringList{"Farbwert_rot", "Farbwert_gruen", "Farbwert_blau"};
        // A property that the exchange starts to use has to be added to its type here, as
        // Properties reports just what is listed.
        types[QStringLiteral("Baum")] = QStringList{
            "Punktnummer", "gefaellt", "Datum_der_Faellung", "letzte_Baumschau", "Baumhoehe", "Pflanzjahr",
            "Kronendurchmesser", "Stammdurchmesser", "Stammumfang", "Stammhoehe", "Wurzelhalsdurchmesser",
            "Baumart", "Baumgattung", "Bestandsstatus", "Lage", "Lagebeschreibung", "Schiefstand", "Schutzstatus",
            "Zustandsbeurteilung", "Baumscheibe", "Kasten", "Geometrie_Punktobjekt",
            "geometrische_Auspraegung_Punkt", "hat_Auspraegung_Punkt", "Multigeometrie", "dargestellt_von_Punkt",
            "hat_Auspraegungen"};
        types[QStringLiteral("Multigeometrie")] = QStringList{"Punktgeometrie"};
        types[QStringLiteral("geometrische_Auspraegung")] = QStringList{"hat_Auspraegung_Punkt"};
        types[QStringLiteral("geometrische_Auspraegung_Punkt")] = QStringList{"dargestellt_von_Punkt"};
        types[QStringLiteral("Textausgestaltung")] =
            QStringList{"Breite", "Hoehe", "Einheit", "Schriftart", "Schrifthoehe", "Schriftfarbe", "Kasten",
                        "vertikale_Ausrichtung", "horizontale_Ausrichtung", "Einfuegeposition"};
        types[QStringLiteral("Boeschung")] =
            QStringList{"hat_Oberkante", "hat_Unterkante", "Art_Boeschung", "Bestandsstatus", "Beginn_Interpolation"};
        types[QStringLiteral("Beschriftung")] = QStringList{
            "Text", "Textbedeutung", "Schriftart", "Schriftfarbe", "Schrifthoehe", "Drehwinkel", "Einfuegeposition",
            "horizontale_Ausrichtung", "vertikale_Ausrichtung", "Punktgeometrie", "hat_Textausgestaltung",
            "Einheit", "Textausgestaltung", "dargestellt_von_Punkt"};
        types[QStringLiteral("allgemeines_Punktobjekt")] = QStringList{
            "Punktnummer", "fachliche_Bedeutung", "Punktgeometrie", "hat_Symbol", "dargestellt_von_Punkt",
            "dargestellt_von_Knoten", "DGM_proprietaer", "Hoehe", "Drehwinkel", "Einheit"};
        types[QStringLiteral("Symbol")] =
            QStringList{"Symbolbedeutung", "Breite_links", "Breite_rechts", "Hoehe_unten", "Hoehe_oben",
                        "Drehwinkel", "Einheit", "dargestellt_von_Punkt", "Punktgeometrie"};
        types[QStringLiteral("Boeschungskantenabschnitt")] =
            QStringList{"undeutlich", "Liniengeometrie", "dargestellt_von_Linie"};
        types[QStringLiteral("allgemeines_Linienobjekt")] = QStringList{
            "fachliche_Bedeutung", "Liniengeometrie", "dargestellt_von_Linie", "besteht_aus_Linienelementen"};
        types[QStringLiteral("allgemeines_Flaechenobjekt")] =
            QStringList{"fachliche_Bedeutung", "Flaechengeometrie", "dargestellt_von_Flaeche"};
        types[QStringLiteral("Punkt")] = QStringList{"Punktnummer", "hat_Lage"};
        types[QStringLiteral("direct_position")] = QStringList{"Koordinate"};
        types[QStringLiteral("Knoten")] = QStringList{"hat_Punkt"};
        types[QStringLiteral("Linie")] = QStringList{"besteht_aus_Linienelementen"};
        types[QStringLiteral("gerades_Linienelement")] = QStringList{"beginnt_bei_Punkt", "endet_bei_Punkt"};
        types[QStringLiteral("Kreisbogen")] = QStringList{"beginnt_bei_Punkt", "endet_bei_Punkt", "hat_Zwischenpunkt"};
        types[QStringLiteral("Linienelement_Spline")] =
            QStringList{"geschlossen", "beginnt_bei_Punkt", "hat_Stuetzpunkte", "endet_bei_Punkt"};
        types[QStringLiteral("Flaechenelement")] = QStringList{"beschrieben_durch_Linien"};
        types[QStringLiteral("Linie_Flaechenelement")] = QStringList{"bei_Linienfunktion", "Linie"};
        types[QStringLiteral("Linienfunktion")] = QStringList{"Langtext"};
        types[QStringLiteral("DGM")] =
            QStringList{"Bezeichnung", "Informationstext", "Art_DGM", "hat_Dreiecke", "hat_Bruchkante"};
        types[QStringLiteral("Dreieck")] = QStringList{"Dreiecksnummer", "Dreiecksbedeutung", "hat_Punkte",
                                                       "Seiteneigenschaft", "hat_Seiteneigenschaften", "in_DGM"};
        types[QStringLiteral("Bruchkante")] = QStringList{"fachliche_Bedeutung", "hat_Punkt", "in_DGM"};
        types[QStringLiteral("Trasse")] = QStringList{"Bezeichnung", "hat_Achse"};
        types[QStringLiteral("Achse")] = QStringList{"Bezeichnung", "Informationstext", "Art_Achse", "Bestandsstatus",
                                                     "hat_Achselement", "hat_Gradiente", "hat_Laengsschnitt"};
        types[QStringLiteral("Achselement")] =
            QStringList{"Elementtyp", "Anfangsstation_rechnerisch", "Laenge", "Richtung", "Parameter",
                        "Radius_zu_Beginn", "Radius_am_Ende", "beginnt_bei_Achshauptpunkt", "endet_bei_Achshauptpunkt"};
        types[QStringLiteral("Achshauptpunkt")] = QStringList{"Punktgeometrie", "dargestellt_von_Punkt"};
        types[QStringLiteral("Gradiente")] = QStringList{"Bezeichnung", "Informationstext", "Art_Gradiente",
                                                         "Bestandsstatus", "hat_Grad_Koor", "hat_LS_Koor"};
        types[QStringLiteral("Grad_Koor")] = QStringList{"Station", "Hoehe", "hat_Ausrundung"};
        types[QStringLiteral("LS_Koor")] = QStringList{"Station", "Hoehe", "folgt_auf_LS_Koor"};
        types[QStringLiteral("Punktfolge")] = QStringList{"hat_Tangente_Gerade"};
        types[QStringLiteral("Tangente_Gerade")] = QStringList{"folgt_auf_Tangente_Gerade"};
        types[QStringLiteral("Tangentenfolge")] = QStringList{"hat_Ausrundung"};
        types[QStringLiteral("Ausrundung")] = QStringList{"Scheitelradius", "Ausrundungsparameter", "Ausrundungstyp"};
        types[QStringLiteral("Laengsschnitt")] = QStringList{"hat_Gradiente", "gehoert_zu_Trasse"};
        return types;
    }();
    return catalogue;
}

/// A converter of the double over one described input.
class KxOklabiDoubleConverter : public Oklabi::EingabeKonverter
{
public:
    // Keeps references, not copies. The input lives in a std::map of the library, where adding
    // further inputs does not move it.
    KxOklabiDoubleConverter(KxOklabiDouble& library, KxOklabiDouble::Input& input)
        : m_library(library), m_input(input)
    {}
    Oklabi::Version GibVersion() override { return m_input.version; }
    Oklabi::FblVersion GibFblVersion() override { return m_input.fbl; }
    Oklabi::Text GibKopfdaten(int item) override
    {
        const auto found = m_input.header.find(item);
        // An item that was not described reads as empty text, not as an error.
        return found == m_input.header.end() ? QString() : found->second;
    }
    // Recorded in the input, not in the converter, so it can be checked after the converter is
    // deleted; several converters over one path add to the same list.
    void SetzeSchemaLocation(const Oklabi::Text& location) override { m_input.locations.append(location); }
    Oklabi::Datenbestand* GibDatenbestand() override
    {
        // A fill that throws (a data set of bytes the double cannot read) must not leave the data set behind.
        auto data = std::make_unique<KxOklabiDoubleData>(m_library, m_input.version);
        // Set before the fill runs, so the fill finds the list in place and may still replace it.
        data->SetzeFbl(m_input.fbl);
        if (m_input.fill) m_input.fill(*data);
        // Ownership passes to the caller. Each call makes and fills a new data set, so changes to
        // one do not show in the next.
        return data.release();
    }

private:
    KxOklabiDouble& m_library;
    KxOklabiDouble::Input& m_input;
};
/// The output converter of the double: records the header items, reports progress to the registered watcher and
/// writes a line per object into the file.
class KxOklabiDoubleWriter : public Oklabi::AusgabeKonverter
{
public:
    // Holds an index and not a reference, because a later converter appends to the outputs vector
    // and may move its elements.
    KxOklabiDoubleWriter(KxOklabiDouble& library, std::size_t output) : m_library(library), m_output(output) {}
    void SetzeKopfdaten(int item, const Oklabi::Text& value) override
    {
        m_library.outputs[m_output].header.append(QStringLiteral("%1=%2").arg(item).arg(value));
    }
    void Schreibe(Oklabi::Datenbestand& data) override
    {
        QFile file(m_library.outputs[m_output].path);
        if (!file.open(QIODevice::WriteOnly)) throw Oklabi::Ausnahme(QStringLiteral("Datei nicht beschreibbar"));
        // Puts a fragment into the file before the two hooks below, so a failure there leaves a
        // partly written file, as an interrupted write would.
        file.write("<?xml version=\"1.0\"");
        // The watcher is looked up at the time of writing, so the one registered now is told, even
        // if the converter was made earlier.
        if (m_library.watcher) m_library.watcher->Melde(50);
        // When this throws, unwinding closes the file with just the fragment in it, and the Output
        // entry remains for the test to examine.
        if (m_library.failWrite) m_library.failWrite();
        // Back to the start, so that the real content overwrites the fragment instead of following
        // it.
        file.seek(0);
        // The cast is unchecked: the data has to be a data set made by this double, through
        // ErzeugeDatenbestand or one of its input converters.
        KxOklabiDoubleXml::Write(file, static_cast<KxOklabiDoubleData&>(data), m_library.outputs[m_output].header);
    }
    // Just notes the call; the file itself was closed when Schreibe returned. A test can thus tell
    // a finished output from an abandoned one.
    void Schliesse() override { m_library.outputs[m_output].closed = true; }

private:
    KxOklabiDouble& m_library;
    std::size_t m_output;
};
} // namespace

Oklabi::AusgabeKonverter* KxOklabiDouble::ErzeugeXMLAusgabeKonverter(const Oklabi::Text& path)
{
    // Comes before the entry is added, so a failing call leaves no trace in outputs.
    if (fail) fail();
    outputs.push_back(Output{path, {}, false});
    // The entry just added is the last one, so the first converter gets index 0 and the second
    // index 1. The caller owns the converter.
    return new KxOklabiDoubleWriter(*this, outputs.size() - 1);
}

// Becomes the current library on construction and remembers the one before. Nested doubles have to
// be destroyed in reverse order, or a destructor would reinstall a library that should no longer
// be current.
KxOklabiDouble::KxOklabiDouble() : m_previous(Oklabi::Bibliothek::Installiere(this)) {}

bool KxOklabiDouble::UseFolders(const QString& root, const QStringList& schemas)
{
    QDir dir(root);
    // mkpath makes missing parents and also succeeds for a folder that exists, so the call can be
    // repeated on the same root.
    for (const QString& schema : schemas)
        if (!dir.mkpath(QStringLiteral("schema/") + schema)) return false;
    if (!dir.mkpath(QStringLiteral("fb"))) return false;
    // Stored only after all folders were made, and directly: settingsSet gets no entry and fail is
    // not consulted. For the root /tmp/x, setting 0 becomes /tmp/x/schema and setting 8 becomes
    // /tmp/x/fb/, the latter with a closing slash.
    settings[0] = dir.filePath(QStringLiteral("schema"));
    settings[8] = dir.filePath(QStringLiteral("fb")) + QLatin1Char('/');
    return true;
}

KxOklabiDouble::~KxOklabiDouble()
{
    Oklabi::Bibliothek::Installiere(m_previous);
}

std::function<void()> KxOklabiDouble::ThrowsAusnahme(const QString& text)
{
    // The text is captured by value, so the function can be kept in fail or failWrite after the
    // argument is gone.
    return [text] { throw Oklabi::Ausnahme(text); };
}

Oklabi::Umgebung& KxOklabiDouble::GibUmgebung()
{
    if (fail) fail();
    // The double is library and environment in one, so settings made through the environment are
    // the ones a test sees in its fields.
    return *this;
}

Oklabi::Datenbestand* KxOklabiDouble::ErzeugeDatenbestand(const Oklabi::Version& version)
{
    // Does not consult fail, so data sets can be made while the other calls are set to throw. The
    // caller owns the result.
    return new KxOklabiDoubleData(*this, version);
}

// Shared by both input converter makers. An input described by the test takes precedence over a
// file on disk; with neither, the result is null and not an exception.
Oklabi::EingabeKonverter* KxOklabiDouble::MakeConverter(const Oklabi::Eingabe& input, const char* kind)
{
    if (fail) fail();
    Input* described = FindInput(input.GibPfad());
    // Only XML falls back to the file itself; a CTE input has to be described with AddInput first.
    if (!described && qstrcmp(kind, "XML") == 0) {
        // Read into a local first, so a file that cannot be read leaves no half-filled entry. On
        // success the entry is kept in m_inputs: a second converter over the same path reuses it
        // and does not see later changes to the file.
        Input read;
        if (KxOklabiDoubleXml::Read(input.GibPfad(), read, nullptr)) described = &(m_inputs[input.GibPfad()] = read);
    }
    if (!described) return nullptr;
    // Recorded only once an input was found, so refused paths do not appear in the list.
    converters.append(QString::fromLatin1(kind));
    return new KxOklabiDoubleConverter(*this, *described);
}

Oklabi::EingabeKonverter* KxOklabiDouble::ErzeugeXMLEingabeKonverter(const Oklabi::Eingabe& input)
{
    return MakeConverter(input, "XML");
}

Oklabi::EingabeKonverter* KxOklabiDouble::ErzeugeCTEEingabeKonverter(const Oklabi::Eingabe& input)
{
    return MakeConverter(input, "CTE");
}

void KxOklabiDouble::PruefeObjektart(const Oklabi::Text& name, const Oklabi::Version& version)
{
    // The version plays no part in the check, just in the message: a known type passes for every
    // version. Passing both texts to one arg call keeps a percent sign in the name from being
    // taken for a placeholder.
    if (OklabiDoubleCatalogue().count(name) == 0)
        throw Oklabi::Ausnahme(
            QStringLiteral("Objektart '%1' ist in der Version %2 unbekannt").arg(name, version.GibText(false)));
}

QSet<QString> KxOklabiDouble::Properties(const QString& type) const
{
    const auto found = OklabiDoubleCatalogue().find(type);
    // An unknown type gives an empty set and no exception; PruefeObjektart is the call that
    // throws.
    if (found == OklabiDoubleCatalogue().end()) return {};
    return QSet<QString>(found->second.begin(), found->second.end());
}

void KxOklabiDouble::SetzeEinstellung(int setting, const Oklabi::Text& value)
{
    // Checked first, so a failing call changes neither the value nor the history.
    if (fail) fail();
    settings[setting] = value;
    // The map keeps the last value, the list keeps each call: setting 12 to a and then to b leaves
    // b in the map, and 12=a and 12=b in the list.
    settingsSet.append(QStringLiteral("%1=%2").arg(setting).arg(value));
}

Oklabi::Text KxOklabiDouble::GibEinstellung(int setting) const
{
    // Uses find, so asking for a setting that was never made gives empty text and adds no entry to
    // the map.
    const auto found = settings.find(setting);
    return found == settings.end() ? QString() : found->second;
}

// The type is ignored and there is one sink for all types. The previous sink is returned so that
// the caller can put it back; the double neither owns nor deletes it. Null unregisters and is
// logged with a dash.
Oklabi::Protokollant* KxOklabiDouble::Registriere(Oklabi::Protokollant* newSink, int /*type*/)
{
    registrations.append(QStringLiteral("Protokollant ") + (newSink ? newSink->ClassNameText() : QStringLiteral("-")));
    Oklabi::Protokollant* previous = sink;
    sink = newSink;
    return previous;
}

Oklabi::Fortschrittswaechter* KxOklabiDouble::Registriere(Oklabi::Fortschrittswaechter* newWatcher)
{
    registrations.append(QStringLiteral("Fortschrittswaechter ")
                         + (newWatcher ? newWatcher->ClassNameText() : QStringLiteral("-")));
    // Same exchange as for the sink: the caller gets the earlier watcher back and keeps ownership
    // of both.
    Oklabi::Fortschrittswaechter* previous = watcher;
    watcher = newWatcher;
    return previous;
}

KxOklabiDouble::Input& KxOklabiDouble::AddInput(const QString& path, const Oklabi::Version& version,
                                                const Oklabi::FblVersion& fbl)
{
    // Makes the entry or takes the existing one. Describing a path again replaces just the version
    // and the list; its fill, header and recorded locations stay. The reference remains valid when
    // more inputs are added, so a test can set fill and header through it afterwards.
    Input& input = m_inputs[path];
    input.version = version;
    input.fbl = fbl;
    return input;
}

KxOklabiDouble::Input* KxOklabiDouble::FindInput(const QString& path)
{
    // The path is compared as text, so two spellings of one file are two inputs. The pointer leads
    // into the map, so changes made through it reach converters that already exist.
    const auto found = m_inputs.find(path);
    return found == m_inputs.end() ? nullptr : &found->second;
}
