/*
 * Gives a host program two ways to transform points: stored control point sets (the KX methods)
 * and changes between two reference systems (the Datum methods). SetIniFolder comes first, as it
 * loads the tables both ways need. The host then fetches a list, picks an entry by its index and
 * transforms point by point; the index refers to the list last handed out. Texts go out as
 * pointers into buffers this object owns, and failures come back as 0.
 */
#include "hosttrans/KxProVITransformation.h"

#include "api/KxDatum.h"
#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxDatumTransPool.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "datumtrans/KxTransDatumOf.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "hosttrans/KxProVITrace.h"
#include "refsys/KxRefSystems.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "transform/KxTransformations.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kxprovi
{
// Stands in the first box value for "no bounding box".
constexpr double kUnset = 1e100;
constexpr unsigned kHeightType = 1;
// The flags are bits: 1 and 2 for the plane, 4 for the height, so 3 | 4 gives 7 for all three.
constexpr unsigned kPlaneFlags = 3;
constexpr unsigned kHeightFlags = 4;
constexpr unsigned kAllFlags = 7;
constexpr int kOpenRead = 0;

/// The components a stored set of the type transforms: the height type the height, the plane types east and north.
unsigned ComponentsOf(unsigned type)
{
    if (type == kHeightType) return kHeightFlags;
    if (type == 2 || type == 5 || type == 7) return kPlaneFlags;
    return kAllFlags;
}

/// Makes the installed reference-system link the host's own table while it lives, and puts the previous one back.
class ScopedLink
{
public:
    // The previous link is fetched in the initializer, before the body installs the new one;
    // otherwise the destructor would put back the wrong link.
    explicit ScopedLink(KxRefSysLink* link) : m_previous(KxRefSysLink::Get()) { KxRefSysLink::Install(link); }
    ~ScopedLink() { KxRefSysLink::Install(m_previous); }
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;

private:
    KxRefSysLink* m_previous;
};

// Turns a null pointer into an empty string; any other text must end with a zero character.
QString FromHost(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Returns the string's own buffer without copying, so the pointer holds only while that string
// lives unchanged.
const char16_t* ToHost(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.constData());
}
} // namespace kxprovi

// The pointers are taken from the member's strings, not from the argument, so they outlive the
// caller's list. They must be rebuilt whenever texts changes.
void KxProVITransformation::HostTexts::Set(const QStringList& list)
{
    texts = list;
    pointers.clear();
    for (const QString& text : texts)
        pointers.push_back(kxprovi::ToHost(text));
}

// Gives out the array and returns its length; with a null out the host gets just the count. The
// array and its texts still belong to this object and hold until the next Set.
std::int64_t KxProVITransformation::HostTexts::HandOut(const char16_t*** out)
{
    if (out) *out = pointers.data();
    return static_cast<std::int64_t>(pointers.size());
}

KxProVITransformation::KxProVITransformation() : m_trace(std::make_unique<KxProVITrace>()) {}

KxProVITransformation::~KxProVITransformation() = default;

void KxProVITransformation::SetFeedback(KxFeedback* feedback)
{
    m_feedback = feedback;
}

// ---- Folders -----------------------------------------------------------------------------------------------------

int KxProVITransformation::SetIniFolder(const char16_t* folder)
{
    return SetIniFolder(kxprovi::FromHost(folder));
}

int KxProVITransformation::SetIniFolder(const QString& folder)
{
    TraceText(u"SetIniFolder() start - Folder = %s", folder);
    QString dir = folder;
    if (dir.isEmpty()) {
        TraceText(u"SetIniFolder() Fetch INI file from module");
        const QString module = QCoreApplication::applicationFilePath();
        TraceText(u"SetIniFolder() Module = %s", module);
        // Keeps the path up to and including the last slash: "C:/App/host.exe" gives "C:/App/". A
        // path without a slash gives an empty folder, which is refused below.
        dir = module.left(module.lastIndexOf(u'/') + 1);
    }
    TraceText(u"SetIniFolder() Determined folder = %s", dir);
    // Checked before anything is replaced, so a bad folder leaves the folders and tables loaded
    // earlier in use.
    if (dir.isEmpty() || !KxFileAPI::IsExisting(dir) || !QFileInfo(dir).isDir()) return 0;
    TraceText(u"SetIniFolder() folder exists");
    // A pool from an earlier call still holds the old folders' address until LoadRefSystems drops
    // it, so Pool must not be called between here and there.
    m_folders = std::make_unique<KxFolders>();
    m_folders->SetFeedback(m_feedback);
    m_folders->SetExeFolder(dir);
    TraceText(u"SetIniFolder() m_pFolders = %x", static_cast<const void*>(m_folders.get()));
    TraceText(u"SetIniFolder() Determine file names");
    KXGetTransformations();
    LoadRefSystems();
    TraceText(u"SetIniFolder() end");
    return 1;
}

// Reads the stored sets from PARAM.DAT in up to three places: the data, the registration and the
// current folder. Needs m_folders, which SetIniFolder has just set.
void KxProVITransformation::KXGetTransformations()
{
    const QString name = QStringLiteral("PARAM.DAT");
    const QString files[3] = {m_folders->GetDatFolder(1) + name, m_folders->GetRegFolder(1) + name,
                              m_folders->GetCurFolder(0, 1) + name};
    for (int i = 0; i < 3; ++i)
        TraceText(u"SetIniFolder() Control point transformations - Filename[%d] = %s", i + 1, files[i]);
    // A second call reads the sets anew: the chosen set and the lists of the old ones go.
    m_current = nullptr;
    KXClearNames();
    KXClearTypes();
    m_selectedType = -1;
    // The container is kept and emptied on a second call. m_current points into it, which is why
    // it is set to null before RemoveAll.
    if (!m_transformations) m_transformations = std::make_unique<KxTransformations>();
    m_transformations->RemoveAll(1);
    m_transformations->SetFeedback(m_feedback);
    m_transformations->SetFileNames(QString(), files[0], files[1], files[2], 0);
    TraceText(u"SetIniFolder() Load control point transformations");
    m_transformations->LoadData(0);
    TraceText(u"SetIniFolder() Control point transformations loaded");
}

void KxProVITransformation::LoadRefSystems()
{
    // The table's own file name (the same file the suite's reference-system table reads).
    const QString name = QStringLiteral("RefsysX.DAT");
    const QString files[3] = {m_folders->GetDatFolder(1) + name, m_folders->GetRegFolder(1) + name,
                              m_folders->GetCurFolder(0, 1) + name};
    for (int i = 0; i < 3; ++i)
        TraceText(u"SetIniFolder() ReferenceSystems - Filename[%d] = %s", i + 1, files[i]);
    // The pool and the link point into the table: they go with it, and so do the methods chosen through them.
    DatumClearMethods();
    ClearSpecialTrans();
    // With -1, DatumTransformPoint returns 0 until the host has chosen a method again.
    m_method = -1;
    m_pool.reset();
    m_link.reset();
    m_refSystems = std::make_unique<KxRefSystems>(m_feedback);
    m_refSystems->SetFileNames(QString(), files[0], files[1], files[2], 0);
    TraceText(u"SetIniFolder() Load reference systems");
    // The loader's lines go through "%s" and not in as the format, so a percent sign in a line is
    // not taken for a place holder.
    m_refSystems->Load([this](const QString& line) { TraceText(u"%s", line); });
    // The link refers to the table, so it is made after the new table and dropped before the old
    // one. The pool is not rebuilt here; Pool makes it at the next use.
    m_link = std::make_unique<KxRefSysTableLink>(*m_refSystems, m_refSystems->Feedback());
}

int KxProVITransformation::GetFolder(bool usr, const char16_t** folder)
{
    TraceText(usr ? u"GetUsrFolder() start" : u"GetDatFolder() start");
    if (!m_folders || !folder) return 0;
    // The two folders have a buffer each, so asking for one does not spoil the pointer handed out
    // for the other.
    QString& buffer = usr ? m_usrBuffer : m_datBuffer;
    buffer = usr ? m_folders->GetUsrFolder(1) : m_folders->GetDatFolder(1);
    *folder = kxprovi::ToHost(buffer);
    TraceText(usr ? u"GetUsrFolder() end - Folder = %s" : u"GetDatFolder() end - Folder = %s", buffer);
    return 1;
}

int KxProVITransformation::GetDatFolder(const char16_t** folder)
{
    return GetFolder(false, folder);
}

int KxProVITransformation::GetUsrFolder(const char16_t** folder)
{
    return GetFolder(true, folder);
}

// ---- Stored transformations --------------------------------------------------------------------------------------

void KxProVITransformation::KXClearTypes()
{
    m_typeNames.Clear();
    m_typeCodes.clear();
}

void KxProVITransformation::KXClearNames()
{
    m_transNames.Clear();
}

// Fills names and m_typeCodes side by side: the code at an index belongs to the name at the same
// index, which KXSetTransformationType relies on. Without loaded sets both stay empty and the
// result is 0.
int KxProVITransformation::KXGetTransformationTypes(QStringList& names)
{
    names.clear();
    m_typeCodes.clear();
    if (!m_folders || !m_transformations || m_transformations->GetCount(1) == 0) return 0;
    QList<unsigned> codes;
    m_transformations->GetTypes(names, codes);
    m_typeCodes.assign(codes.begin(), codes.end());
    return static_cast<int>(names.size());
}

std::int64_t KxProVITransformation::KXGetTransformationTypes(const char16_t*** names)
{
    TraceText(u"KxGetTransformationTypes() start");
    KXClearTypes();
    QStringList list;
    KXGetTransformationTypes(list);
    m_typeNames.Set(list);
    TraceText(u"KxGetTransformationTypes() end");
    return m_typeNames.HandOut(names);
}

int KxProVITransformation::KXSetTransformationType(std::int64_t index)
{
    TraceText(u"KxSetTransformationType() start - Type = %Id", index);
    // The index is checked against the codes of the last type list, so the host must have fetched
    // the types before it can choose one.
    if (index < 0 || index >= static_cast<std::int64_t>(m_typeCodes.size())) return 0;
    m_selectedType = static_cast<int>(m_typeCodes[static_cast<std::size_t>(index)]);
    TraceText(u"KxSetTransformationType() end");
    return 1;
}

// Without a chosen type (m_selectedType is -1) the list stays empty and the result is 0.
int KxProVITransformation::KXGetTransformationNames(QStringList& names)
{
    names.clear();
    if (!m_transformations || m_selectedType < 0) return 0;
    m_transformations->GetNamesOfType(static_cast<unsigned>(m_selectedType), names);
    return static_cast<int>(names.size());
}

std::int64_t KxProVITransformation::KXGetTransformationNames(const char16_t*** names)
{
    TraceText(u"KxGetTransformationNames() start");
    KXClearNames();
    QStringList list;
    KXGetTransformationNames(list);
    m_transNames.Set(list);
    TraceText(u"KxGetTransformationNames() end");
    return m_transNames.HandOut(names);
}

int KxProVITransformation::KXSetTransformation(std::int64_t index)
{
    TraceText(u"KxSetTransformation() start - Trans = %Id", index);
    if (index < 0 || index >= static_cast<std::int64_t>(m_transNames.texts.size()) || !m_transformations) return 0;
    // The index leads to a name from the last handed-out list, and the set is looked up by that
    // name, so changing the names between listing and choosing would pick another set.
    m_current = m_transformations->GetTransformation(m_transNames.texts[static_cast<qsizetype>(index)]);
    // The residual interpolation is prepared once for the chosen set, not for every point.
    if (m_current && m_current->GetCollocation())
        m_current->GetCollocation()->PrepareInterpolation(-1, m_feedback ? *m_feedback : KxFeedback::Silent());
    TraceText(u"KxSetTransformation() end");
    return 1;
}

int KxProVITransformation::KXTransformPoint(double point[3])
{
    TracePoint(u"KxTransformPoint() start - x = %14.3f  y = %14.3f  z = %14.3f", point);
    if (!m_current || m_selectedType < 0) return 0;
    // The type decides what may change: type 1 gives flag 4 and touches the height alone, type 2
    // gives flags 3 and leaves the height as it came.
    const unsigned components = kxprovi::ComponentsOf(static_cast<unsigned>(m_selectedType));
    double result[3] = {point[0], point[1], point[2]};
    m_current->TransPoint(point[0], point[1], point[2], result, components);
    if (const KxCollocation* collocation = m_current->GetCollocation(); collocation && collocation->IsValid()) {
        // The position is fixed before the first correction is added, so that both residuals are
        // taken at the same transformed point and the second is not read at a place shifted by the
        // first.
        const KxPoint at(result[0], result[1]);
        result[0] += collocation->GetValue(at, 0);
        result[1] += collocation->GetValue(at, 1);
    }
    // Copies back just the components of the type; corrections added to east and north of a height
    // set are dropped here.
    if (components & kxprovi::kPlaneFlags) point[0] = result[0], point[1] = result[1];
    if (components & kxprovi::kHeightFlags) point[2] = result[2];
    TracePoint(u"KxTransformPoint() end - x = %14.3f  y = %14.3f  z = %14.3f", point);
    return 1;
}

// ---- Systems -----------------------------------------------------------------------------------------------------

std::unique_ptr<KxDatum> KxProVITransformation::DatumLoadSystem(const QString& file)
{
    // Reads a system file: the DATUM= line is required, the GEOID= line may be missing and then
    // leaves an empty text. Returns null on any failure, so the caller ends up without a system.
    if (!m_folders || !m_refSystems || file.isEmpty() || !QFileInfo(file).isFile()) return nullptr;
    KxFile reader;
    reader.SetFeedback(m_feedback);
    if (!reader.Open(file, kxprovi::kOpenRead)) return nullptr;
    QString datumText, geoidText, line;
    bool hasDatum = false;
    // Lines are counted from 1 and read until Read returns a negative value. If a key occurs
    // twice, the later line wins. Both keys are 6 characters long, hence mid(6).
    for (std::uint64_t number = 1; reader.Read(line, number, 0) >= 0; ++number) {
        if (line.startsWith(QLatin1String("DATUM=")))
            datumText = line.mid(6), hasDatum = true;
        else if (line.startsWith(QLatin1String("GEOID=")))
            geoidText = line.mid(6);
    }
    reader.Close(1);
    if (!hasDatum) return nullptr;
    auto datum = std::make_unique<KxDatum>();
    datum->SetFeedback(m_feedback);
    // While the definition is set, reference systems are looked up in the host's own table. The
    // guard puts the previous link back on both ways out, success and failure.
    const kxprovi::ScopedLink link(m_link.get());
    if (!datum->SetDefinition(datumText, geoidText)) return nullptr;
    return datum;
}

int KxProVITransformation::DatumSetSourceSystem(const char16_t* file)
{
    return DatumSetSourceSystem(kxprovi::FromHost(file));
}

int KxProVITransformation::DatumSetTargetSystem(const char16_t* file)
{
    return DatumSetTargetSystem(kxprovi::FromHost(file));
}

int KxProVITransformation::DatumSetSourceSystem(const QString& file)
{
    TraceText(u"DatumSetSourceSystem() start - File = %s", file);
    // The old system goes before the new one is loaded, so a failed load leaves no source at all
    // and not the former one; DatumTransformPoint then returns 0. The target is handled the same
    // way.
    m_source.reset();
    m_sourceFile.clear();
    m_source = DatumLoadSystem(file);
    if (m_source) m_sourceFile = file;
    TraceText(u"DatumSetSourceSystem() end - System = %d", m_source ? 1 : 0);
    return m_source ? 1 : 0;
}

int KxProVITransformation::DatumSetTargetSystem(const QString& file)
{
    TraceText(u"DatumSetTargetSystem() start - File = %s", file);
    m_target.reset();
    m_targetFile.clear();
    m_target = DatumLoadSystem(file);
    if (m_target) m_targetFile = file;
    TraceText(u"DatumSetTargetSystem() end - System = %d", m_target ? 1 : 0);
    return m_target ? 1 : 0;
}

void KxProVITransformation::DatumClearSourceName()
{
    m_sourceInfo.Clear();
}

void KxProVITransformation::DatumClearTargetName()
{
    m_targetInfo.Clear();
}

// Hands out five texts: the info texts 1 to 4 and, last, the file path. The system must not be
// null; both callers check that first.
std::int64_t KxProVITransformation::HandOutSystemInfo(const KxDatum* system, const QString& file, HostTexts& texts,
                                                      const char16_t*** out)
{
    texts.Set({system->GetInfo(1), system->GetInfo(2), system->GetInfo(3), system->GetInfo(4), file});
    return texts.HandOut(out);
}

std::int64_t KxProVITransformation::DatumGetSourceName(const char16_t*** texts)
{
    TraceText(u"DatumGetSourceName() start");
    // Without a system the result is 0 and the host's pointer is not written, so the host must
    // look at the count before it uses the array.
    if (!m_source) return 0;
    DatumClearSourceName();
    const std::int64_t count = HandOutSystemInfo(m_source.get(), m_sourceFile, m_sourceInfo, texts);
    TraceText(u"DatumGetSourceName() end");
    return count;
}

std::int64_t KxProVITransformation::DatumGetTargetName(const char16_t*** texts)
{
    TraceText(u"DatumGetTargetName() start");
    if (!m_target) return 0;
    DatumClearTargetName();
    const std::int64_t count = HandOutSystemInfo(m_target.get(), m_targetFile, m_targetInfo, texts);
    TraceText(u"DatumGetTargetName() end");
    return count;
}

// ---- Methods -----------------------------------------------------------------------------------------------------

int KxProVITransformation::DatumSetBoundingBox(const double box[4])
{
    // An unset first value makes all four unset, so later tests need to look at m_box[0] alone.
    for (int i = 0; i < 4; ++i)
        m_box[i] = box[0] == kxprovi::kUnset ? kxprovi::kUnset : box[i];
    return 1;
}

// Makes the pool on first use and keeps it until LoadRefSystems drops it. It is given the bare
// addresses of the folders and the table, so it must not outlive either.
KxDatumTransPool& KxProVITransformation::Pool()
{
    if (!m_pool) m_pool = std::make_unique<KxDatumTransPool>(m_folders.get(), m_refSystems.get(), m_feedback);
    return *m_pool;
}

void KxProVITransformation::DatumClearMethods()
{
    m_methodNames.Clear();
    m_candidates.clear();
}

// Lists the methods that lead from source to target. The seven-parameter method comes first and
// has no pool entry, so the name at index k + 1 belongs to m_candidates[k]. If pool entries 1 and
// 4 fit, there are three names and m_candidates is {1, 4}.
int KxProVITransformation::DatumGetMethods(QStringList& names)
{
    names.clear();
    m_candidates.clear();
    if (!m_source || !m_target || !m_refSystems) return 0;
    names << QStringLiteral("Standard (7-Parameter)");
    double centre[3] = {0.0, 0.0, 0.0};
    bool hasCentre = false;
    if (m_box[0] != kxprovi::kUnset) {
        // The area test uses the middle of the box, with values 0 and 2 as one axis and 1 and 3 as
        // the other: 400000 and 500000 give 450000. The source system then turns it into
        // geographic coordinates.
        double grid[3] = {(m_box[0] + m_box[2]) / 2, (m_box[1] + m_box[3]) / 2, 0.0};
        hasCentre = m_source->TerrestrialToGeo(grid, centre, 1, 0, nullptr) != 0;
    }
    KxTransDatumOf source(*m_source, *m_refSystems), target(*m_target, *m_refSystems);
    KxDatumTransPool& pool = Pool();
    for (int i = 0; i < pool.GetCount(); ++i) {
        const KxDatumTrans* entry = pool.GetAt(i);
        if (!entry->IsValid()) continue;
        // An entry fits in either direction; DatumSetMethod finds out again which one it is.
        const bool leads = entry->IsApplicable(source, target, true, *m_refSystems) ||
                           entry->IsApplicable(target, source, true, *m_refSystems);
        // With a box set, an entry must also cover the centre. If the centre could not be
        // computed, no pool entry passes and the seven-parameter method is the one left.
        if (!leads || (m_box[0] != kxprovi::kUnset && (!hasCentre || !entry->IsInArea(centre[0], centre[1])))) continue;
        names << entry->GetName();
        m_candidates.push_back(i);
    }
    return static_cast<int>(names.size());
}

std::int64_t KxProVITransformation::DatumGetMethods(const char16_t*** names)
{
    TraceText(u"DatumGetMethods() start");
    DatumClearMethods();
    QStringList list;
    DatumGetMethods(list);
    m_methodNames.Set(list);
    TraceText(u"DatumGetMethods() end");
    return m_methodNames.HandOut(names);
}

// Sets both systems to -1, no pool entry, which sends DatumTransformPoint to the seven-parameter
// route.
void KxProVITransformation::ClearSpecialTrans()
{
    if (m_source) m_source->SetSpecialTrans(-1);
    if (m_target) m_target->SetSpecialTrans(-1);
}

int KxProVITransformation::DatumSetMethod(std::int64_t index)
{
    TraceText(u"DatumSetMethod() start - Method = %Id", index);
    if (index < 0 || index >= static_cast<std::int64_t>(m_methodNames.texts.size()) || !m_source || !m_target) return 0;
    m_method = index;
    // Both systems are cleared first, so that at most one of them holds a pool number afterwards.
    ClearSpecialTrans();
    if (index > 0) {
        // Index 0 is the seven-parameter method, so 1 is taken off: with m_candidates {1, 4},
        // index 2 gives pool entry 4.
        const int number = m_candidates[static_cast<std::size_t>(index - 1)];
        const KxDatumTrans* entry = Pool().GetAt(number);
        KxTransDatumOf source(*m_source, *m_refSystems), target(*m_target, *m_refSystems);
        // The system that gets the number records the direction: the source when the entry runs
        // from source to target, the target when it has to be used backwards. SpecialRoute reads
        // the direction from this.
        if (entry->IsApplicable(source, target, true, *m_refSystems))
            m_source->SetSpecialTrans(number);
        else if (entry->IsApplicable(target, source, true, *m_refSystems))
            m_target->SetSpecialTrans(number);
    }
    TraceText(u"DatumSetMethod() end");
    return 1;
}

int KxProVITransformation::DatumSetTransH(std::int64_t on)
{
    TraceText(u"DatumSetTransH() start - Method = %Id", on);
    // SevenParameterRoute tests for exactly 1; any other value leaves the height of grid and
    // geographic points as it was.
    m_transH = on;
    TraceText(u"DatumSetTransH() end");
    return 1;
}

// ---- Transforming ------------------------------------------------------------------------------------------------

int KxProVITransformation::DatumTransformPoint(double point[3], unsigned valid, unsigned sourceType,
                                               unsigned targetType)
{
    TracePoint(u"DatumTransformPoint() start - x = %14.3f y = %14.3f z = %14.3f", point);
    TraceText(u"DatumTransformPoint() start - Valid = %d SourceType = %d TargetType = %d", valid, sourceType,
              targetType);
    if (!m_source || !m_target || m_method < 0) return 0;
    const int s1 = m_source->GetSpecialTrans(), s2 = m_target->GetSpecialTrans();
    TraceText(u"DatumTransformPoint() Special transformation 1 = %i - 2 = %i", s1, s2);
    // A number in either system selects the pool entry. This route does not receive the valid
    // flags, so it takes the height as given.
    if (s1 >= 0 || s2 >= 0) return SpecialRoute(point, sourceType, targetType, s1, s2);
    return SevenParameterRoute(point, valid, sourceType, targetType);
}

// Brings q to grid coordinates of the source in place, since the pool entries are fed with those.
// Cartesian points go through geographic ones first; a point of any other type is left as it is
// and counts as done.
int KxProVITransformation::ToSourceGrid(double q[3], unsigned sourceType)
{
    double geo[3] = {q[0], q[1], q[2]};
    if (sourceType == kCartesian && !m_source->GeoToCartesian(geo, q, -1)) return 0;
    if (sourceType != kGeographic && sourceType != kCartesian) return 1;
    // The grid height is preset with the geographic height before the conversion.
    double grid[3] = {0.0, 0.0, geo[2]};
    if (!m_source->TerrestrialToGeo(grid, geo, 0, 0, nullptr)) return 0;
    q[0] = grid[0], q[1] = grid[1], q[2] = grid[2];
    return 1;
}

// Transforms through one pool entry: to the source grid, across to the target grid, then on to the
// wanted type. It works on copies, and the point is written at the very end, so a failure on the
// way leaves it unchanged.
int KxProVITransformation::SpecialRoute(double point[3], unsigned sourceType, unsigned targetType, int s1, int s2)
{
    double q[3] = {point[0], point[1], point[2]};
    if (!ToSourceGrid(q, sourceType)) return 0;
    KxDatumTransPool& pool = Pool();
    const int number = s1 >= 0 ? s1 : s2;
    // The number was stored when the method was chosen, so it is checked against the pool as it is
    // now.
    if (number >= pool.GetCount()) return 0;
    KxDatumTrans* entry = pool.GetAt(number);
    KxTransDatumOf source(*m_source, *m_refSystems), target(*m_target, *m_refSystems);
    double r[3] = {0.0, 0.0, q[2]};
    if (s1 >= 0) {
        TraceText(u"DatumTransformPoint() Special transformation 1: Fetch");
        // With a geographic source just NTv2 entries are accepted; for other kinds the result is
        // 0. The backward branch tests the target type in the same way.
        if (entry->GetKind() != KxDatumTrans::kNTv2 && sourceType == kGeographic) return 0;
        TraceText(u"DatumTransformPoint() Special transformation 1: Transform");
        if (!entry->Transform(q, source, r, target, true, {})) return 0;
    } else {
        TraceText(u"DatumTransformPoint() Special transformation 2: Fetch");
        if (entry->GetKind() != KxDatumTrans::kNTv2 && targetType == kGeographic) return 0;
        TraceText(u"DatumTransformPoint() Special transformation 2: Transform");
        // Backward use: the target stands in the first place and receives the result in r, while q
        // in the second place is the input. The flag false turns the direction round.
        if (!entry->Transform(r, target, q, source, false, {})) return 0;
    }
    // The entry changes the position alone; whatever it left in the third value is replaced by the
    // source height.
    r[2] = q[2];
    if (targetType == kGeographic || targetType == kCartesian) {
        double geo[3] = {0.0, 0.0, 0.0};
        if (!m_target->TerrestrialToGeo(r, geo, 1, 0, nullptr)) return 0;
        r[0] = geo[0], r[1] = geo[1], r[2] = geo[2];
        // Cartesian output is computed from the geographic values just found, which is why geo is
        // kept beside r.
        if (targetType == kCartesian && !m_target->GeoToCartesian(geo, r, 1)) return 0;
    }
    TracePoint(u"DatumTransformPoint() Special transformation -result - x = %14.3f y = %14.3f z = %14.3f", r);
    point[0] = r[0], point[1] = r[1], point[2] = r[2];
    return 1;
}

int KxProVITransformation::SevenParameterRoute(double point[3], unsigned valid, unsigned sourceType,
                                               unsigned targetType)
{
    if (sourceType > kCartesian) return 0;
    // The route runs from grid to geographic to cartesian to WGS and back down in the target
    // system. The copies let a point enter at its own stage: a geographic one skips the first
    // step, a cartesian one the first two.
    double q[3] = {point[0], point[1], point[2]};
    // A cartesian point has no height of its own to stand in for: its Z stays.
    if (!(valid & kValidHeight) && sourceType != kCartesian) q[2] = m_source->GetSiteLevel();
    double g[3] = {q[0], q[1], q[2]};
    double c[3] = {q[0], q[1], q[2]};
    if (sourceType == kGrid) {
        TraceText(u"DatumTransformPoint() 7-Parameter - UTM -> GEO");
        int ok = 0;
        // Both the return value and the ok flag must be set, or the point is given up unchanged.
        if (!m_source->TerrestrialToGeo(q, g, 1, 1, &ok) || !ok) return 0;
    }
    if (sourceType == kGrid || sourceType == kGeographic) {
        TraceText(u"DatumTransformPoint() 7-Parameter - GEO -> XYZ");
        if (!m_source->GeoToCartesian(g, c, 1)) return 0;
    }
    double wgs[3] = {0.0, 0.0, 0.0};
    TraceText(u"DatumTransformPoint() 7-Parameter - Local1 -> WGS");
    if (!m_source->CartesianToWgs(c, wgs, 1)) return 0;
    TraceText(u"DatumTransformPoint() 7-Parameter - WGS -> Local2");
    // With -1 the conversion runs backwards: wgs is the input and c is overwritten with the target
    // system's cartesian coordinates.
    if (!m_target->CartesianToWgs(c, wgs, -1)) return 0;
    if (targetType == kCartesian) {
        point[0] = c[0], point[1] = c[1], point[2] = c[2];
    } else if (targetType == kGrid || targetType == kGeographic) {
        TraceText(u"DatumTransformPoint() 7-Parameter - XYZ -> GEO");
        double geo[3] = {0.0, 0.0, 0.0};
        if (!m_target->GeoToCartesian(geo, c, -1)) return 0;
        double out[3] = {geo[0], geo[1], geo[2]};
        if (targetType == kGrid) {
            TraceText(u"DatumTransformPoint() 7-Parameter - GEO -> UTM");
            int ok = 0;
            if (!m_target->TerrestrialToGeo(out, geo, 0, 1, &ok) || !ok) return 0;
        }
        point[0] = out[0], point[1] = out[1];
        // The new height is written on request only: with m_transH 0, a grid point of height 100
        // keeps 100. A cartesian source gave Z in this place, which is no height, so there the
        // value is replaced in any case.
        if (m_transH == 1 || sourceType == kCartesian) point[2] = out[2];
    }
    TracePoint(u"DatumTransformPoint() end - x = %14.3f y = %14.3f z = %14.3f", point);
    return 1;
}

// ---- Trace -------------------------------------------------------------------------------------------------------

int KxProVITransformation::SetTraceMode(int mode)
{
    // Before SetIniFolder has succeeded there is no user folder; the empty text then makes the
    // trace use the TEMP folder.
    const QString folder = m_folders ? m_folders->GetUsrFolder(1) : QString();
    return m_trace->SetMode(mode, folder, m_feedback ? *m_feedback : KxFeedback::Silent());
}

int KxProVITransformation::GetTraceMode() const
{
    return m_trace->GetMode();
}

QString KxProVITransformation::GetTraceFileName() const
{
    return m_trace->GetFileName();
}

bool KxProVITransformation::IsTracing() const
{
    return m_trace->GetMode() == 1;
}

void KxProVITransformation::TraceV(const QString& format, const QList<kxw::FormatArg>& args)
{
    m_trace->Write(kxw::FormatV(format, args));
}

// Passes three floating-point values, so the format needs exactly three places for them, in the
// order x, y, z.
void KxProVITransformation::TracePoint(const char16_t* format, const double p[3])
{
    TraceText(format, p[0], p[1], p[2]);
}
