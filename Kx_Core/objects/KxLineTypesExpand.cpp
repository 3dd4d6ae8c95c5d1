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
#include "utilities/KxNumbers.h"

#include <QStringView>
#include <cmath>
#include <cstring>

namespace
{
constexpr unsigned kLineTypesExpandInfoId = 5374;
/// Width to which an old-layout record is padded with blanks.
constexpr int kLineTypesRecordWidth = 128;
/// Sizes up to this are no symbol (plan cm).
constexpr double kLineTypesNoSize = 0.0005;

/// The six numeric columns of an old-layout record.
struct LineTypesRecord
{
    double x = 0.0;
    double y = 0.0;
    double pen = 0.0;
    double size = 0.0;
    double rotation = 0.0;
    long number = 0;
};

LineTypesRecord LineTypesReadRecord(const QString& line)
{
    const QString padded = line.leftJustified(kLineTypesRecordWidth, u' ');
    const auto column = [&padded](int index) { return GetDouble(padded, 6 * index, 6, 1); };
    LineTypesRecord record;
    record.x = column(0);
    record.y = column(1);
    record.pen = column(2);
    record.size = column(3);
    record.rotation = column(4);
    record.number = std::lround(column(5));
    return record;
}

/// A symbol item of the symbol at (x, y) of the size and rotation; null when it cannot be made.
tagDRAWDESC* LineTypesSymbolItem(KxSymbol* symbol, double x, double y, double size, double rotation)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!e) return nullptr;
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = size;
    d[4] = rotation;
    return e;
}

/// Appends an element to the chain from `head` whose last element is `tail`.
void LineTypesAppend(tagDRAWDESC*& head, tagDRAWDESC*& tail, tagDRAWDESC* e)
{
    e->pPrev = tail;
    e->pNext = nullptr;
    if (tail)
        tail->pNext = e;
    else
        head = e;
    tail = e;
}
} // namespace

int KxLineTypes::ExpandGeometry()
{
    if (m_expanded) return 1;
    // Set before the work: a later call returns 1 at once, even after a pass that gave 0, because
    // the definition lines are cleared by then.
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
            KxDrawBase scratch;
            if (!ExpandSectioned(type, scratch)) result = 0;
        } else if (!ExpandOldLayout(type)) {
            result = 0;
        }
    }
    // Runs over all types once more, built-in ones included, after the definition lines are
    // converted. Line items are set to type 1, so no pattern refers to itself or to another dashed
    // type.
    for (KxLineType* type : AllTypes()) {
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext) {
            e->dwPen = 0;
            e->pLayer = defaultLayer;
            if (KxDrawDesc::IsLine(e->nType)) e->pResource = solid;
        }
    }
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
    // The last polyline may still be in collection when the lines run out; it must be closed
    // before the chain is fetched.
    const int flushed = scratch.AddNewPolyLine();
    tagDRAWDESC* chain = scratch.GetElements();
    // Clear(0) has to leave the elements alive, since chain goes on using them; from here this
    // method owns them until the type accepts them, and deletes them if it does not.
    scratch.Clear(0);
    if (chain && !type->AddDrawItem(chain, &Feedback())) KxDrawBase::DeleteDrawItems(chain, 1);
    type->GetMetaString()->clear();
    return flushed;
}

// Turns move and draw records into polylines. points holds the start of each segment and flush
// adds the final end. Example: move to (0, 0), draw to (0.5, 0), draw to (0.5, 0.2) collects (0,
// 0) and (0.5, 0), and flush appends (0.5, 0.2), giving three vertices. A move without a draw
// leaves points empty and makes nothing.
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
        if (tagDRAWDESC* e = MakePolyline(points))
            LineTypesAppend(head, tail, e);
        else
            result = 0;
        points.clear();
    };
    for (const QString& line : type->GetDefinitionLines()) {
        LineTypesRecord record = LineTypesReadRecord(line);
        record.x *= scale;
        record.y *= scale;
        if (record.number != 0) {
            // A numbered record with a size is a symbol. It is chained at once, ahead of a
            // polyline still being collected, and does not split it.
            if (record.size * scale > kLineTypesNoSize) {
                // As in the drawing state, no symbol item is made for a number the symbols lack.
                KxSymbol* symbol = KxDrawResources::GetSymbol(nullptr, static_cast<int>(record.number));
                if (!symbol) continue;
                tagDRAWDESC* e = LineTypesSymbolItem(symbol, record.x, record.y, record.size * scale, record.rotation);
                if (e)
                    LineTypesAppend(head, tail, e);
                else
                    result = 0;
            } else {
                // record.y was multiplied by the old scale above, so factors compound: 0.1 in the
                // header gives 0.1, and a later 2 gives 0.2.
                scale = record.y; // a header: the scale factor of the following records
            }
            continue; // the point does not move
        }
        const bool move = static_cast<long>(record.pen + 0.5) == 0;
        if (penUp || move) {
            penUp = 0;
            // Must come before lastX and lastY change, as flush uses them as the end of the old
            // polyline.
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
    // Coordinates were scaled while reading, so the period has to follow: 12 with scale 0.1
    // becomes 1.2.
    type->SetPeriod(type->GetPeriod() * scale);
    if (head) type->AddDrawItem(head);
    return result;
}

// ---- Pointer updates and the copy ---------------------------------------------------------------------

void KxLineTypes::UpdateLayerPointers(KxLayers* layers)
{
    if (!layers) return;
    for (KxLineType* type : AllTypes())
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
            if (e->pLayer) e->pLayer = layers->GetLayer(e->pLayer->GetName(), 0);
}

void KxLineTypes::UpdateSymbolPointers(KxSymbols* symbols)
{
    for (KxLineType* type : AllTypes())
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
            if (e->nType == kDrawSymbol && e->pResource)
                e->pResource = KxDrawResources::GetSymbol(
                    symbols, KxDrawResources::SymbolName(static_cast<KxSymbol*>(e->pResource)));
}

void KxLineTypes::UpdatePatternPointers(KxPatterns*)
{
    for (KxLineType* type : AllTypes()) {
        type->SetLineTypeDC(m_pDC.get());
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext) {
            if (e->nType != kDrawArea) continue;
            // An area item keeps its pattern pointer in the bytes of a double slot, two behind the
            // line factor. memcpy moves the raw bytes, as reading the slot as a number or through
            // a cast pointer would not be valid.
            double* slot = KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 2;
            KxPattern* pattern = nullptr;
            std::memcpy(&pattern, slot, sizeof(pattern));
            pattern = KxDrawResources::GetPattern(KxDrawResources::PatternName(pattern), -1);
            std::memcpy(slot, &pattern, sizeof(pattern));
        }
    }
}

void KxLineTypes::UpdateLineTypePointers()
{
    // The list is a snapshot, because GetLineType with create may add a type during the loop.
    // After a copy the items can still point at the source table's types; looking them up by name
    // ties them to this table.
    for (KxLineType* type : AllTypes()) {
        type->SetLineTypeDC(m_pDC.get());
        for (tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
            if (KxDrawDesc::IsLine(e->nType) && e->pResource)
                e->pResource = GetLineType(KxDrawResources::LineTypeName(static_cast<KxLineType*>(e->pResource)), 1);
    }
}

std::unique_ptr<KxLineTypes> KxLineTypes::CopyLineTypes()
{
    auto copy = std::make_unique<KxLineTypes>(0);
    copy->Copy(*this);
    // Both values must be in place before ExpandGeometry: an expanded source makes it return at
    // once, otherwise the layouts tell it how to parse each scope's lines.
    copy->m_expanded = m_expanded;
    std::memcpy(copy->m_oldLayout, m_oldLayout, sizeof(m_oldLayout));
    copy->ExpandGeometry();
    copy->UpdateLineTypePointers();
    copy->SetVisibilityModified(0);
    copy->SetModified(0);
    return copy;
}
