// KxConfigData: INI sections as data sets, the project-settings list and collections.
//
// Deviations from the design, each mending a fault:
//  - Loading never writes: duplicates are dropped and the store marked modified; the design saved the
//    four files at once from inside Load, data folder and regional file included.
//  - Only the user file and the project file are writable; a Save writes only the scopes whose sections
//    changed; lines that are no section lines are kept (the design's full rewrite lost comments and
//    the lines before the first section, and rewrote every file on every save).
//  - GetIniProjIndex matches whole list entries only ("16" or "(R4)" are no entries of the list).
//  - Message 1322 is shown only while loading; later duplicates (a copy into a scope that holds the
//    name) are counted silently, as they are no duplicates of a file.

#include "files/KxConfigData.h"

#include "files/KxCfgSection.h"
#include "files/KxFile.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace
{
/// Names of the sections that belong to a project, each as " " + name + ",".
const QString kProjectSettingsList = QString::fromUtf16(
    u" AL:Allgemein, DA:MELVOR, DG:GEODIMETER-Tachy, Dg:GEODIMETER-Niv, DQ:SOKKIA-Tachy (SDR2x),"
    u" Dq:SOKKIA-Niv (SDR20), DS:SOKKIA-Tachy (SDR33), Do:Topcon-Niv, EP:EPUNKT, GC:GEOCOM, NA:TASKEL,"
    u" NH:NETZ-Höhe, NL:NETZ-Lage, NR:NETZ-Raum, AccessFileDialog, AxisOffsetDialog,"
    u" BaseProjectSettings, BetanRawParameters, ClipboardPlanToProject, CompEpochDialog,"
    u" Da1FileDialog, Da30FileDialog, Da80FileDialog, DatumDialog, DeformaDialog, DeformaPage2,"
    u" DepositDialog, DepositExDialog, DesignDialog, DrawData, DrawFontDialog, EditPointDialog,"
    u" EditPolyDialog-Name, EditTplDialog, ExcavationDialog, GeodiParameters, GpsFormatDialogs,"
    u" GpsListDialog, GpsUniteDialog, IncrementNames, InterSlopeDialog, JobXMLParameters,"
    u" LandXMLDialog, Leica-Tachy 16, Leica-Tachy 24, Leica-Niv 16, Leica-Niv 24, LeicaAscParameters,"
    u" LeicaParameters, LoadKFile, LprofPlanDialog, MaXMLParameters, MultiplePointDialog,"
    u" NaumannDialog, NetPlan1D, NetPlan2D, NetPlan3D, NetPlanDialog, NetSetupDialog, NivGeodiDialog,"
    u" NivLandXMLDialog, NivLeicaDialog, NivLeicaSprinterDialog, NivToNxoDialog, NivTopconDialog,"
    u" NivZeissDialog, ObsCheckDialog, ObsUniteDialog, ObsIdentifyDialog, OrthoParams,"
    u" OkstraLoadPlanTrees, OkstraLoadPlanSlopes, PipeControlDialog, PlanAreas, PlanFrameDialog,"
    u" PolarDialog, ProfileLayout, ProfileLayoutDialog, ProfLayoutDialog, ProFrameDialog,"
    u" ProviFileDialog, QprofPlanDialog, RailAxisDialog, RailStaffDialog, RawGeodiDialog,"
    u" RawLeicaDialog, RawToNxoDialog, RawTopconDialog, RawTopcon6, RawTrimbleDialog, RawZeissDialog,"
    u" RefractCalcDialog, Refraction, ReportGpsDialog, ReportRawDialog, ReportNivDialog,"
    u" ReportRichTitle, RW5Dialog, SonarDialog, SonarFilterDialog, StanBlDialog, StandardInstrument,"
    u" StanDiDialog, StanHoDialog, StanNiDialog, StanRiDialog, StanZwDialog, SubtenseBar,"
    u" SurfSetoutDialog, TachyLineLink, TachyParameters, TideDialog, TolTravHeightDialog,"
    u" TopconParameters, TransConformDialog, TransDatumDialog, TransHeightDialog, TransLin2DhDialog,"
    u" TransLinearDialog, TransSpatialDialog, Trimble-GridPos, Trimble-Tachy, TrimbleParameters,"
    u" ZEISS-Tachy (Rec500), ZEISS-Tachy (Rec-E), ZEISS-Tachy (R4), ZEISS-Tachy (R5),"
    u" ZEISS-Niv (Rec500), ZEISS-Niv (Rec-E), ZeissParameters, ZtoHeightsDialog,");

constexpr char16_t kFieldSeparator = 127;

const KxCfgSection* SectionOf(const KxDataSet* set)
{
    return set ? static_cast<const KxCfgSection*>(set->GetData()) : nullptr;
}

QStringList LinesOf(const KxCfgSection& section)
{
    QStringList lines;
    for (int64_t i = 0; i < section.GetLineCount(); ++i)
        lines.append(section.GetLineText(i));
    return lines;
}

/// The key of a collection entry line without its number ("File12" gives "File").
QString KeyPrefixOf(const QString& line, qsizetype equal)
{
    qsizetype end = equal;
    while (end > 0 && line.at(end - 1).isDigit())
        --end;
    return line.left(end);
}

QString WithoutLeadingSpace(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}
} // namespace

KxConfigData::KxConfigData(const QString& collection) : m_strCollection(collection)
{
}

KxConfigData::~KxConfigData()
{
    CleanUp(1);
}

// ---- Project-settings list --------------------------------------------------------------------------

int KxConfigData::GetIniProjIndex(const QString& name)
{
    const QString entry = u' ' + name + u',';
    for (qsizetype from = 0;;) {
        const qsizetype found = kProjectSettingsList.indexOf(entry, from);
        if (found < 0)
            return -1;
        if (found == 0 || kProjectSettingsList.at(found - 1) == u',')
            return int(found);
        from = found + 1;
    }
}

QString KxConfigData::GetOriginText(int scope, int maxLength) const
{
    static const unsigned ids[kFileScopeCount] = {1326, 1327, 1329, 1328};
    if (scope < 0 || scope >= kFileScopeCount)
        return QString();
    return FormatOriginText(kxframework::Text(ids[scope]), scope, maxLength);
}

KxCfgSection* KxConfigData::GetCfgSection(const QString& name)
{
    return static_cast<KxCfgSection*>(GetData(name, -1));
}

// ---- Payload operations -----------------------------------------------------------------------------

void KxConfigData::DeleteData(void* data)
{
    delete static_cast<KxCfgSection*>(data);
}

void* KxConfigData::CopyData(const void* data) const
{
    if (!data)
        return nullptr;
    const auto* section = static_cast<const KxCfgSection*>(data);
    auto* copy = new KxCfgSection(section->GetName(), section->GetIndex());
    copy->CopyFrom(*section);
    return copy;
}

int KxConfigData::CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const
{
    const KxCfgSection* sa = SectionOf(a);
    const KxCfgSection* sb = SectionOf(b);
    const int ia = sa ? sa->GetIndex() : -1;
    const int ib = sb ? sb->GetIndex() : -1;
    if ((ia >= 0) != (ib >= 0))
        return ia >= 0 ? -1 : 1;
    if (ia >= 0 && ia != ib)
        return ia < ib ? -1 : 1;
    const int byName = CompareKeys(a->GetName(), b->GetName());
    if (byName != 0)
        return byName;
    if (a->GetScope() != b->GetScope())
        return a->GetScope() < b->GetScope() ? -1 : 1;
    return withData ? CompareData(a->GetData(), b->GetData()) : 0;
}

int KxConfigData::CompareData(const void* a, const void* b) const
{
    const auto* sa = static_cast<const KxCfgSection*>(a);
    const auto* sb = static_cast<const KxCfgSection*>(b);
    if (!sa || !sb)
        return sa ? 1 : (sb ? -1 : 0);
    if (sa->GetLineCount() != sb->GetLineCount())
        return sa->GetLineCount() < sb->GetLineCount() ? -1 : 1;
    for (int64_t i = 0; i < sa->GetLineCount(); ++i) {
        const int byLine = sa->GetLineText(i).compare(sb->GetLineText(i), Qt::CaseSensitive);
        if (byLine != 0)
            return byLine < 0 ? -1 : 1;
    }
    return 0;
}

int KxConfigData::ReportEqual(const KxDataSet* existing, KxDataSet*)
{
    const int scope = existing->GetScope();
    if (m_bLoading && GetEqualCount() == 0)
        Feedback().Ask(QStringLiteral("Persist"), 1320, 1090, 0, kxframework::Text(1322), GetFileName(scope),
                       existing->GetName());
    SetEqualCount(GetEqualCount() + 1);
    if (scope >= 0 && scope < kFileScopeCount)
        m_bDirty[scope] = 1;
    return 0;
}

// ---- Reading ----------------------------------------------------------------------------------------

int64_t KxConfigData::LoadComment(KxFile& file, int64_t line, int scope)
{
    QString text;
    for (; file.Read(text, uint64_t(line), 0) >= 0; ++line) {
        if (text.startsWith(u'['))
            return line;
        if (scope >= 0 && scope < kFileScopeCount)
            m_preamble[scope].append(text);
    }
    return -1;
}

int KxConfigData::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    const int scope = set->GetScope();
    std::unique_ptr<KxCfgSection> section;
    QStringList raw;  // the header and every line under it, kept when the section turns out empty
    KeptLines kept;
    QStringList orphans;  // a header that is not well formed and the lines under it
    QString text;
    for (;; ++line) {
        if (file.Read(text, uint64_t(line), 0) < 0) {
            line = -1;
            break;
        }
        if (text.startsWith(u'[')) {
            if (section)
                break;
            const qsizetype close = text.size() >= 2 ? text.indexOf(u']', 2) : -1;
            if (close < 0) {
                orphans.append(text);
                continue;
            }
            const QString name = text.mid(1, close - 1);
            section = std::make_unique<KxCfgSection>(name, GetIniProjIndex(name));
            raw = QStringList{text};
            continue;
        }
        if (!section) {
            orphans.append(text);
            continue;
        }
        raw.append(text);
        if (text.size() < 2 || text.startsWith(u'!')) {
            kept.append({qsizetype(section->GetLineCount()), text});
            continue;
        }
        int duplicate = 0;
        section->AddLine(text, &duplicate);
        if (duplicate) {
            SetEqualCount(GetEqualCount() + 1);
            m_bDirty[scope] = 1;
        }
    }
    if (section && section->GetLineCount() == 0)
        orphans.append(raw);
    KeepLines(scope, orphans);
    if (!section || section->GetLineCount() == 0)
        return 0;

    const QString& name = section->GetName();
    if (scope >= 0 && scope < kFileScopeCount && m_loaded[scope].count(name) == 0) {
        m_loaded[scope][name] = ComparableLines(name, *section);
        m_kept[scope][name] = kept;
        m_lastLoaded[scope] = name;
    }
    set->SetName(name);
    set->SetData(section.release());
    return 1;
}

void KxConfigData::KeepLines(int scope, const QStringList& lines)
{
    if (lines.isEmpty() || scope < 0 || scope >= kFileScopeCount)
        return;
    if (m_lastLoaded[scope].isNull()) {
        m_preamble[scope].append(lines);
        return;
    }
    KeptLines& kept = m_kept[scope][m_lastLoaded[scope]];
    for (const QString& line : lines)
        kept.append({std::numeric_limits<qsizetype>::max(), line});
}

int KxConfigData::Load(const QString& dataFile, const QString& regionalFile, const QString& userFile,
                       const QString& projectFile)
{
    SetScopes(15);
    SetWrite(4 | 8);
    SetFileNames(dataFile, regionalFile, userFile, projectFile, 0);
    kxw::Trace(QStringLiteral("Persist.Load: Scopes=%d"), GetScopes());
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        m_preamble[scope].clear();
        m_kept[scope].clear();
        m_lastLoaded[scope] = QString();
        m_loaded[scope].clear();
        m_bDirty[scope] = 0;
    }
    m_bLoading = 1;
    LoadData(0);
    if (!m_strCollection.isEmpty())
        SplitCollection();
    m_bLoading = 0;
    SetModified(GetEqualCount() > 0 ? 1 : 0);
    TraceLine(QStringLiteral("Persist.Load: Finished"));
    return 1;
}

// ---- Collections ------------------------------------------------------------------------------------

void KxConfigData::SplitCollection()
{
    struct Item
    {
        QString name;
        int scope;
        KxCfgSection* section;
    };
    std::vector<Item> items;
    std::vector<KxDataSet> collections;
    for (const auto& [key, set] : GetDataSets()) {
        const KxCfgSection* section = SectionOf(&set);
        if (!section || section->GetIndex() >= 0 || CompareKeys(key.GetName(), m_strCollection) != 0)
            continue;
        for (int64_t i = section->GetLineCount() - 1; i >= 0; --i) {
            const QString& line = section->GetLineText(i);
            const qsizetype equal = line.indexOf(u'=');
            if (line.startsWith(QStringLiteral("COUNT")) || equal < 0 || equal + 1 >= line.size())
                continue;
            const QString entry = WithoutLeadingSpace(line.mid(equal + 1));
            m_strKeyPrefix = KeyPrefixOf(line, equal);
            const QString name = StrPart(entry, 0, kFieldSeparator);
            auto* item = new KxCfgSection(name, KxCfgSection::kCollectionItem);
            item->AddLine(entry, nullptr);
            items.push_back({name, key.GetScope(), item});
        }
        collections.push_back(set);
    }
    for (const KxDataSet& set : collections)
        DeleteDataSet(&set, 1);
    for (const Item& item : items) {
        if (!AddDataSet(item.name, item.scope, item.section, 0))
            delete item.section;
    }
}

void KxConfigData::MergeCollection()
{
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        QStringList lines;
        std::vector<KxDataSet> merged;
        for (const auto& [key, set] : GetDataSets()) {
            const KxCfgSection* section = SectionOf(&set);
            if (key.GetScope() != scope || !section || section->GetIndex() != KxCfgSection::kCollectionItem)
                continue;
            const QString entry = section->GetLineCount() > 0 ? section->GetLineText(0) : QString();
            lines.append(m_strKeyPrefix + QString::number(lines.size() + 1) + u'=' + entry);
            merged.push_back(set);
        }
        for (const KxDataSet& set : merged)
            DeleteDataSet(&set, 1);
        if (lines.isEmpty())
            continue;
        auto* collection = new KxCfgSection(m_strCollection, -1);
        collection->AddLine(QStringLiteral("COUNT=") + QString::number(lines.size()), nullptr);
        for (const QString& line : std::as_const(lines))
            collection->AddLine(line, nullptr);
        if (!AddDataSet(m_strCollection, scope, collection, 0)) {
            delete collection;
            return;
        }
    }
}

// ---- Writing ----------------------------------------------------------------------------------------

QStringList KxConfigData::ComparableLines(const QString& name, const KxCfgSection& section) const
{
    QStringList lines = LinesOf(section);
    if (m_strCollection.isEmpty() || section.GetIndex() >= 0 || CompareKeys(name, m_strCollection) != 0)
        return lines;
    // A collection compares by its entries: merging numbers them anew in name order.
    QStringList entries;
    for (const QString& line : std::as_const(lines)) {
        const qsizetype equal = line.indexOf(u'=');
        if (!line.startsWith(QStringLiteral("COUNT")) && equal >= 0)
            entries.append(KeyPrefixOf(line, equal) + u'=' + line.mid(equal + 1));
    }
    entries.sort();
    return entries;
}

KxConfigData::ScopeText KxConfigData::ContentOf(int scope) const
{
    ScopeText content;
    for (const auto& [key, set] : GetDataSets()) {
        const KxCfgSection* section = SectionOf(&set);
        if (key.GetScope() == scope && section)
            content[key.GetName()] = ComparableLines(key.GetName(), *section);
    }
    return content;
}

int KxConfigData::Save()
{
    if (!m_strCollection.isEmpty())
        MergeCollection();
    const int writable = GetWrite() & 15;
    int changed = 0;
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        if ((writable & (1 << scope)) && (m_bDirty[scope] || ContentOf(scope) != m_loaded[scope]))
            changed |= 1 << scope;
    }
    SetWrite(changed);
    const int result = SaveData();
    SetWrite(writable);
    return result;
}

void KxConfigData::SaveComment(KxFile& file, int scope)
{
    if (scope < 0 || scope >= kFileScopeCount)
        return;
    for (const QString& line : std::as_const(m_preamble[scope]))
        file.Write(line, 2);
}

const KxConfigData::KeptLines* KxConfigData::KeptOf(int scope, const QString& name) const
{
    if (scope < 0 || scope >= kFileScopeCount)
        return nullptr;
    const auto found = m_kept[scope].find(name);
    return found != m_kept[scope].end() ? &found->second : nullptr;
}

void KxConfigData::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxCfgSection* section = SectionOf(set);
    if (!section || !file.Write(u'[' + set->GetName() + u']', 2))
        return;
    const KeptLines* kept = KeptOf(set->GetScope(), set->GetName());
    qsizetype next = 0;
    const int64_t count = section->GetLineCount();
    for (int64_t i = 0; i <= count; ++i) {
        for (; kept && next < kept->size() && (kept->at(next).first <= i || i == count); ++next)
            file.Write(kept->at(next).second, 2);
        if (i < count && !file.Write(section->GetLineText(i), 2))
            return;
    }
}
