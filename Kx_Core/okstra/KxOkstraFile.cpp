// KxOkstraFile: opening, pre-reading and the plan records of a read file; collecting and writing the plan
// objects of a new one. The class library is reached only through the installed KxOklabiSession.

#include "okstra/KxOkstraFile.h"

#include "files/KxFileExtension.h"
#include "okstra/KxOklabiSession.h"
#include "okstra/OklabiAusnahme.h"
#include "platform/KxResourceRegistry.h"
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
constexpr unsigned kOkstraFilePicture = 1090;

const QString& OkstraFileModule()
{
    static const QString module = QStringLiteral("Okstra");
    return module;
}

struct OkstraFileString
{
    int id;
    const char* text;
};

const OkstraFileString kStringsOkstraFile[] = {
    {8001, "Ausnahme in der Oklabi: %s\n\nDas Einlesen wird abgebrochen."},
    {8003, "Ausnahme in KxOkstraFile: %s\n\nDas Einlesen der Datei %s wird abgebrochen."},
};

void RegisterStringsOkstraFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const OkstraFileString& s : kStringsOkstraFile)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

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

KxOkstraFile::KxOkstraFile(bool loadLines, bool loadTexts, bool loadTrees, bool loadSlopes, KxFeedback* feedback)
    : m_LoadLines(loadLines), m_LoadTexts(loadTexts), m_LoadTrees(loadTrees), m_LoadSlopes(loadSlopes),
      m_pFeedback(feedback)
{}

KxOkstraFile::~KxOkstraFile() = default;

KxFeedback& KxOkstraFile::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

QString KxOkstraFile::LibraryMissingText()
{
    return QStringLiteral("Die OKSTRA-Klassenbibliothek (Oklabi) ist in dieser Programmversion nicht verfügbar; "
                          "OKSTRA-Dateien können weder gelesen noch geschrieben werden.");
}

// ---- Opening and reading ---------------------------------------------------------------------------------------

int KxOkstraFile::OpenFile(const QString& path, int mode)
{
    m_IsXml = KxFileExtension(path).Compare(QStringLiteral("XML")) == 0 ? 1 : 0;
    if (mode == 1) return OpenForReading(path);
    if (mode == 4 || mode == 5) {
        m_Reading = 0;
        m_WriteMode = true;
        m_FileName = path;
        m_IsXml = 0;
    }
    return 1;
}

int KxOkstraFile::OpenForReading(const QString& path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) return 0;
    }
    m_Reading = 1;
    m_WriteMode = false;
    try {
        Preload(path);
        return 1;
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::OpenFile() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        Feedback().Ask(OkstraFileModule(), 0, kOkstraFilePicture, 1, kOkstraFileFailedId,
                       QString::fromUtf8(failure.what()), path);
    }
    return 0;
}

void KxOkstraFile::Preload(const QString& path)
{
    if (m_Preloaded) return;
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) throw std::runtime_error(LibraryMissingText().toStdString());
    KxOkstraPlanData plan;
    session->ReadPlan(path, m_IsXml != 0, plan);
    m_Preread = std::move(plan);
    m_Preloaded = true;
}

bool KxOkstraFile::PlanLoadData()
{
    if (!m_Preloaded) return false;
    m_Plan = m_Preread;
    return true;
}

std::int64_t KxOkstraFile::PlanGetPoints(std::vector<OK_PLANPOINT>& points) const
{
    return OkstraFileCopyRecords(m_Plan.points, points);
}

std::int64_t KxOkstraFile::PlanGetLines(std::vector<OK_PLANLINE>& lines) const
{
    return OkstraFileCopyRecords(m_Plan.lines, lines);
}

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

// ---- Writing ---------------------------------------------------------------------------------------------------

bool KxOkstraFile::PlanWritePoint(const QString& name, double x, double y, double z, const QString& mapping,
                                  double size, double rotationRadians)
{
    if (!CanWrite()) return false;
    m_Output.points.push_back({name, x, y, z, mapping, size, rotationRadians});
    return true;
}

bool KxOkstraFile::PlanWritePolyline(const std::vector<tagPOLYVERTEX>& vertices, const QString& mapping)
{
    if (!CanWrite()) return false;
    m_Output.lines.push_back({vertices, mapping});
    return true;
}

bool KxOkstraFile::PlanWriteArea(const std::vector<tagPOLYVERTEX>& vertices, const QString& mapping)
{
    if (!CanWrite()) return false;
    m_Output.areas.push_back({vertices, mapping});
    return true;
}

bool KxOkstraFile::PlanWriteText(const QString& text, double x, double y, double z, const QString& mapping,
                                 double height, double rotationRadians, int fontCode, int horizontalAlignment,
                                 int verticalAlignment)
{
    if (!CanWrite()) return false;
    m_Output.texts.push_back(
        {text, x, y, z, mapping, height, rotationRadians, fontCode, horizontalAlignment, verticalAlignment});
    return true;
}

bool KxOkstraFile::PlanWriteTree(const QString& name, double x, double y, double z, tag_OBJINFO& info)
{
    if (!CanWrite()) return false;
    m_Output.trees.push_back({name, x, y, z, info});
    return true;
}

bool KxOkstraFile::PlanWriteSlope(const std::vector<tagPOLYVERTEX>& upper, const std::vector<tagPOLYVERTEX>& lower)
{
    if (!CanWrite()) return false;
    m_Output.slopes.push_back({upper, lower});
    return true;
}

void KxOkstraFile::SetSchemaVersion(const QString& version)
{
    m_Output.schemaVersion = version;
    m_Output.schemaMajor = static_cast<int>(GetInt(StrPart(version, 0, u'.')));
    m_Output.schemaMinor = static_cast<int>(GetInt(StrPart(version, 1, u'.')));
}

QString KxOkstraFile::GetSchemaVersion(int* major, int* minor) const
{
    if (major) *major = m_Output.schemaMajor;
    if (minor) *minor = m_Output.schemaMinor;
    return m_Output.schemaVersion;
}

void KxOkstraFile::SetFblVersion(int major, int minor, const QString& catalogueName)
{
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

void KxOkstraFile::InitForSave()
{
    if (!m_WriteMode) return;
    kxw::Trace(QStringLiteral("KxOkstraFile::InitForSave() Create Oklabi Datenbestand"));
    m_Output.points.clear();
    m_Output.lines.clear();
    m_Output.areas.clear();
    m_Output.texts.clear();
    m_Output.trees.clear();
    m_Output.slopes.clear();
    m_SavePrepared = true;
}

void KxOkstraFile::SaveToXML()
{
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) throw std::runtime_error(LibraryMissingText().toStdString());
    if (!CanWrite())
        throw std::runtime_error(QStringLiteral("Für die Datei %1 wurde kein Datenbestand zum Schreiben angelegt.")
                                     .arg(m_FileName)
                                     .toStdString());
    session->WritePlan(m_FileName, m_Output);
    kxw::Trace(QStringLiteral("KxOkstraFile::SaveToXML() Data written to file %s"), m_FileName);
}
