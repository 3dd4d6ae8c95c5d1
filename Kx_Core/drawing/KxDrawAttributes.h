#pragma once
// KxDrawAttributes: what the info words and slots of an element record say - line and pattern factors,
// patterns, fonts, symbol names and codes, colours, image and web-map flags - and the lines that decorate
// texts (reference line, frame, circle, underlines) in plan units. It holds no state. KxDrawBase derives from
// it, so that callers keep writing KxDrawBase::GetItemColor.

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawFont;
class KxPattern;
class KxPoint;
class KxPoint3D;
struct tagDRAWDESC;
namespace kxw
{
class DC;
}

class KxDrawAttributes
{
public:
    // What the record's info words and slots say about an element, and the lines that decorate texts.
    //
    // The factor, pattern and slot operations act only on the types whose record has the slot (others read
    // as 1, null or 0 and are left unchanged). Decorations are in plan units (x east, y north) from the text
    // box: the device context (its selected font measures the lines) or the drawing font, else the estimate
    // h x width factor x 0.65 per character; the frame lies 0.45 h outside the box.

    /// Line factor of a polyline or area; 1 for null and other types.
    static double GetLineFactor(const tagDRAWDESC* e);
    static void SetLineFactor(tagDRAWDESC* e, double factor);
    /// A slope's line factor (its first slot); 1 for null and other types.
    static double GetSlopeFactor(const tagDRAWDESC* e);
    /// Pattern of an area; null for other types.
    static KxPattern* GetAreaPattern(const tagDRAWDESC* e);
    /// Stores the pattern; outline below 0 keeps the outline flag, otherwise it becomes 1 for non-zero.
    static void SetAreaPattern(tagDRAWDESC* e, KxPattern* pattern, int outline);
    /// Pattern factor of an area; 1 for null and other types.
    static double GetPatternFactor(const tagDRAWDESC* e);
    static void SetPatternFactor(tagDRAWDESC* e, double factor);
    /// Outline flag, pattern, pattern factor and pattern angle, when both are areas.
    static void CopyPatternProperties(tagDRAWDESC* target, const tagDRAWDESC* source);
    /// Font number (font code mod 10) of a text; the decoration (code div 10: 0 none, 1 underline, 2 double
    /// underline, 3 frame, 4 circle) into *decoration when given.
    static unsigned GetFontOfText(const tagDRAWDESC* e, int* decoration);
    /// TRUE for a symbol whose text has a non-empty part before the first "|".
    static int IsNamedSymbol(const tagDRAWDESC* e);
    /// The part of a symbol's text before the first "|"; empty for other types or without text.
    static QString GetSymbolName(const tagDRAWDESC* e);
    /// The part between the first and the second "|"; empty when there is none.
    static QString GetSymbolCode(const tagDRAWDESC* e);
    /// Own colour (COLORREF 0x00BBGGRR) of the pen word when its own-colour bit is set, else the layer's
    /// colour (0 without layer).
    static std::uint32_t GetItemColor(const tagDRAWDESC* e);
    /// Rectangle alignment 0 .. 55 of the code byte (200 .. 255); 0 for other codes.
    static int GetRectAlign(const tagDRAWDESC* e);
    /// Code byte = alignment + 200 (vertex count kept); alignments outside 0 .. 55 are refused.
    static void SetRectAlign(tagDRAWDESC* e, int align);
    /// Bit 0 of the info word of an image (fixed) and a web-map image (persistent); the setters act on
    /// their own type only.
    static int IsImageFixed(const tagDRAWDESC* e);
    static void SetImageFixed(tagDRAWDESC* e, int fixed);
    /// Bit 1 of an image; 0 for web-map images.
    static int IsImageTransparent(const tagDRAWDESC* e);
    static void SetImageTransparent(tagDRAWDESC* e, int transparent);
    static int IsPersistentWMSImage(const tagDRAWDESC* e);
    static void SetWMSPersistent(tagDRAWDESC* e, int persistent);
    /// Bit 1 of a web-map image: axis order x/y.
    static int IsWMSAxisXY(const tagDRAWDESC* e);
    static void SetWMSAxisXY(tagDRAWDESC* e, int axisXY);
    /// The reference line of a text: from the frame corner or side midpoint (corners only: corner) nearest
    /// to the reference point, to the reference point, which moves to half the gap value from it when
    /// the gap covers more than 2 device units. FALSE when the text has no reference line (or is no text).
    static int GetTextRefLine(const tagDRAWDESC* e, double viewScale, double* textX, double* textY, double* refX,
                              double* refY, const kxw::DC* dc, KxDrawFont* font, bool cornersOnly);
    /// Circle around the text: its centre into *centre, the radius returned (0 for other types).
    static double GetTextCircleLine(const tagDRAWDESC* e, double viewScale, KxPoint* centre, const kxw::DC* dc,
                                    KxDrawFont* font);
    /// Appends the frame corners F0 .. F3 at the insertion height; FALSE for other types.
    static int GetTextFrameLine(const tagDRAWDESC* e, double viewScale, std::vector<KxPoint3D>& points,
                                const kxw::DC* dc, KxDrawFont* font);
    /// Appends the underline (kind 1: 2 points 0.15 h below the first base line; kind 2: 2 more 0.3 h
    /// below it) at the insertion height; FALSE for other types.
    static int GetTextUnderLine(const tagDRAWDESC* e, int kind, double viewScale, std::vector<KxPoint3D>& points,
                                const kxw::DC* dc, KxDrawFont* font);

private:
    /// The text decorations are drawn from the same frame.
    friend class KxDrawRender;

    /// Frame corners F0 .. F3 (plan units) around the text box; false for other types.
    static bool GetTextFrameCorners(const tagDRAWDESC* e, double viewScale, const kxw::DC* dc, KxDrawFont* font,
                                    double frameX[4], double frameY[4], double cornerX[6], double cornerY[6]);
};
