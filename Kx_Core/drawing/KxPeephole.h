#pragma once
// KxPeephole: a plan-frame viewport ("Durchblick"), a window in a frame sheet through which a child sheet
// is seen. It holds a border polyline in frame coordinates (owned), a similarity transformation between
// plan coordinates (X, Y of the child sheet) and frame coordinates (x, y of the frame sheet), a remembered
// copy of that transformation, and its own layer display: the visibility and colour of every layer, by
// the layer's index in the layer table.
//
// Transformation, with c = cos(angle) and s = sin(angle), angle in degrees counter-clockwise:
//   frame from plan: x = x0 + c sx X - s sy Y,      y = y0 + s sx X + c sy Y
//   plan from frame: X = c (x - x0) / sx + s (y - y0) / sy,   Y = c (y - y0) / sy - s (x - x0) / sx
// The two are each other's inverse when sx equals sy. sx and sy are frame units per plan unit.
//
// Layer display value of one layer: colour (COLORREF 0x00BBGGRR) in the low 24 bits, visibility in the
// top bits (ComposeLayerDisplay). The layer table is the frame sheet's (the application's without a frame
// sheet). Questions go through a KxFeedback (module "Peephole"); trace lines begin with "Peephole.".
//
// The frame sheet keeps its viewports in a list and does not delete them; their owner does. UI thread only.

#include "geometry/KxPoint.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxFile;
class KxLayer;
class KxLayers;
class KxLineType;
class KxLineTypes;
class KxRect;
class QPoint;
class QRegion;

namespace kxw
{
class DC;
}
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxPeephole
{
public:
    /// Bits of the flags field of the viewport header record.
    enum HeaderFlag : int
    {
        kFlagBorderShown = 1,
        kFlagGrid = 2,
        kFlagNotFixed = 4,
    };

    /// Fixed, border shown, identity transformation, nothing remembered, no layer display.
    KxPeephole(KxDrawBase* frameSheet, KxDrawBase* childSheet);
    /// Frees the border.
    virtual ~KxPeephole();
    KxPeephole(const KxPeephole&) = delete;
    KxPeephole& operator=(const KxPeephole&) = delete;

    KxDrawBase* GetFrameSheet() const { return m_pFrameSheet; }
    KxDrawBase* GetChildSheet() const { return m_pChildSheet; }
    void SetChildSheet(KxDrawBase* childSheet) { m_pChildSheet = childSheet; }
    /// The child sheet number read from a metafile (-1 before), for the owner to resolve.
    int GetChildIndex() const { return m_nChildIndex; }
    int HasChild() const { return m_pChildSheet ? 1 : 0; }

    // ---- Metafile ----------------------------------------------------------------------------------

    /// Reads the viewport block whose header "o" (or "O") is `firstLine`, line `lineIndex` (from 1) of the
    /// file: header, border layer "c", line style "l", border vertices "p" and layer display lines "d";
    /// blank and "!" lines are skipped, any other line ends the block. The transformation read is
    /// remembered. The number of the last line of the block, or -1 when the border has fewer than three
    /// vertices or cannot be made, or a scale is 0 (the viewport then keeps no border).
    std::int64_t LoadMetaFile(KxFile* file, std::int64_t lineIndex, const QString& firstLine);
    /// Writes the block: header, then with a border its layer, line style and vertices, then one layer
    /// display line for every layer of the table whose use count (by layer index; missing entries count 0)
    /// is positive. 0 on a write error or a value that does not fit its field, else 1.
    int SaveMetaFile(KxFile* file, const std::vector<std::int64_t>& layerUseCounts) const;

    // ---- Border ------------------------------------------------------------------------------------

    int HasBorder() const { return m_bBorderShown; }
    /// The border polyline; with take set the viewport forgets it and the caller owns it.
    tagDRAWDESC* GetBorder(int take);
    /// Takes ownership of the border (a border held before is freed).
    void SetBorder(tagDRAWDESC* border);
    void SetBorder(tagDRAWDESC* border, int shown);
    /// 1 for a five-vertex border with equal opposite sides (within 1e-5) whose first side runs along an
    /// axis (its dx or dy at most 1e-5).
    int IsBorderRectangular() const;
    /// The border's bounding box in frame coordinates, or (frame 0) the box of its four corners carried
    /// into plan coordinates. 1; 0 with an empty box without border.
    int GetMinMaxBox(KxRect* box, int frame) const;
    /// Centre of that box.
    KxPoint GetCenterPoint(int frame) const;
    /// 1 when the frame point lies closer than the tolerance (frame units) to the border line, or inside
    /// the border.
    int PtInBorder(double x, double y, double tolerance) const;
    /// Moves every border vertex through the frame sheet's PlanToPlan with the parameters and adds the
    /// image of the point (0, 0) to x0, y0.
    void TransBorder(const double parameters[6]);
    /// Device region of the border for the view (x0, y0, sx, sy: device pixels per frame unit, no rotation):
    /// every vertex becomes (int((x - x0) sx + 0.5), int((y0 - y) sy + 0.5)) minus the origin (on a printer
    /// the window origin of its DC), one pixel more on the sides right of and below the centre of the
    /// border's box so that the region covers the border line there; even-odd fill. An empty `region` gets
    /// the polygon, a held one becomes its crossing with it. 0 without border.
    int GetRegion(double sx, double x0, double sy, double y0, const QPoint& origin,
                  std::optional<QRegion>& region) const;
    /// Draws the border line with the view {x0, y0, sx, sy, rotation in degrees} into the DC as the drawing's
    /// polylines are drawn (origin as theirs, inside the clip region when given): on a printer (or PDF) in
    /// black and only when the border is shown; on screen in the layer table's contrast colour when shown,
    /// else only when selected or showHidden is set; selected on screen in the selection colour, 3 pixels
    /// wide when fixed. Fixed borders get a solid pen, loose ones a dashed one; the border's line type (with
    /// its factor and gaps) shapes the line drawn with that pen, through the frame sheet's line-type table.
    /// The DC's pen and the table's DC are put back.
    void Draw(kxw::DC* dc, const double view[5], int selected, const QPoint& origin, int showHidden,
              const QRegion* clip) const;
    /// The border's layer (null without border).
    KxLayer* GetLayerPtr() const;
    void SetLayerPtr(KxLayer* layer);

    // ---- Transformation ----------------------------------------------------------------------------

    void GetTransParams(double* x0, double* y0, double* sx, double* sy, double* angle) const;
    /// Stores the transformation (angle in degrees); a change clears the grid flag; the first one set is
    /// also remembered. 1.
    int SetTransParams(double x0, double y0, double sx, double sy, double angle);
    int IsFixed() const { return m_bFixed; }
    /// Fixing asks NotifyNoUndo first: refused, nothing changes and the result is 0; otherwise the current
    /// transformation is remembered. The flag is stored; 1.
    int SetFixed(int fixed, KxFeedback& feedback);
    void FrameToPlan(const double& x, const double& y, double* X, double* Y) const;
    void PlanToFrame(const double& X, const double& Y, double* x, double* y) const;
    /// Moves the plan under the viewport after the child sheet's coordinates moved by (dx, dy) plan units:
    /// the plan point (X + dx, Y + dy) takes the frame position that (X, Y) had. The remembered
    /// translation moves the same way with the remembered scales.
    void ShiftTrans(double dx, double dy);
    /// Remembered transformation := current; remembered grid flag := grid flag.
    void RememberTrans();
    /// 0 without a remembered transformation or when it equals the current one; otherwise the current
    /// one and the grid flag become the remembered ones, 1.
    int RecallTrans();

    // ---- Focus and layer display -------------------------------------------------------------------

    /// Sets the focus: the layer table and the viewport exchange visibility and colour of every layer
    /// within the display; layers beyond it extend the display with their own values. Nothing is
    /// exchanged when the focus is set already.
    void StartFocus();
    /// Without focus nothing; otherwise clears it and exchanges as StartFocus.
    void CloseFocus();
    int HasFocus() const { return m_bFocus; }
    /// Replaces the display by the split values.
    void SetLayerDisplay(const KxUIntArray& values);
    /// Empties the array and appends the composed display values; their count.
    int GetLayerDisplay(KxUIntArray* values) const;
    /// The display := visibility and colour of every layer of the table, at the layer's index.
    void SetLayerDefault();
    /// Carries the display over from the old to the new layer table, matching layers by name; layers of
    /// the new table without a match keep what GetShowOfLayer gives for their index.
    void UpdateLayers(KxLayers* oldTable, KxLayers* newTable);
    /// 1 when the layer's index lies within the display and its stored visibility is not 0.
    int IsLayerVisible(const QString& layerName) const;
    /// colour + visible x 0x1000000.
    static std::uint64_t ComposeLayerDisplay(int visible, std::uint32_t colour);

    // ---- Coordinate grid and confirmations ---------------------------------------------------------

    int GetGridFlag() const { return m_bGridFlag; }
    /// Stores the flag; 1 with the remembered transformation equal to the current one also sets the
    /// remembered grid flag.
    void SetGridFlag(int flag);
    /// With the grid flag set asks question 7230 (change invalidates the grid); 0 when not agreed, else 1.
    int NotifyGridFlag(KxFeedback& feedback) const;
    /// When the grid flag is not 1 and the remembered grid flag is set asks question 7231 (the old
    /// transformation is lost for good); 0 when not agreed, else 1.
    int NotifyNoUndo(KxFeedback& feedback) const;

private:
    /// Reads one layer display line "d   name|colour|visibility" into the display values; 0 for a layer
    /// the table lacks or a line without its three parts.
    int LoadLayerShow(const QString& line, KxUIntArray* display) const;
    /// Visibility (colour into *colour) of the layer at the index: 0 and 0 for a negative index, the stored
    /// values within the display, the layer's own beyond it.
    int GetShowOfLayer(KxLayers* layers, KxLayer* layer, int index, std::uint32_t* colour) const;
    int IsEqualTrans(double x0, double y0, double sx, double sy, double angle) const;
    int HasSavedTrans() const;
    /// The frame sheet's layer table, else the application's.
    KxLayers* Layers() const;
    /// The frame sheet's line-type table, else the application's.
    KxLineTypes* LineTypes() const;
    /// Exchanges visibility and colour of the table's layers with the display (see StartFocus).
    void ExchangeLayerDisplay();
    void FreeBorder();
    /// Builds the border from the vertices read; 0 with fewer than three or when it cannot be made.
    int MakeBorder(const std::vector<tagPOLYVERTEX>& vertices, KxLayer* layer, KxLineType* lineType, double factor);

    KxDrawBase* m_pFrameSheet = nullptr;
    KxDrawBase* m_pChildSheet = nullptr;
    int m_nChildIndex = -1;
    tagDRAWDESC* m_pBorder = nullptr;
    int m_bBorderShown = 1;
    double m_dX0 = 0.0;
    double m_dY0 = 0.0;
    double m_dSX = 1.0;
    double m_dSY = 1.0;
    double m_dAngle = 0.0;
    int m_bFixed = 1;
    double m_dSaved[5] = {0.0, 0.0, 0.0, 0.0, 0.0}; ///< remembered x0, y0, sx, sy, angle
    KxUIntArray m_arrLayerShow;                     ///< per layer index: 1 visible, 0 hidden
    KxUIntArray m_arrLayerColor;                    ///< per layer index: COLORREF
    int m_bFocus = 0;
    int m_bGridFlag = 0;
    int m_bSavedGridFlag = 0;
};
