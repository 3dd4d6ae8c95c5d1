#include "sheet/ui/KxFrameDialog.h"

#include "controls/ui/KxHexEdit.h"
#include "sheet/KxFrameGrid.h"

int KxFrameDialog::DrawGrid(KxDrawBase& sheet, const KxParams& params, const KxDrawSheet& plan, const double place[10],
                            int asViewport, const KxRect& adapted, const KxRect& placement, int adaptToFolds)
{
    return KxFrameGrid::DrawGrid(sheet, params, plan, place, asViewport, adapted, placement, adaptToFolds,
                                 &KxHexEdit::GonToUser);
}

int KxFrameDialog::DrawGridLine(KxDrawBase& sheet, const KxParams& params, const double trans[6], double interval,
                                double armLength, double first, double last, double runStart, double runEnd)
{
    return KxFrameGrid::DrawGridLine(sheet, params, trans, interval, armLength, first, last, runStart, runEnd);
}

std::int64_t KxFrameDialog::IntersectLineRect(const KxPolyVertexArray& polygon, const KxPolyVertexArray& line,
                                              KxDoubleArray& xs, KxDoubleArray& ys, KxDoubleArray& polygonStations,
                                              KxDoubleArray& lineStations, KxIntArray* edges, KxIntArray* lineSegments)
{
    return KxFrameGrid::IntersectLineRect(polygon, line, xs, ys, polygonStations, lineStations, edges, lineSegments);
}

QString KxFrameDialog::SetGridNumber(const KxParams& params, double value)
{
    return KxFrameGrid::SetGridNumber(params, value);
}
