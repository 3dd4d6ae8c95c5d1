// KxNetwork: identity, counts, table and point access, storage and the discarding of results.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "network/KxNetPairIndex.h"
#include "network/KxNetworkTexts.h"
#include "objects/KxObjectType.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// The order is that of the network kinds 1 to 3, which GetNetworkKindText uses as index plus one.
const QStringList& NetworkKindTexts()
{
    static const QStringList texts = QStringLiteral("Höhennetz|Lagenetz|Raumnetz").split(QLatin1Char('|'));
    return texts;
}

// Both lists must keep the same order, since one index serves either. An index outside the list
// gives an empty string.
QString NetworkObsName(int part, bool plural)
{
    static const QStringList singular =
        QStringLiteral("Anschlusskoordinate|Schrägstrecke|Horizontalstrecke|Richtung|Kreiselazimut|"
                       "DH (nivelliert)|DH (nicht niv.)|Höhenunterschied|Zenitwinkel|Basislinie (DX)|"
                       "Basislinie (DY)|Basislinie (DZ)")
            .split(QLatin1Char('|'));
    static const QStringList plurals =
        QStringLiteral("Anschlusskoordinaten|Schrägstrecken|Horizontalstrecken|Richtungen|Kreiselazimute|"
                       "DH (nivelliert)|DH (sonstige)|Höhenunterschiede|Zenitwinkel|Basislinien (DX)|"
                       "Basislinien (DY)|Basislinien (DZ)")
            .split(QLatin1Char('|'));
    return (plural ? plurals : singular).value(part);
}
} // namespace

// The bases receive the network before its members exist, so their constructors must not reach for
// members through it. The point array is fetched once and may be null, which the point methods
// test for.
KxNetwork::KxNetwork(KxProject& project, unsigned kind, KxCoreServices& services)
    : KxNetworkLists(*this), KxNetworkApply(*this), m_project(project), m_services(services),
      m_pPoints(project.GetPointArray()), m_kind(kind)
{
    ClearNetwork();
    ConnectEngine();
}

KxNetwork::~KxNetwork()
{
    kxw::Trace(QStringLiteral("Network.Destructor"));
    FreeResults();
}

// Callers always get an object to report to, so they need no null test of their own.
KxFeedback& KxNetwork::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

unsigned KxNetwork::GetTypeText(QString& text) const
{
    text = GetNetworkKindText(m_kind);
    return m_kind;
}

QString KxNetwork::GetNetworkKindText(unsigned kind)
{
    return kind >= 1 && kind <= 3 ? NetworkKindTexts().at(static_cast<int>(kind) - 1) : QString();
}

// The title is composed at the first request and then kept in m_title, so a later change of the
// project name does not show while that text is set. Kind 1 with the project name Alpha gives
// "Höhennetz (Alpha)".
QString KxNetwork::GetTitle()
{
    if (m_title.isEmpty())
        m_title = GetNetworkKindText(m_kind) + QStringLiteral(" (") + m_project.GetName(0) + QStringLiteral(")");
    return m_title;
}

QString KxNetwork::GetFileName() const
{
    // Only an absolute path counts; an empty or relative name falls back to the project's folder
    // and base name. Just the last suffix is replaced: /work/site.v2.abc gives /work/site.v2.N.
    if (!m_fileName.isEmpty() && QFileInfo(m_fileName).isAbsolute())
        return m_fileName;
    const QFileInfo project(m_project.GetName(1));
    return project.dir().filePath(project.completeBaseName() + QStringLiteral(".N"));
}

bool KxNetwork::IsValid() const
{
    return !m_table.empty() && m_netPointCount > 1 && m_kind != kNone && m_state != kEmpty;
}

int KxNetwork::GetDatumKindText(QString& text) const
{
    static const QStringList parts = QStringLiteral("Frei|Dynamisch|Gezwängt").split(QLatin1Char('|'));
    // A single fixed control coordinate makes the datum constrained, however many weighted ones
    // there are; weighted ones alone make it dynamic, none at all free. A temporary network
    // reports neither and so counts as free.
    const int part = GetCount(2) > 0 ? 2 : (GetCount(3) > 0 ? 1 : 0);
    text = parts.at(part);
    return part;
}

QString KxNetwork::GetObsTypeText(int code, bool plural) const
{
    if (code >= 1 && code <= 6)
        return NetworkObsName(code - 1, plural);
    // Code 7 has two names: beside levelled height differences it must be told apart as not
    // levelled, otherwise the plain term will do.
    if (code == 7)
        return NetworkObsName(HasObsType(kxNetLevelled) ? 6 : 7, plural);
    // Code 7 takes up the two list places 6 and 7, so from code 8 on the code itself is the index,
    // while codes 1 to 6 need one less.
    if (code >= 8 && code <= 11)
        return NetworkObsName(code, plural);
    return QString();
}

bool KxNetwork::IsObsTypeOfKind(int type, unsigned kind) const
{
    // Kind 0 asks about this network's own kind.
    if (kind == 0)
        kind = m_kind;
    if (type < 1 || type > 9 || kind < kVertical || kind > kSpatial)
        return false;
    switch (type) {
    case kxNetFixed: return true;
    case kxNetDistance:
    case kxNetDirection:
    case kxNetBearing: return kind != kVertical;
    case kxNetLevelled:
    case kxNetHeight: return kind != kPlan;
    // The remaining types, slope distances and baselines among them, involve position and height
    // together and fit only a spatial network.
    default: return kind == kSpatial;
    }
}

bool KxNetwork::AcceptControlMark(std::int64_t mark) const
{
    // Marks 1 and 2 need a network with plan positions, marks 3 and 4 one with heights; a spatial
    // network takes all four.
    if (mark == 1 || mark == 2)
        return m_kind == kPlan || m_kind == kSpatial;
    if (mark == 3 || mark == 4)
        return m_kind == kVertical || m_kind == kSpatial;
    return false;
}

void KxNetwork::SetSigma0(double sigma0)
{
    // Results computed with the old value no longer hold, so they go together with the datum
    // points.
    m_sigma0 = sigma0;
    InvalidateResults(false, false);
}

// ---- Counts and table access -----------------------------------------------------------------------------------

std::int64_t KxNetwork::GetCount(int what) const
{
    // Codes 0 and 1 divide the point store into network points and the rest, 2 and 3 divide the
    // control records into fixed and weighted ones, and 4 to 6 return what SetAdjustmentCounts
    // stored. Other codes give 0.
    switch (what) {
    case 0:
        return m_netPointCount;
    case 1:
        return (m_pPoints ? m_pPoints->GetCount() : 0) - m_netPointCount;
    case 2:
    case 3: {
        if (m_temporary)
            return 0;
        std::int64_t count = 0;
        const std::int64_t n = m_typeCounts[0];
        // Control records stand at the head of the table. The count is of records, not points, so
        // a point held in several coordinates counts several times.
        for (std::int64_t i = 0; i < n; ++i) {
            const bool fixed = std::abs(m_table[static_cast<std::size_t>(i)].sigma) < kFixedSigma;
            if (fixed == (what == 2))
                ++count;
        }
        return count;
    }
    case 4:
        return m_unknowns;
    case 5:
        return m_defect;
    case 6:
        return m_unknownsAll;
    default:
        return 0;
    }
}

// Relies on the table being sorted by type, so that a block starts where the counts of the lower
// types end: counts of 4, 0 and 10 put type 3 at record 4. An empty table, a bad type and a block
// at the very beginning all return 0, so the count tells whether there is anything to read.
std::int64_t KxNetwork::GetObsBlock(int type, std::int64_t* count) const
{
    if (count) *count = 0;
    if (m_table.empty() || type < 1 || type > 9)
        return 0;
    std::int64_t start = 0;
    for (int t = 1; t < type; ++t)
        start += m_typeCounts[t - 1];
    if (count) *count = m_typeCounts[type - 1];
    return start;
}

const KxNetObs* KxNetwork::GetObsTable(std::int64_t* count, std::vector<unsigned>* sizes) const
{
    if (count) *count = GetObsCount();
    // The set sizes are appended to what the vector already holds. The returned pointer lasts only
    // until the table is reallocated or freed.
    if (sizes) sizes->insert(sizes->end(), m_setSizes.begin(), m_setSizes.end());
    return m_table.empty() ? nullptr : m_table.data();
}

std::int64_t KxNetwork::GetSetStart(std::int64_t n, std::int64_t* size) const
{
    if (n < 0 || n >= GetSetCount())
        return -1;
    // Direction sets lie one after another from the start of the direction block. With that block
    // at record 20 and sizes 5, 4 and 6, set 2 starts at 29. For a number out of range the size is
    // left untouched.
    std::int64_t start = GetObsBlock(kxNetDirection, nullptr);
    for (std::int64_t k = 0; k < n; ++k)
        start += m_setSizes[static_cast<std::size_t>(k)];
    if (size) *size = m_setSizes[static_cast<std::size_t>(n)];
    return start;
}

const KxNetPairIndex& KxNetwork::PairIndex() const
{
    // Built at the first lookup and kept until ClearNetwork, FreeObsTable or InvalidateResults
    // drops it. Code that changes the records or set sizes must drop it too, or lookups work on
    // old data; a reference held across that is dangling.
    if (m_pairIndex)
        return *m_pairIndex;
    m_pairIndex = std::make_unique<KxNetPairIndex>(m_table, m_setSizes);
    std::vector<KxNetPairIndex::NameKey> names;
    std::vector<std::int64_t> first;
    for (std::int64_t k = 0; m_pPoints && k < m_netPointCount; ++k) {
        char16_t name[17] = {};
        KxNetPairIndex::NameKey key{};
        if (GetNetPoint(k, nullptr, nullptr, nullptr, name, nullptr) >= 0)
            KxPointArray::NormaliseName(name, key.data());
        // The index the name order gives for the name (the first of equal names).
        const std::int64_t index = m_pPoints->NetSubset().GetIndex(key.data());
        // A name the store does not find is left out of the list; CheckedNetIndex then searches
        // for it directly.
        if (index < 0)
            continue;
        names.push_back(key);
        first.push_back(index);
    }
    m_pairIndex->SetNames(names, first);
    return *m_pairIndex;
}

namespace
{
/// The name as the pair index lists it: trimmed, at most 16 characters, normalised as the store keeps names.
KxNetPairIndex::NameKey NetNameKey(const QString& name)
{
    // Names over 16 characters keep their last 16. Trimming and normalising must match
    // GetNetIndex, or the quick lookup and the search would answer for different names.
    const QStringView trimmed = KxPointArray::TrimName(name).right(16);
    char16_t given[17] = {};
    for (qsizetype k = 0; k < trimmed.size(); ++k)
        given[k] = trimmed.at(k).unicode();
    KxNetPairIndex::NameKey key{};
    KxPointArray::NormaliseName(given, key.data());
    return key;
}
} // namespace

// Treats the index from the pair list as a hint. It is returned only after the stored name has
// been compared over all 16 characters; a negative or outdated hint costs a search but gives no
// wrong point.
std::int64_t KxNetwork::CheckedNetIndex(const QString& name, const std::array<char16_t, 16>& key,
                                        std::int64_t listed) const
{
    char16_t stored[17] = {};
    // The listed point must still carry exactly this name; else the name order decides.
    if (listed >= 0 && GetNetPoint(listed, nullptr, nullptr, nullptr, stored, nullptr) >= 0 &&
        std::equal(key.begin(), key.end(), stored))
        return listed;
    return GetNetIndex(name);
}

std::int64_t KxNetwork::FindNetIndex(const QString& name) const
{
    const KxNetPairIndex::NameKey key = NetNameKey(name);
    return CheckedNetIndex(name, key, PairIndex().NetIndexOf(key));
}

void KxNetwork::FindNetIndices(const QString& from, const QString& to, std::int64_t& a, std::int64_t& b) const
{
    // Both names are looked up before either is checked, so that the two lookups wait for memory together.
    const KxNetPairIndex::NameKey fromKey = NetNameKey(from);
    const KxNetPairIndex::NameKey toKey = NetNameKey(to);
    const KxNetPairIndex& index = PairIndex();
    const std::int64_t fromListed = index.NetIndexOf(fromKey);
    const std::int64_t toListed = index.NetIndexOf(toKey);
    a = CheckedNetIndex(from, fromKey, fromListed);
    b = CheckedNetIndex(to, toKey, toListed);
}

std::int64_t KxNetwork::GetSetOfObs(std::int64_t i) const
{
    // Walks along the set ends until one lies beyond the record: with directions from 20 and sizes
    // 5 and 4, record 25 belongs to set 1. Records before or after the direction block give -1.
    std::int64_t start = GetObsBlock(kxNetDirection, nullptr);
    if (i < start)
        return -1;
    for (std::int64_t k = 0; k < GetSetCount(); ++k) {
        start += m_setSizes[static_cast<std::size_t>(k)];
        if (i < start)
            return k;
    }
    return -1;
}

std::int64_t KxNetwork::CountObsOfPoint(std::int64_t point, std::vector<std::int64_t>& counts) const
{
    // Existing counts are added to, not cleared, and enter the returned sum, so pass an empty or
    // zeroed vector for the figures of one point.
    if (counts.size() < 10)
        counts.resize(10, 0);
    // The records number the points from 1, the network index starts at 0.
    const std::int64_t k = point + 1;
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        const KxNetObs& obs = m_table[i];
        if (obs.type == kxNetFixed) {
            // In a control record `to` names the coordinate, with 3 for the height. Slot 0
            // collects plan coordinates and slot 1 heights; other records use their type as the
            // slot.
            if (obs.from == k) ++counts[obs.to == 3 ? 1 : 0];
            continue;
        }
        if (obs.from != k && obs.to != k)
            continue;
        // A baseline takes three consecutive records, one per component; only the first of each
        // three is counted.
        if (obs.type == kxNetBaseline && (i - static_cast<std::size_t>(GetObsBlock(kxNetBaseline, nullptr))) % 3 != 0)
            continue;
        ++counts[static_cast<std::size_t>(obs.type)];
    }
    std::int64_t sum = 0;
    for (const std::int64_t c : counts)
        sum += c;
    return sum;
}

// ---- Network points --------------------------------------------------------------------------------------------

std::int64_t KxNetwork::GetNetPoint(std::int64_t i, double* x, double* y, double* z, char16_t* name,
                                    tag_OBJINFO* info) const
{
    // Takes an index among the network points and returns the one in the whole store, or a
    // negative value. The other point methods rest on this: coordinates and name come through the
    // pointers, and null marks what is not wanted.
    return m_pPoints ? m_pPoints->NetSubset().GetPoint(i, x, y, z, name, info) : -1;
}

std::int64_t KxNetwork::GetNetIndex(const QString& name) const
{
    if (!m_pPoints)
        return -1;
    // The blanks of the store's name rule, not every Unicode space: a name that begins with U+00A0 is its own.
    char16_t stored[17] = {};
    const QStringView trimmed = KxPointArray::TrimName(name).right(16);
    for (qsizetype k = 0; k < trimmed.size(); ++k)
        stored[k] = trimmed.at(k).unicode();
    char16_t normalised[16];
    KxPointArray::NormaliseName(stored, normalised);
    return m_pPoints->NetSubset().GetIndex(normalised);
}

std::int64_t KxNetwork::GetNetIndexOfPoint(std::int64_t storeIndex) const
{
    return m_pPoints ? m_pPoints->NetSubset().GetIndex(storeIndex) : -1;
}

QString KxNetwork::GetNetPointName(std::int64_t i) const
{
    char16_t name[17] = {};
    if (GetNetPoint(i, nullptr, nullptr, nullptr, name, nullptr) < 0)
        return QString();
    // Takes all 16 characters, so whatever fills up a shorter name is part of the result.
    return QString::fromUtf16(name, 16);
}

std::int64_t KxNetwork::CopyNetPointName(std::int64_t i, char16_t* buffer) const
{
    // The buffer needs room for 17 characters: a name may use all 16, so the terminator is set
    // here.
    buffer[16] = 0;
    return GetNetPoint(i, nullptr, nullptr, nullptr, buffer, nullptr);
}

std::uint32_t KxNetwork::GetNetPointCoords(std::int64_t i, double* x, double* y, double* z) const
{
    const std::int64_t index = GetNetPoint(i, x, y, z, nullptr, nullptr);
    // Validity is kept by store index, hence the index returned above and not i. A result of 0
    // also stands for a point that does not exist.
    return index >= 0 ? m_pPoints->GetValidity(index) : 0;
}

std::uint32_t KxNetwork::GetNetPointFlags(std::int64_t i) const
{
    return GetNetPointCoords(i, nullptr, nullptr, nullptr);
}

std::int64_t KxNetwork::GetPointIndex(std::int64_t i) const
{
    return GetNetPoint(i, nullptr, nullptr, nullptr, nullptr, nullptr);
}

double KxNetwork::GetPointSigma(std::int64_t storeIndex, int attribute, double defaultValue) const
{
    tag_OBJINFO info;
    if (m_pPoints && m_pPoints->GetInfo(storeIndex, &info) && info.pObjType) {
        const int position = info.pObjType->GetAttributePos(attribute);
        std::vector<QString> parts;
        KxObjectType::AttributesToStrings(info.attributes, parts);
        bool ok = false;
        // The attribute is text in millimetres with a decimal comma or point: "2,5" gives 0.0025
        // m. A missing attribute or unreadable text leaves ok false and leads to the default.
        const double millimetres =
            position >= 0 && position < static_cast<int>(parts.size())
                ? QString(parts[static_cast<std::size_t>(position)]).replace(u',', u'.').toDouble(&ok)
                : 0.0;
        if (ok)
            return millimetres * 0.001;
    }
    // The default is given in millionths of a metre and its sign is ignored: 2500 and -2500 both
    // give 0.0025 m.
    return std::abs(defaultValue) * 1e-6;
}

void KxNetwork::CollectControlPoints(std::vector<std::int64_t>& points, bool heights) const
{
    points.clear();
    for (std::int64_t i = 0; i < m_typeCounts[0]; ++i) {
        const KxNetObs& obs = m_table[static_cast<std::size_t>(i)];
        // With `heights` set, only height records pass; otherwise only plan coordinates do.
        if ((obs.to == 3) != heights)
            continue;
        const std::int64_t index = GetPointIndex(obs.from - 1);
        // A point controlled in two plan coordinates has two records but is listed once, by its
        // store index.
        if (index >= 0 && std::find(points.begin(), points.end(), index) == points.end())
            points.push_back(index);
    }
}

// ---- Storage and set-up ----------------------------------------------------------------------------------------

bool KxNetwork::AllocObsTable(std::int64_t newAlloc)
{
    kxw::Trace(QStringLiteral("Network.AllocObsTable: NewAlloc=%Id"), newAlloc);
    // m_capacity is the size last granted, which can be below what the vector really holds.
    if (newAlloc < m_capacity)
        return true;
    try {
        // The table's storage grows at least by half when it is too small, so that many insertions do not copy it
        // each time (and storage that suffices is left as it is).
        if (static_cast<std::size_t>(newAlloc) > m_table.capacity())
            m_table.reserve(std::max(static_cast<std::size_t>(newAlloc), m_table.capacity() + m_table.capacity() / 2));
    } catch (const std::bad_alloc&) {
        // A refused request leaves the records and m_capacity as they were.
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    m_capacity = newAlloc;
    return true;
}

void KxNetwork::FreeObsTable()
{
    m_pairIndex.reset();
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    // ClearNetwork keeps the storage instead, so m_capacity stays valid there.
    std::vector<KxNetObs>().swap(m_table);
    m_setSizes.clear();
    m_capacity = 0;
    std::fill(std::begin(m_typeCounts), std::end(m_typeCounts), 0);
    m_state = kEmpty;
}

void KxNetwork::ClearNetwork()
{
    m_pairIndex.reset();
    FreeEllipses();
    FreeReliability();
    FreeDistancePairs();
    m_netPointCount = 0;
    std::fill(std::begin(m_typeCounts), std::end(m_typeCounts), 0);
    m_unknowns = m_unknownsAll = m_defect = 0;
    m_setSizes.clear();
    // Reference points are numbered from 1, so 0 means that there is none.
    m_wgsPoint = 0;
    std::fill(std::begin(m_wgsXyz), std::end(m_wgsXyz), 0.0);
    m_state = kEmpty;
    m_reduced = 0;
    // The records stay allocated, but none is counted any more.
    m_table.clear();
}

void KxNetwork::SetNetPoints(const std::int64_t* indices, std::int64_t n)
{
    if (!m_pPoints)
        return;
    m_pPoints->NetSubset().ClearFlags();
    for (std::int64_t k = 0; k < n; ++k)
        m_pPoints->NetSubset().SetFlag(indices[k], 1);
    // The records refer to points by their place in the old selection and cannot outlive it. The
    // new count must be set afterwards, because ClearNetwork sets it to zero.
    ClearNetwork();
    m_netPointCount = m_pPoints->NetSubset().GetCount();
}

void KxNetwork::CheckPointsAfterLoad()
{
    if (m_pPoints)
        m_pPoints->CheckAfterLoad(0, 0, nullptr, 0, Feedback(), 0.0, 100.0);
}

bool KxNetwork::Setup()
{
    CheckPointsAfterLoad();
    // Sorting brings the records into the type blocks on which GetObsBlock and the set access
    // depend.
    SortObs(0, nullptr);
    CleanObs(nullptr);
    // Without a hook the redundancy counts as 0 and nothing is reported.
    const std::int64_t redundancy = m_redundancyHook ? m_redundancyHook() : 0;
    if (redundancy < 0) {
        std::int64_t observations = 0;
        for (const std::int64_t count : m_typeCounts)
            observations += count;
        // This only informs: the answer is not used, and the network becomes ready even with too
        // few observations.
        Feedback().Ask(QStringLiteral("Network"), 0, 1085, 0, kxnetwork::Text(29456), observations, redundancy);
    }
    m_state = kReady;
    return true;
}

// The class selects the tolerance with which IsSameObs compares values; angles fall under the
// default.
unsigned KxNetwork::GetPrecisionClass(int type)
{
    switch (type) {
    case kxNetFixed: return 0;
    case kxNetSlopeDistance:
    case kxNetDistance: return 2;
    case kxNetLevelled:
    case kxNetHeight: return 4;
    case kxNetBaseline: return 5;
    default: return 3;
    }
}

bool KxNetwork::IsSameObs(std::int64_t n, const KxNetObs& record) const
{
    const KxNetObs& obs = GetObs(n);
    if (obs.type != record.type || obs.group != record.group || obs.from != record.from || obs.to != record.to)
        return false;
    const double tolerance = obs.type >= 1 && obs.type <= 9
                                 ? Services().GetTolerance(GetPrecisionClass(obs.type), 0)
                                 : 1e-5;
    // The standard deviations must agree ten times more closely than the values: a tolerance of
    // 0.001 allows them 0.0001.
    return std::abs(obs.value - record.value) <= tolerance && std::abs(obs.sigma - record.sigma) <= tolerance * 0.1;
}

// ---- Results ---------------------------------------------------------------------------------------------------

void KxNetwork::InvalidateResults(bool keepResults, bool keepDatumPoints)
{
    // The pair index goes in every case, whatever the two switches keep.
    m_pairIndex.reset();
    RefreshEngineInput();
    // The datum points are held here and in the engine, so both must be emptied together.
    if (!keepDatumPoints) {
        m_datumPoints.clear();
        if (m_engine) m_engine->ClearDatumPoints();
    }
    if (!keepResults) {
        FreeEllipses();
        FreeReliability();
    }
    // The state is only ever lowered: an adjusted network falls back to ready, while an empty one
    // does not become ready. This applies even when the ellipses and reliability figures are kept.
    if (m_state > kReady)
        m_state = kReady;
}

void KxNetwork::FreeResults()
{
    // The results are released by whoever set the hook; without one there is nothing to do.
    if (m_resultsHook)
        m_resultsHook();
}

void KxNetwork::SetAdjustmentCounts(std::int64_t unknowns, std::int64_t defect, std::int64_t unknownsAll)
{
    m_unknowns = unknowns;
    m_defect = defect;
    m_unknownsAll = unknownsAll;
}

void KxNetwork::Discard()
{
    FreeResults();
    FreeProvisionalCoordinates();
    InvalidateResults(false, false);
}

std::int64_t KxNetwork::GetWgsReference(double xyz[3]) const
{
    // Null is allowed when only the point number is wanted.
    if (xyz) std::copy(std::begin(m_wgsXyz), std::end(m_wgsXyz), xyz);
    return m_wgsPoint;
}

void KxNetwork::SetWgsReference(std::int64_t point, const double xyz[3])
{
    m_wgsPoint = point;
    std::copy(xyz, xyz + 3, m_wgsXyz);
}

void KxNetwork::InitWgsReference()
{
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(kxNetBaseline, &count);
    const KxDatum* datum = m_project.GetDatum();
    // Without baselines or a datum an existing reference stays as it is.
    if (count == 0 || !datum)
        return;
    // The first baseline's station becomes the reference. It is numbered from 1, hence the -1 for
    // the coordinate lookup.
    const std::int64_t station = GetObs(start).from;
    double grid[3] = {};
    double wgs[3] = {};
    // The reference is replaced only if the station has a valid position and the datum can convert
    // it; otherwise the previous one remains.
    if (!(GetNetPointCoords(station - 1, &grid[0], &grid[1], &grid[2]) & KxPointArray::kPosition) ||
        !datum->TerrestrialToWgs(grid, wgs, 1, 0, nullptr))
        return;
    SetWgsReference(station, wgs);
}
