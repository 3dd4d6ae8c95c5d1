// KxDrawRecords: the functions that allocate, size, resize, copy, compare, address and free element
// records, and the vertex count and element code kept in the info word.
#include "drawing/KxDrawRecords.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawImages.h"
#include "drawing/KxDrawRecordPool.h"
#include "files/KxData.h"
#include "files/KxFolders.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace KxDrawDesc
{
namespace
{
/// Bytes of the fixed part of a text-carrying type before its text (the terminator not included).
std::int64_t DrawRecordFixedTextBytes(std::uint32_t type)
{
    switch (type) {
    case kDrawText:
        return kHeaderSize + 8 * kTextSlots;
    case kDrawImage:
        return kHeaderSize + 8 * kImageSlots;
    case kDrawWMS:
        return kHeaderSize + 8 * kWMSSlots;
    default:
        return 0;
    }
}

std::int64_t DrawRecordTextSlot(std::uint32_t type)
{
    switch (type) {
    case kDrawText:
        return kTextSlots;
    case kDrawImage:
        return kImageSlots;
    default:
        return kWMSSlots;
    }
}

bool DrawRecordHasOwnText(std::uint32_t type)
{
    return type == kDrawText || IsImage(type);
}

/// Polylines are the only line type sized without the area slots; every unknown code is an area.
std::uint32_t DrawRecordLineType(std::uint32_t type)
{
    return type == kDrawPolyline ? kDrawPolyline : kDrawArea;
}

bool DrawRecordIsLineSized(std::uint32_t type)
{
    return type != kDrawSymbol && type != kDrawSlope && !DrawRecordHasOwnText(type);
}

std::int64_t DrawRecordAllocSize(unsigned type, std::int64_t c1, int c2, std::int64_t c3, int c4, std::int64_t c5)
{
    switch (type) {
    case kDrawSymbol:
        return kHeaderSize + 8 * kSymbolSlots + 2 * c1;
    case kDrawText:
    case kDrawImage:
    case kDrawWMS:
        return DrawRecordFixedTextBytes(type) + 2 * (c1 + 1);
    case kDrawSlope:
        return 128 + 24 * (c1 + c2 + c3 + c4 + 2 * c5);
    default:
        return kHeaderSize + LineBodySize(DrawRecordLineType(type), c1, c2, c3);
    }
}

/// The slope's layout slots for the counts, so that the record is consistent from the start.
void DrawRecordInitSlope(tagDRAWDESC* e, std::int64_t v1, int b1, std::int64_t v2, int b2, std::int64_t h)
{
    double* d = Slots(e);
    const std::int64_t i2 = SlopeI2(v1, b1);
    const std::int64_t ih = SlopeIH(i2, v2, b2);
    e->nInfo = static_cast<std::uint32_t>(v1);
    d[kSlopeI2Slot] = static_cast<double>(i2);
    d[kSlopeIHSlot] = static_cast<double>(ih);
    d[kSlopeLine1 + 3 * v1] = b1;
    d[i2] = static_cast<double>(v2);
    d[i2 + 1 + 3 * v2] = b2;
    d[ih] = static_cast<double>(h);
}

/// Writes the bulge and text-slot counts of a polyline or area of v vertices.
void DrawRecordWriteLineCounts(tagDRAWDESC* e, std::int64_t v, int b, std::int64_t t)
{
    double* d = Slots(e);
    d[BulgeCountSlot(e->nType, v)] = b;
    d[TextCountSlot(e->nType, v, b)] = static_cast<double>(t);
}

/// Layout slots of a polyline or area that must survive a resize: line factor and area slots.
struct KxDrawLineTail
{
    double lineFactor = 0.0;
    double areaSlots[kAreaSlots] = {};
};

KxDrawLineTail DrawRecordReadLineTail(const tagDRAWDESC* e)
{
    KxDrawLineTail tail;
    const std::int64_t v = VertexCount(e);
    tail.lineFactor = Slots(e)[LineFactorSlot(v)];
    if (e->nType == kDrawArea) std::memcpy(tail.areaSlots, Slots(e) + LineFactorSlot(v) + 1, sizeof(tail.areaSlots));
    return tail;
}

/// Puts the tail behind a run of c1 vertices; vertices from the present count on become copies of
/// vertex 0; then the counts.
void DrawRecordPlaceLineTail(tagDRAWDESC* e, const KxDrawLineTail& tail, std::int64_t c1, int c2, std::int64_t c3)
{
    double* d = Slots(e);
    const std::int64_t v = VertexCount(e);
    if (v > 0)
        for (std::int64_t i = v; i < c1; ++i)
            std::memcpy(d + 4 * i, d, 4 * sizeof(double));
    d[LineFactorSlot(c1)] = tail.lineFactor;
    if (e->nType == kDrawArea) std::memcpy(d + LineFactorSlot(c1) + 1, tail.areaSlots, sizeof(tail.areaSlots));
    DrawRecordWriteLineCounts(e, c1, c2, c3);
}

/// The size a record needs now, in the unit ReAllocElement compares for its type.
std::int64_t DrawRecordPresentNeed(const tagDRAWDESC* e)
{
    const double* d = Slots(e);
    switch (e->nType) {
    case kDrawSymbol:
        return e->nInfo;
    case kDrawText:
    case kDrawImage:
    case kDrawWMS:
        return TextLength(TextAt(e, DrawRecordTextSlot(e->nType)));
    case kDrawSlope: {
        const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
        return ih + 6 * static_cast<std::int64_t>(d[ih]) + 1;
    }
    default:
        return static_cast<std::int64_t>(KxDrawRecords::GetElementSize(e)) - static_cast<std::int64_t>(kHeaderSize);
    }
}

std::int64_t DrawRecordNewNeed(const tagDRAWDESC* e, std::int64_t c1, int c2, std::int64_t c3, std::int64_t c5)
{
    switch (e->nType) {
    case kDrawSymbol:
    case kDrawText:
    case kDrawImage:
    case kDrawWMS:
        return c1;
    case kDrawSlope:
        return static_cast<std::int64_t>(Slots(e)[kSlopeIHSlot]) + 1 + 6 * c5;
    default:
        return LineBodySize(DrawRecordLineType(e->nType), c1, c2, c3);
    }
}

/// Compares `count` slots from `first` within the tolerance.
bool DrawRecordSlotsNear(const double* a, const double* b, std::int64_t first, std::int64_t count, double tolerance)
{
    for (std::int64_t i = first; i < first + count; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance) return false;
    return true;
}

/// Step 5 of the comparison: how many leading slots are compared within the tolerance.
std::int64_t DrawRecordNearSlots(const tagDRAWDESC* e)
{
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        return 4 * VertexCount(e) + 1;
    case kDrawSymbol:
        return kSymbolSlots;
    case kDrawText:
        return kTextSlots;
    case kDrawImage:
        return kImageSlots;
    case kDrawWMS:
        return kWMSSlots;
    default:
        return 0;
    }
}

/// Resources by mode: 0 pointers equal, 1 names equal (while the symbol and line-type tables do not
/// give names, only the same object has the same name), other values ignore them.
bool DrawRecordResourceByMode(const tagDRAWDESC* a, const tagDRAWDESC* b, int mode)
{
    return mode > 1 || mode < 0 || a->pResource == b->pResource;
}

bool DrawRecordResourcesEqual(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes)
{
    if (!modes) return a->pResource == b->pResource;
    switch (a->nType) {
    case kDrawPolyline:
    case kDrawArea:
        return DrawRecordResourceByMode(a, b, modes[2]);
    case kDrawSymbol:
        return DrawRecordResourceByMode(a, b, modes[1]);
    case kDrawText:
        return a->pResource == b->pResource;
    case kDrawImage:
    case kDrawWMS:
        return modes[3] != 0 || a->pResource == b->pResource;
    default:
        return true;
    }
}

/// Step 4: an image's file names and colours, a web map's whole text.
bool DrawRecordImageTextsEqual(const tagDRAWDESC* a, const tagDRAWDESC* b)
{
    if (!IsImage(a->nType)) return true;
    const std::int64_t slot = DrawRecordTextSlot(a->nType);
    const QString ta = QString::fromUtf16(TextAt(a, slot));
    const QString tb = QString::fromUtf16(TextAt(b, slot));
    // File names on Linux are equal only with their case (the file system tells them apart).
    if (ta != tb) return false;
    return a->nType == kDrawWMS || (Slots(a)[4] == Slots(b)[4] && Slots(a)[5] == Slots(b)[5]);
}

bool DrawRecordBulgesNear(const tagDRAWDESC* a, const tagDRAWDESC* b, double tolerance)
{
    if (!IsLine(a->nType)) return true;
    const std::int64_t ba = BulgeCount(a);
    if (ba != BulgeCount(b)) return false;
    if (ba <= 0) return true;
    const std::int64_t first = BulgeCountSlot(a->nType, VertexCount(a)) + 1;
    return DrawRecordSlotsNear(Slots(a), Slots(b), first, 3 * ba, tolerance);
}

/// Path of the image file of an image record, or of the cache file of a web map (first "|"-part).
QString DrawRecordImageFile(const tagDRAWDESC* e)
{
    const QString text = QString::fromUtf16(TextAt(e, DrawRecordTextSlot(e->nType)));
    return e->nType == kDrawWMS ? text.section(u'|', 0, 0) : text;
}

/// Loads the picture of an image or web-map record: an image at its stored size in pixels; a web map, whose
/// record keeps no size (its slot 6 is the opacity), at 100 by 100 as when it was added.
int DrawRecordLoadImage(const tagDRAWDESC* e)
{
    const bool webMap = e->nType == kDrawWMS;
    return KxDrawImages::Load(DrawRecordImageFile(e), webMap ? 100.0 : Slots(e)[6], webMap ? 100.0 : Slots(e)[7]);
}

/// True when the file lies directly in the folder (both resolved, links included).
bool DrawRecordFileInFolder(const QString& file, const QString& folder)
{
    if (file.isEmpty() || folder.isEmpty()) return false;
    const QString fileFolder = QFileInfo(file).absoluteDir().canonicalPath();
    const QString cacheFolder = QDir(folder).canonicalPath();
    return !fileFolder.isEmpty() && fileFolder == cacheFolder;
}

/// How far ahead of a record a walk that frees a list asks for memory (bytes).
constexpr std::uintptr_t kDrawRecordReadAhead = 1024;

/// Asks for the memory behind record e up to the read-ahead, from `ahead` on (where the last call stopped), and
/// answers where it stopped now. Records made one after the other lie one after the other in the pool, so a list
/// freed as a whole is read forwards through memory; a record elsewhere starts the read-ahead anew at itself.
std::uintptr_t DrawRecordReadAhead(const tagDRAWDESC* e, std::uintptr_t ahead)
{
    const auto at = reinterpret_cast<std::uintptr_t>(e);
    if (ahead < at || ahead > at + 2 * kDrawRecordReadAhead) ahead = at;
    for (; ahead < at + kDrawRecordReadAhead; ahead += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
    return ahead;
}
} // namespace
} // namespace KxDrawDesc

std::uint32_t KxDrawRecords::TableBackColor()
{
    return KxCoreServices::Get().GetLayers()->GetBkColor();
}

bool KxDrawRecords::IsSameLayerName(const KxLayer* a, const KxLayer* b)
{
    if (!a || !b) return a == b;
    return KxData::CompareKeys(a->GetName(), b->GetName(), 1) == 0;
}

tagDRAWDESC* KxDrawRecords::AllocRecord(std::size_t bytes, bool zeroed)
{
    KxDrawRecordPool& pool = KxDrawRecordPool::Records();
    return static_cast<tagDRAWDESC*>(zeroed ? pool.AllocZeroed(bytes) : pool.Alloc(bytes));
}

void KxDrawRecords::FreeElement(tagDRAWDESC* e)
{
    KxDrawRecordPool::Records().Free(e);
}

tagDRAWDESC* KxDrawRecords::AllocElement(unsigned type, std::int64_t c1, int c2, std::int64_t c3, int c4,
                                         std::int64_t c5)
{
    using namespace KxDrawDesc;
    if (c1 < 0 || c2 < 0 || c3 < 0 || c4 < 0 || c5 < 0) return nullptr;
    const std::int64_t size = DrawRecordAllocSize(type, c1, c2, c3, c4, c5);
    tagDRAWDESC* e = AllocRecord(static_cast<std::size_t>(size));
    if (!e) return nullptr;
    e->nType = type;
    double* d = Slots(e);
    if (type == kDrawText) {
        e->nInfo = 11;
        d[kTextBackColor] = static_cast<double>(TableBackColor());
        std::fill(d + kTextOutline, d + kTextOutline + 12, kNotComputed);
        return e;
    }
    e->dwPen = kPenInfo;
    switch (type) {
    case kDrawSymbol:
        // The size depends on the slot count: a symbol record answers its size from the start.
        e->nInfo = static_cast<std::uint32_t>(c1);
        break;
    case kDrawImage:
    case kDrawWMS:
        e->dwPen = kPenInfo | kPenOwnColor;
        d[4] = -1.0;
        d[5] = -1.0;
        break;
    case kDrawSlope:
        DrawRecordInitSlope(e, c1, c2, c3, c4, c5);
        break;
    case kDrawPolyline:
    case kDrawArea:
        DrawRecordWriteLineCounts(e, c1, c2, c3);
        break;
    default:
        break;
    }
    return e;
}

std::uint64_t KxDrawRecords::GetElementSize(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e) return 0;
    const double* d = Slots(e);
    switch (e->nType) {
    case kDrawSymbol:
        return kHeaderSize + 8 * kSymbolSlots + 2 * std::uint64_t(e->nInfo);
    case kDrawText:
    case kDrawImage:
    case kDrawWMS:
        return DrawRecordFixedTextBytes(e->nType) + 2 * (TextLength(TextAt(e, DrawRecordTextSlot(e->nType))) + 1);
    case kDrawSlope: {
        const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
        return 56 + 8 * (ih + 6 * static_cast<std::int64_t>(d[ih]));
    }
    default: {
        const std::int64_t b = std::max<std::int64_t>(0, BulgeCount(e));
        const std::int64_t t = std::max<std::int64_t>(0, TextCount(e));
        return kHeaderSize + LineBodySize(DrawRecordLineType(e->nType), VertexCount(e), b, t);
    }
    }
}

tagDRAWDESC* KxDrawRecords::ReAllocElement(tagDRAWDESC* e, std::int64_t c1, int c2, std::int64_t c3, int c4,
                                           std::int64_t c5)
{
    using namespace KxDrawDesc;
    if (!e || c1 < 0 || c2 < 0 || c3 < 0 || c4 < 0 || c5 < 0) return nullptr;
    const bool line = DrawRecordIsLineSized(e->nType);
    const KxDrawLineTail tail = line ? DrawRecordReadLineTail(e) : KxDrawLineTail();
    if (DrawRecordNewNeed(e, c1, c2, c3, c5) <= DrawRecordPresentNeed(e)) {
        if (line) DrawRecordPlaceLineTail(e, tail, c1, c2, c3);
        return e;
    }
    tagDRAWDESC* grown = AllocElement(e->nType, c1, c2, c3, c4, c5);
    if (!grown) return nullptr;
    std::size_t oldBytes = GetElementSize(e);
    if (DrawRecordHasOwnText(e->nType)) oldBytes -= 2;
    std::memcpy(grown, e, oldBytes);
    if (line)
        DrawRecordPlaceLineTail(grown, tail, c1, c2, c3);
    else if (e->nType == kDrawSymbol)
        grown->nInfo = static_cast<std::uint32_t>(c1);
    FreeElement(e);
    return grown;
}

tagDRAWDESC* KxDrawRecords::AppendVertex(tagDRAWDESC* e, double x, double y, double z)
{
    using namespace KxDrawDesc;
    if (!e || !IsLine(e->nType) || VertexCount(e) >= std::int64_t(kVertexMask)) return nullptr;
    const std::int64_t v = VertexCount(e);
    const std::size_t bytes = GetElementSize(e);
    const std::size_t needed = bytes + 4 * sizeof(double);
    KxDrawRecordPool& pool = KxDrawRecordPool::Records();
    if (pool.BlockSize(e) < needed) {
        auto* grown = static_cast<tagDRAWDESC*>(pool.Realloc(e, needed + 32 * std::size_t(v / 2)));
        if (!grown) return nullptr;
        e = grown;
    }
    double* vertex = Slots(e) + LineFactorSlot(v);
    std::memmove(vertex + 4, vertex, bytes - (reinterpret_cast<char*>(vertex) - reinterpret_cast<char*>(e)));
    vertex[0] = x;
    vertex[1] = y;
    vertex[2] = z;
    vertex[3] = 0.0;
    SetVertexCount(e, int(v + 1));
    return e;
}

tagDRAWDESC* KxDrawRecords::CopyElement(const tagDRAWDESC* e, int withImage)
{
    using namespace KxDrawDesc;
    if (!e) return nullptr;
    const std::size_t size = GetElementSize(e);
    tagDRAWDESC* copy = AllocRecord(size, false);
    if (!copy) return nullptr;
    std::memcpy(copy, e, size);
    copy->pNext = nullptr;
    copy->pPrev = nullptr;
    if (withImage && IsImage(e->nType))
        SetImageKey(copy, DrawRecordLoadImage(e));
    return copy;
}

tagDRAWDESC* KxDrawRecords::CopyElementList(const tagDRAWDESC* head)
{
    using namespace KxDrawDesc;
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* last = nullptr;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        tagDRAWDESC* copy = CopyElement(e, 1);
        if (!copy) {
            DeleteDrawItems(first, 1);
            return nullptr;
        }
        copy->pPrev = last;
        (last ? last->pNext : first) = copy;
        last = copy;
    }
    return first;
}

tagDRAWDESC* KxDrawRecords::CopyAndClose(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e) return nullptr;
    const std::int64_t v = IsLine(e->nType) ? VertexCount(e) : 0;
    // Without a vertex there is nothing to close.
    if (v == 0) return CopyElement(e, 0);
    const double* d = Slots(e);
    const bool closed = v >= 3 && std::hypot(d[0] - d[4 * (v - 1)], d[1] - d[4 * (v - 1) + 1]) < 1e-6;
    const std::size_t size = GetElementSize(e);
    tagDRAWDESC* copy = AllocRecord(size + (closed ? 0 : 32));
    if (!copy) return nullptr;
    std::memcpy(copy, e, size);
    copy->pNext = nullptr;
    copy->pPrev = nullptr;
    if (closed) return copy;
    // Everything behind the vertices moves up by one vertex; vertex v repeats vertex 0.
    const std::size_t vertexBytes = 32 * static_cast<std::size_t>(v);
    const std::size_t tailBytes = size - kHeaderSize - vertexBytes;
    double* c = Slots(copy);
    std::memcpy(c + 4 * (v + 1), d + 4 * v, tailBytes);
    std::memcpy(c + 4 * v, d, 32);
    SetVertexCount(copy, static_cast<int>(v + 1));
    return copy;
}

int KxDrawRecords::IsEqual(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes, double tolerance)
{
    using namespace KxDrawDesc;
    for (; a && b; a = a->pNext, b = b->pNext)
        if (!IsEqualElement(a, b, modes, tolerance)) return 0;
    return !a && !b ? 1 : 0;
}

int KxDrawRecords::IsEqualElement(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes, double tolerance)
{
    using namespace KxDrawDesc;
    if (!a || !b) return 0;
    const std::uint64_t size = GetElementSize(a);
    if (size != GetElementSize(b) || a->nType != b->nType || a->nInfo != b->nInfo || a->dwPen != b->dwPen) return 0;
    const int layerMode = modes ? modes[0] : 0;
    if (layerMode == 0 && a->pLayer != b->pLayer) return 0;
    if (layerMode == 1 && !IsSameLayerName(a->pLayer, b->pLayer)) return 0;
    if (!DrawRecordResourcesEqual(a, b, modes)) return 0;
    if (!DrawRecordImageTextsEqual(a, b)) return 0;
    const std::int64_t nearSlots = DrawRecordNearSlots(a);
    if (!DrawRecordSlotsNear(Slots(a), Slots(b), 0, nearSlots, tolerance) || !DrawRecordBulgesNear(a, b, tolerance))
        return 0;
    const std::size_t from = kHeaderSize + 8 * static_cast<std::size_t>(nearSlots);
    if (from >= size) return 1;
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    return std::memcmp(pa + from, pb + from, size - from) == 0 ? 1 : 0;
}

int KxDrawRecords::AddAttachment(tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e || !IsImage(e->nType)) return 1;
    if (KxDrawImages::IsLoaded(ImageKey(e))) return 1;
    if (DrawRecordImageFile(e).isEmpty()) return 0;
    const int key = DrawRecordLoadImage(e);
    if (key < 0) return 0;
    SetImageKey(e, key);
    return 1;
}

void KxDrawRecords::DeleteAttachment(tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e || !IsImage(e->nType)) return;
    KxDrawImages::Release(ImageKey(e));
    if (e->nType == kDrawWMS && !(e->nInfo & kWMSPersistent)) {
        // A pasted element may carry any path: only a file of the map cache is ever deleted.
        const QString file = DrawRecordImageFile(e);
        if (QFileInfo::exists(file) && DrawRecordFileInFolder(file, GetWMSCacheFolder())) QFile::remove(file);
    }
    e->pResource = nullptr;
}

void KxDrawRecords::DeleteDrawItems(tagDRAWDESC* head, int withImages)
{
    using namespace KxDrawDesc;
    // A store larger than the caches would otherwise wait for memory at every record.
    std::uintptr_t ahead = 0;
    while (head) {
        ahead = DrawRecordReadAhead(head, ahead);
        tagDRAWDESC* next = head->pNext;
        if (withImages) DeleteAttachment(head);
        FreeElement(head);
        head = next;
    }
}

char16_t* KxDrawRecords::GetPointersOfElement(tagDRAWDESC* e, double** data)
{
    using namespace KxDrawDesc;
    if (!e) return nullptr;
    if (data) *data = Slots(e);
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea: {
        const std::int64_t b = BulgeCount(e);
        if (b < 0 || TextCount(e) == 0) return nullptr;
        return TextAt(e, TextCountSlot(e->nType, VertexCount(e), b) + 1);
    }
    case kDrawSymbol:
        return e->nInfo ? TextAt(e, kSymbolSlots) : nullptr;
    case kDrawText:
    case kDrawImage:
    case kDrawWMS:
        return TextAt(e, DrawRecordTextSlot(e->nType));
    default:
        return nullptr;
    }
}

void KxDrawRecords::GetPointersOfLine1(tagDRAWDESC* e, double** data)
{
    *data = KxDrawDesc::Slots(e) + KxDrawDesc::kSlopeLine1;
}

void KxDrawRecords::GetPointersOfLine2(tagDRAWDESC* e, double** data)
{
    using namespace KxDrawDesc;
    *data = Slots(e) + static_cast<std::int64_t>(Slots(e)[kSlopeI2Slot]) + 1;
}

void KxDrawRecords::GetPointersOfSlope(tagDRAWDESC* e, double** data)
{
    using namespace KxDrawDesc;
    *data = Slots(e) + static_cast<std::int64_t>(Slots(e)[kSlopeIHSlot]) + 1;
}

std::int64_t KxDrawRecords::GetTextLenOfLine(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e || !IsLine(e->nType) || BulgeCount(e) < 0) return 0;
    return TextCount(e);
}

int KxDrawRecords::GetElementCoords(const tagDRAWDESC* e, double* x, double* y, double* z)
{
    using namespace KxDrawDesc;
    if (!e) return 0;
    *x = Slots(e)[0];
    *y = Slots(e)[1];
    if (z) *z = Slots(e)[2];
    return 1;
}

void KxDrawRecords::RemoveWMSPassword(tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e || e->nType != kDrawWMS) return;
    char16_t* text = TextAt(e, kWMSSlots);
    const std::int64_t length = TextLength(text);
    int separators = 0;
    for (std::int64_t i = 0; i < length; ++i) {
        if (text[i] != u'|' || ++separators < 3) continue;
        // The block keeps its size; the shorter text ends with the empty password part.
        std::fill(text + i + 1, text + length, u'\0');
        return;
    }
}

QString KxDrawRecords::GetWMSCacheFolder()
{
    using namespace KxDrawDesc;
    KxFolders* folders = KxServices::Get().GetFolders();
    return folders ? folders->GetCurrentDir(0, 1) : QString();
}

namespace
{
/// The code byte in the top bits of the info word of polylines and areas.
constexpr std::uint32_t kDrawCodeShift = 24;
constexpr std::uint32_t kDrawCodeMask = 0xFF000000u;
} // namespace

int KxDrawRecords::GetVertexCount(const tagDRAWDESC* e, bool withoutArcPoints)
{
    auto count = static_cast<int>(e->nInfo & KxDrawDesc::kVertexMask);
    if (!withoutArcPoints || !KxDrawDesc::IsLine(e->nType)) return count;
    const std::int64_t arcs = KxDrawDesc::BulgeCount(e);
    const double* triple = KxDrawDesc::Slots(e) + KxDrawDesc::BulgeCountSlot(e->nType, count) + 1;
    for (std::int64_t i = 0; i < arcs; ++i, triple += 3) {
        const auto inner = static_cast<int>(triple[1] - triple[0]) - 1;
        if (inner > 0) count -= inner;
    }
    return count;
}

void KxDrawRecords::SetVertexCount(tagDRAWDESC* e, int count)
{
    e->nInfo = (e->nInfo & kDrawCodeMask) | (static_cast<std::uint32_t>(count) & KxDrawDesc::kVertexMask);
}

int KxDrawRecords::GetHZCode(const tagDRAWDESC* e)
{
    const std::uint32_t code = e->nInfo >> kDrawCodeShift;
    return code >= 1 && code <= 100 ? static_cast<int>(code) - 1 : -1;
}

int KxDrawRecords::GetEPCode(const tagDRAWDESC* e)
{
    const std::uint32_t code = e->nInfo >> kDrawCodeShift;
    return code >= 101 && code <= 199 ? static_cast<int>(code) - 100 : -1;
}

void KxDrawRecords::SetHZCode(tagDRAWDESC* e, int code)
{
    e->nInfo = (e->nInfo & KxDrawDesc::kVertexMask) + (static_cast<std::uint32_t>(code + 1) << kDrawCodeShift);
}

void KxDrawRecords::SetEPCode(tagDRAWDESC* e, int code)
{
    e->nInfo = (e->nInfo & KxDrawDesc::kVertexMask) + (static_cast<std::uint32_t>(code + 100) << kDrawCodeShift);
}
