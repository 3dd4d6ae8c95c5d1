// KxOkstraFile: the data set of the class library - report and progress registered while the file lives, the
// data set read with its header, extent and feature meaning counts, and a new data set written safely.

#include "okstra/KxOkstraFile.h"

#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraProgress.h"
#include "okstra/KxOkstraReport.h"
#include "okstra/OklabiAusgabeKonverter.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiDatenbestand.h"
#include "okstra/OklabiEingabe.h"
#include "okstra/OklabiEingabeKonverter.h"
#include "okstra/OklabiEnumerator.h"
#include "okstra/OklabiUmgebung.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace
{
// Ties a file object to the installed class library, both for reading and for writing.
// RegisterHooks and the creator entry of a written file take their folders and names from one
// environment object that all file objects share. Reading has two stages: PreloadLibrary opens the
// input, fills m_Output from the header and takes the data set, then PreloadData loads the feature
// table and counts the objects by key. Writing starts with CreateLibraryDataSet, which puts an
// empty data set of the version in m_Output into m_OkData, and ends with SaveLibraryDataSet. The
// raw library pointers belong to the file object and are given back with Vernichte().
constexpr unsigned kOkstraFileLibraryExceptionId = 8000;
constexpr unsigned kOkstraFileSchemaMissingId = 8006;
constexpr unsigned kOkstraFileNothingCountedId = 8010;
constexpr unsigned kOkstraFileLibraryPicture = 1090;
constexpr unsigned kOkstraFileNotePicture = 1085;

// The environment is built at the first call and lives until the program ends. Until
// SetEnvironment assigns to it, its strings are empty and its build date is invalid.
KxOkstraFileEnvironment& OkstraFileEnvironment()
{
    static KxOkstraFileEnvironment environment;
    return environment;
}

/// The header items of the file read and written, in the order the writer sets them after the creator (4).
struct OkstraFileHeaderItem
{
    int item;
    // A pointer to member, so that the loop in PreloadLibrary can fill a different field of
    // m_Output for each item number.
    QString KxOkstraPlanOutput::*field;
};

/// The temporary file beside the target that SaveToXML writes first.
QString OkstraFileTemporaryPath(const QString& target)
{
    // The temporary file lies in the target's own folder because a rename can replace a file in
    // one step only within one file system. For /data/plan.xml the path is
    // /data/.plan.xml.schreiben.
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".schreiben"));
}

// Version 9.1 built on 5 March 2024 gives the program name followed by "9.1 05/03/24". The arg()
// calls apply to the date pattern alone, so a percent sign in the name or version is not taken for
// a placeholder.
QString OkstraFileCreator(const KxOkstraFileEnvironment& environment)
{
    // An invalid build date would have no usable day, month or year; the fallback gives
    // "01/01/00".
    const QDate date = environment.buildDate.isValid() ? environment.buildDate : QDate(2000, 1, 1);
    return environment.appName + QLatin1Char(' ') + environment.appVersion
        + QStringLiteral(" %1/%2/%3")
              .arg(date.day(), 2, 10, QLatin1Char('0'))
              .arg(date.month(), 2, 10, QLatin1Char('0'))
              .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}
} // namespace

// To be called before RegisterHooks, which reads both folders at that moment. A later change of
// name, version or build date still reaches the next saved file.
void KxOkstraFile::SetEnvironment(const KxOkstraFileEnvironment& environment)
{
    OkstraFileEnvironment() = environment;
}

// The method name goes to the trace only; the user sees just the library's text.
void KxOkstraFile::ShowLibraryException(const char* where, const QString& text)
{
    kxw::Trace(QStringLiteral("KxOkstraFile::%s - Oklabi::Ausnahme Exception -%s-"), QString::fromLatin1(where), text);
    Feedback().Ask(QStringLiteral("Okstra"), 0, kOkstraFileLibraryPicture, 10, kOkstraFileLibraryExceptionId, text);
}

// ---- Report and progress ------------------------------------------------------------------------------------

void KxOkstraFile::RegisterHooks()
{
    const KxOkstraFileEnvironment& environment = OkstraFileEnvironment();
    // The library is initialised before it is asked for with Installierte(). If there is still
    // none, nothing is registered and UnregisterHooks has nothing to undo.
    KxOkstra::InitOklabi(environment.dataFolder, Feedback());
    m_Progress = std::make_unique<KxOkstraProgress>(Feedback());
    Oklabi::Bibliothek* library = Oklabi::Bibliothek::Installierte();
    if (!library) return;
    try {
        Oklabi::Umgebung& umgebung = library->GibUmgebung();
        // Without a trace or a user folder m_Report stays null, and UnregisterHooks takes that as
        // the sign that no report has to be put back.
        if (kxw::IsTraceOn() && !environment.userFolder.isEmpty()) {
            m_Report = std::make_unique<KxOkstraReport>();
            m_Report->Open(environment.userFolder + QStringLiteral("Oklabi.lst"));
            // Registriere returns what was registered before. It is kept so that UnregisterHooks
            // can restore it, which lets file objects nest as long as they end in reverse order.
            m_PrevReport = umgebung.Registriere(m_Report.get(), 0);
        }
        m_PrevProgress = umgebung.Registriere(m_Progress.get());
        m_HooksRegistered = true;
    } catch (const Oklabi::Ausnahme& failure) {
        ShowLibraryException("c'tor()", failure.GibText());
    }
}

// Must run while m_Report and m_Progress still exist, because the library holds plain pointers to
// them. It only exchanges the registrations; the objects themselves stay with their members.
void KxOkstraFile::UnregisterHooks()
{
    Oklabi::Bibliothek* library = Oklabi::Bibliothek::Installierte();
    if (!library || !m_HooksRegistered) return;
    try {
        Oklabi::Umgebung& umgebung = library->GibUmgebung();
        if (m_Report) umgebung.Registriere(m_PrevReport, 0);
        kxw::Trace(QStringLiteral("KxOkstraFile::destructor(): Report deleted"));
        umgebung.Registriere(m_PrevProgress);
        kxw::Trace(QStringLiteral("KxOkstraFile::destructor(): Progress deleted"));
    } catch (const Oklabi::Ausnahme& failure) {
        ShowLibraryException("d'tor()", failure.GibText());
    }
}

void KxOkstraFile::ReleaseLibraryObjects()
{
    // Released from the inside out: the data set came from the converter, and the converter was
    // built on the input. Each pointer is cleared, so a second call finds nothing to release.
    if (m_OkData) m_OkData->Vernichte();
    m_OkData = nullptr;
    if (m_OkInputConverter) m_OkInputConverter->Vernichte();
    m_OkInputConverter = nullptr;
    m_OkInput.reset();
    kxw::Trace(QStringLiteral("KxOkstraFile::destructor(): Oklabi objects deleted"));
}

// ---- Reading ------------------------------------------------------------------------------------------------

int KxOkstraFile::PreloadLibrary(const QString& path)
{
    // An input that is already open is not read again, whatever path is passed. The 1 also comes
    // back after an earlier call that ended with a missing schema, which is why PreloadData tests
    // m_OkData as well.
    if (m_OkInput) return 1;
    m_OkInput = std::make_unique<Oklabi::Eingabe>(path);
    m_OkInputConverter = KxOkstra::CreateInputConverter(m_OkInput.get(), m_IsXml ? 1u : 0u, 1, 7);
    KxOkstra::GetVersion(m_OkInputConverter, &m_Output.schemaMajor, &m_Output.schemaMinor, m_Output.schemaVersion);
    const OkstraFileHeaderItem items[] = {{0, &KxOkstraPlanOutput::description},
                                          {1, &KxOkstraPlanOutput::author},
                                          {2, &KxOkstraPlanOutput::organisation},
                                          {5, &KxOkstraPlanOutput::authorisation}};
    for (const OkstraFileHeaderItem& item : items) {
        // An empty header item leaves the value that m_Output already has.
        const QString value = m_OkInputConverter->GibKopfdaten(item.item);
        if (!value.isEmpty()) m_Output.*item.field = value;
    }
    QStringList installed;
    KxOkstra::LoadXMLSchemaVersions(installed);
    // The version is compared with the installed schemas before the data set is asked for, so on a
    // return of 0 m_OkData has not been set here.
    if (!installed.contains(m_Output.schemaVersion)) {
        Feedback().Ask(QStringLiteral("Okstra"), 8000, kOkstraFileNotePicture, 0, kOkstraFileSchemaMissingId,
                       m_Output.schemaVersion);
        return 0;
    }
    m_OkData = m_OkInputConverter->GibDatenbestand();
    m_OkData->IstGueltig();
    Oklabi::Koordinate lowerLeft;
    Oklabi::Koordinate upperRight;
    // A data set without an extent leaves m_Extents as it was.
    if (m_OkData->GibAusdehnung(lowerLeft, upperRight))
        m_Extents.SetRect(lowerLeft.X(), lowerLeft.Y(), upperRight.X(), upperRight.Y());
    return 1;
}

void KxOkstraFile::CountObjects(const char* type, bool byMeaning, const char* property, const QString& fixedKey,
                                KxOkstraCountMap& counts, KxOkstraCodeMap& codes)
{
    // Enumerators are given back with Vernichte() instead of delete; the deleter does so when an
    // exception leaves the loop, too.
    std::unique_ptr<Oklabi::Enumerator, void (*)(Oklabi::Enumerator*)> walk(
        KxOkstra::GetEnumerator(m_OkData, QString::fromLatin1(type)), [](Oklabi::Enumerator* e) { e->Vernichte(); });
    // Only point objects are asked for the terrain model property. The test for exactly 1 keeps
    // points on which it is unset.
    const bool points = qstrcmp(type, "allgemeines_Punktobjekt") == 0;
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) {
        Oklabi::Fachobjekt* object = walk->GibObjekt();
        // Points of a terrain model are the terrain model's, not the plan's.
        if (points && KxOkstra::GetBoolean(object, QStringLiteral("DGM_proprietaer"), true) == 1) continue;
        const QString key =
            byMeaning ? KxOkstra::GetString(object, QString::fromLatin1(property), true, true, 0) : fixedKey;
        // emplace does not overwrite an existing entry: three objects with one meaning give 1 on
        // insertion, then 2 and 3. The code entry is made once, with the first object.
        auto [count, inserted] = counts.emplace(key, 1);
        if (inserted)
            codes[key] = {QString(), true};
        else
            ++count->second;
    }
}

int KxOkstraFile::PreloadData(const QString& path)
{
    if (!Preload(path) || !m_OkData) return 0;
    KxOkstra::GetFblVersion(m_OkInputConverter, &m_Output.fblMajor, &m_Output.fblMinor, m_Output.fblState);
    // A data set for every state names none (InitForSave writes "Alle" so): its list is the one of all states.
    if (m_Output.fblState.isEmpty()) m_Output.fblState = QStringLiteral("Alle");
    KxOkstraFeatureTable features;
    // Without the feature table for this state and version the reading stops before anything is
    // counted.
    if (!KxOkstra::LoadFeatureTable(m_Output.fblState, m_Output.fblMajor, m_Output.fblMinor, features, 1, Feedback()))
        return 0;
    CountObjects("allgemeines_Punktobjekt", true, "fachliche_Bedeutung", QString(), m_PointCount, m_CodePoints);
    if (m_LoadLines) {
        CountObjects("allgemeines_Linienobjekt", true, "fachliche_Bedeutung", QString(), m_LineCount, m_CodeLines);
        CountObjects("allgemeines_Flaechenobjekt", true, "fachliche_Bedeutung", QString(), m_AreaCount, m_CodeAreas);
    }
    if (m_LoadTexts) CountObjects("Beschriftung", true, "Textbedeutung", QString(), m_TextCount, m_CodeTexts);
    if (m_LoadTrees) CountObjects("Baum", false, nullptr, QStringLiteral("Trees"), m_TreeCount, m_CodeTrees);
    if (m_LoadSlopes) CountObjects("Boeschung", false, nullptr, QStringLiteral("Slopes"), m_SlopeCount, m_CodeSlopes);
    // Kinds that are switched off were not counted and look empty here. A file holding nothing but
    // trees therefore ends with the message when m_LoadTrees is off.
    if (m_PointCount.empty() && m_LineCount.empty() && m_AreaCount.empty() && m_TextCount.empty()
        && m_TreeCount.empty() && m_SlopeCount.empty()) {
        Feedback().Ask(QStringLiteral("Okstra"), 0, kOkstraFileNotePicture, 1, kOkstraFileNothingCountedId, path);
        return 0;
    }
    return 1;
}

// After PreloadData an every-state data set reports "Alle" here, not an empty state.
QString KxOkstraFile::GetFblVersion(int& major, int& minor) const
{
    major = m_Output.fblMajor;
    minor = m_Output.fblMinor;
    return m_Output.fblState;
}

// ---- Writing ------------------------------------------------------------------------------------------------

void KxOkstraFile::CreateLibraryDataSet()
{
    // The key entries and text styles are objects of the old data set, so they must be forgotten
    // along with it. Otherwise the next writer would link objects that no longer exist.
    ClearPlanKeyEntries();
    if (m_OkData) m_OkData->Vernichte();
    // Cleared before the new data set is created: if that throws, the member does not point to the
    // destroyed one.
    m_OkData = nullptr;
    m_OkData = Oklabi::Bibliothek::Gib().ErzeugeDatenbestand(
        Oklabi::Version::Erzeuge(m_Output.schemaMajor, m_Output.schemaMinor));
    // The reverse of PreloadData: "Alle", in upper or lower case, goes to the library as an empty
    // state.
    const bool allStates = m_Output.fblState.compare(QLatin1String("Alle"), Qt::CaseInsensitive) == 0;
    m_OkData->SetzeFbl(
        Oklabi::FblVersion::Erzeuge(m_Output.fblMajor, m_Output.fblMinor, allStates ? QString() : m_Output.fblState));
}

void KxOkstraFile::SaveLibraryDataSet()
{
    const QString temporary = OkstraFileTemporaryPath(m_FileName);
    try {
        std::unique_ptr<Oklabi::AusgabeKonverter, void (*)(Oklabi::AusgabeKonverter*)> output(
            Oklabi::Bibliothek::Gib().ErzeugeXMLAusgabeKonverter(temporary),
            [](Oklabi::AusgabeKonverter* c) { c->Vernichte(); });
        // The item numbers are those PreloadLibrary reads back, except 4, which is only written.
        output->SetzeKopfdaten(4, OkstraFileCreator(OkstraFileEnvironment()));
        output->SetzeKopfdaten(0, m_Output.description);
        output->SetzeKopfdaten(1, m_Output.author);
        output->SetzeKopfdaten(2, m_Output.organisation);
        output->SetzeKopfdaten(5, m_Output.authorisation);
        output->Schreibe(*m_OkData);
        output->Schliesse();
    } catch (...) {
        // A failure while writing removes the partial file and passes the exception on; the target
        // has not been touched yet.
        QFile::remove(temporary);
        throw;
    }
    // rename() replaces the target in one step: it holds the old file or the new one, never a part.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_FileName).constData()) != 0) {
        // The old target is still in place after a failed rename. The caller has to handle this
        // exception as well as those of the library.
        QFile::remove(temporary);
        throw std::runtime_error(
            QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(m_FileName).toUtf8().toStdString());
    }
    kxw::Trace(QStringLiteral("KxOkstraFile::SaveToXML() Data written to file %s"), m_FileName);
}
