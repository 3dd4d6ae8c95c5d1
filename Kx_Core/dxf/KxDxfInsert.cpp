#include "dxf/KxDxfInsert.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kDxfInsertBlockNameId = 5324;
constexpr unsigned kDxfInsertEmptyTagId = 5325;
constexpr double kDxfInsertMaxScale = 100.0;
constexpr double kDxfInsertRangeMargin = 3.0;
constexpr double kDxfInsertMinFactor = 0.01;

bool DxfInsertTagMatches(const KxDxfAttribute& attribute, const QString& name, const QString& emptyTag)
{
    return attribute.tag.isEmpty() ? name == emptyTag : attribute.tag == name;
}

/// A symbol element being exploded: the next of its symbol's items and its nesting depth (0 the element given).
struct DxfInsertFrame
{
    const tagDRAWDESC* element;
    tagDRAWDESC* copy; ///< the element when it is a nested copy (freed with the frame), else null
    const tagDRAWDESC* next;
    int depth;
};

const KxDataSetTableString kStringsDxfInsert[] = {
    {5324, "* Blockname"},
};

/// The copy of one symbol item placed by the symbol element `e`.
tagDRAWDESC* DxfInsertPlacedCopy(const tagDRAWDESC* item, const tagDRAWDESC* e)
{
    tagDRAWDESC* copy = KxDrawBase::CopyElement(item, 1);
    if (!copy) return nullptr;
    const double* d = KxDrawDesc::Slots(e);
    const double scale = d[3];
    KxDrawBase::ScaleElement(copy, scale, scale, scale, 0.0, 0.0, 0.0, 0, 1);
    if (copy->nType == kDrawPolyline || copy->nType == kDrawArea) {
        if (KxDrawBase::GetLineFactor(copy) < kDxfInsertMinFactor) KxDrawBase::SetLineFactor(copy, kDxfInsertMinFactor);
        if (copy->nType == kDrawArea && KxDrawBase::GetPatternFactor(copy) < kDxfInsertMinFactor)
            KxDrawBase::SetPatternFactor(copy, kDxfInsertMinFactor);
    }
    KxDrawBase::RotateBaseElement(copy, 0.0, 0.0, d[4], 1, 0);
    KxDrawBase::ShiftElement(copy, d[0], d[1], d[2], 0, 0);
    // DXF layer "0" of a block item, also as the suite's default layer the symbol import reads it onto.
    if (copy->pLayer && (copy->pLayer->GetName() == QStringLiteral("0") ||
                         copy->pLayer->GetName() == QStringLiteral("LAYER0")))
        copy->pLayer = e->pLayer;
    if (copy->dwPen & 0x80000000u) copy->dwPen = (e->dwPen & 0x40FFFFFFu) | (copy->dwPen & 0x3F000000u);
    copy->pNext = copy->pPrev = nullptr;
    return copy;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDxfInsert)
{
    KxRegisterTableStrings(r, kStringsDxfInsert);
}

KxDxfInsertValues KxDxfInsert::DrawingValues(const QStringList& names, const std::vector<KxDxfAttribute>& attributes,
                                             const QString& block, double z)
{
    const QString blockName = kxw::StringTable::Load(kDxfInsertBlockNameId);
    const QString emptyTag = kxw::StringTable::Load(kDxfInsertEmptyTagId);
    KxDxfInsertValues values;
    values.height = z;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString value;
        if (names[i] == blockName) {
            value = block;
        } else {
            const auto found = std::find_if(attributes.begin(), attributes.end(), [&](const KxDxfAttribute& a) {
                return DxfInsertTagMatches(a, names[i], emptyTag);
            });
            if (found != attributes.end()) value = found->value.trimmed();
        }
        if (i == 0)
            values.name = value;
        else if (i == 1 && !value.isEmpty())
            values.height = value.toDouble();
        else if (i > 1)
            values.description += value + u'|';
    }
    while (values.description.endsWith(u'|'))
        values.description.chop(1);
    return values;
}

QStringList KxDxfInsert::PointValues(const QStringList& names, const std::vector<KxDxfAttribute>& attributes,
                                     const QString& block)
{
    const QString blockName = kxw::StringTable::Load(kDxfInsertBlockNameId);
    const QString emptyTag = kxw::StringTable::Load(kDxfInsertEmptyTagId);
    QStringList values;
    for (qsizetype i = 0; i < names.size(); ++i)
        values << QString();
    for (const KxDxfAttribute& a : attributes) {
        const QString value = a.value.trimmed();
        if (value.isEmpty()) continue;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (DxfInsertTagMatches(a, names[i], emptyTag)) {
                values[i] = value;
                break;
            }
    }
    const qsizetype at = names.indexOf(blockName);
    if (at >= 0 && !block.isEmpty()) values[at] = block;
    return values;
}

double KxDxfInsert::SymbolScale(double sx)
{
    return std::min(std::fabs(sx), kDxfInsertMaxScale);
}

bool KxDxfInsert::OutsideRange(const KxRect& clip, double x, double y)
{
    if (clip.IsRectEmpty()) return false;
    KxRect grown = clip;
    grown.InflateRect(kDxfInsertRangeMargin, kDxfInsertRangeMargin);
    return grown.PtInRect(x, y) == 0;
}

bool KxDxfInsert::ExplodeSymbolElement(const tagDRAWDESC* element, std::vector<tagDRAWDESC*>& out)
{
    // Depth first in chain order, as a recursion would go, but on a stack of our own; a nested copy is freed when
    // its items are done. Every copy, nested symbols included, counts towards the limit.
    const auto firstItem = [](const tagDRAWDESC* e) {
        const auto* symbol = static_cast<const KxSymbol*>(e->pResource);
        return symbol ? symbol->GetDrawItems() : nullptr;
    };
    std::vector<DxfInsertFrame> stack{{element, nullptr, firstItem(element), 0}};
    std::int64_t made = 0;
    bool complete = true;
    while (!stack.empty()) {
        DxfInsertFrame& frame = stack.back();
        if (!frame.next || !complete) {
            KxDrawBase::FreeElement(frame.copy);
            stack.pop_back();
            continue;
        }
        const tagDRAWDESC* item = frame.next;
        frame.next = item->pNext;
        if (made >= kMaxElements) {
            complete = false;
            continue;
        }
        tagDRAWDESC* copy = DxfInsertPlacedCopy(item, frame.element);
        if (!copy) continue;
        ++made;
        if (copy->nType != kDrawSymbol) {
            out.push_back(copy);
            continue;
        }
        const int depth = frame.depth + 1;
        if (depth >= kMaxDepth) {
            complete = false;
            KxDrawBase::FreeElement(copy);
            continue;
        }
        stack.push_back({copy, copy, firstItem(copy), depth});
    }
    return complete;
}
