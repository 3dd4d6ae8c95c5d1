#pragma once
// KxDrawTransforms: moving, rotating and scaling element records, clearing and testing the gaps of polylines and texts, and the
// portable form of records (record and name fields) that leaves the process. It holds no state. Plan
// coordinates, angles in degrees counter-clockwise. KxDrawBase derives from it, so that callers keep writing
// KxDrawBase::ShiftElement.

#include <cstdint>

class KxFeedback;
class KxLineTypes;
class KxSymbols;
struct tagDRAWDESC;

class KxDrawTransforms
{
public:
    // Moving, rotating and scaling elements; gaps; portable copies of elements.
    //
    // Plan coordinates, angles in degrees counter-clockwise (the scaling axes in radians). Images fixed on
    // the sheet move, turn and scale only with moveFixedImage; web-map images never. Gap values are
    // diameters in plan units (0 none). The portable form is the record (web-map password cut, image key
    // 0) followed by blank-padded name fields of 256 UTF-16 characters: the layer, then the line type
    // (polyline, area), the pattern (area) or the symbol (symbol).

    /// Turns the element about (cx, cy); with turnOwnAngle symbols, texts and area patterns turn their
    /// angle as well (images always do).
    static void RotateBaseElement(tagDRAWDESC* e, double cx, double cy, double angle, int turnOwnAngle,
                                  int moveFixedImage);
    /// Adds (dx, dy, dz) to every point (images: x and y only; slopes through ShiftSlope). With
    /// keepTextReference a text's reference point moves only when it coincided with the insertion point
    /// (within 1e-5) and the alignment is not 10.
    static void ShiftElement(tagDRAWDESC* e, double dx, double dy, double dz, int moveFixedImage,
                             int keepTextReference);
    /// Adds (dx, dy, dz) to every point of both border lines and both ends of every hatch line.
    static void ShiftSlope(tagDRAWDESC* e, double dx, double dy, double dz);
    /// Scales the points about (0, 0) by the factor; sizes, heights and fixed images stay.
    static void ScaleElement(tagDRAWDESC* e, double factor);
    /// Scales the points about (cx, cy) by sx along (cos a, -sin a) and sy across it, heights by sz (not
    /// for images); with scaleSizes the size attributes follow sx. A polyline or area scaled unequally
    /// (|sx - sy| > 1e-6) loses its arcs: the arc points stay as plain vertices, its text moves up.
    static void ScaleElement(tagDRAWDESC* e, double sx, double sy, double sz, double cx, double cy, double axesAngle,
                             int moveFixedImage, int scaleSizes);
    /// Symbol size = |factor x size|.
    static void ScaleSymbol(tagDRAWDESC* e, double factor);
    /// Text height x |factor|, keeping the point of the alignment code `align` on the first line in place
    /// (a two-digit code 11 .. 33 other than the text's own; otherwise, or for a text aligned 10, the
    /// insertion point stays). The cached outline is cleared.
    static void ScaleText(tagDRAWDESC* e, int align, double factor);
    /// Pixel size x |factor|.
    static void ScaleImage(tagDRAWDESC* e, double factor, int moveFixedImage);
    /// Gap values and line factor of a polyline or area x |factor|.
    static void ScaleLine(tagDRAWDESC* e, double factor);
    /// Gap values and pattern factor of an area x |factor|; the line factor stays.
    static void ScaleArea(tagDRAWDESC* e, double factor);
    /// Clears the gaps of a polyline or text (areas are left alone).
    static void RemoveGapsOfElement(tagDRAWDESC* e);
    /// 1 when a polyline or area has a vertex gap above 0 or a text a gap above 0.
    static int HasGaps(const tagDRAWDESC* e);
    /// Bytes of the portable form: the record + 1024 (polyline, symbol), + 1536 (area), + 512 (others).
    static std::uint64_t GetExpandSize(const tagDRAWDESC* e);
    /// A new portable block (the caller frees it) or null when it cannot be allocated.
    static tagDRAWDESC* ExpandItem(const tagDRAWDESC* e);
    /// A new unlinked element (the caller's) from a portable block, or null: the layer of the name from the
    /// application's table (created when missing), symbol, line type and pattern by name (null tables: the
    /// application's), an image loaded again (key -1 when it cannot be; the wait text through feedback).
    static tagDRAWDESC* ReduceItem(const tagDRAWDESC* block, KxSymbols* symbols, KxLineTypes* lineTypes,
                                   KxFeedback& feedback);
};
