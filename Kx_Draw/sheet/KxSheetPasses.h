#pragma once
// KxSheetPasses: the drawing passes of a sheet - the order in which the drawing engine draws the elements, the
// clip rectangles and the output kind of the pass in work - with the box cache of the element list, the grid over
// the boxes of its lines, areas and slopes, and the paint grid that finds the elements of a clipped paint. Plan
// units. A family layer of KxDrawSheet above KxSheetResources.

#include "sheet/KxSheetResources.h"
#include "sheet/KxSheetTextGrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KxLayer;
class KxLineType;

class KxSheetPasses : public KxSheetResources
{
public:
    // ---- Drawing passes -----------------------------------------------------------------------------------
    // The order in which the drawing engine draws the elements: passes of layers with one pen, the selection last.
    //
    // The engine calls PrepareOutput, then GetNextLayer until it gives null and after each call GetNextElement(null),
    // GetNextElement(last element) ... until null. Layers of one priority with equal colour, weight and line style
    // share a pass (priority 0 first, 0 to 9 only); the draw indices are written into the layers. On screen the
    // selected elements are held back (mark 1) and drawn in the selection pass in the selection colour; covering
    // elements (images, map-service images, solid areas) keep their place in their own pass as well. Printing and
    // saving mark nothing: the selection pass then yields no element.

    /// Output kinds of PrepareOutput.
    enum KxOutputKind : int
    {
        kOutputScreen = 0,
        kOutputPrint = 1,
        kOutputFile = 2,
    };
    /// Prepares the passes for the clip rectangles (null: no clipping; plan units) and the output kind; with
    /// allLayers every layer but the hidden ones (those too for kind 2). 1 when there is something to draw, 0
    /// for a sheet without elements. On screen a waiting element makes the selection pass the only one.
    int PrepareOutput(const KxRect* clip, const KxRect* secondClip, int allLayers, int outputKind);
    /// Opens the next pass: its line type, colour and weight (the selection pass: the selection colour, weight 0,
    /// line type 1, *selectionPass 1); null when all passes are done. Every output may be null. A layer without
    /// a bound line type passes line type 1.
    KxLineType* GetNextLayer(std::uint32_t* colour, int* weight, int* selectionPass);
    /// The next element of the open pass after previous (the element just drawn; null at the start of the
    /// pass); null at its end.
    tagDRAWDESC* GetNextElement(tagDRAWDESC* previous);
    /// The next text element after previous (the first for null); null at the end of the list.
    tagDRAWDESC* GetNextText(const tagDRAWDESC* previous) const;
    /// The visible flag of the element's layer (1 without layer).
    static int IsVisibleElement(const tagDRAWDESC* e);
    /// 1 for an image, a map-service image or an area with a solid pattern.
    static int IsCoveringElement(const tagDRAWDESC* e);

    // ---- Paint query --------------------------------------------------------------------------------------
    /// Marks the extent stale without counting as a change of the elements: for text outlines measured for a
    /// view, which change none of the boxes that the sheet keeps (those of lines, areas, slopes and symbols).
    void InvalidateExtent() { m_nMinMaxItems = 0; }
    /// The texts whose box may overlap the rectangle, in list order (a superset: each box is to be tested).
    void GetTextsNear(const KxRect& rect, std::vector<tagDRAWDESC*>& texts);
    /// The largest width plus height of a text box since the elements last changed.
    double GetTextSpread();
    /// Takes note of a text's box after its outline was measured or reset, so that the paint finds it there.
    void NoteTextOutline(const tagDRAWDESC* e);

protected:
    /// An element of the list with its box; the box is kept for lines, areas and slopes only (the boxes of
    /// symbols, texts and images follow the view scale, measured text outlines and loaded images).
    struct BoxEntry
    {
        tagDRAWDESC* element;
        KxRect box;
    };
    /// Rebuilds the box cache when the element store reports a change since it was built.
    void UpdateBoxCache();
    /// The box of an entry: cached, or read now with the symbol factor.
    static void GetEntryBox(const BoxEntry& entry, double symbolFactor, KxRect* box);
    /// A uniform grid over the boxes of the lines, areas and slopes of the box cache: each cell holds the
    /// positions (in m_arrLineEntries, ascending) of the boxes that overlap it; boxes over more than a few cells
    /// are kept apart in `wide`.
    struct LineGrid
    {
        double x0 = 0.0;
        double y0 = 0.0;
        double cell = 1.0;
        std::int64_t nx = 0;
        std::int64_t ny = 0;
        std::vector<std::int64_t> start; ///< nx * ny + 1 offsets into items
        std::vector<std::int64_t> items;
        std::vector<std::int64_t> wide;
        std::uint64_t stamp = ~std::uint64_t(0);
    };

    std::vector<BoxEntry> m_arrBoxCache;
    std::vector<std::int64_t> m_arrLineEntries; ///< cache positions of the lines, areas and slopes
    std::uint64_t m_nBoxStamp = ~std::uint64_t(0);
    LineGrid m_lineGrid;

private:
    /// A layer drawn for the output kind, with or without all layers.
    static int IsLayerDrawn(const KxLayer* layer, int allLayers, int outputKind);
    /// 1 when the later layer may share the earlier one's pass.
    int IsSamePen(const KxLayer* a, const KxLayer* b, int outputKind) const;
    /// Gives the layers of the drawing's table their draw indices; the number of passes.
    int AssignDrawIndices(int allLayers, int outputKind);
    /// The single walk of PrepareOutput: marks and the elements of each pass that pass the clip, in list order.
    void FillPasses(int outputKind);
    /// The pass position after previous in the open pass.
    std::size_t PassPositionAfter(const std::vector<tagDRAWDESC*>& pass, const tagDRAWDESC* previous) const;
    /// Line type 1 of the drawing's line types; a solid line type of its own when the drawing has none.
    KxLineType* DefaultPassLineType() const;

    // Paint query
    /// A uniform grid over the boxes of the box cache that hold between changes of the list (lines, areas, slopes
    /// and symbols): each element sits in the one cell of its box's lower left corner; boxes wider or higher than
    /// a few cells are kept apart in `wide`. Images, whose boxes follow loaded pictures, are kept in `live` and
    /// tested at every paint; texts, whose boxes follow measured outlines, in the text grid.
    struct PaintGrid
    {
        double x0 = 0.0;
        double y0 = 0.0;
        double cell = 1.0;
        double reachX = 0.0; ///< the widest box in the cells
        double reachY = 0.0; ///< the highest box in the cells
        std::int64_t nx = 0;
        std::int64_t ny = 0;
        std::vector<std::int64_t> start; ///< nx * ny + 1 offsets into items
        std::vector<std::int32_t> items; ///< box cache positions
        std::vector<std::int32_t> wide;
        std::vector<std::int32_t> live;
        std::uint64_t stamp = ~std::uint64_t(0);
    };
    /// Rebuilds the paint grid when the box cache changed.
    void UpdatePaintGrid();
    /// Appends the box cache positions of the elements whose box may overlap the rectangle (unsorted).
    void GetPaintCandidates(const KxRect& rect, std::vector<std::int32_t>& positions) const;
    /// The clipped walk of FillPasses: only the elements of the paint query, in list order.
    void FillClippedPasses(int outputKind);

    int m_nCurrentPass = -1;
    int m_bClipping = 0;
    KxRect m_rcClipRect;
    int m_nPassCount = 0;
    std::int64_t m_nSelCursor = 0;
    int m_bCovering = 0;
    const tagDRAWDESC* m_pBoxHead = nullptr;
    std::vector<std::vector<tagDRAWDESC*>> m_arrPassElements;
    std::size_t m_nPassPosition = 0;
    KxRect m_rcClipRect2;
    int m_bClipping2 = 0;
    PaintGrid m_paintGrid;
    KxSheetTextGrid m_textGrid;
    std::vector<std::int32_t> m_arrPaintFound;
    /// Counts the rebuilds of the box cache (the paint grid follows it).
    std::uint64_t m_nBoxGeneration = 0;
};
