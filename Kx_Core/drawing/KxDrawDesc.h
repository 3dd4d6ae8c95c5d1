#pragma once
// tagDRAWDESC: the drawing element record of the whole suite, with its type codes and the helpers that
// address the slots of its body.
//
// A record is one raw memory block of the record pool (KxDrawRecordPool, reached through
// KxDrawBase::AllocRecord and FreeElement; never new, never std::malloc or std::free), so that it can be
// resized by moving it into a larger block and copied and compared as raw memory. The block is a fixed 48-byte header
// followed by the type data: 8-byte slots d[0], d[1], ... (doubles unless noted; counts are doubles
// holding whole numbers) and, for the types that carry one, a NUL-terminated 16-bit text right after the
// last slot. Texts inside records are char16_t (UTF-16, the record's "2T" byte counts); the platform's
// 32-bit wchar_t is never used for them.
//
// Layouts by type (V vertices, B arcs, T text slots including the terminator, L text characters):
//   polyline (1): V x (x, y, z, gap), line factor, B, B x (first, last, bulge), T, text   72 + 32V + 24B + 2T
//   area     (4): as polyline with outline flag (int64), pattern (KxPattern*), pattern factor and
//                 pattern angle (degrees) after the line factor                           104 + 32V + 24B + 2T
//   symbol   (2): x, y, z, size, rotation (degrees), text of nInfo slots                  88 + 2T
//   text     (3): 26 slots (see kTextSlots), text of L characters                         258 + 2L
//   image    (5): x, y, pixel size, rotation, colour 1, colour 2, width, height, opacity,
//                 file path                                                               122 + 2L
//   web map  (6): x, y, pixel size, rotation, -1, -1, opacity, "file|request[|user|password]"  106 + 2L
//   slope    (7): see SlopeLayout                                                         128 + 24(V1+B1+V2+B2+2H)
// Plan coordinates throughout (x east, y north); angles in degrees counter-clockwise from the x axis.

#include <cstddef>
#include <cstdint>

class KxLayer;

/// Element type codes (`nType`).
enum KxDrawType : std::uint32_t
{
    kDrawNone = 0, ///< marked for removal by the store's list operations
    kDrawPolyline = 1,
    kDrawSymbol = 2,
    kDrawText = 3,
    kDrawArea = 4,
    kDrawImage = 5,
    kDrawWMS = 6,
    kDrawSlope = 7,
};

/// Bits of the pen word (`dwPen`): colour in bits 0-23 (RGB, valid with kPenOwnColor), weight index 0-9
/// in bits 24-27 (valid with kPenOwnWeight); kPenInfo alone means colour and weight from the layer.
enum KxPenBits : std::uint32_t
{
    kPenColorMask = 0x00FFFFFFu,
    kPenWeightMask = 0x0F000000u,
    kPenOwnWeight = 0x10000000u,
    kPenInfo = 0x20000000u,
    kPenOwnColor = 0x40000000u,
};

/// Bits of `nInfo` of image and web-map records.
enum KxImageInfoBits : std::uint32_t
{
    kImageFixed = 1u,       ///< image: not movable
    kImageTransparent = 2u, ///< image: transparent
    kWMSPersistent = 1u,    ///< web map: the cached file stays when the element is deleted
    kWMSAxisXY = 2u,        ///< web map: axis order x/y
};

/// The record header; the type data follow right after it.
struct tagDRAWDESC
{
    tagDRAWDESC* pNext;  ///< next element of the list, null at the tail
    tagDRAWDESC* pPrev;  ///< previous element, null at the head
    void* pResource;     ///< line type, symbol, font code or image key by type (see the KxDrawDesc helpers)
    KxLayer* pLayer;     ///< layer of the element, never owned
    std::uint32_t nType; ///< KxDrawType
    std::uint32_t dwPen; ///< pen word (KxPenBits)
    std::uint32_t nInfo; ///< by type: vertex count and code byte, text slots, alignment, image flags
    std::uint32_t nMark; ///< free work mark of the list's owner; copied, never compared
};

static_assert(sizeof(tagDRAWDESC) == 48, "the element header is 48 bytes");
static_assert(offsetof(tagDRAWDESC, pLayer) == 24 && offsetof(tagDRAWDESC, nType) == 32 &&
                  offsetof(tagDRAWDESC, nMark) == 44,
              "the element header keeps its field order");

/// Slot layout and typed access to the body of a record. Every function takes the record as it is
/// stored; none allocates.
namespace KxDrawDesc
{
/// Bytes of the header.
inline constexpr std::size_t kHeaderSize = sizeof(tagDRAWDESC);
/// Fixed slots of the types without counts in their body.
inline constexpr std::int64_t kSymbolSlots = 5;
inline constexpr std::int64_t kTextSlots = 26;
inline constexpr std::int64_t kImageSlots = 9;
inline constexpr std::int64_t kWMSSlots = 7;
/// Slots of a polyline after its vertices: line factor, bulge count, text-slot count.
inline constexpr std::int64_t kPolylineExtraSlots = 3;
/// An area has four more after the line factor: outline flag, pattern, pattern factor, pattern angle.
inline constexpr std::int64_t kAreaSlots = 4;
/// Text slots: reference line and background of a text record.
enum KxTextSlot : int
{
    kTextX = 0,
    kTextHeight = 3,
    kTextAngle = 4,
    kTextWidth = 5,
    kTextSlant = 6,
    kTextBackMode = 7,
    kTextRefFlag = 8,
    kTextRefX = 9,
    kTextRefGap = 12,
    kTextBackColor = 13,
    kTextOutline = 14, ///< six x then six y values; 1e100 while not computed
};
/// The cached outline of a text is not computed.
inline constexpr double kNotComputed = 1e100;
/// Bits of the vertex count in `nInfo` of polylines and areas; the top byte holds the element code.
inline constexpr std::uint32_t kVertexMask = 0x00FFFFFFu;

inline double* Slots(tagDRAWDESC* e)
{
    return reinterpret_cast<double*>(e + 1);
}
inline const double* Slots(const tagDRAWDESC* e)
{
    return reinterpret_cast<const double*>(e + 1);
}
/// The slot as a 64-bit integer (an area's outline flag).
inline std::int64_t* IntSlot(tagDRAWDESC* e, std::int64_t slot)
{
    return reinterpret_cast<std::int64_t*>(Slots(e) + slot);
}
/// The text stored from slot `slot` on.
inline char16_t* TextAt(tagDRAWDESC* e, std::int64_t slot)
{
    return reinterpret_cast<char16_t*>(Slots(e) + slot);
}
inline const char16_t* TextAt(const tagDRAWDESC* e, std::int64_t slot)
{
    return reinterpret_cast<const char16_t*>(Slots(e) + slot);
}
/// Characters before the terminator.
inline std::int64_t TextLength(const char16_t* text)
{
    std::int64_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

inline bool IsLine(std::uint32_t type)
{
    return type == kDrawPolyline || type == kDrawArea;
}
inline bool IsImage(std::uint32_t type)
{
    return type == kDrawImage || type == kDrawWMS;
}

/// Vertex count of a polyline or area (low 24 bits of `nInfo`).
inline std::int64_t VertexCount(const tagDRAWDESC* e)
{
    return e->nInfo & kVertexMask;
}
/// Slots between the line factor and the bulge count: 0 for a polyline, 4 for an area.
inline std::int64_t AreaShift(std::uint32_t type)
{
    return type == kDrawArea ? kAreaSlots : 0;
}
/// Slot of the line factor of a polyline or area of `v` vertices.
inline std::int64_t LineFactorSlot(std::int64_t v)
{
    return 4 * v;
}
/// Slot of the bulge count.
inline std::int64_t BulgeCountSlot(std::uint32_t type, std::int64_t v)
{
    return 4 * v + 1 + AreaShift(type);
}
/// Slot of the text-slot count behind `b` bulge triples.
inline std::int64_t TextCountSlot(std::uint32_t type, std::int64_t v, std::int64_t b)
{
    return BulgeCountSlot(type, v) + 1 + 3 * b;
}
/// Bulge count as stored; a negative count counts as none for the layout.
inline std::int64_t BulgeCount(const tagDRAWDESC* e)
{
    const auto b = static_cast<std::int64_t>(Slots(e)[BulgeCountSlot(e->nType, VertexCount(e))]);
    return b;
}
/// Text-slot count as stored.
inline std::int64_t TextCount(const tagDRAWDESC* e)
{
    const std::int64_t b = BulgeCount(e);
    return static_cast<std::int64_t>(Slots(e)[TextCountSlot(e->nType, VertexCount(e), b < 0 ? 0 : b)]);
}
/// Type-data bytes of a polyline or area of v vertices, b arcs and t text slots.
inline std::int64_t LineBodySize(std::uint32_t type, std::int64_t v, std::int64_t b, std::int64_t t)
{
    return 8 * (kPolylineExtraSlots + AreaShift(type)) + 32 * v + 24 * b + 2 * t;
}

/// Slope layout: border line 1 from slot 6 (three slots per vertex), B1 and its triples, then at I2 the
/// vertex count of border line 2, its vertices, B2 and its triples, then at IH the hatch-line count and
/// the hatch lines (six slots each).
inline constexpr std::int64_t kSlopeI2Slot = 4;
inline constexpr std::int64_t kSlopeIHSlot = 5;
inline constexpr std::int64_t kSlopeLine1 = 6;
inline std::int64_t SlopeI2(std::int64_t v1, std::int64_t b1)
{
    return 7 + 3 * v1 + 3 * b1;
}
inline std::int64_t SlopeIH(std::int64_t i2, std::int64_t v2, std::int64_t b2)
{
    return i2 + 2 + 3 * v2 + 3 * b2;
}

/// Font code of a text record (units digit the font, tens digit the decoration).
inline unsigned FontCode(const tagDRAWDESC* e)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(e->pResource));
}
inline void SetFontCode(tagDRAWDESC* e, unsigned code)
{
    e->pResource = reinterpret_cast<void*>(static_cast<std::uintptr_t>(code));
}
/// Image key of an image or web-map record (sign-extended 32-bit; -1 none).
inline int ImageKey(const tagDRAWDESC* e)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(e->pResource));
}
inline void SetImageKey(tagDRAWDESC* e, int key)
{
    e->pResource = reinterpret_cast<void*>(static_cast<std::intptr_t>(key));
}
} // namespace KxDrawDesc
