// KxOkstraFile as a coordinate file: Open reads and loads the chosen feature meanings into the file's point store
// and lines, Read hands them out record by record; Write collects records and Close writes them as a data set.

#include "okstra/KxOkstraFile.h"

#include "app/KxReports.h"
#include "files/KxFileExtension.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "okstra/KxOkstraPointLookup.h"
#include "okstra/KxOkstraProgress.h"
#include "okstra/KxOkstraSaveDecision.h"
#include "okstra/KxOkstraWalk.h"
#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiDatenbestand.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiGeometrie.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QFile>
#include <memory>
#include <stdexcept>

namespace
{
constexpr unsigned kOkstraRecordsPicture = 1090;
constexpr unsigned kOkstraRecordsReadLibraryFailedId = 8001;
constexpr unsigned kOkstraRecordsWriteLibraryFailedId = 8002;
constexpr unsigned kOkstraRecordsReadFailedId = 8003;
constexpr unsigned kOkstraRecordsWriteFailedId = 8004;
constexpr unsigned kOkstraRecordsNotWrittenId = 8026;
/// A vertex within this distance (m) of a point of the store is that point.
constexpr double kOkstraRecordsVertexDistance = 0.001;
/// Progress is reported once per this many objects.
constexpr std::int64_t kOkstraRecordsProgressStep = 100;

const QString& OkstraRecordsModule()
{
    static const QString module = QStringLiteral("Okstra");
    return module;
}

std::int64_t OkstraRecordsTotal(const KxOkstraCountMap& counts)
{
    std::int64_t total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}

/// `from` + int(n / total * 100 * share): the percentage of a stage of the work.
int OkstraRecordsPercent(int from, std::int64_t n, std::int64_t total, double share)
{
    if (total <= 0) return from;
    return from + static_cast<int>(static_cast<double>(n) / static_cast<double>(total) * 100.0 * share);
}

/// The point, line or area meaning stored for the code to export, when its export flag is set.
const QString* OkstraRecordsExported(const KxOkstraCodeMap& codes, const QString& code)
{
    const auto found = codes.find(code);
    return found != codes.end() && found->second.second ? &found->second.first : nullptr;
}

void OkstraRecordsCopyName(char16_t* name, const QString& text)
{
    if (!name) return;
    StrEntry(name, KxStdFile::kNameLength, text, 0, 1, 0, 0);
    name[KxStdFile::kNameLength] = 0;
}
} // namespace

// ---- Opening ---------------------------------------------------------------------------------------------------

int KxOkstraFile::Open(const QString& path, int mode)
{
    m_IsXml = KxFileExtension(path).Compare(QStringLiteral("XML")) == 0 ? 1 : 0;
    m_Progress->SetFeedback(Feedback());
    m_Points->SetFeedback(&Feedback());
    if (mode == 1) return OpenRecordsForReading(path);
    if (mode == 4 || mode == 5) return OpenRecordsForWriting(path);
    return 1;
}

int KxOkstraFile::OpenRecordsForReading(const QString& path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) return 0;
    }
    if (!Oklabi::Bibliothek::Installierte()) {
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsReadFailedId,
                       LibraryMissingText(), path);
        return 0;
    }
    m_Reading = 1;
    m_WriteMode = false;
    m_FileName = path;
    m_Progress->SetMode(0);
    try {
        return AskAndLoad(path);
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::Open() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsReadLibraryFailedId,
                       failure.GibText());
    } catch (const std::exception& failure) {
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsReadFailedId,
                       QString::fromUtf8(failure.what()), path);
    }
    return 0;
}

int KxOkstraFile::AskAndLoad(const QString& path)
{
    if (!PreloadData(path)) return 0;
    KxOkstraLoadDecision decision(*this, m_ObjectTypeScope);
    m_Progress->Show(false);
    Feedback().Decide(decision);
    if (!decision.accepted) return 0;
    m_ObjectTypeScope = decision.typeScope;
    m_Progress->Show(true);
    KxOkstra::LoadFeatureTable(m_Output.fblState, m_Output.fblMajor, m_Output.fblMinor, m_FeatureTable, 0,
                               Feedback());
    kxw::Trace(QStringLiteral("KxOkstraFile::Load(): After LoadFeatureTable()"));
    CreateObjectTypes();
    LoadData();
    kxw::Trace(QStringLiteral("KxOkstraFile::Load(): After LoadData()"));
    return 1;
}

int KxOkstraFile::OpenRecordsForWriting(const QString& path)
{
    if (!Oklabi::Bibliothek::Installierte()) {
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsWriteFailedId,
                       LibraryMissingText(), path);
        return 0;
    }
    m_Reading = 0;
    m_WriteMode = true;
    m_Progress->SetMode(1);
    m_FileName = path;
    m_IsXml = 0;
    return 1;
}

// ---- Loading ---------------------------------------------------------------------------------------------------

std::pair<QString, bool> KxOkstraFile::CodeOf(const KxOkstraCodeMap& codes, const QString& key)
{
    const auto found = codes.find(key);
    return found == codes.end() ? std::pair<QString, bool>(key, true) : found->second;
}

void KxOkstraFile::InfoOf(const QString& code, tag_OBJINFO* info) const
{
    if (m_pObjectTypes) m_pObjectTypes->ObjInfoFromString(code, info, 0, 1);
}

QString KxOkstraFile::CodeOf(const tag_OBJINFO& info) const
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

int KxOkstraFile::LoadData()
{
    const std::int64_t points = OkstraRecordsTotal(m_PointCount);
    kxw::Trace(QStringLiteral("KxOkstraFile::LoadData() Load %Id points"), points);
    LoadPoints(points);
    if (!m_LoadLines) return 1;
    const std::int64_t lines = OkstraRecordsTotal(m_LineCount);
    kxw::Trace(QStringLiteral("KxOkstraFile::LoadData() Load %Id lines"), lines);
    LoadLines("allgemeines_Linienobjekt", "LI_", m_CodeLines, lines, 40, 0.4, false);
    const std::int64_t areas = OkstraRecordsTotal(m_AreaCount);
    kxw::Trace(QStringLiteral("KxOkstraFile::LoadData() Load %Id areas"), areas);
    LoadLines("allgemeines_Flaechenobjekt", "FL_", m_CodeAreas, areas, 80, 0.2, true);
    return 1;
}

void KxOkstraFile::LoadPoints(std::int64_t total)
{
    m_Points->InitFastLoad();
    std::int64_t n = 0;
    KxOkstraWalk walk = KxOkstraTypeWalk(m_OkData, "allgemeines_Punktobjekt");
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) {
        Oklabi::Fachobjekt* object = walk->GibObjekt();
        // Points of a terrain model are the terrain model's, not the plan's.
        if (KxOkstra::GetBoolean(object, QStringLiteral("DGM_proprietaer"), true) == 1) continue;
        ++n;
        const auto [code, import] =
            CodeOf(m_CodePoints, KxOkstra::GetString(object, QStringLiteral("fachliche_Bedeutung"), true, true, 0));
        if (import) {
            char16_t name[kNameLength + 1] = {};
            OkstraRecordsCopyName(name, KxOkstra::GetString(object, QStringLiteral("Punktnummer"), true, true, 0));
            double x = 0.0, y = 0.0, z = 0.0;
            const int validity = KxOkstra::GetPointObject(object, &x, &y, &z, m_Output.schemaMajor, false);
            tag_OBJINFO info;
            InfoOf(code, &info);
            m_Points->AddPoint(name, x, y, z, static_cast<std::uint32_t>(validity), &info, nullptr);
        }
        if (n % kOkstraRecordsProgressStep == 0) m_Progress->Melde(OkstraRecordsPercent(0, n, total, 0.4));
    }
    m_Points->FinishFastLoad(Feedback());
    kxw::Trace(QStringLiteral("KxOkstraFile::LoadData() %Id Points loaded"), n);
}

void KxOkstraFile::LoadLines(const char* type, const char* prefix, KxOkstraCodeMap& codes, std::int64_t total,
                             int from, double share, bool areas)
{
    // One look-up for all lines: the store is indexed once, not for every line.
    KxOkstraPointLookup lookup(*m_Points, kOkstraRecordsVertexDistance);
    std::int64_t n = 0;
    KxOkstraWalk walk = KxOkstraTypeWalk(m_OkData, type);
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) {
        Oklabi::Fachobjekt* object = walk->GibObjekt();
        ++n;
        const auto [code, import] =
            CodeOf(codes, KxOkstra::GetString(object, QStringLiteral("fachliche_Bedeutung"), true, true, 0));
        if (import) {
            KxOkstraLine line;
            // The number counts every object of the class, so a line not taken leaves a gap in the names.
            line.m_LineName = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            line.m_Code = code;
            if (areas) {
                KxOkstra::GetAreaObject(object, *m_Points, line, m_Output.schemaMajor, m_pObjectTypes, &lookup);
                // Every area is a closed ring; one without any entry has nothing to close and is left out.
                if (!line.m_Entries.empty() && line.m_Entries.front() != line.m_Entries.back())
                    line.AddPoint(line.m_Entries.front());
            } else {
                KxOkstra::GetLineObject(object, *m_Points, line, m_Output.schemaMajor, m_pObjectTypes, &lookup);
            }
            if (!areas || !line.m_Entries.empty()) m_Lines.push_back(std::move(line));
        }
        if (n % kOkstraRecordsProgressStep == 0) m_Progress->Melde(OkstraRecordsPercent(from, n, total, share));
    }
    kxw::Trace(areas ? QStringLiteral("KxOkstraFile::LoadData() %Id Areas loaded")
                     : QStringLiteral("KxOkstraFile::LoadData() %Id Lines loaded"),
               n);
}

int KxOkstraFile::CreateObjectTypes()
{
    if (!m_pObjectTypes) return 0;
    return CreateObjectTypes(m_CodePoints) && CreateObjectTypes(m_CodeLines) && CreateObjectTypes(m_CodeAreas) ? 1
                                                                                                               : 0;
}

bool KxOkstraFile::CreateObjectTypes(const KxOkstraCodeMap& codes)
{
    for (const auto& [meaning, choice] : codes) {
        const QString& code = choice.first;
        if (!choice.second || code.isEmpty() || m_pObjectTypes->GetObjectType(code, 0, 1)) continue;
        auto type = std::make_unique<KxObjectType>();
        type->SetCode(code, 0, 1);
        type->SetShortDesc(code);
        const QString description = KxOkstra::GetFeatureDescription(code, m_FeatureTable, QStringLiteral("Punkt"));
        type->SetDescription(description.isEmpty() ? code : description);
        type->SetLayer(code);
        if (!m_pObjectTypes->AddObjectType(std::move(type), m_ObjectTypeScope)) return false;
    }
    return true;
}

// ---- Reading records -------------------------------------------------------------------------------------------

bool KxOkstraFile::ReportReadProgress(int percent)
{
    if (m_ReadCancelled) return false;
    try {
        m_Progress->Melde(percent);
        return true;
    } catch (const std::exception& failure) {
        // Read has no caller that shows a failure: the records end here with the cancel text.
        m_ReadCancelled = true;
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsReadFailedId,
                       QString::fromUtf8(failure.what()), m_FileName);
        return false;
    }
}

std::int64_t KxOkstraFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                double* z, tag_OBJINFO* info, QString*)
{
    std::uint32_t ownValidity = 0;
    if (!validity) validity = &ownValidity;
    *validity = 0;
    if (record <= 1) {
        m_ReadPoint = 0;
        m_ReadLine = 0;
        m_ReadEntry = -1;
        m_ReadArc = 0;
    }
    if (m_ReadCancelled) return -1;
    const std::int64_t points = m_Points->GetCount();
    while (m_ReadPoint < points) {
        const std::int64_t index = m_ReadPoint++;
        if (m_ReadPoint % kOkstraRecordsProgressStep == 0
            && !ReportReadProgress(OkstraRecordsPercent(0, m_ReadPoint, points, 0.5)))
            return -1;
        // Vertices of lines come with their lines.
        if (m_Points->GetUserData(index, 0)) continue;
        double px = 0.0, py = 0.0, pz = 0.0;
        m_Points->GetPoint(index, name, validity, x ? x : &px, y ? y : &py, z ? z : &pz, info);
        return 1;
    }
    double px = 0.0, py = 0.0, pz = 0.0;
    return ReadLineRecord(name, validity, x ? x : &px, y ? y : &py, z ? z : &pz, info);
}

std::int64_t KxOkstraFile::ReadLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                          tag_OBJINFO* info)
{
    const std::int64_t lines = static_cast<std::int64_t>(m_Lines.size());
    while (m_ReadLine < lines) {
        const KxOkstraLine& line = m_Lines[static_cast<std::size_t>(m_ReadLine)];
        if (m_ReadEntry < 0) {
            if (m_ReadLine % kOkstraRecordsProgressStep == 0
                && !ReportReadProgress(OkstraRecordsPercent(50, m_ReadLine, lines, 0.5)))
                return -1;
            *validity = kHeaderRecord;
            if (name) {
                StrEntry(name, kNameLength, line.m_LineName, 0, 0, 0, 0);
                name[kNameLength] = 0;
            }
            if (info) {
                *info = tag_OBJINFO();
                InfoOf(line.m_Code, info);
            }
            m_ReadEntry = 0;
            return 1;
        }
        if (m_ReadEntry < static_cast<std::int64_t>(line.m_Entries.size())) {
            const std::int64_t entry = line.m_Entries[static_cast<std::size_t>(m_ReadEntry++)];
            if (entry >= 0) {
                m_Points->GetPoint(entry, name, validity, x, y, z, info);
                return 1;
            }
            *validity = 1;
            OkstraRecordsCopyName(name, QString());
            const std::size_t arc = static_cast<std::size_t>(m_ReadArc++);
            *x = arc < line.m_ArcValues.size() ? line.m_ArcValues[arc] : 0.0;
            *y = entry == -2 ? 1.0 : 0.0;
            *z = 0.0;
            return 1;
        }
        ++m_ReadLine;
        m_ReadEntry = -1;
        m_ReadArc = 0;
    }
    return -1;
}

// ---- Collecting records ----------------------------------------------------------------------------------------

void KxOkstraFile::EndCurrentLine()
{
    if (!m_CurrentLine.m_Entries.empty()) m_Lines.push_back(m_CurrentLine);
    m_CurrentLine.Clear();
}

int KxOkstraFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString*)
{
    if (validity & kHeaderRecord) {
        const QString lineName = name ? StrLeft(name, kNameLength, 1) : QString();
        kxw::Trace(QStringLiteral("KxOkstraFile::Write(): Line header %s"), lineName);
        // A header without entries before this one is dropped.
        EndCurrentLine();
        m_CurrentLine.m_LineName = lineName;
        m_CurrentLine.m_Code = info ? CodeOf(*info) : QString();
        return 1;
    }
    if (validity == 1) {
        m_CurrentLine.AddArc(x, y > 0.5 ? -2 : -1);
        return 1;
    }
    const std::int64_t index = m_Points->AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 0);
    if (!m_CurrentLine.m_LineName.isEmpty() && index >= 0) m_CurrentLine.AddPoint(index);
    return 1;
}

// ---- Closing and writing ---------------------------------------------------------------------------------------

int KxOkstraFile::Close(int)
{
    kxw::Trace(QStringLiteral("KxOkstraFile::Close()"));
    if (m_Reading || !m_WriteMode) return 1;
    m_Progress->SetFeedback(Feedback());
    try {
        return CloseWriting();
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::Close() - Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsWriteLibraryFailedId,
                       failure.GibText());
    } catch (const std::exception& failure) {
        Feedback().Ask(OkstraRecordsModule(), 0, kOkstraRecordsPicture, 1, kOkstraRecordsWriteFailedId,
                       QString::fromUtf8(failure.what()), m_FileName);
    }
    return 0;
}

int KxOkstraFile::CloseWriting()
{
    PrepareData();
    KxOkstraSaveDecision decision(*this);
    if (!GetShowDialog()) {
        // Nothing asked, nothing written: say so rather than pretend the file was saved.
        if (m_pReports) m_pReports->WriteError(1, OkstraRecordsModule(), kOkstraRecordsNotWrittenId, m_FileName);
        return 0;
    }
    m_Progress->Show(false);
    Feedback().Decide(decision);
    if (!decision.accepted) return 0;
    kxw::Trace(QStringLiteral("KxOkstraFile::Close() - Export dialog succeeded"));
    m_Progress->Show(true);
    kxw::Trace(QStringLiteral("KxOkstraFile::Close() - Export OKSTRA version %d.%03d"), m_Output.schemaMajor,
               m_Output.schemaMinor);
    kxw::Trace(QStringLiteral("KxOkstraFile::Close() - Export Featuretable %s version %d.%d"), m_Output.fblState,
               m_Output.fblMajor, m_Output.fblMinor);
    SaveData();
    return 1;
}

int KxOkstraFile::PrepareData()
{
    kxw::Trace(QStringLiteral("KxOkstraFile::PrepareData()"));
    EndCurrentLine();
    const std::int64_t points = m_Points->GetCount();
    kxw::Trace(QStringLiteral("KxOkstraFile::PrepareData() Export %Id points - %Id lines and areas"), points,
               static_cast<std::int64_t>(m_Lines.size()));
    const auto count = [](KxOkstraCountMap& counts, KxOkstraCodeMap& codes, const QString& code) -> std::int64_t& {
        auto [entry, inserted] = counts.emplace(code, 0);
        if (inserted) codes[code] = {QString(), true};
        return entry->second;
    };
    // Points of one object type mostly come one after another: their code is looked up once for each such run.
    const KxObjectType* runType = nullptr;
    std::int64_t* runCount = nullptr;
    for (std::int64_t index = 0; index < points; ++index) {
        tag_OBJINFO info;
        m_Points->GetInfo(index, &info);
        if (!runCount || info.pObjType != runType) {
            runType = info.pObjType;
            runCount = &count(m_PointCount, m_CodePoints, CodeOf(info));
        }
        ++*runCount;
    }
    for (const KxOkstraLine& line : m_Lines) {
        ++count(m_LineCount, m_CodeLines, line.m_Code);
        if (line.IsClosed()) ++count(m_AreaCount, m_CodeAreas, line.m_Code);
    }
    return 1;
}

int KxOkstraFile::SaveData()
{
    kxw::Trace(QStringLiteral("KxOkstraFile::SaveData() Create Oklabi Datenbestand"));
    m_SavePrepared = false;
    InitForSave();
    SavePoints();
    SaveLines(false);
    SaveLines(true);
    SaveToXML();
    return 1;
}

void KxOkstraFile::SavePoints()
{
    const std::int64_t points = m_Points->GetCount();
    std::int64_t added = 0;
    char16_t name[kNameLength + 1] = {};
    // As in PrepareData, the meaning is looked up once for each run of points of one object type.
    const KxObjectType* runType = nullptr;
    const QString* meaning = nullptr;
    bool runKnown = false;
    for (std::int64_t index = 0; index < points; ++index) {
        if (index % kOkstraRecordsProgressStep == 0) m_Progress->Melde(OkstraRecordsPercent(0, index, points, 0.4));
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        m_Points->GetPoint(index, name, &validity, &x, &y, &z, &info);
        if (!runKnown || info.pObjType != runType) {
            runKnown = true;
            runType = info.pObjType;
            meaning = OkstraRecordsExported(m_CodePoints, CodeOf(info));
        }
        if (!meaning) continue;
        KxOkstra::CreatePointObject(m_OkData, m_Output.schemaMajor, StrLeft(name, kNameLength, 1), *meaning, validity,
                                    x, y, z, false);
        ++added;
    }
    kxw::Trace(QStringLiteral("KxOkstraFile::SaveData() %Id points added"), added);
}

void KxOkstraFile::SaveLines(bool areas)
{
    const std::int64_t lines = static_cast<std::int64_t>(m_Lines.size());
    std::int64_t added = 0;
    std::int64_t n = 0;
    for (const KxOkstraLine& line : m_Lines) {
        ++n;
        if (n % kOkstraRecordsProgressStep == 0)
            m_Progress->Melde(areas ? OkstraRecordsPercent(80, n, lines, 0.2) : OkstraRecordsPercent(40, n, lines, 0.4));
        if (areas && !line.IsClosed()) continue;
        const QString* meaning = OkstraRecordsExported(areas ? m_CodeAreas : m_CodeLines, line.m_Code);
        if (!meaning) continue;
        Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(
            m_OkData, areas ? QStringLiteral("allgemeines_Flaechenobjekt") : QStringLiteral("allgemeines_Linienobjekt"));
        KxOkstra::SetString(object, QStringLiteral("fachliche_Bedeutung"), *meaning);
        if (m_Output.schemaMajor >= 2) {
            const Oklabi::Geometrie geometry = areas ? KxOkstra::CreateAreaObject_2(line, *m_Points)
                                                     : KxOkstra::CreateLineObject_2(line, *m_Points);
            object->Setze(areas ? QStringLiteral("Flaechengeometrie") : QStringLiteral("Liniengeometrie"),
                          Oklabi::AnyType::Erzeuge(geometry));
        } else if (areas) {
            KxOkstra::CreateAreaObject(m_OkData, object, line, *m_Points);
        } else {
            KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Linie"),
                                KxOkstra::CreateLineObject(m_OkData, line, *m_Points));
        }
        ++added;
    }
    kxw::Trace(QStringLiteral("KxOkstraFile::SaveData() %Id lines added"), added);
}
