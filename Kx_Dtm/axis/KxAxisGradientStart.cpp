/*
 * Keeps the start and end callbacks in two shared variables and draws an alignment's gradient
 * through them. The layout and transform are worked out first, the start callback then opens a
 * sheet and hands back the element store, the drawing goes into that store, and the end callback
 * closes the sheet.
 */
#include "axis/KxAxisGradientStart.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"

namespace kxaxisgradientstart
{
KxAxisGradientStart::StartSheet g_start = nullptr;
KxAxisGradientStart::EndSheet g_end = nullptr;
} // namespace kxaxisgradientstart

void KxAxisGradientStart::SetOutput(StartSheet start, EndSheet end)
{
    kxaxisgradientstart::g_start = start;
    kxaxisgradientstart::g_end = end;
}

void KxAxisGradientStart::GetOutput(StartSheet& start, EndSheet& end)
{
    start = kxaxisgradientstart::g_start;
    end = kxaxisgradientstart::g_end;
}

int KxAxisGradientStart::HasOutput()
{
    return kxaxisgradientstart::g_start && kxaxisgradientstart::g_end ? 1 : 0;
}

int KxAxisGradientStart::DrawGradient(const KxAxis& axis, const KxProject* project)
{
    if (!HasOutput()) return 0;
    const KxAxisSheetParams params;
    const KxAxisSheet sheet(axis);
    KxGradientSheetLayout layout;
    if (!sheet.GetNewSheetLayout(params, layout)) return 0;
    double sheetParams[8];
    KxAxisSheet::GetNewSheetTransform(layout, sheetParams);
    sheetParams[6] = layout.width;
    sheetParams[7] = layout.height;
    KxDrawBase* store = kxaxisgradientstart::g_start(sheetParams, axis.GetName());
    if (!store) return 0;
    const KxSurface* surface = project && params.GetValue(2, 84) != 0.0 ? axis.GetSurface(*project) : nullptr;
    const int drawn = sheet.DrawNewSheet(*store, params, surface);
    // Runs whatever DrawNewSheet answers, because a sheet has been begun by now; the returns above
    // leave before one exists.
    kxaxisgradientstart::g_end();
    return drawn;
}
