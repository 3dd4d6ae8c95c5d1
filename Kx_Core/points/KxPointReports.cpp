// The reports of a point store: the change report between two stores, the search for points at equal positions, the
// critical points (same names far apart, different names close together) with their notes and list, and
// the point list. Lists are written through the report writer's templates ("PtArray.ListNewComers",
// "PtArray.ListCriticalPoints1" to "3", "CoorBase.ListPoints" and "CoorBase.ListPoints1" to "20").
//
// A table field set twice starts a new row of the list, so each point's fields are gathered first and
// set once. The working mark (validity 0x2000) is cleared before and after each search.

#include "points/KxPointReports.h"

#include "points/KxNearPosIndex.h"
#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointTexts.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGroupSlotNearPos = 3;
constexpr int kGroupSlotCritical = 1;
constexpr int kSelectionSlot = 1;
constexpr int kLastListTemplate = 20;
constexpr std::int64_t kProgressStep = 100;
constexpr double kOutsideTolerancePointArrayReports = 0.001;
/// How many points of the east order ahead of the search for equal positions their memory is fetched.
constexpr std::size_t kNearPosFetchAhead = 16;
/// The group copies added one by one before the others are stored and sorted by name in one go, and the number of
/// copies from which that pays.
constexpr std::size_t kSingleCopies = 2;
constexpr std::size_t kSortedCopiesFrom = 64;

/// The object-type texts of a point for lists: code, attribute values, description and layer.
struct ObjectTexts
{
    QString code;
    QStringList values;
    QString description;
    QString layer;

    /// Code and values always; description and layer only from a type other than the default type.
    void Take(const tag_OBJINFO& info, int attributes)
    {
        code = KxObjectTypes::CodeFromObjInfo(info);
        values.clear();
        for (int k = 0; k < attributes; ++k)
            values << KxObjectTypes::GetValueOfAtt(info, k);
        const KxObjectType* type = info.pObjType;
        if (type && !type->IsDefault()) {
            description = type->GetDescription();
            layer = type->GetLayerName();
        }
    }
    /// "$INFO1" the code, "$INFO2" ... the values; with numbers also "INFO1" ... their numeric values.
    void Set(KxReports* reports, bool numbers) const
    {
        reports->SetListValue(QStringLiteral("$INFO1"), code);
        if (numbers) reports->SetListValue(QStringLiteral("INFO1"), GetInt(code));
        for (int k = 0; k < values.size(); ++k) {
            reports->SetListValue(kxw::Format(QStringLiteral("$INFO%d"), k + 2), values[k]);
            if (numbers) reports->SetListValue(kxw::Format(QStringLiteral("INFO%d"), k + 2), GetInt(values[k]));
        }
        reports->SetListValue(QStringLiteral("$TEXT"), description);
        reports->SetListValue(QStringLiteral("$LAYER"), layer);
    }
};

/// The coordinate texts of a point for lists (empty for a point not given).
struct CoordinateTexts
{
    QString east, north, height;

    static CoordinateTexts Of(double x, double y, double z, std::uint32_t validity)
    {
        return {KxPointArray::FormatX(x, validity, 0, u'.', 0), KxPointArray::FormatY(y, validity, 0, u'.', 0),
                KxPointArray::FormatZ(z, validity, 0, u'.', 0)};
    }
    void Set(KxReports* reports, const QString& suffix) const
    {
        reports->SetListValue(QStringLiteral("EAST") + suffix, east);
        reports->SetListValue(QStringLiteral("NORTH") + suffix, north);
        reports->SetListValue(QStringLiteral("HEIGHT") + suffix, height);
    }
};

bool BothHeights(std::uint32_t a, std::uint32_t b)
{
    return (a & KxPointArray::kHeight) && (b & KxPointArray::kHeight);
}

/// Shows progress every hundred points; false when the user cancels.
bool CriticalPointsProgress(KxFeedback& feedback, std::int64_t i, std::int64_t n, double start, double range)
{
    if (i % kProgressStep != 0 || n <= 0) return true;
    return feedback.Progress(start + range * static_cast<double>(i) / static_cast<double>(n));
}
} // namespace

QString KxPointReports::ListName(const KxPointArray& store, const Point& point)
{
    QString name = QString::fromUtf16(point.name, KxPointArray::kNameLength);
    if (store.Setting(KxCoreServices::kMax8, 0)) name = name.right(8);
    return name.trimmed();
}

bool KxPointReports::AddGroupCopy(KxPointArray* result, std::int64_t index, int slot, std::int64_t group) const
{
    return CopyIntoResult(result, {index, group}, slot, true) >= 0;
}

std::int64_t KxPointReports::CopyIntoResult(KxPointArray* result, const GroupCopy& copy, int slot,
                                            bool inNameOrder) const
{
    const Point& p = m_points.At(copy.index);
    std::uint64_t userSlots[6] = {};
    userSlots[0] = static_cast<std::uint64_t>(copy.index);
    userSlots[slot] = static_cast<std::uint64_t>(copy.group);
    const std::uint32_t validity = p.validity & ~KxPointArray::kWorkMark;
    // Same-named points are the findings themselves: they are never merged in the result.
    if (inNameOrder) return result->AddPoint(p.name, validity, p.x, p.y, p.z, &p.info, userSlots, -1, nullptr, 1);
    char16_t adapted[KxPointArray::kNameLength + 1] = {};
    KxPointArray::NormaliseName(p.name, adapted);
    return result->StoreNewPoint(adapted, validity, p.x, p.y, p.z, &p.info, userSlots, -1);
}

bool KxPointReports::AddGroupCopies(KxPointArray* result, const std::vector<GroupCopy>& copies, int slot) const
{
    // Into an empty result the first copies go in one by one (the second brings the name order to the current
    // rule), the others are stored behind them and their entries come from one stable sort by name: where the
    // comparison is consistent over the names, each single insertion (behind the names equal to it) keeps the order
    // sorted, so that they would leave just the sorted order. Where it is not, the entries go in one by one after
    // all.
    const bool sorted = result->m_count == 0 && copies.size() >= kSortedCopiesFrom;
    std::size_t k = 0;
    for (; k < copies.size() && (!sorted || k < kSingleCopies); ++k)
        if (!AddGroupCopy(result, copies[k].index, slot, copies[k].group)) return false;
    if (k == copies.size()) return true;
    std::vector<std::int64_t> head;
    std::vector<double> headReadings;
    for (std::int64_t position = 0; position < result->m_nameOrder.Size(); ++position) {
        head.push_back(result->m_nameOrder.RealIndex(position));
        headReadings.push_back(result->m_nameOrder.Reading(position));
    }
    StoreGroupCopies(result, copies, k, slot);
    if (SortNameOrder(*result)) return true;
    result->m_nameOrder.Assign(std::move(head), std::move(headReadings));
    InsertNameEntries(*result, static_cast<std::int64_t>(k));
    return true;
}

void KxPointReports::StoreGroupCopies(KxPointArray* result, const std::vector<GroupCopy>& copies, std::size_t from,
                                      int slot) const
{
    // The copies follow the east order, so that in a large store nearly every point copied is a miss of the cache:
    // the points a few ahead are fetched early, every line of them that a copy reads (a point may span three).
    for (std::size_t k = from; k < copies.size(); ++k) {
        if (k + kNearPosFetchAhead < copies.size()) {
            const Point& ahead = m_points.At(copies[k + kNearPosFetchAhead].index);
            __builtin_prefetch(ahead.name);
            __builtin_prefetch(&ahead.x);
            __builtin_prefetch(&ahead.slot0);
        }
        CopyIntoResult(result, copies[k], slot, false);
    }
}

bool KxPointReports::SortNameOrder(KxPointArray& result)
{
    result.BuildPlaceTable();
    std::vector<double> readings;
    std::vector<std::int64_t> order = result.SortedByName(result.m_nameOrderRule, &readings, false);
    result.m_nameOrder.Assign(std::move(order), std::move(readings));
    result.NameKeysChanged();
    result.BuildNameTable();
    const bool consistent = result.m_nameTableAnswers;
    // The table goes as after single insertions; a look-up builds it again.
    result.NameKeysChanged();
    return consistent;
}

void KxPointReports::InsertNameEntries(KxPointArray& result, std::int64_t from)
{
    for (std::int64_t realIndex = from; realIndex < result.m_count; ++realIndex) {
        const KxPointArray::NameKey key = KxPointArray::MakeNameKey(result.At(realIndex).name);
        std::int64_t position = 0;
        result.FindSortPosition(key, &position);
        result.m_nameOrder.Insert(position, realIndex, key.value);
        result.NameKeysChanged();
    }
}

// ---- Change report -----------------------------------------------------------------------------------

int KxPointReports::ReportChange(KxPointArray* other, const QString& path, int mark, int report)
{
    KxReports* reports = report ? m_points.Reports() : nullptr;
    if (reports) {
        if (!reports->LoadTemplate(QStringLiteral("PtArray.ListNewComers"), 1)) return 0;
        reports->SetListValue(QStringLiteral("$PATH"), path);
        reports->SetListValue(QStringLiteral("$FILE"), QFileInfo(path).fileName());
    }
    const int listed = reports ? 1 : 0;
    m_points.EnsureNameOrder();
    other->EnsureNameOrder();
    const KxPointArray::NameRule rule = KxPointArray::CurrentNameRule();
    std::int64_t changes = 0;
    std::int64_t i = 0;
    std::int64_t j = 0;
    while (i < m_points.m_count || j < other->m_count) {
        const std::int64_t here = i < m_points.m_count ? m_points.m_nameOrder.RealIndex(i) : -1;
        const std::int64_t there = j < other->m_count ? other->m_nameOrder.RealIndex(j) : -1;
        int order = here < 0 ? 1 : there < 0 ? -1 : 0;
        if (here >= 0 && there >= 0)
            order = KxPointArray::CompareName(m_points.At(here).name, other->At(there).name, KxPointArray::kNameLength,
                                              rule);
        // A name that sorts first is only in its store: order < 0 a new point, order > 0 a vanished one.
        changes += ReportChange(other, order >= 0 ? there : -1, order <= 0 ? here : -1, mark, listed);
        if (order <= 0) ++i;
        if (order >= 0) ++j;
    }
    if (reports) reports->OutputList(changes > 0 ? 1 : 0);
    return changes > 0 ? 1 : 0;
}

int KxPointReports::ReportChange(KxPointArray* other, std::int64_t otherIndex, std::int64_t thisIndex, int mark,
                                 int report)
{
    if (otherIndex >= 0 && thisIndex >= 0) {
        const Point& before = other->At(otherIndex);
        const Point& after = m_points.At(thisIndex);
        constexpr std::uint32_t kCompared = KxPointArray::kPosition | KxPointArray::kHeight;
        if ((before.validity & kCompared) == (after.validity & kCompared)) {
            KxCoreServices* services = m_points.CoreServices();
            const double hz = services ? services->GetTolerance(2, 0) : kOutsideTolerancePointArrayReports;
            const double vt = services ? services->GetTolerance(4, 0) : kOutsideTolerancePointArrayReports;
            const bool samePosition =
                !(after.validity & KxPointArray::kPosition) || std::hypot(after.x - before.x, after.y - before.y) < hz;
            const bool sameHeight = !(after.validity & KxPointArray::kHeight) || std::fabs(after.z - before.z) < vt;
            if (samePosition && sameHeight) return 0;
        }
    }
    if (report) {
        KxReports* reports = m_points.Reports();
        const int attributes = KxObjectTypes::GetMaxAtt();
        ObjectTexts object;
        CoordinateTexts before;
        CoordinateTexts after;
        if (otherIndex >= 0) {
            const Point& p = other->At(otherIndex);
            before = CoordinateTexts::Of(p.x, p.y, p.z, p.validity);
            object.Take(p.info, attributes);
            reports->SetListValue(QStringLiteral("$NAME"), ListName(*other, p));
        }
        if (thisIndex >= 0) {
            const Point& p = m_points.At(thisIndex);
            after = CoordinateTexts::Of(p.x, p.y, p.z, p.validity);
            object.Take(p.info, attributes);
            if (otherIndex < 0) reports->SetListValue(QStringLiteral("$NAME"), ListName(m_points, p));
        }
        before.Set(reports, QStringLiteral("1"));
        after.Set(reports, QStringLiteral("2"));
        object.Set(reports, false);
    }
    if (mark && thisIndex >= 0) m_points.SetSlot(m_points.At(thisIndex), kSelectionSlot, 1);
    return 1;
}

// ---- Points at equal positions -----------------------------------------------------------------------

std::int64_t KxPointReports::GetNearPosPoints(double hzTolerance, double vtTolerance, KxPointArray* result,
                                              int selectedOnly, int sameTypeOnly)
{
    result->Empty();
    if (!(hzTolerance > 0) || m_points.m_count == 0) return 0;
    kxw::WaitCursor wait;
    m_points.SortPoints(1);
    m_points.ClearReserved();
    // The points are read once, in the east order, with the points a few ahead fetched early (in a large store
    // nearly every one is a miss of the cache); the search then reads only these arrays, and the store again only
    // for the points it groups. A point grouped once takes part no more. The points after p in the east order up
    // to the first one beyond the tolerance east of it, of which only those within the tolerance north or south
    // can join p's group: KxNearPosIndex finds them without the scan.
    const auto n = static_cast<std::size_t>(m_points.m_count);
    const std::vector<std::int64_t>& order = m_points.m_keyOrder;
    std::vector<double> east(n), north(n), height(n);
    std::vector<std::uint32_t> validity(n);
    std::vector<std::uint8_t> open(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kNearPosFetchAhead < n) {
            const Point& ahead = m_points.At(order[k + kNearPosFetchAhead]);
            __builtin_prefetch(&ahead.x);
            __builtin_prefetch(&ahead.slot0);
        }
        const Point& p = m_points.At(order[k]);
        east[k] = p.x;
        north[k] = p.y;
        height[k] = p.z;
        validity[k] = p.validity;
        open[k] = selectedOnly && m_points.SlotOf(p, kSelectionSlot) == 0 ? 0 : 1;
    }
    const KxNearPosIndex index(std::move(east), std::move(north), hzTolerance);
    std::vector<std::int64_t> candidates;
    // The copies are added once the groups are known, all in one go.
    std::vector<GroupCopy> copies;
    std::int64_t groups = 0;
    for (std::size_t k = 0; k < n; ++k) {
        index.ReadAhead(static_cast<std::int64_t>(k));
        if (!open[k]) continue;
        bool grouped = false;
        index.Candidates(static_cast<std::int64_t>(k), candidates);
        for (const std::int64_t candidate : candidates) {
            const auto l = static_cast<std::size_t>(candidate);
            if (!open[l]) continue;
            if (std::hypot(index.East(l) - index.East(k), index.North(l) - index.North(k)) > hzTolerance) continue;
            if (vtTolerance > 0 && BothHeights(validity[k], validity[l]) && std::fabs(height[l] - height[k]) > vtTolerance)
                continue;
            if (sameTypeOnly && KxObjectTypes::CodeFromObjInfo(m_points.At(order[k]).info) !=
                                    KxObjectTypes::CodeFromObjInfo(m_points.At(order[l]).info))
                continue;
            if (!grouped) {
                grouped = true;
                ++groups;
                copies.push_back({order[k], groups});
                open[k] = 0;
            }
            copies.push_back({order[l], groups});
            open[l] = 0;
        }
    }
    return AddGroupCopies(result, copies, kGroupSlotNearPos) ? groups : -1;
}

// ---- Critical points ---------------------------------------------------------------------------------

std::unique_ptr<KxPointArray> KxPointReports::ExtractCriticalPoints(double hzTolerance, double vtTolerance,
                                                                    KxFeedback& feedback, double progressStart,
                                                                    double progressRange)
{
    if (m_points.m_count < 2) return nullptr;
    auto result = std::make_unique<KxPointArray>(1000, 0);
    m_points.ClearReserved();
    m_points.EnsureNameOrder();
    const KxPointArray::NameRule rule = KxPointArray::CurrentNameRule();
    const double half = progressRange / 2;
    bool cancelled = false;

    // Same names far apart (group 0).
    for (std::int64_t k = 0; k < m_points.m_count && !cancelled; ++k) {
        cancelled = !CriticalPointsProgress(feedback, k, m_points.m_count, progressStart, half);
        const std::int64_t pIndex = m_points.m_nameOrder.RealIndex(k);
        Point& p = m_points.At(pIndex);
        for (std::int64_t l = k + 1; l < m_points.m_count && !cancelled; ++l) {
            const std::int64_t qIndex = m_points.m_nameOrder.RealIndex(l);
            Point& q = m_points.At(qIndex);
            if (KxPointArray::CompareName(p.name, q.name, KxPointArray::kNameLength, rule) != 0) break;
            if (q.validity & KxPointArray::kWorkMark) continue;
            const bool apart =
                std::hypot(q.x - p.x, q.y - p.y) > hzTolerance ||
                (vtTolerance > 0 && BothHeights(p.validity, q.validity) && std::fabs(q.z - p.z) > vtTolerance);
            if (!apart) continue;
            // A point marked by an earlier one of its name is in the result already.
            if (!(p.validity & KxPointArray::kWorkMark)) {
                cancelled = !AddGroupCopy(result.get(), pIndex, kGroupSlotCritical, 0);
                p.validity |= KxPointArray::kWorkMark;
            }
            cancelled = cancelled || !AddGroupCopy(result.get(), qIndex, kGroupSlotCritical, 0);
            q.validity |= KxPointArray::kWorkMark;
        }
    }

    // Different names close together (groups 1, 2, ...).
    m_points.SortPoints(1);
    m_points.ClearReserved();
    std::int64_t groups = 0;
    for (std::int64_t k = 0; k < m_points.m_count && !cancelled; ++k) {
        cancelled = !CriticalPointsProgress(feedback, k, m_points.m_count, progressStart + half, half);
        const std::int64_t pIndex = m_points.m_keyOrder[k];
        Point& p = m_points.At(pIndex);
        if (!(p.validity & KxPointArray::kPosition) || (p.validity & KxPointArray::kWorkMark)) continue;
        bool grouped = false;
        for (std::int64_t l = k + 1; l < m_points.m_count && !cancelled; ++l) {
            const std::int64_t qIndex = m_points.m_keyOrder[l];
            Point& q = m_points.At(qIndex);
            if (q.x - p.x > hzTolerance) break;
            if (!(q.validity & KxPointArray::kPosition) || (q.validity & KxPointArray::kWorkMark)) continue;
            const bool near =
                std::hypot(q.x - p.x, q.y - p.y) < hzTolerance &&
                !(vtTolerance > 0 && BothHeights(p.validity, q.validity) && std::fabs(q.z - p.z) >= vtTolerance);
            if (!near || KxPointArray::CompareName(p.name, q.name, KxPointArray::kNameLength, rule) == 0) continue;
            q.validity |= KxPointArray::kWorkMark;
            if (!grouped) {
                grouped = true;
                ++groups;
                cancelled = !AddGroupCopy(result.get(), pIndex, kGroupSlotCritical, groups);
            }
            cancelled = cancelled || !AddGroupCopy(result.get(), qIndex, kGroupSlotCritical, groups);
        }
    }
    m_points.ClearReserved();
    if (cancelled || result->GetCount() == 0) return nullptr;
    return result;
}

void KxPointReports::ReportCriticalPoints(KxPointArray* critical)
{
    KxReports* reports = m_points.Reports();
    if (!critical || critical->m_count < 2 || !reports) return;
    critical->EnsureNameOrder();
    const KxPointArray::NameRule rule = KxPointArray::CurrentNameRule();
    const std::vector<std::int64_t>& order = critical->m_nameOrder.Indices();
    for (std::int64_t first = 0; first < critical->m_count;) {
        const Point& anchor = critical->At(order[first]);
        std::int64_t end = first + 1;
        double farthest = 0.0;
        for (; end < critical->m_count; ++end) {
            const Point& q = critical->At(order[end]);
            if (KxPointArray::CompareName(anchor.name, q.name, KxPointArray::kNameLength, rule) != 0) break;
            farthest = std::max(farthest, std::hypot(q.x - anchor.x, q.y - anchor.y));
        }
        if (end - first >= 2)
            reports->WriteError(1, kxpoints::Module(), 5402u, end - first,
                                QString::fromUtf16(anchor.name, KxPointArray::kNameLength).trimmed(), farthest);
        first = end;
    }
    std::vector<std::int64_t> anchors(static_cast<std::size_t>(critical->m_count) + 1, -1);
    for (std::int64_t i = 0; i < critical->m_count; ++i) {
        const Point& p = critical->At(i);
        const std::uint64_t group = critical->SlotOf(p, kGroupSlotCritical);
        if (group == 0 || group > static_cast<std::uint64_t>(critical->m_count)) continue;
        std::int64_t& anchor = anchors[static_cast<std::size_t>(group)];
        if (anchor < 0) {
            anchor = i;
            continue;
        }
        const Point& a = critical->At(anchor);
        reports->WriteError(
            1, kxpoints::Module(), 5403u, QString::fromUtf16(a.name, KxPointArray::kNameLength).trimmed(),
            QString::fromUtf16(p.name, KxPointArray::kNameLength).trimmed(), std::hypot(p.x - a.x, p.y - a.y));
    }
}

int KxPointReports::ListCriticalPoints(double hzTolerance, double vtTolerance, int show, int mode)
{
    KxReports* reports = m_points.Reports();
    if (!reports) return 0;
    const QString head =
        mode == 1 ? QStringLiteral("PtArray.ListCriticalPoints1") : QStringLiteral("PtArray.ListCriticalPoints2");
    if (!reports->LoadTemplate(head, mode == 1 ? 1 : 0)) return 0;
    reports->SetListValue(QStringLiteral("TOLHZ"), hzTolerance);
    reports->SetListValue(QStringLiteral("TOLVT"), vtTolerance);
    reports->OutputList(1);
    if (!reports->LoadTemplate(QStringLiteral("PtArray.ListCriticalPoints3"), 0)) return 0;
    // The groups in ascending order, each in name order.
    m_points.EnsureNameOrder();
    std::vector<std::int64_t> rows = m_points.m_nameOrder.Indices();
    std::stable_sort(rows.begin(), rows.end(), [this](std::int64_t a, std::int64_t b) {
        return m_points.SlotOf(m_points.At(a), kGroupSlotCritical) <
               m_points.SlotOf(m_points.At(b), kGroupSlotCritical);
    });
    const KxPointArray::NameRule rule = KxPointArray::CurrentNameRule();
    const Point* previous = nullptr;
    for (std::int64_t index : rows) {
        const Point& p = m_points.At(index);
        const std::uint64_t group = m_points.SlotOf(p, kGroupSlotCritical);
        const bool groupStarts = !previous || m_points.SlotOf(*previous, kGroupSlotCritical) != group;
        QString remark = QStringLiteral("\"");
        if (group == 0 &&
            (!previous || KxPointArray::CompareName(previous->name, p.name, KxPointArray::kNameLength, rule) != 0))
            remark = kxpoints::TextPart(5432, 0);
        else if (group != 0 && groupStarts)
            remark = kxpoints::TextPart(5432, 1);
        reports->SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(p.name, KxPointArray::kNameLength));
        CoordinateTexts::Of(p.x, p.y, p.z, p.validity).Set(reports, QString());
        reports->SetListValue(QStringLiteral("$REMARK"), remark);
        previous = &p;
    }
    reports->OutputList(1);
    if (show) reports->ShowListReport();
    return 1;
}

// ---- Point list --------------------------------------------------------------------------------------

QString KxPointReports::GetListTemplateName(int number)
{
    return number == 0 ? QStringLiteral("CoorBase.ListPoints")
                       : kxw::Format(QStringLiteral("CoorBase.ListPoints%d"), number);
}

int KxPointReports::ListPoints(int markedOnly, int number, const QString& base, const QString& referenceSystem)
{
    KxReports* reports = m_points.Reports();
    if (!reports || m_points.m_count == 0 || (markedOnly && m_points.GetSelCount() == 0) || number < 0 ||
        number > kLastListTemplate)
        return 0;
    if (!reports->LoadTemplate(GetListTemplateName(number), 1)) return 0;
    reports->SetListValue(QStringLiteral("$BASE"), base);
    reports->SetListValue(QStringLiteral("$REFSYS"), referenceSystem);
    kxw::WaitCursor wait;
    m_points.EnsureNameOrder();
    const int attributes = KxObjectTypes::GetMaxAtt();
    std::int64_t listed = 0;
    for (std::int64_t k = 0; k < m_points.m_count; ++k) {
        const Point& p = m_points.At(m_points.m_nameOrder.RealIndex(k));
        if (markedOnly && m_points.SlotOf(p, kSelectionSlot) == 0) continue;
        reports->SetListValue(QStringLiteral("NO"), ++listed);
        reports->SetListValue(QStringLiteral("$NAME"), ListName(m_points, p));
        CoordinateTexts::Of(p.x, p.y, p.z, p.validity).Set(reports, QString());
        ObjectTexts object;
        object.Take(p.info, attributes);
        object.Set(reports, true);
        // The symbols of the object types come with the drawing tables; the field stays empty here.
        reports->SetListValue(QStringLiteral("$SYMBOL"), QString());
    }
    reports->OutputList(1);
    return 1;
}
