// KxLineTypes: building the draw items from the definition lines, the pointer updates and the copy.

#include "objects/KxLineTypes.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "platform/KxTrace.h"

#include <QStringView>
#include <cstring>

namespace
{
constexpr unsigned kLineTypesExpandInfoId = 5374;
/// Sizes up to this are no symbol (plan cm).
constexpr double kLineTypesNoSize = 0.0005;

/// Appends an element to the chain from `head` whose last element is `tail`.
void LineTypesAppend(tagDRAWDESC*& head, tagDRAWDESC*& tail, tagDRAWDESC* e)
{
    // The links are overwritten, so e must be a single element; a chain behind it would be lost.
    e->pPrev = tail;
    e->pNext = nullptr;
    if (tail)
        tail->pNext = e;
    else
        head = e;
    tail = e;
}
} // namespace

// Runs once: the flag is set before the work, so later calls return 1 whatever the first result
// was. A type that fails turns the result to 0, but the remaining types are still expanded.
int KxLineTypes::ExpandGeometry()
{
    if (m_expanded) return 1;
    m_expanded = 1;
    SetInfoText(kLineTypesExpandInfoId);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    KxLayer* defaultLayer = layers ? layers->GetLayer(KxLayer::GetDefaultName(0), 0) : nullptr;
    KxLineType* solid = GetLineType(1, 0);
    int result = 1;
    for (const auto& [key, set] : GetDataSets()) {
        auto* type = static_cast<KxLineType*>(set.GetData());
        if (type->IsInternal()) continue;
        if (!IsOldLayout(key.GetScope())) {
            // A new scratch drawing for each type keeps the state of one pattern out of the next.
            KxDrawBase scratch;
            if (!ExpandSectioned(type, scratch)) result = 0;
        } else if (!ExpandOldLayout(type)) {
            result = 0;
        }
    }
    // A second pass over the finished items, without the internal filter above, so it reaches the
    // dashes of the built-in types, which were made without layer or line type.
    for (KxLineType* type : AllItems())
        KxResetTableItems(type->GetDrawItems(), defaultLayer, solid);
    kxw::Trace(QStringLiteral("LineType.ExpandGeometry: End"));
    SetInfoText(QString());
    return result;
}

int KxLineTypes::ExpandSectioned(KxLineType* type, KxDrawBase& scratch)
{
    scratch.SetLineTypes(this);
    // Layer records are not taken (insert): the items get the default layer afterwards.
    for (const QString& line : type->GetDefinitionLines())
        scratch.LoadMetaLine(QStringView(line), 1, QString());
    // Closes the polyline still being collected; it must come before GetElements, or the last line
    // of the pattern would be missing.
    const int flushed = scratch.AddNewPolyLine();
    tagDRAWDESC* chain = scratch.GetElements();
    // The chain is fetched first and then released from the scratch object, because it passes to
    // the type and has to outlive the scratch.
    scratch.Clear(0);
    // A chain refused for a self-reference stays ours and is freed here. The type then has no new
    // items, but the return value does not show this.
    if (chain && !type->AddDrawItem(chain, &Feedback())) KxDrawBase::DeleteDrawItems(chain, 1);
    type->GetMetaString()->clear();
    return flushed;
}

// Turns pen records into polylines. The list holds all vertices but the current one, which flush
// appends: a move to (0,0) and draws to (1,0) and (1,2) collect (0,0) and (1,0), and flush adds
// (1,2). A move without a following draw leaves the list empty and makes no item.
int KxLineTypes::ExpandOldLayout(KxLineType* type)
{
    tagDRAWDESC* head = nullptr;
    tagDRAWDESC* tail = nullptr;
    double scale = 1.0;
    int penUp = 1; // the first record always starts a new polyline
    double lastX = 0.0, lastY = 0.0;
    std::vector<double> points;
    int result = 1;
    const auto flush = [&]() {
        if (points.empty()) return;
        points.push_back(lastX);
        points.push_back(lastY);
        if (tagDRAWDESC* e = KxMakeTablePolyline(points))
            LineTypesAppend(head, tail, e);
        else
            result = 0;
        points.clear();
    };
    for (const QString& line : type->GetDefinitionLines()) {
        KxOldLayoutRecord record = KxReadOldLayoutRecord(line);
        record.x *= scale;
        record.y *= scale;
        if (record.number != 0) {
            // A record with a number is a symbol if its scaled size exceeds the limit, otherwise a
            // header. A first header with y = 0.5 sets the scale to 0.5, so a later point (2,0)
            // becomes (1,0). A symbol inside an open polyline comes before it in the chain, as the
            // polyline is appended only when flushed.
            if (record.size * scale > kLineTypesNoSize) {
                // As in the drawing state, no symbol item is made for a number the symbols lack.
                KxSymbol* symbol = KxDrawResources::GetSymbol(nullptr, static_cast<int>(record.number));
                if (!symbol) continue;
                tagDRAWDESC* e =
                    KxMakeTableSymbolItem(symbol, record.x, record.y, record.size * scale, record.rotation);
                if (e)
                    LineTypesAppend(head, tail, e);
                else
                    result = 0;
            } else {
                scale = record.y; // a header: the scale factor of the following records
            }
            continue; // the point does not move
        }
        // Rounds the pen value: 0.4 counts as a move, 0.6 as a draw.
        const bool move = static_cast<long>(record.pen + 0.5) == 0;
        if (penUp || move) {
            penUp = 0;
            // Must run before lastX and lastY change, since it takes the end point of the old
            // polyline from them.
            flush();
        } else {
            points.push_back(lastX);
            points.push_back(lastY);
        }
        lastX = record.x;
        lastY = record.y;
    }
    flush();
    type->GetMetaString()->clear();
    // Done after the loop, once the header has given the scale: a period of 2 with scale 0.5
    // becomes 1, matching the scaled items.
    type->SetPeriod(type->GetPeriod() * scale);
    if (head) type->AddDrawItem(head);
    return result;
}

// ---- Pointer updates and the copy ---------------------------------------------------------------------

void KxLineTypes::UpdateLayerPointers(KxLayers* layers)
{
    // The new layers are found by the names of the old ones, so the old layers must still exist
    // during this call. Items without a layer stay without one.
    if (!layers) return;
    for (KxLineType* type : AllItems())
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
            if (e->pLayer) e->pLayer = layers->GetLayer(e->pLayer->GetName(), 0);
}

void KxLineTypes::UpdateSymbolPointers(KxSymbols* symbols)
{
    for (KxLineType* type : AllItems())
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
            if (e->nType == kDrawSymbol && e->pResource)
                e->pResource = KxDrawResources::GetSymbol(
                    symbols, KxDrawResources::SymbolName(static_cast<KxSymbol*>(e->pResource)));
}

void KxLineTypes::UpdatePatternPointers(KxPatterns*)
{
    for (KxLineType* type : AllItems()) {
        type->SetLineTypeDC(m_pDC.get());
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext) {
            if (e->nType != kDrawArea) continue;
            // The pattern pointer lies in the bytes of a double slot, two behind the line factor
            // slot. It is moved with memcpy, as reading it through a cast pointer would break the
            // aliasing rules.
            double* slot = KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 2;
            KxPattern* pattern = nullptr;
            std::memcpy(&pattern, slot, sizeof(pattern));
            pattern = KxDrawResources::GetPattern(KxDrawResources::PatternName(pattern), -1);
            std::memcpy(slot, &pattern, sizeof(pattern));
        }
    }
}

// Points the items at the types of this table that have the same names. Create is 1, so a name
// this table lacks gets a temporary type. The names are read from the old types, which must still
// be alive.
void KxLineTypes::UpdateLineTypePointers()
{
    for (KxLineType* type : AllItems()) {
        type->SetLineTypeDC(m_pDC.get());
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
            if (KxDrawDesc::IsLine(e->nType) && e->pResource)
                e->pResource = GetLineType(KxDrawResources::LineTypeName(static_cast<KxLineType*>(e->pResource)), 1);
    }
}

std::unique_ptr<KxLineTypes> KxLineTypes::CopyLineTypes()
{
    auto copy = std::make_unique<KxLineTypes>(0);
    // The copied types still hold the source's device context, and their items can refer to the
    // source's types; UpdateLineTypePointers below replaces both.
    copy->Copy(*this);
    copy->m_expanded = m_expanded;
    // ExpandGeometry reads these flags to choose the layout, so they are copied before it. If the
    // source was already expanded, that call returns at once.
    std::memcpy(copy->m_oldLayout, m_oldLayout, sizeof(m_oldLayout));
    copy->ExpandGeometry();
    copy->UpdateLineTypePointers();
    copy->SetVisibilityModified(0);
    // Cleared at the end, so that the steps above do not leave the copy marked as changed.
    copy->SetModified(0);
    return copy;
}
