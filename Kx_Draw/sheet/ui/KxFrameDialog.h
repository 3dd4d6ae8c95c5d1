#pragma once
// KxFrameDialog: the plan frame parameter dialog. Its static operations build frames without a window and forward
// to the computations of the frame family, which the network plots reach from the computation archive as well:
// sheet edge and margin texts (KxFrameEdge, sources KxFrameDialogEdge.cpp), coordinate grid (KxFrameGrid,
// KxFrameDialogGrid.cpp), the frame builder (KxFrameBuilder, KxFrameDialogBuild.cpp) and the frame parameter file
// (KxFrameFile, KxFrameDialogFile.cpp); the geometry is KxFrameGeometry's. Centimetres on the frame sheet; see those
// headers for the rules.

#include "plangen/KxFrameBuilder.h"
#include "sheet/KxFrameEdge.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDoubleArray;
class KxDrawBase;
class KxDrawSheet;
class KxIntArray;
class KxLayers;
class KxParams;
class KxPolyVertexArray;
class KxRect;
struct tagDRAWDESC;

class KxFrameDialog
{
public:
    // ---- Sheet edge, fold marks and margin texts (KxFrameEdge) ----------------------------------------------
    static int DrawFrame(KxDrawBase& sheet, const QString& title, const KxParams& params);
    /// The plan data in the user's angle unit, and the north arrow.
    static int DrawMargin(KxDrawBase& sheet, const KxParams& params, const double trans[6], const KxDrawBase& plan,
                          const KxRect& placement);

    // ---- Coordinate grid (KxFrameGrid) ----------------------------------------------------------------------
    static int DrawGrid(KxDrawBase& sheet, const KxParams& params, const KxDrawSheet& plan, const double place[10],
                        int asViewport, const KxRect& adapted, const KxRect& placement, int adaptToFolds);
    static int DrawGridLine(KxDrawBase& sheet, const KxParams& params, const double trans[6], double interval,
                            double armLength, double first, double last, double runStart, double runEnd);
    static std::int64_t IntersectLineRect(const KxPolyVertexArray& polygon, const KxPolyVertexArray& line,
                                          KxDoubleArray& xs, KxDoubleArray& ys, KxDoubleArray& polygonStations,
                                          KxDoubleArray& lineStations, KxIntArray* edges, KxIntArray* lineSegments);
    static QString SetGridNumber(const KxParams& params, double value);

    // ---- Frame builder (KxFrameBuilder) ---------------------------------------------------------------------
    /// With the plan data in the user's angle unit unless the request names another.
    static int PrepareFrame(KxDrawSheet& frame, KxParams& params, const KxFrameRequest& request);
    static tagDRAWDESC* CreateBorder(const KxParams& params, const KxDrawBase& drawing);
    static KxDrawSheet* NewDrawSheet(const double sheetParams[8]);
    static void GetDrawingElements(const KxDrawBase& drawing, tagDRAWDESC** list, int* placeholders);
    static void AddElementsToFrame(const tagDRAWDESC* elements, KxDrawSheet& frame, const KxParams& params,
                                   int setLayer, int draft, const QString& layer, KxDrawSheet* plan, double x, double y,
                                   double rightX);
    static void DeleteCellArray(KxFrameCells& cells);

    // ---- Frame parameter file (KxFrameFile) -----------------------------------------------------------------
    /// With the user's feedback for the messages of the metafile reader.
    static int LoadParams(KxParams& params, const QString& fileName, int* placeholders, const double sheetParams[8],
                          KxFrameCells& cells, tagDRAWDESC** elements);
    static int HideFrameLayers(KxLayers& layers, std::vector<int>& visibility);
    static void RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility);
};
