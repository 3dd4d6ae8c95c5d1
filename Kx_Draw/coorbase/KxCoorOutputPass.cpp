// KxCoorOutputPass: the draw groups of a pass, the collecting walks over the point store and the line table, and
// the cursor that hands out groups, points and lines.

#include "coorbase/KxCoorOutputPass.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <string>

namespace
{
/// KxRect::IsOverlappedBy of the box (left, bottom, right, top) and the clip, inline for the tests of every point
/// and line of an output pass.
bool OutputBoxMeets(double left, double bottom, double right, double top, const KxRect& clip)
{
    return !(left > clip.right || clip.left > right || clip.bottom > top || bottom > clip.top);
}

bool OutputBoxMeets(const KxRect& box, const KxRect& clip)
{
    return OutputBoxMeets(box.left, box.bottom, box.right, box.top, clip);
}
} // namespace

KxCoorOutputPass::KxCoorOutputPass(State state, std::function<int()> hasToDraw)
    : m_state(state), m_hasToDraw(std::move(hasToDraw))
{}

KxObjectTypePro* KxCoorOutputPass::Entry(std::uint64_t index) const
{
    if (index >= m_state.entries.size())
        throw kx::InvalidArgument("KxCoorBase output: presentation entry " + std::to_string(index) +
                                  " outside the table");
    return m_state.entries[static_cast<std::size_t>(index)];
}

int KxCoorOutputPass::Prepare(const KxRect* clip, const KxRect* clip2, int visibleOnly, int sizesOnly, double scale,
                              int clipping, int mode)
{
    if (!m_hasToDraw()) return 0;
    const std::vector<KxObjectTypePro*>& entries = m_state.entries;
    if (mode == 0) {
        m_nOutPoint = 0;
        for (KxObjectTypePro* entry : entries)
            entry->SetDrawIndex(-1);
        int next = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            KxObjectTypePro* entry = entries[i];
            if (visibleOnly && !entry->GetVisibility()) continue;
            int group = -1;
            for (std::size_t j = 0; j < i && group < 0; ++j) {
                KxObjectTypePro* earlier = entries[j];
                if (earlier->GetDrawIndex() >= 0 && earlier->IsEqual(*entry, sizesOnly))
                    group = earlier->GetDrawIndex();
            }
            entry->SetDrawIndex(group >= 0 ? group : next++);
        }
    } else if (mode > 0 && m_state.active < 0) {
        return 0;
    } else if (mode < 0 && m_state.selPoints <= 0) {
        return 0;
    }
    m_state.clip = clipping;
    if (clipping) {
        m_state.clipRect = clip ? *clip : KxRect();
        m_state.clip2 = clip2;
        m_dOutScale = scale;
    }
    m_nDrawIndex = -1;
    m_nOutMode = mode;
    CollectPoints();
    return 1;
}

void KxCoorOutputPass::CollectPoints()
{
    // One walk sorts the points into their groups, so that each group's walk visits only its own points, in the
    // order (store order) in which a walk per group would meet them. With clipping, the walk also leaves out the
    // points whose label box misses the clip rectangles, so a pass over a small part of a large project hands out
    // only what it draws.
    const std::size_t groups = m_state.entries.size();
    m_OutGroupPoints.resize(groups);
    for (std::vector<KxOutputPoint>& group : m_OutGroupPoints)
        group.clear();
    m_OutGroupNames.resize(groups);
    for (std::vector<KxOutputName>& group : m_OutGroupNames)
        group.clear();
    m_bOutNames = false;
    m_nOutBadPoint = -1;
    CollectLines();
    if (!m_state.points) return;
    if (m_state.clip) {
        CollectLabelRects();
        // A small clip asks the store for the points near it; they are handed out in store order all the same.
        if (QueryCandidates(m_OutCandidates)) {
            m_bOutNames = true;
            for (const std::int64_t point : m_OutCandidates)
                if (!CollectPoint(*m_state.points, m_state.entries, point, true)) return;
            return;
        }
    }
    const bool labelTest = m_state.clip && !IsClipHoldingAll();
    KxPointArray& store = *m_state.points;
    const std::int64_t count = store.GetCount();
    for (std::int64_t point = 0; point < count; ++point)
        if (!CollectPoint(store, m_state.entries, point, labelTest)) return;
}

bool KxCoorOutputPass::CollectPoint(KxPointArray& store, const std::vector<KxObjectTypePro*>& entries,
                                    std::int64_t point, bool labelTest)
{
    // The walk meets the store in order; the group walks later read the copies instead of striding over it.
    double px = 0, py = 0;
    std::uint64_t slot = 0;
    const std::uint32_t validity = store.GetPositionAndSlot0(point, &px, &py, &slot);
    if (slot >= entries.size()) {
        m_nOutBadPoint = point;
        return false;
    }
    // A point with a height only has no position: what its east and north hold is no place to draw it at.
    if (!(validity & KxPointArray::kPosition)) return true;
    const int group = entries[static_cast<std::size_t>(slot)]->GetDrawIndex();
    if (group < 0) return true;
    if (m_nOutMode > 0 && (m_state.activeKind != KxCoorSelection::kActivePoint || m_state.active != point)) return true;
    if (m_nOutMode < 0 && store.GetUserData(point, 1) == 0) return true;
    if (labelTest && !IsLabelInClip(px, py, slot)) return true;
    m_OutGroupPoints[static_cast<std::size_t>(group)].push_back(
        {point, px, py, static_cast<std::uint32_t>(slot), validity});
    if (m_bOutNames) store.GetName(point, m_OutGroupNames[static_cast<std::size_t>(group)].emplace_back().data());
    return true;
}

void KxCoorOutputPass::CollectLabelRects()
{
    const std::vector<KxObjectTypePro*>& entries = m_state.entries;
    m_OutLabelRects.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i]->GetLabelRect(m_OutLabelRects[i]);
        m_OutLabelRects[i].ScaleRect(m_dOutScale);
    }
}

bool KxCoorOutputPass::IsLabelInClip(double px, double py, std::uint64_t slot) const
{
    const KxRect& entry = m_OutLabelRects[static_cast<std::size_t>(slot)];
    // The label box moved to the point, with the sums of KxRect::OffsetRect.
    const double left = entry.left + px, right = entry.right + px;
    const double bottom = entry.bottom + py, top = entry.top + py;
    return OutputBoxMeets(left, bottom, right, top, m_state.clipRect) ||
           (m_state.clip2 && OutputBoxMeets(left, bottom, right, top, *m_state.clip2));
}

void KxCoorOutputPass::CollectLines()
{
    // The lines of each group in table order, as a walk of the whole table per group would hand them out. A line
    // whose presentation entry lies outside the table ends the collection: the pass throws on reaching it.
    const std::vector<KxObjectTypePro*>& entries = m_state.entries;
    const std::vector<KxCoorLine*>& lines = m_state.lines;
    m_OutGroupLines.resize(entries.size());
    for (std::vector<std::int64_t>& group : m_OutGroupLines)
        group.clear();
    m_nOutBadLine = -1;
    const auto count = static_cast<std::int64_t>(lines.size());
    for (std::int64_t index = 0; index < count; ++index) {
        KxCoorLine* line = lines[static_cast<std::size_t>(index)];
        if (!line) continue;
        const auto slot = static_cast<std::uint64_t>(line->GetObjType());
        if (slot >= entries.size()) {
            m_nOutBadLine = index;
            return;
        }
        const int group = entries[static_cast<std::size_t>(slot)]->GetDrawIndex();
        if (group < 0) continue;
        if (m_nOutMode > 0 && (m_state.activeKind != KxCoorSelection::kActiveLine || m_state.active != index)) continue;
        if (m_state.clip) {
            KxRect box;
            line->GetMinMaxBox(&box);
            if (!OutputBoxMeets(box, m_state.clipRect) && !(m_state.clip2 && OutputBoxMeets(box, *m_state.clip2)))
                continue;
        }
        m_OutGroupLines[static_cast<std::size_t>(group)].push_back(index);
    }
}

KxLineType* KxCoorOutputPass::NextObjType(double* nameHeight, double* heightHeight, std::uint32_t* color)
{
    const std::vector<KxObjectTypePro*>& entries = m_state.entries;
    ++m_nDrawIndex;
    if (m_nDrawIndex >= static_cast<int>(entries.size())) return nullptr;
    KxObjectTypePro* entry = nullptr;
    for (KxObjectTypePro* candidate : entries) {
        if (candidate->GetDrawIndex() == m_nDrawIndex) {
            entry = candidate;
            break;
        }
    }
    if (!entry) return nullptr;
    kxw::Trace(QStringLiteral("KxCoorBase::GetNextObjType() DrawIndex=%d"), m_nDrawIndex);
    kxw::Trace(QStringLiteral("KxCoorBase::GetNextObjType() ObjType=%x Code=%s"),
               static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(entry->GetObjectType())), entry->GetCode());
    std::uint32_t groupColor = entry->GetColor();
    if (m_nOutMode > 0 || m_nOutMode < 0) {
        if (KxLayers* layers = m_state.app->GetLayers())
            groupColor = m_nOutMode > 0 ? layers->GetActiveColor(groupColor) : layers->GetSelColor();
    }
    if (color) *color = groupColor;
    if (nameHeight) *nameHeight = entry->GetNameSize(nullptr);
    if (heightHeight) *heightHeight = entry->GetHeightSize(nullptr);
    m_nOutPoint = 0;
    m_nOutLine = 0;
    KxLineType* lineType = entry->GetLineStyle(0);
    if (!lineType) {
        // A group without any line type would end the pass early: it draws with the solid line type instead.
        KxLineTypes* table = m_state.app->GetLineTypes();
        lineType = table ? table->GetLineType(1, 0) : nullptr;
    }
    return lineType;
}

KxCoorLine* KxCoorOutputPass::NextLine(double* symbolSize, KxLineType** lineType)
{
    if (m_nDrawIndex < 0 || m_nDrawIndex >= static_cast<int>(m_OutGroupLines.size())) return nullptr;
    const std::vector<KxCoorLine*>& lines = m_state.lines;
    const std::vector<std::int64_t>& group = m_OutGroupLines[static_cast<std::size_t>(m_nDrawIndex)];
    if (m_nOutLine < static_cast<std::int64_t>(group.size())) {
        const std::int64_t index = group[static_cast<std::size_t>(m_nOutLine++)];
        KxCoorLine* line = lines[static_cast<std::size_t>(index)];
        KxObjectTypePro* entry = Entry(static_cast<std::uint64_t>(line->GetObjType()));
        if (symbolSize) *symbolSize = entry->GetSymbolSize();
        if (lineType) *lineType = entry->GetLineStyle(1);
        return line;
    }
    if (m_nOutBadLine >= 0) Entry(static_cast<std::uint64_t>(lines[std::size_t(m_nOutBadLine)]->GetObjType()));
    return nullptr;
}

std::span<const KxOutputPoint> KxCoorOutputPass::TakeGroupPoints()
{
    if (!m_state.points || m_state.viewLocked || m_nDrawIndex < 0 ||
        m_nDrawIndex >= static_cast<int>(m_OutGroupPoints.size()))
        return {};
    const std::vector<KxOutputPoint>& group = m_OutGroupPoints[static_cast<std::size_t>(m_nDrawIndex)];
    const auto first = static_cast<std::size_t>(std::min<std::int64_t>(m_nOutPoint, std::ssize(group)));
    m_nOutPoint = std::ssize(group);
    return std::span<const KxOutputPoint>(group).subspan(first);
}

bool KxCoorOutputPass::HasNextPoint() const
{
    if (!m_state.points || m_state.viewLocked || m_nDrawIndex < 0 ||
        m_nDrawIndex >= static_cast<int>(m_OutGroupPoints.size()))
        return false;
    const std::vector<KxOutputPoint>& group = m_OutGroupPoints[static_cast<std::size_t>(m_nDrawIndex)];
    if (m_nOutPoint >= static_cast<std::int64_t>(group.size())) return false;
    return m_nOutBadPoint < 0 || group[static_cast<std::size_t>(m_nOutPoint)].point <= m_nOutBadPoint;
}

KxObjectTypePro* KxCoorOutputPass::NextPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                                             tag_OBJINFO* info, double* symbolSize, double* symbolRotation,
                                             int* nameLength, int* decimals)
{
    KxPointArray* store = m_state.points.get();
    if (!store || m_state.viewLocked || m_nDrawIndex < 0 || m_nDrawIndex >= static_cast<int>(m_OutGroupPoints.size()))
        return nullptr;
    const std::vector<KxOutputPoint>& group = m_OutGroupPoints[static_cast<std::size_t>(m_nDrawIndex)];
    if (m_nOutPoint < static_cast<std::int64_t>(group.size())) {
        const KxOutputPoint& collected = group[static_cast<std::size_t>(m_nOutPoint)];
        if (m_nOutBadPoint < 0 || collected.point <= m_nOutBadPoint) {
            ++m_nOutPoint;
            KxObjectTypePro* entry = Entry(collected.slot);
            double px = collected.x, py = collected.y, pz = 0;
            std::uint32_t pointValidity = collected.validity;
            if (name && !info && !z && m_bOutNames) {
                const KxOutputName& gathered =
                    m_OutGroupNames[static_cast<std::size_t>(m_nDrawIndex)][static_cast<std::size_t>(m_nOutPoint - 1)];
                std::copy(gathered.begin(), gathered.end(), name);
            } else if (name || info || z) {
                // Object information and heights are read from the store; the position is the same.
                char16_t pointName[KxPointArray::kNameLength + 1] = {};
                store->GetPoint(collected.point, pointName, &pointValidity, &px, &py, &pz, info);
                if (name) std::copy(std::begin(pointName), std::end(pointName), name);
            }
            if (x) *x = px;
            if (y) *y = py;
            if (z) *z = pz;
            if (validity) *validity = pointValidity;
            if (symbolSize || symbolRotation) entry->GetSymbol(symbolSize, symbolRotation);
            if (nameLength) entry->GetNameSize(nameLength);
            if (decimals) entry->GetHeightSize(decimals);
            return entry;
        }
    }
    // The walk of a group reaches a point without a valid entry: as the class library's arrays do, it throws.
    if (m_nOutBadPoint >= 0) Entry(store->GetUserData(m_nOutBadPoint, 0));
    return nullptr;
}

KxObjectTypePro* KxCoorOutputPass::NextPoint(KxOutputRecord& record, unsigned fields, tag_OBJINFO* info)
{
    const bool symbol = (fields & kSymbol) != 0;
    record.entry = NextPoint(
        fields & kName ? record.name.data() : nullptr, &record.x, &record.y, fields & kHeight ? &record.z : nullptr,
        &record.validity, info, symbol ? &record.symbolSize : nullptr, symbol ? &record.symbolRotation : nullptr,
        fields & kNameLength ? &record.nameLength : nullptr, fields & kDecimals ? &record.decimals : nullptr);
    return record.entry;
}

std::span<const KxOutputRecord> KxCoorOutputPass::TakeGroupRecords(unsigned fields)
{
    m_OutRecords.clear();
    while (HasNextPoint())
        NextPoint(m_OutRecords.emplace_back(), fields, nullptr);
    return m_OutRecords;
}
