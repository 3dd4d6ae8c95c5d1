#pragma once
// KxPeepholeEdit: what the new-viewport and the viewport-editing tasks compute - the sheets a viewport may show,
// the layer display word array from the rows of a layer list, moving and fitting a working border by its vertex box,
// the test whether an edit changed anything, and the rebuild of an edited viewport on the frame sheet in one undo
// group with its transformation carried over.
//
// Frame plan coordinates (centimetres on the frame sheet). Layer display words: colour (COLORREF 0x00BBGGRR) in bits
// 0-23, visibility in bits 24-31 (KxPeephole::ComposeLayerDisplay), at the layer's index in the frame's layer table.
// Plain computation, no window.

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "utilities/KxArrays.h"

#include <cstdint>
#include <vector>

class KxDrawSheet;
class KxLayer;
class KxLayers;
class KxPeephole;
struct tagDRAWDESC;

class KxPeepholeEdit
{
public:
    /// One row of a layer list: its layer, its check mark (visibility) and its colour.
    struct LayerRow
    {
        KxLayer* layer = nullptr;
        int check = 0;
        std::uint32_t colour = 0;
    };

    /// What the user chose for the viewport.
    struct Choice
    {
        KxDrawSheet* child = nullptr;
        KxUIntArray display;
        int borderFlag = 1;
    };

    /// The rebuilt viewport; gridLost when the old viewport's coordinate grid no longer fits (message 12643).
    struct Rebuilt
    {
        KxPeephole* viewport = nullptr;
        bool gridLost = false;
    };

    /// Transformation parameters of a viewport: shift (frame units), scales (frame units per plan unit) and
    /// rotation (degrees counter-clockwise).
    struct Trans
    {
        double x0 = 0.0;
        double y0 = 0.0;
        double sx = 1.0;
        double sy = 1.0;
        double angle = 0.0;
    };

    /// Largest shift change (frame units) that keeps a coordinate grid valid.
    static constexpr double kGridShiftTolerance = 0.001;
    /// Tolerance of the comparison of the working border with the viewport's (frame units).
    static constexpr double kBorderTolerance = 1e-4;

    /// The sheets of the list (document order) that a viewport of the frame may show: every sheet except the frame
    /// itself and those that hold viewports.
    static std::vector<KxDrawSheet*> ChooserSheets(const std::vector<KxDrawSheet*>& sheets, const KxDrawSheet* frame);
    /// One word per layer of the table, 0 for layers without row; each row's word check x 0x1000000 + colour at its
    /// layer's index. Rows of layers outside the table are passed over.
    static KxUIntArray DisplayArray(KxLayers* layers, const std::vector<LayerRow>& rows);

    /// The box of the border's real vertices (arcs between them do not widen it); empty without vertices.
    static KxRect VertexBox(const tagDRAWDESC* border);
    /// Shifts the border so that the lower-left corner of its vertex box lands on (x, y).
    static void MoveTo(tagDRAWDESC* border, double x, double y);
    /// Whether the rectangle of the two corners fits the border: its diagonal, width and height and the vertex box's
    /// width and height all larger than the tolerance (frame units).
    static bool CanFit(const KxPoint& first, const KxPoint& second, const tagDRAWDESC* border, double tolerance);
    /// Scales the border about the origin to the rectangle's width and height and shifts its vertex box onto the
    /// rectangle's lower-left corner. Nothing when CanFit with tolerance 0 fails.
    static void Fit(tagDRAWDESC* border, const KxPoint& first, const KxPoint& second);

    /// Whether the choice or the border differs from the viewport: another child sheet, a display word, the
    /// border flag, or the border beyond kBorderTolerance (layer and line type not compared).
    static bool HasChanged(KxPeephole& viewport, const Choice& choice, const tagDRAWDESC* border);
    static Trans TransOf(const KxPeephole& viewport);

    /// Rebuilds the viewport of the frame sheet on the border (taken: the sheet owns it afterwards) in one undo
    /// group: the old viewport goes (its border back into the sheet), the border replaces the old one, and a new
    /// viewport of the choice is made on it with the old fixing. When the child stays or the extents of the old and
    /// the new child overlap, the old transformation is kept with its grid flag - the shift moved by the
    /// displacement of the border's box centre when `follow` is set; a moved shift (beyond kGridShiftTolerance)
    /// loses the grid. Otherwise the new viewport keeps the default placement and a grid is lost. The edit lock is
    /// released meanwhile and given back. Without an undo group (or without the viewport on the frame) nothing
    /// changes, the border is not taken and the result has no viewport.
    static Rebuilt Rebuild(KxDrawSheet& frame, KxPeephole& old, const Choice& choice, tagDRAWDESC* border, bool follow);

private:
    static bool ExtentsOverlap(KxDrawSheet* a, KxDrawSheet* b);
    static KxPoint BoxCentre(const tagDRAWDESC* element);
    static void CarryTransformation(KxPeephole& viewport, const Trans& old, int oldGrid, const KxPoint& move,
                                    Rebuilt& result);
};
