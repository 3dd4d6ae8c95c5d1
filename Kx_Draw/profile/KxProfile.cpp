// KxProfile: the point list of a profile in profile order, its names and object types, whole-profile copies.

#include "api/KxProfile.h"

#include "api/KxAxes.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxIndexSort.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace kxprofile
{
/// Offsets closer than this stand on one offset of a cross section (its points then rise by elevation).
constexpr double kSameOffset = 1e-5;
/// The tolerance of the station of two equal profiles.
constexpr double kEqualStation = 1e-4;
/// The validity bit of the elevation.
constexpr unsigned kElevationBit = 4u;
/// The validity bits a point keeps.
constexpr unsigned kValidityBits = 7u;
/// The picture of a point name: the station with at least three integer digits and two decimals.
const char16_t kNamePicture[] = u"##########**#.##";
/// The picture of the number behind the station.
const char16_t kNumberPicture[] = u"**#";
/// The place of the hyphen between station and number.
constexpr int kNameHyphen = 13;
/// The place of the first character of the number.
constexpr int kNameNumber = 13;

/// The number of a cross-section point into its name (the picture behind the station; the hyphen stands on the
/// number's first place).
void NumberCrossSectionName(int number, QString& name)
{
    if (name.size() >= kNameNumber + 3)
        std::copy(kNumberPicture, kNumberPicture + 3, KxBuffer(name) + kNameNumber);
    else
        name.replace(kNameNumber, 3, QString::fromUtf16(kNumberPicture));
    SetInt(std::abs(number) % 1000, name, kNameNumber, 3);
    name[kNameHyphen] = u'-';
}

/// Whether the stored name (`blank`: of blanks alone) keeps the new one: the same text, or a name the point array
/// takes as equal. A name of blanks alone never equals a name with a digit, which every generated name has, so the
/// comparisons are spared.
bool KeepsName(const QString& stored, bool blank, const QString& made)
{
    if (blank && std::any_of(made.begin(), made.end(), [](QChar c) { return c.isDigit(); })) return false;
    if (stored == made) return true;
    return KxPointArray::CompareName(made, stored) == 0;
}

/// Whether the name holds blanks alone; the text last found blank is remembered by its shared data, which the
/// points of a read file often share.
bool IsBlankName(const QString& name, const QChar*& lastBlank)
{
    if (name.constData() == lastBlank) return true;
    if (!std::all_of(name.begin(), name.end(), [](QChar c) { return c == u' '; })) return false;
    lastBlank = name.constData();
    return true;
}

/// The 16 name characters of a name: its first 16, right-aligned and padded with blanks.
QString PaddedName(const QString& name)
{
    return name.left(KxProfile::kNameLength).rightJustified(KxProfile::kNameLength, u' ');
}

/// Blanks the leading characters that the project's name length leaves out.
void CutToNameLength(QString& name)
{
    const int limit = KxPointArray::GetNameMaxLen();
    for (int k = 0; k < KxProfile::kNameLength - limit && k < name.size(); ++k)
        name[k] = u' ';
}

/// Whether a point with these values goes before the existing point of a cross section.
bool GoesBeforeInCrossSection(const PTPROF& existing, const PTPROF& added)
{
    if (existing.offset > added.offset) return true;
    return std::abs(existing.offset - added.offset) < kSameOffset && (existing.flags & kElevationBit) &&
           (added.flags & kElevationBit) && existing.elevation > added.elevation;
}

/// Whether the point lies on a horizon above 0 or at an Elling position above 0.
bool OnCodedLine(const PTPROF& point)
{
    return KxObjectTypes::GetHorizon(point.objInfo) > 0 ||
           KxObjectTypes::GetEllingPos(point.objInfo, nullptr, nullptr) > 0;
}
} // namespace kxprofile

// ---- Construction and identity ----------------------------------------------------------------------------------

KxProfile::KxProfile(KxAxes* axes, const QString& axisName, unsigned type, double station, KxAxis* axis)
    : m_axes(axes), m_axisName(axisName), m_axis(axis), m_type(type), m_station(station)
{
    Init();
}

KxProfile::KxProfile(const QString& axisName) : m_axisName(axisName)
{
    Init();
}

KxProfile::~KxProfile()
{
    PrefetchNames();
    InvalidateSort();
    kxw::Trace(QStringLiteral("Profile.Destructor: this=%p"), static_cast<const void*>(this));
}

void KxProfile::SetAxes(KxAxes* axes)
{
    m_axes = axes;
    m_axis = nullptr;
}

void KxProfile::SetAxis(KxAxis* axis, const QString& name)
{
    m_axis = axis;
    if (axis) m_axisName = name;
    m_axes = nullptr;
}

KxAxis* KxProfile::GetAxis() const
{
    return m_axes ? m_axes->GetAxis(m_axisName) : m_axis;
}

KxProject* KxProfile::GetBase() const
{
    return m_axes ? m_axes->GetCoorBase() : nullptr;
}

void KxProfile::Invalidate(const QString* axisName)
{
    m_initialised = 0;
    m_boxValid = 0;
    InvalidateSort();
    if (axisName && !axisName->isEmpty()) m_axisName = *axisName;
}

// ---- Points -----------------------------------------------------------------------------------------------------

void KxProfile::CheckIndex(std::int64_t index) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_points.size()))
        throw kx::InvalidArgument("KxProfile: point index out of range");
}

std::uint64_t KxProfile::Points::NewStamp()
{
    static std::atomic<std::uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void KxProfile::PrefetchNames() const
{
    for (const PTPROF& point : m_points) __builtin_prefetch(point.name.constData());
}

void KxProfile::SetType(unsigned type)
{
    m_type = type;
    m_points.Touch();
}

void KxProfile::InvalidateSort()
{
    m_points.Touch();
    DropOrders();
}

void KxProfile::DropOrders()
{
    m_nameOrder.reset();
    m_ellingOrder.reset();
    m_ellingLines.clear();
}

std::int64_t KxProfile::AddPoint(const QString& name, double offset, double station, double elevation,
                                 const tag_OBJINFO* info, unsigned flags)
{
    PTPROF record;
    record.name = kxprofile::PaddedName(name);
    record.offset = offset;
    record.station = station;
    record.elevation = elevation;
    record.flags = flags & kxprofile::kValidityBits;
    if (info) record.objInfo = *info;
    return AddPoint(record, kTolerance);
}

std::int64_t KxProfile::AddPoint(PTPROF& record, double tolerance)
{
    // The stored bits decide equality: a point that differs only in bits that are not kept is the same point.
    record.flags &= kxprofile::kValidityBits;
    const int uniqueNames = KxCoreServices::Get().GetSetting(KxCoreServices::kUnique);
    std::size_t place = 0;
    for (; place < m_points.size(); ++place) {
        const PTPROF& existing = m_points[place];
        if (IsEqualPoint(record, existing, 1, uniqueNames, tolerance)) return static_cast<std::int64_t>(place);
        const bool before = m_type == kCrossSection ? kxprofile::GoesBeforeInCrossSection(existing, record)
                                                    : existing.station > record.station;
        if (before) break;
    }
    std::vector<PTPROF>& points = m_points.Edit();
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(place), record);
    m_boxValid = 0;
    DropOrders();
    return static_cast<std::int64_t>(place);
}

std::int64_t KxProfile::AddPoints(std::vector<PTPROF> records, double tolerance)
{
    // A record whose order value (offset in a cross section, else station) lies beyond the largest one of the
    // profile by more than the tolerance and the same-offset distance can neither equal a point nor go before one:
    // the walk of AddPoint would end behind the last point, where it is appended.
    const bool crossSection = m_type == kCrossSection;
    const double apart = crossSection ? kxprofile::kSameOffset : 0.0;
    const auto orderValue = [crossSection](const PTPROF& point) { return crossSection ? point.offset : point.station; };
    const auto largestOf = [&](const std::vector<PTPROF>& points) {
        double largest = -std::numeric_limits<double>::infinity();
        for (const PTPROF& point : points)
            largest = std::isnan(orderValue(point)) ? std::numeric_limits<double>::infinity()
                                                    : std::max(largest, orderValue(point));
        return largest;
    };
    const auto follows = [&](double value, double largest) {
        const double beyond = value - largest;
        return beyond > tolerance && beyond >= apart;
    };
    const std::size_t before = m_points.size();
    double largest = largestOf(m_points.Read());
    if (before == 0 &&
        std::adjacent_find(records.begin(), records.end(),
                           [&](const PTPROF& a, const PTPROF& b) { return !follows(orderValue(b), orderValue(a)); }) ==
            records.end() &&
        (records.empty() || follows(orderValue(records.front()), largest))) {
        // The whole run in order into an empty profile: the records become its points.
        for (PTPROF& record : records)
            record.flags &= kxprofile::kValidityBits;
        m_points.Edit() = std::move(records);
    } else {
        std::vector<PTPROF>& points = m_points.Edit();
        points.reserve(before + records.size());
        for (PTPROF& record : records) {
            const double value = orderValue(record);
            if (follows(value, largest)) {
                record.flags &= kxprofile::kValidityBits;
                points.push_back(std::move(record));
                largest = value;
                continue;
            }
            const std::size_t count = m_points.size();
            AddPoint(record, tolerance);
            if (m_points.size() != count)
                largest = std::isnan(value) || std::isnan(largest) ? std::numeric_limits<double>::infinity()
                                                                   : std::max(largest, value);
        }
    }
    m_boxValid = 0;
    DropOrders();
    return static_cast<std::int64_t>(m_points.size() - before);
}

unsigned KxProfile::GetPoint(std::int64_t index, double* offset, double* station, double* elevation, QString* name,
                             tag_OBJINFO* info, int mirror) const
{
    const PTPROF& point = GetPoint(index);
    const double offsetSign = mirror && m_type == kCrossSection ? -1.0 : 1.0;
    const double stationSign = mirror && m_type == kLongSection ? -1.0 : 1.0;
    if (offset) *offset = offsetSign * point.offset;
    if (station) *station = stationSign * point.station;
    if (elevation) *elevation = point.elevation;
    if (name) *name = point.name;
    if (info) *info = point.objInfo;
    return point.flags;
}

void KxProfile::GetPoint(std::int64_t index, PTPROF& record, int mirror) const
{
    record = GetPoint(index);
    if (mirror && m_type == kCrossSection) record.offset = -record.offset;
    if (mirror && m_type == kLongSection) record.station = -record.station;
}

KxPoint KxProfile::GetPoint(std::int64_t index, QString* name) const
{
    const PTPROF& point = GetPoint(index);
    if (name) *name = point.name;
    return KxPoint(m_type == kCrossSection ? point.offset : point.station, point.elevation);
}

const PTPROF& KxProfile::GetPoint(std::int64_t index) const
{
    CheckIndex(index);
    return m_points[static_cast<std::size_t>(index)];
}

QString KxProfile::GetPointName(std::int64_t index) const
{
    return GetPoint(index).name;
}

void KxProfile::GetPointInfo(std::int64_t index, tag_OBJINFO& info) const
{
    info = GetPoint(index).objInfo;
}

std::int64_t KxProfile::GetPointCount(int complete, int line, int lineNumber) const
{
    if (!complete && line == -100) return static_cast<std::int64_t>(m_points.size());
    if (complete || line < -99)
        return std::count_if(m_points.begin(), m_points.end(),
                             [](const PTPROF& point) { return point.flags == kxprofile::kValidityBits; });
    std::int64_t count = 0;
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(m_points.size()); ++k)
        count += OnProfileLine(k, line, lineNumber) ? 1 : 0;
    return count;
}

std::int64_t KxProfile::GetPointAt(double station, double offset, double stationTolerance, double offsetTolerance) const
{
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        if (std::abs(m_points[k].station - station) <= stationTolerance &&
            std::abs(m_points[k].offset - offset) <= offsetTolerance)
            return static_cast<std::int64_t>(k);
    }
    return -1;
}

void KxProfile::RemovePoint(std::int64_t index)
{
    CheckIndex(index);
    std::vector<PTPROF>& points = m_points.Edit();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
    InvalidateSort();
}

void KxProfile::RemoveAll()
{
    m_points.Edit().clear();
    InvalidateSort();
}

void KxProfile::SetBaseIndex(std::int64_t index, std::int64_t value)
{
    CheckIndex(index);
    m_points.Edit()[static_cast<std::size_t>(index)].baseIndex = value;
}

void KxProfile::ResetBaseIndex()
{
    for (PTPROF& point : m_points.Edit())
        point.baseIndex = -1;
}

int KxProfile::IsEqualPoint(const PTPROF& a, const PTPROF& b, int compareCodes, int compareNames, double tolerance)
{
    if (std::abs(a.offset - b.offset) > tolerance || std::abs(a.station - b.station) > tolerance ||
        std::abs(a.elevation - b.elevation) > tolerance || a.flags != b.flags)
        return 0;
    if (compareCodes && (kxprofile::OnCodedLine(a) || kxprofile::OnCodedLine(b)) &&
        KxObjectTypes::CompareObjInfo(a.objInfo, b.objInfo) != 0)
        return 0;
    if (compareNames && KxPointArray::CompareName(a.name, b.name) != 0) return 0;
    return 1;
}

void KxProfile::CopyPoint(PTPROF* target, const PTPROF& source)
{
    if (!target) return;
    target->name = source.name;
    target->offset = source.offset;
    target->station = source.station;
    target->elevation = source.elevation;
    target->flags = source.flags;
    target->objInfo = source.objInfo;
}

std::unique_ptr<PTPROF> KxProfile::CopyPoint(const PTPROF& source)
{
    auto copy = std::make_unique<PTPROF>();
    CopyPoint(copy.get(), source);
    return copy;
}

// ---- Names ------------------------------------------------------------------------------------------------------

void KxProfile::SetPointName(int number, QString& name, double station) const
{
    name = QString::fromUtf16(kxprofile::kNamePicture);
    if (m_type != kCrossSection) {
        SetDouble(station, name, 0, kNameLength);
        name[kxprofile::kNameHyphen] = u'-';
        return;
    }
    SetDouble(m_station, name, 0, kNameLength);
    kxprofile::NumberCrossSectionName(number, name);
}

void KxProfile::NumberPointName(int number, QString& name) const
{
    if (m_type == kCrossSection) kxprofile::NumberCrossSectionName(number, name);
}

void KxProfile::SetPointName(const QString& suffix, QString& name, double station) const
{
    name = QString::fromUtf16(kxprofile::kNamePicture);
    SetDouble(m_type == kCrossSection ? m_station : station, name, 0, kNameLength);
    const QString tail = suffix.right(kNameLength);
    name.replace(kNameLength - tail.size(), tail.size(), tail);
    name[kxprofile::kNameHyphen] = u'-';
}

int KxProfile::AdaptPointName(QString& name)
{
    if (m_type != kCrossSection) return 0;
    const QString padded = kxprofile::PaddedName(name);
    const qsizetype separator = std::max(padded.lastIndexOf(u'-'), padded.lastIndexOf(u'.'));
    if (separator < 0 || separator == kNameLength - 1) return 0;
    const QString behind = padded.mid(separator + 1);
    int error = 0;
    const std::int64_t number = GetInt(behind, 0, 0, &error);
    const bool isNumber = error == 0 && number >= 0 && number <= 999;
    if (!isNumber && separator <= 12) return 0;
    InvalidateSort();
    if (isNumber)
        SetPointName(static_cast<int>(number), name, m_station);
    else
        SetPointName(behind, name, m_station);
    kxprofile::CutToNameLength(name);
    return 1;
}

int KxProfile::RenamePoints()
{
    int changed = 0;
    QString name;
    // The station part of a cross section's names is the same for every point: formatted once. Every point
    // rewrites the number's places and cuts the same leading ones, so the one text serves them all: a point gets
    // a copy of its own, so that the text is never shared and its next numbering never has to detach it.
    if (m_type == kCrossSection) SetPointName(0, name, m_station);
    // The data of a stored name stays alive while an unvisited point holds it, so no other name can take its place.
    const QChar* lastBlank = nullptr;
    std::vector<PTPROF>& points = m_points.Edit();
    for (std::size_t k = 0; k < points.size(); ++k) {
        PTPROF& point = points[k];
        if (m_type == kCrossSection) {
            kxprofile::NumberCrossSectionName(static_cast<int>(k + 1), name);
        } else {
            SetPointName(static_cast<int>(k + 1), name, point.station);
        }
        kxprofile::CutToNameLength(name);
        if (kxprofile::KeepsName(point.name, kxprofile::IsBlankName(point.name, lastBlank), name)) continue;
        if (m_type == kCrossSection) point.name = QString(name.constData(), name.size());
        else point.name = std::move(name);
        changed = 1;
    }
    InvalidateSort();
    return changed;
}

void KxProfile::BuildNameOrder()
{
    const std::size_t count = m_points.size();
    std::vector<char16_t> table(count * kNameLength, u' ');
    for (std::size_t k = 0; k < count; ++k) {
        const QString name = kxprofile::PaddedName(m_points[k].name);
        std::copy(name.utf16(), name.utf16() + kNameLength,
                  table.begin() + static_cast<std::ptrdiff_t>(k * kNameLength));
    }
    auto order = std::make_unique<std::vector<std::int64_t>>(count);
    for (std::size_t k = 0; k < count; ++k)
        (*order)[k] = static_cast<std::int64_t>(k);
    SortCI(table.data(), kNameLength, order->data(), static_cast<std::int64_t>(count));
    m_nameOrder = std::move(order);
}

std::int64_t KxProfile::GetPointIndex(std::int64_t position)
{
    CheckIndex(position);
    if (!m_nameOrder) {
        try {
            BuildNameOrder();
        } catch (const std::bad_alloc&) {
            return position;
        }
    }
    return (*m_nameOrder)[static_cast<std::size_t>(position)];
}

// ---- Object types -----------------------------------------------------------------------------------------------

void KxProfile::UpdateObjTypePointers()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return;
    // Points of one type share one lookup.
    QHash<KxObjectType*, KxObjectType*> rebound;
    for (PTPROF& point : m_points.Edit()) {
        KxObjectType* old = point.objInfo.pObjType;
        if (!old) continue;
        auto known = rebound.constFind(old);
        if (known == rebound.cend()) known = rebound.insert(old, types->GetObjectType(old->GetCode(), 1, 0));
        point.objInfo.pObjType = known.value();
    }
}

int KxProfile::GetMaxUsedAttribs() const
{
    int most = 0;
    for (const PTPROF& point : m_points)
        most = std::max(most, KxObjectType::GetMaxUsedAttribs(point.objInfo.attributes));
    return most;
}

void KxProfile::GetUsedObjCodes(KxStringList& codes) const
{
    for (const PTPROF& point : m_points)
        if (point.objInfo.pObjType) codes.IndexOfString(point.objInfo.pObjType->GetCode(), 1);
}

// ---- Whole profiles ---------------------------------------------------------------------------------------------

std::unique_ptr<KxProfile> KxProfile::CopyProfile(const KxProfile& source, int horizon)
{
    std::unique_ptr<KxProfile> copy;
    try {
        if (source.m_axes || source.m_axis) {
            copy = std::make_unique<KxProfile>(source.m_axes, source.m_axisName, source.m_type, source.m_station,
                                               source.m_axis);
        } else {
            copy = std::make_unique<KxProfile>(source.m_axisName);
            copy->m_type = source.m_type;
            copy->m_station = source.m_station;
        }
        // The points go in as AddPoint files them one by one; a source in profile order in one linear pass.
        std::vector<PTPROF> records;
        records.reserve(source.m_points.size());
        for (std::int64_t k = 0; k < static_cast<std::int64_t>(source.m_points.size()); ++k)
            if (horizon < 0 || source.GetPointHorizon(k) == horizon)
                records.push_back(source.m_points[static_cast<std::size_t>(k)]);
        copy->AddPoints(std::move(records), kTolerance);
    } catch (const std::bad_alloc&) {
        return copy;
    }
    return copy;
}

int KxProfile::IsEqual(const KxProfile* other) const
{
    if (!other || other->m_axisName != m_axisName || other->m_type != m_type ||
        std::abs(other->m_station - m_station) > kxprofile::kEqualStation || other->m_points.size() != m_points.size())
        return 0;
    for (std::size_t k = 0; k < m_points.size(); ++k)
        if (!IsEqualPoint(m_points[k], other->m_points[k], 1, 0, kTolerance)) return 0;
    return 1;
}
