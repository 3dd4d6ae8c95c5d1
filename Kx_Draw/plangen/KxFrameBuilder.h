#pragma once
// KxFrameBuilder: turns a plan-frame parameter set (KxParams of kind 3) into the drawing elements of a plotted sheet -
// sheet edge with cut and fold marks, plan frame and inner frame, coordinate grid with ticks and numbers, plan data
// and north arrow (KxFrameEdge, KxFrameGrid), the stamp elements of the frame file at the stamp origin, the header
// and footer cells, and the clip polygon through which the plan is seen (a viewport of the frame sheet, or the frame
// moved and turned onto the plan sheet). The frame dialogs and the network plots build frames with it.
//
// Centimetres on the frame sheet; the layout is KxFrameGeometry's. Stateless: PrepareFrame writes the free net sizes
// R21 and R22 into the parameter set; the caller owns the stamp elements, the cells and the parameter set.
// UI thread only.

#include "sheet/KxFrameEdge.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawBase;
class KxDrawSheet;
class KxParams;
class KxRect;
struct tagDRAWDESC;

/// One header (row 0) or footer (row 1) cell of a frame with R53 = 5, as the frame file holds it: its marker line,
/// the scratch sheet its elements were loaded into and their copies (anchored at the cell's left edge and the top of
/// its row). Frees its sheet and its list with itself.
struct tagFRAMECELL
{
    tagFRAMECELL() = default;
    ~tagFRAMECELL();
    tagFRAMECELL(const tagFRAMECELL&) = delete;
    tagFRAMECELL& operator=(const tagFRAMECELL&) = delete;

    int row = 0;                     ///< 0 header, 1 footer
    int index = 0;                   ///< from 0 within the row
    std::int64_t line = 0;           ///< the marker line in the frame file, from 1
    KxDrawSheet* sheet = nullptr;    ///< owned scratch sheet of the loaded elements
    tagDRAWDESC* elements = nullptr; ///< owned list (pNext chain) of their copies
};

using KxFrameCells = std::vector<std::unique_ptr<tagFRAMECELL>>;

/// What PrepareFrame builds the frame from.
struct KxFrameRequest
{
    int asViewport = 0;                ///< the frame sheet shows the plan through a viewport
    KxDrawSheet* plan = nullptr;       ///< the sheet with the map content (scale, world coordinates)
    tagDRAWDESC* elements = nullptr;   ///< stamp elements relative to the stamp origin (not owned)
    QString frameName;                 ///< first line of the margin title
    QString paramFile;                 ///< shown in the third title line with fromFile
    const KxRect* placement = nullptr; ///< the frame rectangle on the plan before adaption (plan coordinates)
    const KxRect* adapted = nullptr;   ///< the rectangle actually framed; its size is a free frame's net size
    double* sheetParams = nullptr;     ///< the frame sheet's eight start parameters; [6], [7] the sheet size
    int adaptToFolds = 0;
    int noGrid = 0;                      ///< no coordinate grid, plan data or north arrow
    const double* place = nullptr;       ///< the placement array ([1], [2] point, [3] rotation in degrees)
    QString layer;                       ///< layer of the frame elements with asViewport; empty: "STEMPEL"
    int draft = 0;                       ///< placeholders stay; guide lines around the cells
    QString guideLayer;                  ///< layer of the draft guide lines; empty: "RAHMEN"
    const KxFrameCells* cells = nullptr; ///< header and footer cells (may be null)
    int fromFile = 0;                    ///< the parameters come from paramFile
    KxFrameEdge::AngleText angleText = nullptr;
    /// The profile sheets a profile frame stands on, for the texts of the stamp and the cells (may be null).
    const std::vector<KxDrawSheet*>* profileSheets = nullptr;
};

class KxFrameBuilder
{
public:
    /// Builds the frame on the frame sheet (see KxFrameRequest). 1 built; 0 when the net width or height is below
    /// 0.1 or the grid failed (what was added so far stays on the sheet).
    static int PrepareFrame(KxDrawSheet& frame, KxParams& params, const KxFrameRequest& request);
    /// The clip polygon: the closed inner frame when it is drawn, else the closed plan frame, as a polyline on
    /// layer 0 of the drawing's layer table with pen 0x20000000 and its line type 1; null when it cannot be made.
    static tagDRAWDESC* CreateBorder(const KxParams& params, const KxDrawBase& drawing);
    /// A new scratch sheet of 10 x 10 without drawing data, type 0, started with the eight parameters.
    static KxDrawSheet* NewDrawSheet(const double sheetParams[8]);
    /// Replaces the list (freed first) by copies of the drawing's elements in order; adds one to the counter for
    /// every text that holds a placeholder.
    static void GetDrawingElements(const KxDrawBase& drawing, tagDRAWDESC** list, int* placeholders);
    /// Adds copies of the elements to the frame sheet shifted by (x, y); with rightX not 0 a centred text takes the
    /// middle of x and rightX, a right-aligned one rightX. With setLayer the copies go on `layer`; unless draft,
    /// texts are resolved against the plan and frame sheets (and the profile sheets when given).
    static void AddElementsToFrame(const tagDRAWDESC* elements, KxDrawSheet& frame, const KxParams& params,
                                   int setLayer, int draft, const QString& layer, KxDrawSheet* plan, double x, double y,
                                   double rightX, const std::vector<KxDrawSheet*>* profileSheets = nullptr);
    /// With R53 = 5 the elements of the header and footer cells of the request, on `layer` when it views the plan
    /// through a viewport; in draft mode the guide lines round the cells.
    static void AddHeaderFooter(KxDrawSheet& frame, const KxParams& params, const KxFrameRequest& request,
                                const QString& layer);
    /// Frees every cell with its sheet and list; the array ends empty.
    static void DeleteCellArray(KxFrameCells& cells);
    /// The origin of the stamp elements: the lower-right corner of the plan frame, or with R53 = 1 to 4 and a
    /// positive stamp size the lower-left corner of the stamp field.
    static void StampOrigin(const KxParams& params, double* x, double* y);
};
