// KxOkstraFile: opening, pre-reading and the plan records of a read file; collecting and writing the plan
// objects of a new one. The class library is reached only through the installed KxOklabiSession.

#include "okstra/KxOkstraFile.h"

#include "files/KxFileExtension.h"
#include "okstra/KxOklabiSession.h"
#include "okstra/KxOkstraProgress.h"
#include "okstra/KxOkstraReport.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiAusnahme.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFile>
#include <stdexcept>

namespace
{
constexpr unsigned kOkstraFileLibraryFailedId = 8001;
constexpr unsigned kOkstraFileFailedId = 8003;
// The texts of the writing failures are registered with the drawing export (KxDrawOkstraExchange.cpp).
constexpr unsigned kOkstraFileWriteLibraryFailedId = 8002;
constexpr unsigned kOkstraFileWriteFailedId = 8004;
constexpr unsigned kOkstraFilePicture = 1090;

const QString& OkstraFileModule()
{
    static const QString module = QStringLiteral("Okstra");
    return module;
}

// The order of the %s places must agree with the arguments of the Ask calls: 8003 takes the
// failure text first and the file second.
const kxw::ResourceRegistry::StringEntry kStringsOkstraFile[] = {
    {8001, "Ausnahme in der Oklabi: %s\n\nDas Einlesen wird abgebrochen."},
    {8003, "Ausnahme in KxOkstraFile: %s\n\nDas Einlesen der Datei %s wird abgebrochen."},
    {8006, "Das XML-Schema der OKSTRA-Version %s fehlt im DAT-Verzeichnis!"},
    {8010, "Die Datei %s enthält keine Punkt-, Linien oder Flächenobjekte."},
    {8024, "Der Schlüssel '%s' ist in der OKSTRA-Tabelle '%s' nicht vorhanden."},
    {8025, "Die Achse '%s' enthält Elemente, die nicht nach OKSTRA ausgegeben werden können. Daher wird die gesamte "
           "Achse nicht ausgegeben."},
    {8026, "Die OKSTRA-Datei %s wurde nicht geschrieben: ohne den Dialog zum Speichern sind keine Fachbedeutungen "
           "gewählt."},
};

void RegisterStringsOkstraFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsOkstraFile);
}

// Replaces whatever the target held, so callers need not clear it, and returns the new number of
// records.
template <class Record> std::int64_t OkstraFileCopyRecords(const std::vector<Record>& from, std::vector<Record>& to)
{
    to = from;
    return static_cast<std::int64_t>(to.size());
}
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraFile)
{
    RegisterStringsOkstraFile(r);
}

KxOkstraFile::KxOkstraFile(bool loadLines, bool loadTexts, bool loadTrees, bool loadSlopes, KxFeedback* feedback,
                           KxObjectTypes* objectTypes)
    : m_LoadLines(loadLines), m_LoadTexts(loadTexts), m_LoadTrees(loadTrees), m_LoadSlopes(loadSlopes),
      m_pObjectTypes(objectTypes), m_Points(std::make_unique<KxPointArray>(1000, 0))
{
    // The load switches are only stored here; no file is touched before OpenFile.
    SetType(kPointsType);
    // Never in batch runs: reading and writing ask their dialogs.
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    SetFeedback(feedback);
    RegisterHooks();
}

KxOkstraFile::~KxOkstraFile()
{
    kxw::Trace(QStringLiteral("KxOkstraFile::destructor(): Start"));
    // The library objects go first, while the hooks are still registered.
    ReleaseLibraryObjects();
    UnregisterHooks();
}

KxFeedback& KxOkstraFile::Feedback() const
{
    return GetFeedback();
}

QString KxOkstraFile::LibraryMissingText()
{
    return QStringLiteral("Die OKSTRA-Klassenbibliothek (Oklabi) ist in dieser Programmversion nicht verfügbar; "
                          "OKSTRA-Dateien können weder gelesen noch geschrieben werden.");
}

// ---- Opening and reading ---------------------------------------------------------------------------------------

int KxOkstraFile::OpenFile(const QString& path, int mode)
{
    // Any extension other than XML counts as not XML; the session is handed this flag with each
    // read.
    m_IsXml = KxFileExtension(path).Compare(QStringLiteral("XML")) == 0 ? 1 : 0;
    // Mode 1 opens for reading, modes 4 and 5 prepare writing. Any other mode changes nothing but
    // the XML flag and still returns 1.
    if (mode == 1) return OpenForReading(path);
    if (mode == 4 || mode == 5) {
        // The pane shows the class library's work; without the library there is none to show.
        if (m_HooksRegistered) m_Progress->SetMode(1);
        // Writing only notes the path here. The file is not created or tested, so a path that
        // cannot be written shows up when the data is saved.
        m_Reading = 0;
        m_WriteMode = true;
        m_FileName = path;
        // The flag is cleared for writing, which is why WriteDtm works out the format from the
        // file name again.
        m_IsXml = 0;
    }
    return 1;
}

// Runs one reading step and turns its exceptions into a message and false. Both kinds of failure
// get their own text: the library's own exception is reported without the path, a standard
// exception with it. Exceptions of other types pass through to the caller.
template <class Reader> bool KxOkstraFile::ReadGuarded(const QString& path, Reader read)
{
    try {
        read();
        return true;
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile: Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileFailedId,
                       QString::fromUtf8(failure.what()), path);
    }
    return false;
}

int KxOkstraFile::OpenForReading(const QString& path)
{
    {
        // The probe is closed at the end of this block, before the file is opened for the real
        // reading. A file that cannot be opened returns 0 without a message and leaves the reading
        // and writing state as it was.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) return 0;
    }
    m_Reading = 1;
    m_WriteMode = false;
    m_FileName = path;
    if (m_HooksRegistered) m_Progress->SetMode(0);
    // ReadGuarded only tells whether the step threw, so the step's own result comes back through
    // this variable. Both must hold: PreloadLibrary may return 0 without throwing. The && makes
    // sure the step has run before the variable is looked at.
    int preloaded = 0;
    return ReadGuarded(path, [this, &path, &preloaded] { preloaded = Preload(path); }) && preloaded ? 1 : 0;
}

int KxOkstraFile::Preload(const QString& path)
{
    // An installed library takes precedence; the session serves only without one. The session
    // branch can return 1 unconditionally because its failures leave as exceptions.
    if (Oklabi::Bibliothek::Installierte()) return PreloadLibrary(path);
    PreloadSession(path);
    return 1;
}

void KxOkstraFile::PreloadSession(const QString& path)
{
    // The plan is read once; a further call keeps what is there.
    if (m_Preloaded) return;
    KxOklabiSession* session = KxOklabiSession::Installed();
    // The text is thrown as UTF-8 and turned back with fromUtf8 in ReadGuarded, so its umlauts
    // survive.
    if (!session) throw std::runtime_error(LibraryMissingText().toStdString());
    // Read into a local record first: if ReadPlan throws, m_Preread and m_Preloaded keep their old
    // values and no half-read plan is taken for a complete one.
    KxOkstraPlanData plan;
    session->ReadPlan(path, m_IsXml != 0, plan);
    m_Preread = std::move(plan);
    m_Preloaded = true;
}

// Makes the plan records ready for the PlanGet methods. With a library data set open for reading
// the library loads them; otherwise they come from the plan read when the file was opened. False
// means that no plan has been read.
bool KxOkstraFile::PlanLoadData()
{
    if (m_OkData && m_Reading) {
        LoadLibraryPlan();
        return true;
    }
    if (!m_Preloaded) return false;
    // Copied, not moved, so that the plan can be loaded again from m_Preread.
    m_Plan = m_Preread;
    return true;
}

// Copies from m_Plan, which the session path fills only in PlanLoadData; before that call the list
// comes back empty. The same holds for the other PlanGet methods.
std::int64_t KxOkstraFile::PlanGetPoints(std::vector<OK_PLANPOINT>& points) const
{
    return OkstraFileCopyRecords(m_Plan.points, points);
}

std::int64_t KxOkstraFile::PlanGetLines(std::vector<OK_PLANLINE>& lines) const
{
    return OkstraFileCopyRecords(m_Plan.lines, lines);
}

// Areas use the same record type as lines; only the list they stand in tells them apart.
std::int64_t KxOkstraFile::PlanGetAreas(std::vector<OK_PLANLINE>& areas) const
{
    return OkstraFileCopyRecords(m_Plan.areas, areas);
}

std::int64_t KxOkstraFile::PlanGetTexts(std::vector<OK_PLANTEXT>& texts) const
{
    return OkstraFileCopyRecords(m_Plan.texts, texts);
}

std::int64_t KxOkstraFile::PlanGetTrees(std::vector<OK_PLANTREE>& trees) const
{
    return OkstraFileCopyRecords(m_Plan.trees, trees);
}

std::int64_t KxOkstraFile::PlanGetSlopes(std::vector<OK_PLANSLOPE>& slopes) const
{
    return OkstraFileCopyRecords(m_Plan.slopes, slopes);
}

// ---- Alignments -----------------------------------------------------------------------------------------------

void KxOkstraFile::ReadAxes()
{
    // The library branch does its own reading; what follows is the session's way and needs
    // KxOklabiSession installed.
    if (Oklabi::Bibliothek::Installierte()) {
        ReadLibraryAxes();
        return;
    }
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) throw std::runtime_error(LibraryMissingText().toStdString());
    KxOkstraAxisFileData data;
    session->ReadAxes(m_FileName, m_IsXml != 0, data);
    // The header goes into the same fields that writing uses, so GetSchemaVersion and GetMetaData
    // answer for a file read as well. This must happen before data is moved away below.
    SetSchemaVersion(data.schemaVersion);
    SetMetaData(data.description, data.author, data.organisation, data.authorisation);
    m_Axes = std::move(data);
}

// Reads the alignments on the first call and answers later calls from memory. Returns 0 for a file
// not open for reading.
std::int64_t KxOkstraFile::AxisGetList(std::vector<OK_AXIS>& axes)
{
    axes.clear();
    if (!m_Reading) return 0;
    // The flag is set only by a reading that did not throw, so after a failure the next call tries
    // again and may show the message again.
    if (!m_AxesRead) m_AxesRead = ReadGuarded(m_FileName, [this] { ReadAxes(); });
    for (const KxOkstraAxisModel& model : m_Axes.axes)
        axes.push_back(model.header);
    return static_cast<std::int64_t>(axes.size());
}

// Looks the alignment up by name and object reference together, so alignments of the same name
// stay apart. In the session path AxisGetList must have run before, since it fills m_Axes. The
// return value is the number of horizontal elements, so 0 can also mean a found alignment that has
// none.
std::int64_t KxOkstraFile::AxisLoad(const OK_AXIS& axis, std::int64_t gradient,
                                    std::vector<OK_AXIS_HZELEMENT>& horizontal, std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    horizontal.clear();
    vertical.clear();
    if (m_OkData && m_Reading) return LoadLibraryAxis(axis, gradient, horizontal, vertical);
    for (const KxOkstraAxisModel& model : m_Axes.axes) {
        if (model.header.name != axis.name || model.header.object != axis.object) continue;
        // A negative gradient asks for the horizontal elements alone. With two gradients 0 and 1
        // are valid; 2 returns 0 and, as the horizontal elements are copied only afterwards,
        // leaves both lists empty.
        if (gradient >= 0) {
            if (gradient >= static_cast<std::int64_t>(model.gradients.size())) return 0;
            vertical = model.gradients[static_cast<std::size_t>(gradient)];
        }
        horizontal = model.horizontal;
        return static_cast<std::int64_t>(horizontal.size());
    }
    return 0;
}

int KxOkstraFile::AxisSave(const OK_AXIS& axis, const std::vector<OK_AXIS_HZELEMENT>& horizontal,
                           const std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    // Without the library the alignment is only collected here, and SaveToXML writes it. A call
    // appends; it does not replace an alignment of the same name.
    if (!m_WriteMode) return 0;
    if (Oklabi::Bibliothek::Installierte()) return SaveLibraryAxis(axis, horizontal, vertical);
    KxOkstraAxisModel model;
    model.header = axis;
    model.horizontal = horizontal;
    // An empty vertical list means an alignment without a gradient, not one with an empty
    // gradient.
    if (!vertical.empty()) model.gradients.push_back(vertical);
    m_AxisOutput.axes.push_back(std::move(model));
    return 1;
}

int KxOkstraFile::AxisCloseFile(int)
{
    // Writes nothing and always returns 1; collected alignments reach the file through SaveToXML,
    // not through this call.
    kxw::Trace(QStringLiteral("KxOkstraFile::AxisCloseFile()"));
    return 1;
}

// ---- Terrain models --------------------------------------------------------------------------------------------

void KxOkstraFile::ReadDtms()
{
    if (Oklabi::Bibliothek::Installierte()) {
        ReadLibraryDtms();
        return;
    }
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) throw std::runtime_error(LibraryMissingText().toStdString());
    KxOkstraDtmFileData data;
    session->ReadDtms(m_FileName, m_IsXml != 0, data);
    // The header is taken before the move below empties data.
    TakeDtmHeader(data);
    m_Dtms = std::move(data);
}

void KxOkstraFile::TakeDtmHeader(const KxOkstraDtmFileData& data)
{
    SetSchemaVersion(data.schemaVersion);
    SetMetaData(data.description, data.author, data.organisation, data.authorisation);
}

// Works like AxisGetList: the models are read on the first call and kept, and a failed reading is
// tried again on the next one.
std::int64_t KxOkstraFile::DTMGetList(std::vector<OK_DTM>& models)
{
    models.clear();
    if (!m_Reading) return 0;
    if (!m_DtmsRead) m_DtmsRead = ReadGuarded(m_FileName, [this] { ReadDtms(); });
    for (const KxOkstraDtmModel& model : m_Dtms.models)
        models.push_back(model.header);
    return static_cast<std::int64_t>(models.size());
}

// Selects the model that the DTMGet methods work on. It searches m_Dtms, so DTMGetList has to come
// first. The return value is the number of triangles: 0 stands both for a model not found and for
// one without triangles.
std::int64_t KxOkstraFile::DTMLoad(const OK_DTM& model)
{
    // -1 means that no model is selected. Set before the search, it makes a failed lookup drop the
    // earlier selection too, instead of leaving its triangles to be taken for the new model's.
    m_LoadedDtm = -1;
    for (std::size_t k = 0; k < m_Dtms.models.size(); ++k) {
        const OK_DTM& header = m_Dtms.models[k].header;
        if (header.reference == model.reference && header.name == model.name) {
            m_LoadedDtm = static_cast<std::int64_t>(k);
            // With a library data set the model's content is fetched now, before its triangles are
            // counted.
            if (m_OkData) LoadLibraryDtm(k);
            return DTMGetTriangleCount();
        }
    }
    return 0;
}

std::int64_t KxOkstraFile::DTMGetTriangleCount() const
{
    // The test must come before the cast: -1 as std::size_t would be a huge index far outside the
    // list.
    if (m_LoadedDtm < 0) return 0;
    return static_cast<std::int64_t>(m_Dtms.models[static_cast<std::size_t>(m_LoadedDtm)].triangles.size());
}

std::int64_t KxOkstraFile::DTMGetBreaklineCount() const
{
    if (m_LoadedDtm < 0) return 0;
    return static_cast<std::int64_t>(m_Dtms.models[static_cast<std::size_t>(m_LoadedDtm)].breaklines.size());
}

std::int64_t KxOkstraFile::DTMGetTriangles(std::vector<OK_DTMTRIANGLE>& triangles) const
{
    // The target is emptied too, so a caller who reuses its list does not keep triangles of an
    // earlier model.
    if (m_LoadedDtm < 0) {
        triangles.clear();
        return 0;
    }
    return OkstraFileCopyRecords(m_Dtms.models[static_cast<std::size_t>(m_LoadedDtm)].triangles, triangles);
}

std::int64_t KxOkstraFile::DTMGetBreaklines(std::vector<OK_DTMBREAKLINE>& breaklines) const
{
    if (m_LoadedDtm < 0) {
        breaklines.clear();
        return 0;
    }
    return OkstraFileCopyRecords(m_Dtms.models[static_cast<std::size_t>(m_LoadedDtm)].breaklines, breaklines);
}

bool KxOkstraFile::DTMSet(const OK_DTM& model)
{
    if (!m_WriteMode) return false;
    // Only name, description and type key are taken over; type text and reference stay empty in
    // the output.
    m_DtmOutput.model = OK_DTM{model.name, model.description, model.typeKey, QString(), QString()};
    return true;
}

bool KxOkstraFile::DTMAddTriangles(const std::vector<OK_DTMTRIANGLE>& triangles)
{
    if (!m_WriteMode) return false;
    // A second call replaces the triangles of the first, so all triangles have to be handed over
    // in one list. DTMAddBreaklines behaves the same way.
    m_DtmOutput.triangles = triangles;
    return true;
}

bool KxOkstraFile::DTMAddBreaklines(const std::vector<OK_DTMBREAKLINE>& breaklines)
{
    if (!m_WriteMode) return false;
    m_DtmOutput.breaklines = breaklines;
    return true;
}

// Writes the collected terrain model and reports failures itself. Unlike SaveToXML it throws
// nothing for a library or standard exception: it shows the message and returns false.
bool KxOkstraFile::WriteDtm()
{
    if (Oklabi::Bibliothek::Installierte()) return WriteLibraryDtm();
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) {
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileWriteFailedId, LibraryMissingText(),
                       m_FileName);
        return false;
    }
    // The header is copied only now, so a schema version or metadata set at any time before
    // closing still reaches the file.
    m_DtmOutput.schemaVersion = m_Output.schemaVersion;
    m_DtmOutput.schemaMajor = m_Output.schemaMajor;
    m_DtmOutput.schemaMinor = m_Output.schemaMinor;
    m_DtmOutput.description = m_Output.description;
    m_DtmOutput.author = m_Output.author;
    m_DtmOutput.organisation = m_Output.organisation;
    m_DtmOutput.authorisation = m_Output.authorisation;
    // m_IsXml cannot be used here, because OpenFile sets it to 0 for writing.
    const bool xml = KxFileExtension(m_FileName).Compare(QStringLiteral("XML")) == 0;
    try {
        session->WriteDtm(m_FileName, xml, m_DtmOutput);
        kxw::Trace(QStringLiteral("KxOkstraFile::DTMCloseFile() Data written to file %s"), m_FileName);
        return true;
    } catch (const Oklabi::Ausnahme& failure) {
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileWriteLibraryFailedId,
                       failure.GibText());
    } catch (const std::exception& failure) {
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileWriteLibraryFailedId,
                       QString::fromUtf8(failure.what()));
    }
    return false;
}

// Closing is what writes the terrain model. When the file was not opened for writing, the first
// condition skips WriteDtm and the result is 1.
int KxOkstraFile::DTMCloseFile(int)
{
    const bool written = !m_WriteMode || WriteDtm();
    // The state is reset whether or not writing succeeded, so another attempt has to start with
    // OpenFile and hand over the model again.
    m_WriteMode = false;
    m_SavePrepared = false;
    m_Reading = 0;
    m_LoadedDtm = -1;
    // Must follow WriteDtm, which reads this record. The reset also turns showProgress back on, so
    // a ShowProgress(0) lasts only until the file is closed.
    m_DtmOutput = KxOkstraDtmOutput();
    return written ? 1 : 0;
}

QString KxOkstraFile::GetName(int) const
{
    return m_FileName;
}

void KxOkstraFile::ShowProgress(int show)
{
    // Kept in two places: the record carries the choice to the session's WriteDtm, the call below
    // applies it to the program's own progress display.
    m_DtmOutput.showProgress = show != 0;
    m_Progress->Show(show != 0);
}

// ---- Writing ---------------------------------------------------------------------------------------------------

bool KxOkstraFile::PlanWritePoint(const QString& name, double x, double y, double z, const QString& mapping,
                                  double size, double rotationRadians)
{
    // The plan writing methods share one pattern: refuse when CanWrite() says no, hand the object
    // to the library when it has a data set, otherwise collect it in m_Output until SaveToXML
    // writes it.
    if (!CanWrite()) return false;
    // Here the library's result is passed on; the other plan writing methods return true once the
    // library call has come back.
    if (m_OkData) return WriteLibraryPoint(name, x, y, z, mapping, size, rotationRadians);
    m_Output.points.push_back({name, x, y, z, mapping, size, rotationRadians});
    return true;
}

bool KxOkstraFile::PlanWritePolyline(const std::vector<tagPOLYVERTEX>& vertices, const QString& mapping)
{
    if (!CanWrite()) return false;
    if (m_OkData) {
        // Lines and areas share one library method; the last argument is false for a line and true
        // for an area.
        WriteLibraryLine(vertices, mapping, false);
        return true;
    }
    m_Output.lines.push_back({vertices, mapping});
    return true;
}

bool KxOkstraFile::PlanWriteArea(const std::vector<tagPOLYVERTEX>& vertices, const QString& mapping)
{
    if (!CanWrite()) return false;
    if (m_OkData) {
        WriteLibraryLine(vertices, mapping, true);
        return true;
    }
    m_Output.areas.push_back({vertices, mapping});
    return true;
}

bool KxOkstraFile::PlanWriteText(const QString& text, double x, double y, double z, const QString& mapping,
                                 double height, double rotationRadians, int fontCode, int horizontalAlignment,
                                 int verticalAlignment)
{
    if (!CanWrite()) return false;
    if (m_OkData) {
        WriteLibraryText(text, x, y, z, mapping, height, rotationRadians, fontCode, horizontalAlignment,
                         verticalAlignment);
        return true;
    }
    m_Output.texts.push_back(
        {text, x, y, z, mapping, height, rotationRadians, fontCode, horizontalAlignment, verticalAlignment});
    return true;
}

bool KxOkstraFile::PlanWriteTree(const QString& name, double x, double y, double z, tag_OBJINFO& info)
{
    if (!CanWrite()) return false;
    if (m_OkData) {
        // The library call gets position and info but not the name, which only the collected
        // record below carries.
        WriteLibraryTree(x, y, z, info);
        return true;
    }
    m_Output.trees.push_back({name, x, y, z, info});
    return true;
}

bool KxOkstraFile::PlanWriteSlope(const std::vector<tagPOLYVERTEX>& upper, const std::vector<tagPOLYVERTEX>& lower)
{
    if (!CanWrite()) return false;
    if (m_OkData) {
        WriteLibrarySlope(upper, lower);
        return true;
    }
    m_Output.slopes.push_back({upper, lower});
    return true;
}

void KxOkstraFile::SetSchemaVersion(const QString& version)
{
    // The text is kept beside the numbers because they cannot give it back: "2.017" yields the
    // main version from "2" and the sub-version from "017", whose leading zero a number does not
    // hold. Parts after a second dot do not enter the numbers.
    m_Output.schemaVersion = version;
    m_Output.schemaMajor = static_cast<int>(GetInt(StrPart(version, 0, u'.')));
    m_Output.schemaMinor = static_cast<int>(GetInt(StrPart(version, 1, u'.')));
}

void KxOkstraFile::GetMetaData(QString* description, QString* author, QString* organisation,
                               QString* authorisation) const
{
    // Each pointer may be null when the caller does not want that value.
    if (description) *description = m_Output.description;
    if (author) *author = m_Output.author;
    if (organisation) *organisation = m_Output.organisation;
    if (authorisation) *authorisation = m_Output.authorisation;
}

QString KxOkstraFile::GetSchemaVersion(int* major, int* minor) const
{
    if (major) *major = m_Output.schemaMajor;
    if (minor) *minor = m_Output.schemaMinor;
    return m_Output.schemaVersion;
}

void KxOkstraFile::SetFblVersion(int major, int minor, const QString& catalogueName)
{
    // These values stand in the plan output only; the records for alignments and terrain models
    // have no place for them.
    m_Output.fblMajor = major;
    m_Output.fblMinor = minor;
    m_Output.fblState = catalogueName;
}

void KxOkstraFile::SetMetaData(const QString& description, const QString& author, const QString& organisation,
                               const QString& authorisation)
{
    m_Output.description = description;
    m_Output.author = author;
    m_Output.organisation = organisation;
    m_Output.authorisation = authorisation;
}

// Starts a new, empty set of plan objects. It does nothing unless OpenFile has prepared writing.
void KxOkstraFile::InitForSave()
{
    if (!m_WriteMode) return;
    kxw::Trace(QStringLiteral("KxOkstraFile::InitForSave() Create Oklabi Datenbestand"));
    // Only the object lists are emptied. Schema version, metadata and the feature list version
    // stay, so they may be set before or after this call.
    m_Output.points.clear();
    m_Output.lines.clear();
    m_Output.areas.clear();
    m_Output.texts.clear();
    m_Output.trees.clear();
    m_Output.slopes.clear();
    m_SavePrepared = true;
    if (Oklabi::Bibliothek::Installierte()) CreateLibraryDataSet();
}

// Writes what was collected, through the library when it holds a data set, otherwise through the
// session. Failures leave as exceptions, so the caller has to catch them.
void KxOkstraFile::SaveToXML()
{
    // Both are needed: an installed library without a data set has nothing to save, and the
    // session is tried instead.
    if (Oklabi::Bibliothek::Installierte() && m_OkData) {
        SaveLibraryDataSet();
        return;
    }
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) throw std::runtime_error(LibraryMissingText().toStdString());
    // Collected alignments come first and end the call: plan objects collected beside them are not
    // written by it. As this stands before the CanWrite() test, alignments do not depend on that
    // test.
    if (m_WriteMode && !m_AxisOutput.axes.empty()) {
        m_AxisOutput.schemaVersion = m_Output.schemaVersion;
        m_AxisOutput.description = m_Output.description;
        m_AxisOutput.author = m_Output.author;
        m_AxisOutput.organisation = m_Output.organisation;
        m_AxisOutput.authorisation = m_Output.authorisation;
        session->WriteAxes(m_FileName, m_AxisOutput);
        return;
    }
    // Reached only when no alignments are written; the exception keeps a plan from being written
    // that was never prepared.
    if (!CanWrite())
        throw std::runtime_error(QStringLiteral("Für die Datei %1 wurde kein Datenbestand zum Schreiben angelegt.")
                                     .arg(m_FileName)
                                     .toStdString());
    session->WritePlan(m_FileName, m_Output);
    kxw::Trace(QStringLiteral("KxOkstraFile::SaveToXML() Data written to file %s"), m_FileName);
}
