#pragma once
// KxDrawGeometry: extents, corners, inside tests and pick distances of single element records, and the
// signed offset of a point from a line. It holds no state. Plan units; pick distances of 1e20 mean out of
// reach. KxDrawBase derives from it, so that callers keep writing KxDrawBase::GetDistToElement.

#include <cstdint>
#include <vector>

class KxDrawFont;
class KxImage;
class KxPoint;
class KxRect;
class KxSymbol;
struct tagDRAWDESC;
struct tagPOLYVERTEX;
namespace kxw
{
class DC;
}

class KxDrawGeometry
{
public:
    // Extents, corners and pick distances of single elements.
    //
    // Plan units throughout; element angles in degrees counter-clockwise (57.2957795 per radian). Pick
    // distances answer 1e20 for an element out of reach. Text boxes have six corners: 0 bottom-left and 1
    // bottom-right of the whole block of lines, 2 top-right and 3 top-left of the first line, 4 start and 5
    // end of the first line's base line. A view scale is in device units per plan unit.

    /// The box of a text from its data (d[0] of a text record): the cached outline when computed, else
    /// measured on the device context (view scale > 1e-6: device units / scale; else the heights' ratio),
    /// else with the drawing font, else estimated as 0.65 h per character. The number of lines (0 for an
    /// empty text; carriage returns not counted, a trailing line feed adds no line).
    static int GetCornersOfText(const double* data, int align, double xs[6], double ys[6],
                                const kxw::DC* dc = nullptr, KxDrawFont* font = nullptr, double viewScale = 0.0);
    /// The corners of a raster image (type 5): 0 the insertion point (upper left), 1 lower left, 2 lower
    /// right, 3 upper right, turned by the element angle. 0 (arrays untouched) for other types and when no
    /// image is loaded under the element's key.
    static int GetCornersOfImage(const tagDRAWDESC* e, double xs[4], double ys[4]);
    /// The box of an element by type; symbols of fixed size take the view scale. Other type codes and
    /// images without a loaded image leave the box untouched.
    static void GetMinMaxOfElement(const tagDRAWDESC* e, KxRect* box, double viewScale);
    /// The stored vertices (four slots each, arc points included).
    static void GetMinMaxOfLine(const double* data, std::int64_t count, KxRect* box);
    /// Text box corners 0 to 3 without device context and font.
    static void GetMinMaxOfText(const double* data, int align, KxRect* box);
    /// The symbol's own box times the size (-1: 8 / view scale, or 1 without a view scale), turned by the
    /// angle and moved to the insertion point.
    static void GetMinMaxOfSymbol(const double* data, const KxSymbol* symbol, KxRect* box, double viewScale);
    /// The image's pixel box times the pixel size, turned and moved; untouched for a null image.
    static void GetMinMaxOfImage(const double* data, const KxImage* image, KxRect* box, unsigned type);
    /// All points of both border lines and both ends of every hatch line of a slope.
    static void GetMinMaxOfSlope(const tagDRAWDESC* e, KxRect* box);
    /// A polyline or area of at least 3 vertices whose first and last vertex lie less than 1e-6 apart.
    static int IsClosedLine(const tagDRAWDESC* e);
    /// A closed polyline or area of 5 vertices with equal opposite sides, one height and a right angle.
    static int IsRectangle(const tagDRAWDESC* e);
    /// Crossing count over the straight edges, the closing edge included (at least 3 vertices); a test x
    /// level with a vertex is moved by 1e-5 first.
    static int PtInPolyline(const tagDRAWDESC* e, double x, double y);
    /// The same over the edges between consecutive entries only (more than 2): the list must repeat its
    /// first entry to be closed.
    static int PtInPolyline(const std::vector<tagPOLYVERTEX>& list, double x, double y);
    static int PtInPolyline(const std::vector<tagPOLYVERTEX>& list, const KxPoint& point);
    /// Distance to the segments between consecutive vertices (four slots each, no closing segment); 1e20
    /// below 2 vertices. `left` (may be null) gets 1 when the point lies left of the nearest segment.
    static double GetDistToLine(double x, double y, const double* data, std::int64_t count, int* left);
    /// Distance to a symbol; with `exact` 0 on its insertion point. A symbol of size -1 is 8 / view scale
    /// large.
    static double GetDistToSymbol(double x, double y, const tagDRAWDESC* e, double viewScale, int exact);
    /// 0 inside the text box (corners 0, 1, 2, 3), else the distance to its sides.
    static double GetDistToText(double x, double y, const tagDRAWDESC* e);
    /// Distance to an image or web-map image (near the edge inside: 0.99 tolerance); 1e20 when no image
    /// is loaded under its key or its pixel size is below 1e-6.
    static double GetDistToImage(double x, double y, const tagDRAWDESC* e, double tolerance);
    /// Distance to the border lines and hatch lines of a slope.
    static double GetDistToSlope(double x, double y, const tagDRAWDESC* e, double viewScale);
    /// Pick distance by type: lines and areas to their vertices' run, symbols, texts, images with the
    /// tolerance, slopes; 1e20 for other types.
    static double GetDistToElement(double x, double y, const tagDRAWDESC* e, double viewScale, double tolerance,
                                   int exact);
    /// Signed offset (positive to the right) of the point from a polyline or area, arcs by their circles;
    /// with `extend` an open line continues straight or tangentially beyond its ends. The vertex index
    /// (real vertices, may be null) of the nearer end of the chosen segment, or of the line's end nearer
    /// than the offset. 0 (offset untouched) when no segment qualifies.
    static int GetLineOffset(double x, double y, const tagDRAWDESC* e, double* offset, std::int64_t* index,
                             int extend);
};
