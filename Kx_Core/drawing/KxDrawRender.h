#pragma once
// KxDrawRender: drawing single element records on a device context - polylines with gaps and arrows, areas,
// slopes, symbols, texts with their decorations, images - and the device points of plan points under a view.
// It holds no state; the view is {x0, y0, sx, sy, rotation in degrees}. KxDrawBase derives from it, so that
// callers keep writing KxDrawBase::DrawPolyLine.

#include <QString>
#include <cstdint>

class KxDrawFont;
class KxLineType;
class KxLineTypes;
class KxPoint;
class KxSymbols;
class QPainter;
class QPoint;
class QPointF;
class QRegion;
struct tagDRAWDESC;
namespace kxw
{
class DC;
}

class KxDrawRender
{
public:
    /// Device point of a plan point under the view {x0, y0, sx, sy, rotation in degrees}, each coordinate
    /// + 0.5 truncated toward zero (device y grows downwards).
    static void PlanToWorkspace(double x, double y, const double view[5], int* X, int* Y);
    static QPoint PlanToWorkspace(double x, double y, const double view[5]);
    static QPoint PlanToWorkspace(const KxPoint& point, const double view[5]);
    /// length x sx truncated toward zero.
    static int PlanToWorkspaceLength(double length, const double view[5]);

    // One element at a time on a device context: polylines with gaps and arrows, areas, slopes, symbols, texts.
    //
    // The view is {x0, y0, sx, sy, rotation in degrees}; device lengths are plan lengths x sx + 0.5
    // truncated. Polylines and areas draw into the line-type table's device context with its selected pen,
    // texts into the drawing font's; what the operations select they put back. Exact drawing gives line
    // types, gaps and patterns; without it lines are plain and areas show their border only. The origin is
    // the device position of the window's scroll origin; the clip region (may be null) is the caller's.
    // Flags: 0x01 allows direction arrows, 0x10 marks the pass over the selected elements.

    static void DrawPolyLine(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], int exact,
                             const QPoint& origin, const QRegion* clip, int noArrows, unsigned flags);
    /// Draws vertices first .. first + count - 1 of `points` as one part between gaps; a gap (vertex index,
    /// device centre, device width; index -1 none) lying before the first or after the last vertex cuts
    /// the part where it leaves the gap's circle.
    static void DrawPolyPart(KxLineType* lineType, const QPoint* points, int first, int count, int startGap,
                             const QPointF& startCentre, int startWidth, int endGap, const QPointF& endCentre,
                             int endWidth, int exact, double factor, const QPoint& origin, const QRegion* clip);
    /// Filled triangles (the DC's brush) pointing along every segment twice as long as an arrow (12 points
    /// at the device's resolution); arcs get theirs at the arc's midpoint.
    static void DrawArrows(const tagDRAWDESC* e, kxw::DC* dc, const double view[5]);
    /// The pattern fills the area's region (odd-even rule) within the clip region, bounded by the time
    /// budget {start, limit in ms}; the border follows when the outline switch is 1 or without exact.
    static void DrawArea(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], const QPoint& origin,
                         int exact, std::uint32_t fillColour, const QRegion* clip, std::int64_t* timeBudget,
                         int offScreen, int unused, unsigned flags);
    /// A slope: both border lines (with `flags`) when its border switch is exactly 1, then every hatch
    /// stroke as a two-point line of the slope's line type and factor, never with arrows.
    static void DrawSlope(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], int exact,
                          const QPoint& origin, const QRegion* clip, int noArrows, unsigned flags);
    /// A negative size is 8 x |size| device units on screen and is not printed; without symbol the
    /// table's symbol "99". Drawn into `dc`, the device context of the symbol table.
    static void DrawSymbol(const tagDRAWDESC* e, KxSymbols* symbols, const double view[5], int exact,
                           const QPoint& origin, const QRegion* clip, kxw::DC* dc);
    /// Text lines 1.6 h apart, alignment 10 split at the last point of the first line, background,
    /// decoration and reference line; `pass` goes on to the recursive calls only.
    static void DrawTextW(const tagDRAWDESC* e, KxDrawFont* font, const double view[5], int pass,
                          std::uint32_t colour, bool cornersOnly);
    /// An image or web-map element through its image of the application's table (none: nothing drawn):
    /// colour gradient or original colours with exact drawing, opacity, the transparent flag of raster
    /// images only. A raster image without own colour takes its gradient from the layer colour to white
    /// and keeps it in its gradient fields.
    static void DrawImage(QPainter* painter, tagDRAWDESC* e, const double view[5], int exact, std::uint32_t colour,
                          std::uint32_t layerColour, int selected, const QPoint& origin, const QRegion* clip,
                          int wmsGradient);
    /// Start and end index (exclusive) of the n-th (1-based) line with characters, lines cut at CR and LF;
    /// FALSE when there are fewer.
    static int GetLineOfText(const QString& text, int range[2], int n);

private:
    static int GetAreaRegion(const tagDRAWDESC* e, const double view[5], const QPoint& origin, kxw::DC* dc,
                             QRegion* region);
    static void DrawTextUnder(const tagDRAWDESC* e, int kind, const double view[5], kxw::DC* dc, KxDrawFont* font);
    static void DrawTextFrame(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font);
    static void DrawTextCircle(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font);
    static void DrawTextBackground(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font);
    /// The decoration (underlines, frame, circle) and the reference line of a text drawn in device mode 1 (on
    /// the device context) or 2 (with the drawing font).
    static void DrawTextDecorations(const tagDRAWDESC* e, const double view[5], int mode, kxw::DC* dc,
                                    KxDrawFont* font, bool cornersOnly);
    /// Draws the two halves and the point of a text aligned on its decimal point at index `point`.
    static void DrawTextDecimal(const tagDRAWDESC* e, int point, KxDrawFont* font, const double view[5], int pass,
                                std::uint32_t colour);
};
