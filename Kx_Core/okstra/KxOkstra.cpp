// KxOkstra: the library's environment, the schema versions, input converters, versions and enumerators, and the
// messages of the OKSTRA operations.

#include "okstra/KxOkstra.h"

#include "files/KxDirectory.h"
#include "okstra/KxOklabiSession.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiDatenbestand.h"
#include "okstra/OklabiEingabe.h"
#include "okstra/OklabiEingabeKonverter.h"
#include "okstra/OklabiEnumerator.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiObjektartfilter.h"
#include "okstra/OklabiUmgebung.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <memory>
#include <stdexcept>

namespace
{
// This id and the next must match entries of kStringsOkstra below, whose texts take one %s each.
constexpr unsigned kOkstraLibraryExceptionId = 8000;
constexpr unsigned kOkstraVersionRefusedId = 8005;
constexpr unsigned kOkstraOklabiPicture = 1090;

/// The namespace of the OKSTRA schemas; the version's digits and "/okstra" follow.
const char kOkstraSchemaNamespaceBase[] = "http://schema.okstra.de/";

// Placeholders are filled by position, so a changed text must keep their number, order and kind:
// 8019 takes three texts and then two integers. 8011 holds two captions in one entry, divided by
// "|", reading first and writing second.
const kxw::ResourceRegistry::StringEntry kStringsOkstra[] = {
    {8000, "Ausnahme in der Oklabi: %s\n\nDie Dateioperation wird abgebrochen."},
    {8005, "Die OKSTRA-Version %s wird nicht unterstützt!"},
    {8007, "%s - obligate Eigenschaft '%s' fehlt."},
    {8008, "%s - Eigenschaft '%s' darf nicht leer sein."},
    {8009, "%s - Koordinate muss aus 2 oder 3 Werten bestehen."},
    {8011, "Lese OKSTRA-Daten|Schreibe OKSTRA-Daten"},
    {8019, "Die Fachbedeutungsliste '%s' ist im OKSTRA-Verzeichnis %s nicht enthalten!\n\nBitte laden Sie die "
           "Fachbedeutungsliste '%s %d.%d' von\nhttps://www.okstra.de\nund speichern Sie die Liste im "
           "OKSTRA-Verzeichnis als CSV-Format."},
};

void RegisterStringsOkstra(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsOkstra);
}

QString OkstraSetting(Oklabi::Umgebung& environment, int setting)
{
    return environment.GibEinstellung(setting);
}

void TraceOkstraEnvironment(Oklabi::Umgebung& environment)
{
    kxw::Trace(QStringLiteral("KxOkstr::InitOklabi() - Oklabi-Version: %s from %s"), OkstraSetting(environment, 24),
               OkstraSetting(environment, 23));
    kxw::Trace(QStringLiteral("KxOkstr::InitOklabi() - Resources: %s"), OkstraSetting(environment, 12));
    kxw::Trace(QStringLiteral("KxOkstr::InitOklabi() - SchemaDB Version: %s Name: %s"),
               OkstraSetting(environment, 25), OkstraSetting(environment, 26));
    kxw::Trace(QStringLiteral("KxOkstr::InitOklabi() - Feature tables: %s"), OkstraSetting(environment, 8));
}

/// The schema folder of a version's digits: two versions were published in a corrected schema folder.
QString OkstraSchemaFolder(const QString& digits)
{
    if (digits == QLatin1String("1009")) return QStringLiteral("10094");
    if (digits == QLatin1String("1010")) return QStringLiteral("10101");
    return digits;
}

QString OkstraSchemaLocation(const QString& versionText, const QString& schemaRoot)
{
    QString digits = versionText;
    digits.remove(QLatin1Char('.'));
    QString path = schemaRoot;
    // An empty root gets no slash, so the path stays relative ("1015/okstra.xsd") instead of
    // starting at the file system root.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    path += OkstraSchemaFolder(digits) + QStringLiteral("/okstra.xsd");
    // A schema location is a list separated by white space, so a blank inside the path would split
    // it into two entries. The replacement has to come before the namespace and its separating
    // blank are put in front.
    path.replace(QLatin1Char(' '), QStringLiteral("%20"));
    return QString::fromLatin1(kOkstraSchemaNamespaceBase) + digits + QStringLiteral("/okstra ") + path;
}

/// The converter of the kind, or null for another kind.
Oklabi::EingabeKonverter* OkstraMakeConverter(Oklabi::Eingabe* input, unsigned kind)
{
    if (!input) return nullptr;
    if (kind == 1) return Oklabi::Bibliothek::Gib().ErzeugeXMLEingabeKonverter(*input);
    if (kind == 0) return Oklabi::Bibliothek::Gib().ErzeugeCTEEingabeKonverter(*input);
    return nullptr;
}

// Compares major first and minor only on a tie: with a minimum of 1.15, version 1.14 is below,
// while 1.15 and 2.0 are not. An equal version is therefore accepted.
bool OkstraBelow(int major, int minor, int minMajor, int minMinor)
{
    return major < minMajor || (major == minMajor && minor < minMinor);
}
} // namespace

KXW_REGISTER_RESOURCES(KxOkstra)
{
    RegisterStringsOkstra(r);
}

// ---- Environment ---------------------------------------------------------------------------------------

bool KxOkstra::InitOklabi(const QString& dataFolder, KxFeedback& feedback)
{
    // A build without the library ends here with false and no message; a failure inside the
    // library also gives false, but is traced and shown to the user.
    Oklabi::Bibliothek* library = Oklabi::Bibliothek::Installierte();
    if (!library) return false;
    try {
        Oklabi::Umgebung& environment = library->GibUmgebung();
        // The folder name is appended directly, so dataFolder must already end with a separator:
        // "C:/data/" gives "C:/data/OKSTRA". The setting comes before the trace, which reads
        // number 12 back.
        environment.SetzeEinstellung(12, dataFolder + QStringLiteral("OKSTRA"));
        TraceOkstraEnvironment(environment);
        return true;
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstra::InitOklabi() - Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        feedback.Ask(QStringLiteral("Okstra"), 0, kOkstraOklabiPicture, 10, kOkstraLibraryExceptionId,
                     failure.GibText());
        return false;
    }
}

int KxOkstra::LoadXMLSchemaVersions(QStringList& versions)
{
    // Cleared first, so that a result of 0 goes with an empty list, whether nothing was found or
    // the session failed.
    versions.clear();
    Oklabi::Bibliothek* library = Oklabi::Bibliothek::Installierte();
    if (!library) {
        // Without the library the installed session is asked instead; with neither, the list stays
        // empty. An exception is only traced, and since the assignment happens after the call has
        // returned, no partial list is left behind.
        if (KxOklabiSession* session = KxOklabiSession::Installed()) {
            try {
                versions = session->SchemaVersions();
            } catch (const Oklabi::Ausnahme& failure) {
                kxw::Trace(QStringLiteral("KxOkstra::LoadXMLSchemaVersions() Oklabi::Ausnahme Exception -%s-"),
                           failure.GibText());
            } catch (const std::exception& failure) {
                kxw::Trace(QStringLiteral("KxOkstra::LoadXMLSchemaVersions() Exception -%s-"),
                           QString::fromUtf8(failure.what()));
            }
        }
        return static_cast<int>(versions.size());
    }
    // With the library, the versions are derived from the entry names in the folder that setting 0
    // names.
    KxDirectory folder(library->GibUmgebung().GibEinstellung(0));
    folder.SetFilter(1, 1);
    KX_FILE_DATA entry;
    while (folder.FindNext(&entry)) {
        int error = 0;
        ::GetInt(entry.name, 0, 0, &error);
        // Entries whose name GetInt reports as an error are not versions and are passed over.
        if (error != 0 || entry.name.isEmpty()) continue;
        // The dot goes after the first character, so "1015" becomes "1.015"; this relies on a main
        // version of one digit.
        versions.append(entry.name.left(1) + QLatin1Char('.') + entry.name.mid(1));
    }
    return static_cast<int>(versions.size());
}

// ---- Converters and versions ----------------------------------------------------------------------------

Oklabi::EingabeKonverter* KxOkstra::CreateInputConverter(Oklabi::Eingabe* input, unsigned kind, int minMajor,
                                                        int minMinor)
{
    Oklabi::EingabeKonverter* converter = OkstraMakeConverter(input, kind);
    // Null comes back for a missing input as well as for a kind other than 0 (CTE) and 1 (XML),
    // and both end in this exception, so callers never receive null.
    if (!converter) throw std::runtime_error("KxOkstra::CreateInputConverter() failed");
    int major = 0;
    int minor = 0;
    QString text;
    GetVersion(converter, &major, &minor, text);
    if (OkstraBelow(major, minor, minMajor, minMinor)) {
        // The caller never gets this converter, so it has to be destroyed before the throw. The
        // message uses the text fetched earlier and no longer needs the converter.
        converter->Vernichte();
        throw std::runtime_error(kxw::Format(kxw::LoadString(kOkstraVersionRefusedId), text).toUtf8().toStdString());
    }
    // Only XML input has a schema location. It is built from the version the converter itself
    // reports, hence after GetVersion.
    if (kind == 1)
        converter->SetzeSchemaLocation(
            OkstraSchemaLocation(text, Oklabi::Bibliothek::Gib().GibUmgebung().GibXMLSchemaVerzeichnis()));
    return converter;
}

bool KxOkstra::GetVersion(Oklabi::Datenbestand* data, int* major, int* minor, QString& text)
{
    const Oklabi::Version& version = data->GibVersion();
    // Either number may be left out by passing null; the text is always written.
    if (major) *major = version.GibHauptversion();
    if (minor) *minor = version.GibUnterversion();
    text = version.GibText(false);
    return true;
}

bool KxOkstra::GetVersion(Oklabi::EingabeKonverter* converter, int* major, int* minor, QString& text)
{
    // Same contract as the overload for a data set, but CreateInputConverter relies on this one
    // for both its minimum check and the schema folder.
    const Oklabi::Version version = converter->GibVersion();
    if (major) *major = version.GibHauptversion();
    if (minor) *minor = version.GibUnterversion();
    text = version.GibText(false);
    return true;
}

bool KxOkstra::GetFblVersion(Oklabi::EingabeKonverter* converter, int* major, int* minor, QString& state)
{
    // Reports the version of the feature meaning list, separate from the schema version above;
    // state receives the federal state it belongs to.
    const Oklabi::FblVersion version = converter->GibFblVersion();
    if (major) *major = version.GibHauptversion();
    if (minor) *minor = version.GibUnterversion();
    state = version.GibBundesland();
    return true;
}

// ---- Enumerators -----------------------------------------------------------------------------------------

Oklabi::Enumerator* KxOkstra::GetEnumerator(Oklabi::Datenbestand* data, const Oklabi::Text& typeName)
{
    // An empty type name means no restriction, so no filter is built.
    if (typeName.isEmpty()) return data->GibEnumerator(nullptr);
    // The filter is released through its own Vernichte instead of delete, also when one of the
    // following calls throws.
    std::unique_ptr<Oklabi::Objektartfilter, void (*)(Oklabi::Objektartfilter*)> filter(
        Oklabi::Objektartfilter::Erzeuge(), [](Oklabi::Objektartfilter* f) { f->Vernichte(); });
    // The type name is resolved against the schema version of this data set, not a fixed one.
    filter->FuegeHinzu(Oklabi::Objektart::Gib(typeName, data->GibVersion()));
    return data->GibEnumerator(filter.get());
}

Oklabi::Enumerator* KxOkstra::GetEnumerator(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    // A null object, an absent property and one without a value are treated alike: null when
    // optional, otherwise an exception naming the property. ThrowMissing must not return, as no
    // return statement follows it.
    const Oklabi::AnyType* value = object ? object->Gib(name) : nullptr;
    if (value && !value->IstUnbelegt()) return value->GibEnumerator();
    if (optional) return nullptr;
    ThrowMissing("KxOkstraFile::GetEnumerator()", name);
}

// ---- Key tables -------------------------------------------------------------------------------------------

void KxOkstra::Key_GetDTMTypes(std::vector<QStringList>& types)
{
    // Callers see an empty list both without a session and after a failure; only the failure
    // leaves a trace. Entries from an earlier call never survive.
    types.clear();
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) return;
    try {
        types = session->DtmTypes();
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstra::Key_GetDTMTypes() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
    } catch (const std::exception& failure) {
        kxw::Trace(QStringLiteral("KxOkstra::Key_GetDTMTypes() Exception -%s-"), QString::fromUtf8(failure.what()));
    }
}
