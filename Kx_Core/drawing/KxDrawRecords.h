#pragma once
// KxDrawRecords: the functions of single element records (tagDRAWDESC, KxDrawDesc.h) - allocating, sizing,
// resizing, copying, comparing and freeing records, the pointers into their slots, the images (attachments)
// of image and web-map records, and the vertex count and element code (HZ or EP) in the info word. It holds
// no state: records are blocks of the record pool (KxDrawRecordPool), made and freed only here. KxDrawBase
// derives from it, so that callers keep writing KxDrawBase::AllocElement.

#include "drawing/KxDrawDesc.h"

#include <QString>
#include <cstddef>
#include <cstdint>

class KxLayer;

class KxDrawRecords
{
public:
    /// A zero-filled record of the type sized by the counts, or null when the allocator fails.
    /// Polyline/area: c1 = V, c2 = B, c3 = T; symbol c1 = T; text, image, web map c1 = L; slope c1 = V1,
    /// c2 = B1, c3 = V2, c4 = B2, c5 = H; other codes are sized like an area. The vertex count in nInfo
    /// is left to the caller (SetVertexCount).
    static tagDRAWDESC* AllocElement(unsigned type, std::int64_t c1, int c2 = 0, std::int64_t c3 = 0, int c4 = 0,
                                     std::int64_t c5 = 0);
    /// Byte size from the stored counts (texts from their present length).
    static std::uint64_t GetElementSize(const tagDRAWDESC* e);
    /// Resizes for the counts (as AllocElement): the same record when it is large enough, else a new one
    /// (the old block freed; the links are copied and the caller puts the new record in its place); null when
    /// the allocator fails, the old record then unchanged. Bulge triples and texts stay where they were.
    static tagDRAWDESC* ReAllocElement(tagDRAWDESC* e, std::int64_t c1, int c2 = 0, std::int64_t c3 = 0, int c4 = 0,
                                       std::int64_t c5 = 0);
    /// A polyline or area with the vertex (x, y, z, no gap) appended after its last one, so that the segment to it
    /// is straight: the line factor, area slots, arcs and text move one vertex further. The same record while
    /// its block has room, else a record in a block with room for half as many vertices again (the old block
    /// freed; the links are copied and the caller puts the new record in its place), so that a line grown
    /// vertex by vertex is copied only now and then. Null for other types, a full vertex count or when the
    /// allocator fails; the record is then unchanged.
    static tagDRAWDESC* AppendVertex(tagDRAWDESC* e, double x, double y, double z);
    /// A record block of `bytes` bytes from the record pool, zero-filled with `zeroed`; null when memory is
    /// short. Every record and portable block is made here and freed by FreeElement, never by std::free.
    static tagDRAWDESC* AllocRecord(std::size_t bytes, bool zeroed = true);
    /// Frees one record block (its attachment is not released); null is ignored.
    static void FreeElement(tagDRAWDESC* e);
    /// An unlinked copy; with `withImage` an image or web-map copy gets its own attachment.
    static tagDRAWDESC* CopyElement(const tagDRAWDESC* e, int withImage);
    /// Copies of the list from `head` (each with its image), linked in the same order; null when a copy
    /// cannot be made (the partial copy is freed).
    static tagDRAWDESC* CopyElementList(const tagDRAWDESC* head);
    /// An unlinked closed copy of a polyline or area (one more vertex, equal to vertex 0, when open).
    static tagDRAWDESC* CopyAndClose(const tagDRAWDESC* e);
    /// 1 when both lists have the same length and every pair is equal by IsEqualElement.
    static int IsEqual(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes, double tolerance);
    /// 1 when the records are equal; modes (may be null): [0] layer, [1] symbol, [2] line type (0 pointers,
    /// 1 names, other ignored), [3] image key (0 compared).
    static int IsEqualElement(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes, double tolerance);
    /// Loads and registers the image of an image or web-map record; 1 attached or no image type, 0 failed.
    static int AddAttachment(tagDRAWDESC* e);
    /// Releases the image of an image or web-map record; the cache file of a web map that is not
    /// persistent is deleted when it lies in the map cache folder.
    static void DeleteAttachment(tagDRAWDESC* e);
    /// Frees every record from `head` along pNext; with `withImages` attachments are released first.
    static void DeleteDrawItems(tagDRAWDESC* head, int withImages);
    /// Address of d[0] into *data (may be null); the text or null.
    static char16_t* GetPointersOfElement(tagDRAWDESC* e, double** data);
    /// Slope: d[6] (border line 1), d[I2 + 1] (border line 2), d[IH + 1] (hatch lines).
    static void GetPointersOfLine1(tagDRAWDESC* e, double** data);
    static void GetPointersOfLine2(tagDRAWDESC* e, double** data);
    static void GetPointersOfSlope(tagDRAWDESC* e, double** data);
    /// Text slots of a polyline or area, 0 for other types.
    static std::int64_t GetTextLenOfLine(const tagDRAWDESC* e);
    /// 0 for null, else 1 with d[0], d[1] and (when z is given) d[2].
    static int GetElementCoords(const tagDRAWDESC* e, double* x, double* y, double* z);
    /// Cuts the password part from the text of a web-map record, keeping "file|request|user|" so that the
    /// password is read from the credential store again; for records that leave the process.
    static void RemoveWMSPassword(tagDRAWDESC* e);
    /// The folder of downloaded map files (with separator): the program's current folder.
    static QString GetWMSCacheFolder();
    /// Vertex count of a polyline or area; with withoutArcPoints the inner chord points of arcs not counted.
    static int GetVertexCount(const tagDRAWDESC* e, bool withoutArcPoints = false);
    /// Replaces the vertex count, keeps the code byte.
    static void SetVertexCount(tagDRAWDESC* e, int count);
    static int GetHZCode(const tagDRAWDESC* e);
    static int GetEPCode(const tagDRAWDESC* e);
    static void SetHZCode(tagDRAWDESC* e, int code);
    static void SetEPCode(tagDRAWDESC* e, int code);

private:
    /// Background colour (RGB) of the application's layer table, for new text records.
    static std::uint32_t TableBackColor();
    /// Layer names equal under the layer table's key comparison (both null counts as equal).
    static bool IsSameLayerName(const KxLayer* a, const KxLayer* b);
};
